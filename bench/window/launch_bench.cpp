// Measures the start of the real program as a user meets it: from launching the executable to
// its window being mapped on the X display, beside an empty Qt Widgets window started the same
// way. Each iteration spawns the program, waits for the map of a new top-level window, then ends
// the program. Needs an X server without a window manager (run it under xvfb-run).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

extern char** environ;

namespace {

xcb_connection_t* display = nullptr;

// Waits up to `timeoutMs` for a top-level window to be mapped.
bool waitForMap(int timeoutMs) {
  const int fd = xcb_get_file_descriptor(display);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(display)) {
      const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
      std::free(event);
      if (mapped) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || xcb_connection_has_error(display)) return false;
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, static_cast<int>(left.count()));
  }
}

void launch(benchmark::State& state, const char* program) {
  for (auto _ : state) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    const bool shown = waitForMap(10000);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!shown) {
      state.SkipWithError("no window was mapped within 10 s");
      return;
    }
    state.SetIterationTime(elapsed.count());
  }
}

const char* veltraneProgram = VELTRANE_PROGRAM;
const char* emptyWindowProgram = EMPTY_WINDOW_PROGRAM;

void BM_LaunchVeltrane(benchmark::State& state) { launch(state, veltraneProgram); }
BENCHMARK(BM_LaunchVeltrane)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaunchEmptyQtWindow(benchmark::State& state) { launch(state, emptyWindowProgram); }
BENCHMARK(BM_LaunchEmptyQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Two arguments name other programs in place of the built ones, e.g. scripts that start the
  // Windows build of both under Wine.
  if (argc == 3) {
    veltraneProgram = argv[1];
    emptyWindowProgram = argv[2];
  } else if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return EXIT_FAILURE;
  }
  display = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(display)) {
    std::cerr << "launch_bench: no X display; run it under xvfb-run\n";
    return EXIT_FAILURE;
  }
  // Map events of the root's children are the new top-level windows, with no window manager.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(display, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(display);
  // Both programs start where the window finds its icon, as the run script starts it.
  if (chdir(ICON_DIRECTORY) != 0) std::cerr << "launch_bench: cannot enter " ICON_DIRECTORY "\n";

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  xcb_disconnect(display);
  return EXIT_SUCCESS;
}
