/*
 * Starts the Qt application, chooses its translation and runs the window until the event loop
 * ends.
 */
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "finder_window.h"

// The resources are in a static library, whose registration would not be linked in unless
// named; Q_INIT_RESOURCE names it outside any namespace.
static void initResources() { Q_INIT_RESOURCE(finder); }

namespace veltrane {

bool loadTranslation(QTranslator& translator, const QStringList& languages) {
  initResources();
  for (const QString& language : languages) {
    // Chinese ends the scan, so zh before en keeps Chinese, while fr, en, zh passes over fr and
    // loads English.
    if (language.startsWith(QLatin1String("zh"))) break;
    if (language.startsWith(QLatin1String("en")))
      return translator.load(QStringLiteral(":/translations/veltrane-finder_en.qm"));
  }
  return translator.load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

int runFinder(int& argc, char** argv) {
  // Qt reads this attribute while the application object is constructed, so it has to be set
  // before.
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QApplication app(argc, argv);
  QTranslator translator;
  // Installed before the window is made, because the window's constructor already fetches its
  // texts through tr().
  if (loadTranslation(translator, QLocale::system().uiLanguages()))
    QCoreApplication::installTranslator(&translator);
  QIcon icon;
  for (const int size : {16, 32, 48, 64})
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  FinderWindow window;
  window.show();
  return app.exec();
}

}  // namespace veltrane
