// The warning for a locale that the C library cannot set.
//
// When the locale that the environment names (LC_ALL, or the LC_ variables and LANG) is not
// installed, the C library leaves the program in the C locale, where the companion reads and
// writes UTF-8. Like bash and perl, the companion then says so on every run, so that a user of
// another character set is not left with silently wrong answers.
#pragma once

#include <optional>
#include <string>

namespace veltrane {

// "the locale 'NAME' (VARIABLE) cannot be set; UTF-8 is assumed", in the language of the
// messages, naming the variable whose locale fails, its value quoted as arguments are (quote);
// nothing when the locale can be set, and always nothing on Windows, where the companion reads
// and writes UTF-8 whatever the locale.
std::optional<std::string> localeWarning();

}  // namespace veltrane
