// Measures the finder's two costs a user waits for, each beside Qt's own floor for the same work,
// on the offscreen platform:
// - a keystroke to the painted list, for the largest answer (every entry: an "x" typed into the
//   empty pattern field, then erased, asks nothing) and for a small one (xx窝 and xx窝x, three
//   entries), against two floors: resetting a QStringListModel of the same rows under a QListView
//   of the same size and painting it; and the same keystroke into a QLineEdit beside such a view,
//   whose every change resets the model to those rows;
// - the start to a shown window (build, show, process events until it is exposed and painted,
//   destroy), against an empty QWidget of the same size, measured the same way.
// Each iteration is two keystrokes, one typed and one erased; each is looked up, resets the list
// and is painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QWindow>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <vector>

#include "finder_window.h"

namespace {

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

// Types "x" into the pattern field that holds `before`, then erases it, each keystroke followed
// by the paint it asks for.
void keystrokes(benchmark::State& state, const QString& before) {
  veltrane::FinderWindow window;
  if (!showExposed(&window, state)) return;
  auto* pattern = window.findChild<QLineEdit*>(QStringLiteral("pattern"));
  auto* list = window.findChild<QListView*>(QStringLiteral("results"));
  pattern->setText(before);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    QTest::keyClick(pattern, Qt::Key_X);
    QCoreApplication::processEvents();
    QTest::keyClick(pattern, Qt::Key_Backspace);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = list->model()->rowCount();
  state.counters["listWidth"] = list->width();
  state.counters["listHeight"] = list->height();
}

// The rows that the finder lists for `before`, and the place of its field and its list.
struct Listed {
  QStringList rows;
  QRect field;
  QRect list;
};

Listed listed(benchmark::State& state, const QString& before) {
  veltrane::FinderWindow window;
  if (!showExposed(&window, state)) return {};
  auto* pattern = window.findChild<QLineEdit*>(QStringLiteral("pattern"));
  pattern->setText(before);
  auto* list = window.findChild<QListView*>(QStringLiteral("results"));
  Listed found{{}, pattern->geometry(), QRect(list->mapTo(&window, QPoint()), list->size())};
  for (int row = 0; row < list->model()->rowCount(); ++row)
    found.rows << list->model()->index(row, 0).data().toString();
  return found;
}

// The first floor: the rows set twice per iteration into a Qt model under a list view of the
// finder's list's size, each reset followed by its paint.
void floor(benchmark::State& state, const QString& before) {
  const Listed found = listed(state, before);
  const QStringList& rows = found.rows;
  const QSize size = found.list.size();
  QStringListModel model;
  QListView view;
  view.setUniformItemSizes(true);
  view.setModel(&model);
  view.resize(size);
  if (!showExposed(&view, state)) return;
  for (auto _ : state) {
    model.setStringList(rows);
    QCoreApplication::processEvents();
    model.setStringList(rows);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = model.rowCount();
}

// The second floor: the same keystrokes into a QLineEdit in a window of the finder's size, at
// the place of its pattern field, beside a list view at the place of its list; each change of the
// text sets the rows into the view's model.
void keystrokeFloor(benchmark::State& state, const QString& before) {
  const Listed found = listed(state, before);
  QWidget window;
  window.resize(760, 560);
  auto* field = new QLineEdit(&window);
  field->setGeometry(found.field);
  auto* view = new QListView(&window);
  view->setGeometry(found.list);
  view->setUniformItemSizes(true);
  QStringListModel model;
  view->setModel(&model);
  QObject::connect(field, &QLineEdit::textChanged, &model,
                   [&] { model.setStringList(found.rows); });
  if (!showExposed(&window, state)) return;
  field->setFocus();
  field->setText(before);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    QTest::keyClick(field, Qt::Key_X);
    QCoreApplication::processEvents();
    QTest::keyClick(field, Qt::Key_Backspace);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = model.rowCount();
}

void BM_KeystrokeLargest(benchmark::State& state) { keystrokes(state, QString()); }
BENCHMARK(BM_KeystrokeLargest)->Unit(benchmark::kMillisecond);

void BM_ResetPaintLargestFloor(benchmark::State& state) { floor(state, QString()); }
BENCHMARK(BM_ResetPaintLargestFloor)->Unit(benchmark::kMillisecond);

void BM_KeystrokeSmall(benchmark::State& state) { keystrokes(state, QStringLiteral("xx窝")); }
BENCHMARK(BM_KeystrokeSmall)->Unit(benchmark::kMillisecond);

void BM_ResetPaintSmallFloor(benchmark::State& state) { floor(state, QStringLiteral("xx窝")); }
BENCHMARK(BM_ResetPaintSmallFloor)->Unit(benchmark::kMillisecond);

void BM_KeystrokeLargestFloor(benchmark::State& state) { keystrokeFloor(state, QString()); }
BENCHMARK(BM_KeystrokeLargestFloor)->Unit(benchmark::kMillisecond);

void BM_KeystrokeSmallFloor(benchmark::State& state) {
  keystrokeFloor(state, QStringLiteral("xx窝"));
}
BENCHMARK(BM_KeystrokeSmallFloor)->Unit(benchmark::kMillisecond);

void BM_StartFinder(benchmark::State& state) {
  for (auto _ : state) {
    veltrane::FinderWindow window;
    if (!showExposed(&window, state)) return;
  }
}
BENCHMARK(BM_StartFinder)->Unit(benchmark::kMillisecond);

void BM_StartEmptyWindow(benchmark::State& state) {
  for (auto _ : state) {
    QWidget window;
    window.resize(760, 560);
    if (!showExposed(&window, state)) return;
  }
}
BENCHMARK(BM_StartEmptyWindow)->Unit(benchmark::kMillisecond);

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
