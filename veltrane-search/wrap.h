// Text laid out in lines for a terminal, in English or in Chinese: the help's paragraphs.
//
// A line may break at a space, which the break takes away, and, since Chinese writes no spaces,
// between two characters of which one is wide (East Asian Wide or Fullwidth: the ideographs, kana
// and hangul, and the full-width forms and marks), but not before a mark that closes
// (，。、；：？！ ）」』》〉”…) nor after one that opens (（「『《〈“). Columns are counted as a
// terminal shows them: two for a wide character, none for a combining mark, one for the rest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrane {

// The columns that `text` (UTF-8) takes on a terminal.
std::size_t columns(std::string_view text);

// `text` (UTF-8) after `first` on the first line, as many words on each line as its `width`
// columns hold, the lines that go on indented by `indent` spaces, each ended by a line feed. A
// word wider than a line has a line of its own.
std::string wrapped(std::string_view first, std::string_view text, std::size_t indent,
                    std::size_t width);

}  // namespace veltrane
