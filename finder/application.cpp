#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "finder_window.h"

namespace veltrane {

namespace {

bool inEnglish() {
  for (const QString& language : QLocale::system().uiLanguages()) {
    if (language.startsWith(QLatin1String("zh"))) return false;
    if (language.startsWith(QLatin1String("en"))) return true;
  }
  return false;
}

}  // namespace

int runFinder(int& argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QApplication app(argc, argv);
  QTranslator translator;
  if (inEnglish()) {
    if (translator.load(QStringLiteral(":/translations/veltrane-finder_en.qm")))
      QCoreApplication::installTranslator(&translator);
  } else if (translator.load(QStringLiteral("qtbase_zh_CN"),
                             QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&translator);
  }
  QIcon icon;
  for (const int size : {16, 32, 48, 64})
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  FinderWindow window;
  window.show();
  return app.exec();
}

}  // namespace veltrane
