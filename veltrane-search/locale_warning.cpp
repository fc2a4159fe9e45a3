#include "locale_warning.h"

#ifndef _WIN32
#include <locale.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "charset.h"
#include "i18n.h"
#include "shown.h"

extern char** environ;
#endif

namespace veltrane {

#ifdef _WIN32
std::optional<std::string> localeWarning() { return std::nullopt; }
#else
namespace {

// newlocale builds a separate object, so the program's current locale stays as it was.
bool canSet(const char* locale) {
  const locale_t made = newlocale(LC_ALL_MASK, locale, static_cast<locale_t>(nullptr));
  if (made) freelocale(made);
  return made;
}

}  // namespace

std::optional<std::string> localeWarning() {
  // "" takes every category from the environment, as setlocale(LC_ALL, "") does.
  if (canSet("")) return std::nullopt;
  // LC_ALL overrides the rest; an LC_ variable overrides LANG for its category.
  std::vector<std::string> variables = {"LC_ALL", "LC_CTYPE"};
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry, std::string_view(*entry).find('='));
    if (variable.substr(0, 3) == "LC_" && variable != "LC_ALL" && variable != "LC_CTYPE")
      variables.emplace_back(variable);
  }
  variables.emplace_back("LANG");
  for (const std::string& variable : variables) {
    const char* locale = std::getenv(variable.c_str());
    if (!locale || !*locale || canSet(locale)) continue;
    // The companion is in the C locale now, where it reads and writes UTF-8.
    return fill(_("the locale %s (%s) cannot be set; UTF-8 is assumed"),
                {quote(locale, Utf8Charset()), variable});
  }
  return std::nullopt;
}
#endif

}  // namespace veltrane
