#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charset.h"
#include "companion.h"
#include "i18n.h"
#include "locale_warning.h"
#ifdef _WIN32
#include "windows_console.h"
#endif

// On Windows the arguments come from the wide command line instead of argv, which the C runtime
// has passed through the ANSI code page.
int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  const std::unique_ptr<veltrane::Charset> charset = veltrane::localeCharset();
  veltrane::setUpMessages(veltrane::installedCatalogues());
  // In a character set that the C library cannot convert, only ASCII is sure to show, so this
  // message stays English.
  if (!charset) {
    std::cerr << "veltrane-search: the C library cannot convert the locale's character set\n";
    return 2;
  }
  // The locale that cannot be set leaves the companion in the C locale, whose character set is
  // UTF-8 for it, as the translation's is.
  if (const std::optional<std::string> warning = veltrane::localeWarning())
    std::cerr << "veltrane-search: " << veltrane::fill(_("warning: %s"), {*warning}) << '\n';
#ifdef _WIN32
  const veltrane::StandardStreams streams;
  const std::vector<std::string> args = veltrane::utf8Arguments();
#else
  const std::vector<std::string> args(argv + 1, argv + argc);
#endif
  return veltrane::runCompanion(args, *charset, std::cout, std::cerr);
}
