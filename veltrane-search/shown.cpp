#include "shown.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "utf8.h"

namespace veltrane {

namespace {

bool isCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

bool isInvisible(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x034F || c == 0x061C ||
         c == 0x115F || c == 0x1160 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
         c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// The bytes of the character at `at`, and its code point; a byte that is no part of valid UTF-8
// is a character of its own, without one.
struct Character {
  std::string_view bytes;
  std::optional<char32_t> code;
};

Character characterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
  if (length == 0 || at + length > text.size() ||
      !utf8::is_valid(text.begin() + at, text.begin() + at + length))
    return {text.substr(at, 1), std::nullopt};
  const std::string_view bytes = text.substr(at, length);
  return {bytes, utf8::peek_next(bytes.begin(), bytes.end())};
}

void appendEscaped(std::string& shown, std::string_view bytes) {
  for (const char byte : bytes) {
    char escape[5];
    // Where char is signed, a byte from 0x80 up would be negative without the cast and print more
    // than three digits.
    std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(byte));
    shown += escape;
  }
}

}  // namespace

std::string quote(std::string_view text, const Charset& charset) {
  std::string quoted = "'";
  bool escaping = false;
  // Whether the character shown last is one a combining mark can rest on.
  bool base = false;
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < kShownCharacters; ++count) {
    const Character c = characterAt(text, at);
    at += c.bytes.size();
    if (!c.code || isInvisible(*c.code) || (isCombining(*c.code) && !base)) {
      if (!escaping) quoted += "'$'";
      escaping = true;
      base = false;
      // A character that came from the locale's character set goes back into it; a byte that is
      // no UTF-8 came as it is.
      const std::optional<std::string> typed =
          c.code ? charset.encode(c.bytes) : std::optional<std::string>();
      appendEscaped(quoted, typed.value_or(std::string(c.bytes)));
      continue;
    }
    if (escaping) quoted += "''";
    escaping = false;
    base = c.bytes != "'";
    quoted += c.bytes == "'" ? std::string_view("'\\''") : c.bytes;
  }
  quoted += "'";
  if (at < text.size()) quoted += "...";
  return quoted;
}

std::string quoteBytes(std::string_view bytes) {
  std::string quoted = "'";
  bool escaping = false;
  const std::size_t shown = std::min(bytes.size(), kShownCharacters);
  for (const char byte : bytes.substr(0, shown)) {
    if (byte < 0x20 || byte > 0x7E) {
      if (!escaping) quoted += "'$'";
      escaping = true;
      appendEscaped(quoted, std::string_view(&byte, 1));
      continue;
    }
    if (escaping) quoted += "''";
    escaping = false;
    quoted += byte == '\'' ? std::string_view("'\\''") : std::string_view(&byte, 1);
  }
  quoted += "'";
  if (shown < bytes.size()) quoted += "...";
  return quoted;
}

}  // namespace veltrane
