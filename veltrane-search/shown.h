// How the companion shows text from outside (arguments, the environment's locale) in its
// messages: so that nothing in it can drive the terminal or hide from the reader, and so that a
// long text does not bury the message.
//
// A character is shown escaped, as the octal values of its UTF-8 bytes, when a terminal would act
// on it or show nothing of it: the C0 and C1 controls and DEL, the spaces other than the ASCII
// space (no-break, typesetting, ideographic), the invisible format characters (zero-width spaces
// and joiners, the marks and isolates of writing direction, the byte order mark, variation
// selectors, tags), and a combining mark that stands first, with nothing to combine with. So is
// each byte that is not part of valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrane {

// The most characters of a text that a message shows.
inline constexpr std::size_t kShownCharacters = 40;

// `text` as a shell would read it back, quoted the way coreutils shows names: the hidden
// characters as $'\ooo' escapes, the rest between single quotes. A text of more than
// kShownCharacters characters is cut there, with "..." after the closing quote.
std::string quote(std::string_view text);

// `text` with its hidden characters as \ooo escapes, cut as by `quote`, and nothing else changed.
std::string escapeHidden(std::string_view text);

}  // namespace veltrane
