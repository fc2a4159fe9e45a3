// The companion's messages in the user's language, through GNU gettext.
//
// Its texts are the messages of the domain "veltrane-search", written in English in the source
// and marked by _() where they are used and N_() where they are only named; xgettext gathers
// them into po/veltrane-search.pot. The language is the one gettext chooses: LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, and on Windows the user's display language after them. A text without a
// translation in that language stays English. Translations arrive in UTF-8, the companion's
// encoding inside, whatever the locale's character set; its Charset encodes them for the user.
#pragma once

#include <libintl.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#define _(text) gettext(text)
#define N_(text) text

namespace veltrane {

inline constexpr const char* kTextDomain = "veltrane-search";

// The folder of the catalogues that come with the program, found from the program's own place
// as it is installed: on Windows the folder "locale" beside it, elsewhere the installed
// share/locale (/usr/share/locale beside /usr/bin), and in the build tree the catalogues built
// there.
std::filesystem::path installedCatalogues();

// Makes the messages of the domain come from `catalogues` (LL/LC_MESSAGES/veltrane-search.mo
// below it) in UTF-8. The locale must have been set before (setlocale) for the language to
// follow it; calling this again after a change of LANGUAGE makes gettext look again.
void setUpMessages(const std::filesystem::path& catalogues);

// `message` with `values` in place of its conversions, as printf would put strings there: each
// %s takes the next value, %N$s the Nth (so that a translation may put them in another order),
// and %% is a percent sign.
std::string fill(std::string_view message, std::initializer_list<std::string_view> values);

}  // namespace veltrane
