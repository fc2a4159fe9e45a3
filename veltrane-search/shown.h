// How the companion shows text from outside (arguments, the environment's locale) in its
// messages: so that nothing in it can drive the terminal or hide from the reader, so that a long
// text does not bury the message, and so that what the user sees can be typed back as it was.
//
// A character is shown escaped when a terminal would act on it or show nothing of it: the C0 and
// C1 controls and DEL, the spaces other than the ASCII space (no-break, typesetting,
// ideographic), the invisible format characters (zero-width spaces and joiners, the marks and
// isolates of writing direction, the byte order mark, variation selectors, tags), and a
// combining mark with nothing of the text to combine with: one that stands first, or after a
// character shown escaped or the quote, however many are stacked there. So is each byte that is
// not part of valid UTF-8. An escape gives the octal values of the character's bytes in the
// character set of the user's locale, the bytes that the user typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "charset.h"

namespace veltrane {

// The most characters of a text that a message shows.
inline constexpr std::size_t kShownCharacters = 40;

// `text`, UTF-8, as a shell would read it back in the locale of `charset`, quoted the way
// coreutils shows names: the hidden characters as $'\ooo' escapes of their bytes in `charset`,
// the rest between single quotes. A text of more than kShownCharacters characters is cut there,
// with "..." after the closing quote.
std::string quote(std::string_view text, const Charset& charset);

// `bytes`, a text that is not valid in the locale's character set, quoted as `quote` does with
// each byte other than the printable ASCII characters escaped, and cut the same way.
std::string quoteBytes(std::string_view bytes);

}  // namespace veltrane
