// Measures the window's two costs a user waits for, each beside Qt's own floor for the same work,
// on the offscreen platform:
// - a click of the search button with the largest result ("xx不x"), against clearing the result
//   box and inserting the same text without any search;
// - the start to a shown window (build, show, process events until it is exposed and painted,
//   destroy), against an empty QWidget with the same geometry, measured the same way, and against
//   the same six widget classes at the same places with nothing else set, which is what any
//   window of these widgets costs before its texts, fonts and style sheets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <vector>

#include "main_window.h"

namespace {

const QString kLargest = QStringLiteral("xx不x");

// Shows a window and runs the event loop until it is exposed and its pending paint is done.
// QTest::qWaitForWindowExposed sleeps 10 ms between polls, which would swamp what is measured.
bool showExposed(QWidget* window, benchmark::State& state) {
  window->show();
  const QDeadlineTimer deadline(5000);
  while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
    if (deadline.hasExpired()) {
      state.SkipWithError("the window was not exposed within 5 s");
      return false;
    }
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  return true;
}

struct ShownWindow {
  std::unique_ptr<QWidget> window = veltrane::buildMainWindow();
  QLineEdit* jtf1 = window->findChild<QLineEdit*>(QStringLiteral("jtf1"));
  QTextEdit* jtf2 = window->findChild<QTextEdit*>(QStringLiteral("jtf2"));
  QPushButton* jb1 = window->findChild<QPushButton*>(QStringLiteral("jb1"));
};

void BM_ClickLargest(benchmark::State& state) {
  ShownWindow w;
  if (!showExposed(w.window.get(), state)) return;
  w.jtf1->setText(kLargest);
  for (auto _ : state) w.jb1->click();
  state.counters["lines"] = w.jtf2->document()->blockCount() - 1;
}
BENCHMARK(BM_ClickLargest)->Unit(benchmark::kMillisecond);

void BM_ClearInsertFloor(benchmark::State& state) {
  ShownWindow w;
  if (!showExposed(w.window.get(), state)) return;
  const QString text = veltrane::searchText(kLargest);
  for (auto _ : state) {
    w.jtf2->clear();
    w.jtf2->insertPlainText(text);
  }
  state.counters["lines"] = w.jtf2->document()->blockCount() - 1;
}
BENCHMARK(BM_ClearInsertFloor)->Unit(benchmark::kMillisecond);

// The search and its conversions alone, the part of a click that the floor leaves out.
void BM_SearchTextLargest(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(veltrane::searchText(kLargest));
}
BENCHMARK(BM_SearchTextLargest)->Unit(benchmark::kMillisecond);

void BM_StartMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto window = veltrane::buildMainWindow();
    if (!showExposed(window.get(), state)) return;
  }
}
BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond);

void BM_StartEmptyWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    window->setGeometry(400, 300, 360, 380);
    if (!showExposed(window.get(), state)) return;
  }
}
BENCHMARK(BM_StartEmptyWindow)->Unit(benchmark::kMillisecond);

void BM_StartBareWidgets(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    window->setGeometry(400, 300, 360, 380);
    (new QLabel(window.get()))->setGeometry(10, 0, 120, 45);
    (new QLabel(window.get()))->setGeometry(10, 120, 120, 45);
    (new QLabel(window.get()))->setGeometry(230, 340, 150, 45);
    (new QLineEdit(window.get()))->setGeometry(90, 10, 240, 30);
    (new QTextEdit(window.get()))->setGeometry(90, 50, 240, 240);
    (new QPushButton(window.get()))->setGeometry(40, 310, 100, 50);
    if (!showExposed(window.get(), state)) return;
  }
}
BENCHMARK(BM_StartBareWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

  // Qt's own options, after those of the benchmark library: always the offscreen platform.
  std::vector<char*> qtArgs(argv, argv + argc);
  char platform[] = "-platform";
  char offscreen[] = "offscreen";
  qtArgs.insert(qtArgs.begin() + 1, {platform, offscreen});
  int qtArgc = static_cast<int>(qtArgs.size());
  qtArgs.push_back(nullptr);
  QApplication app(qtArgc, qtArgs.data());

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
