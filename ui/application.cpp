/*
 * Runs the window's event loop; the window, declared after the application object, is destroyed
 * before it.
 */
#include "application.h"

#include <QApplication>
#include <QWidget>

#include "main_window.h"

namespace veltrane {

int runApplication(int& argc, char** argv) {
  QApplication app(argc, argv);
  const auto window = buildMainWindow();
  window->show();
  return app.exec();
}

}  // namespace veltrane
