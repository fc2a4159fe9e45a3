// The program's entry, as `main` runs it: creates the application object from the whole argument
// vector, builds the main window, shows it and runs the event loop until the window is closed.
// Nothing is set on the application object. Returns the event loop's value, the exit status.
// `argc` and `argv` must outlive the call, as QApplication keeps them.
#pragma once

namespace veltrane {

int runApplication(int& argc, char** argv);

}  // namespace veltrane
