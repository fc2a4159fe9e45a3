// The reference for the launch benchmark: the least a Qt Widgets program can show, an empty
// window at the main window's geometry.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setGeometry(400, 300, 360, 380);
  window.show();
  return app.exec();
}
