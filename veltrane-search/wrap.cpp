/*
 * Fills lines greedily with UTF-8 text. `wrapped` gathers characters into a piece until a space or
 * a permitted break, and `place` then puts the piece on the current line or starts a new one.
 * `columns` and the pieces share `widthOf`, so the prefix and the text are measured alike.
 */
#include "wrap.h"

#include "utf8.h"

namespace veltrane {

namespace {

bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

bool closes(char32_t c) {
  return std::u32string_view(U"，。、；：？！）」』》〉”…").find(c) != std::u32string_view::npos;
}

bool opens(char32_t c) {
  return std::u32string_view(U"（「『《〈“").find(c) != std::u32string_view::npos;
}

std::size_t widthOf(char32_t c) { return isCombining(c) ? 0 : isWide(c) ? 2 : 1; }

}  // namespace

std::size_t columns(std::string_view text) {
  std::size_t count = 0;
  for (auto it = text.begin(); it != text.end();) count += widthOf(utf8::next(it, text.end()));
  return count;
}

std::string wrapped(std::string_view first, std::string_view text, std::size_t indent,
                    std::size_t width) {
  std::string lines;
  std::string line(first);
  std::size_t used = columns(first);
  const std::size_t start = used;
  // The piece of text since the last place where the line may break, and what stands before it:
  // a space, which goes if the line breaks there, or nothing.
  std::string piece;
  std::size_t pieceColumns = 0;
  bool spaceBefore = false;
  const auto place = [&] {
    // A line holding only `first` or the indent counts as empty, so an overwide piece goes there
    // without a blank line before it. With a 4-column `first` and width 10, "show" makes `used` 8;
    // "help" needs 8 + 1 + 4 = 13 and moves down.
    const bool lineHasText = used > (lines.empty() ? start : indent);
    if (lineHasText && used + (spaceBefore ? 1 : 0) + pieceColumns > width) {
      lines += line + "\n";
      line = std::string(indent, ' ');
      used = indent;
    } else if (lineHasText && spaceBefore) {
      line += ' ';
      ++used;
    }
    line += piece;
    used += pieceColumns;
    piece.clear();
    pieceColumns = 0;
  };
  char32_t previous = 0;
  for (auto it = text.begin(); it != text.end();) {
    const auto at = it;
    const char32_t c = utf8::next(it, text.end());
    if (c == U' ') {
      if (!piece.empty()) place();
      // A run of spaces sets this once, so it yields at most one space.
      spaceBefore = true;
      previous = c;
      continue;
    }
    // "中文。" splits before 文 but not before 。, leaving "文。" as a 4-column piece.
    const bool breakable =
        !piece.empty() && (isWide(previous) || isWide(c)) && !closes(c) && !opens(previous);
    if (breakable) {
      place();
      // The next piece directly follows this one in the text, so an earlier space must not be
      // written again.
      spaceBefore = false;
    }
    piece.append(at, it);
    pieceColumns += widthOf(c);
    previous = c;
  }
  // No space or break follows the last piece to place it.
  if (!piece.empty()) place();
  return lines + line + "\n";
}

}  // namespace veltrane
