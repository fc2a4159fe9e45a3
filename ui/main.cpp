/*
 * Runs the main window's event loop; `app` precedes and outlives the window.
 */
#include <QApplication>
#include <QWidget>

#include "main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto window = veltrane::buildMainWindow();
  window->show();
  return app.exec();
}
