// Checks the program's entry as `main` runs it: the checks run inside its event loop, once the
// window is shown, and then close the window. The entry gets two of Qt's standard options, whose
// effects must show (so the arguments reach Qt whole and nothing overrides them), and arguments
// that neither Qt nor the program knows, which must change nothing. Nothing may be set on the
// application object, and closing the window must end the entry with 0.
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <vector>

#include "application.h"

namespace {

constexpr int kAttributeCount = Qt::AA_AttributeCount;

// The application attributes before the entry runs: nothing may set one before or after it
// creates the application object.
std::vector<bool> attributesBefore;

std::vector<bool> attributes() {
  std::vector<bool> set;
  for (int a = 0; a < kAttributeCount; ++a) {
    set.push_back(QCoreApplication::testAttribute(Qt::ApplicationAttribute(a)));
  }
  return set;
}

int checksFailed = -1;

}  // namespace

class EntryTest : public QObject {
  Q_OBJECT

 private slots:
  void argumentsGoWholeToQt();
  void nothingIsSetOnTheApplication();
  void oneWindowShown();
};

void EntryTest::argumentsGoWholeToQt() {
  // Qt takes the options it knows and leaves the rest, in order.
  QCOMPARE(QCoreApplication::arguments().mid(1),
           (QStringList{QStringLiteral("--no-such-option"), QStringLiteral("extra")}));
  QCOMPARE(QApplication::style()->objectName(), QStringLiteral("windows"));
  QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

void EntryTest::nothingIsSetOnTheApplication() {
  const QString executableName = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
  QCOMPARE(QCoreApplication::applicationName(), executableName);
  QCOMPARE(QGuiApplication::applicationDisplayName(), executableName);
  QCOMPARE(QCoreApplication::applicationVersion(), QString());
  QCOMPARE(QCoreApplication::organizationName(), QString());
  QCOMPARE(QCoreApplication::organizationDomain(), QString());
  QCOMPARE(QGuiApplication::desktopFileName(), QString());
  QCOMPARE(qApp->styleSheet(), QString());
  QVERIFY(QGuiApplication::windowIcon().isNull());
  QVERIFY(QGuiApplication::quitOnLastWindowClosed());
  QCOMPARE(QApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  QCOMPARE(QApplication::palette().resolve(), 0u);
  const std::vector<bool> now = attributes();
  for (int a = 0; a < kAttributeCount; ++a) {
    QVERIFY2(now[a] == attributesBefore[a], qPrintable(QStringLiteral("attribute %1").arg(a)));
  }
}

void EntryTest::oneWindowShown() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  QCOMPARE(windows.size(), 1);
  QVERIFY(windows.front()->isVisible());
  QCOMPARE(windows.front()->windowTitle(), QStringLiteral("Veltrane"));
  QCOMPARE(windows.front()->windowState(), Qt::WindowNoState);
}

namespace {

// Runs when the entry creates the application object: the checks wait for its event loop.
void checkInTheLoop() {
  QTimer::singleShot(0, qApp, [] {
    EntryTest test;
    checksFailed = QTest::qExec(&test);
    // Bounds the loop if closing the window failed to end it.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
  });
}
Q_COREAPP_STARTUP_FUNCTION(checkInTheLoop)

}  // namespace

int main(int, char** argv) {
  char style[] = "-style";
  char windows[] = "windows";
  char reverse[] = "-reverse";
  char unknown[] = "--no-such-option";
  char extra[] = "extra";
  std::vector<char*> args = {argv[0], style, windows, reverse, unknown, extra, nullptr};
  int count = static_cast<int>(args.size()) - 1;
  attributesBefore = attributes();
  const int status = veltrane::runApplication(count, args.data());
  if (status != 0) qWarning("the entry returned %d, want 0", status);
  return checksFailed == 0 && status == 0 ? 0 : 1;
}

#include "entry_test.moc"
