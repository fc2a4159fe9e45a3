// The finder's entry: the application object, the user's language, the window, the event loop.
//
// The finder speaks Simplified Chinese unless the first of the user's languages that is Chinese
// or English is English; then its own texts come from its English translation, built into the
// program, and Qt's from Qt's own. In Chinese, Qt's texts (the fields' context menus) come from
// Qt's Chinese translation where Qt's installation has one. Returns the loop's exit status.
#pragma once

#include <QStringList>

class QTranslator;

namespace veltrane {

// Loads into `translator` what the user's `languages`, most preferred first, call for: the
// finder's English, or Qt's Chinese. False when nothing is to be loaded or nothing could be.
bool loadTranslation(QTranslator& translator, const QStringList& languages);

int runFinder(int& argc, char** argv);

}  // namespace veltrane
