// libFuzzer target for `search`: any bytes become an input text, and the result text is checked
// against the rule it must follow, aborting on the first violation.
//
// Decoding: an empty input is the empty text. Otherwise the first byte picks the way the rest is
// read. Even: as UTF-8, with every invalid sequence replaced by U+FFFD, which is how the window
// and the companion hand text over. Odd: as little-endian groups of 4 bytes, each taken whole as a
// char32_t (a trailing part group is dropped), so that surrogates and values beyond U+10FFFF,
// which no decoder produces, reach `search` as well.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "idiom_table.h"
#include "search.h"
#include "utf8.h"

namespace {

using veltrane::buffer;
using veltrane::Idiom;

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "search_fuzzer: %s\n", what);
  std::abort();
}

std::u32string decode(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    std::string valid;
    utf8::replace_invalid(rest.begin(), rest.end(), std::back_inserter(valid));
    return utf8::utf8to32(valid);
  }
  std::u32string text;
  for (std::size_t i = 0; i + 4 <= rest.size(); i += 4) {
    std::uint32_t value = 0;
    for (std::size_t b = 4; b-- > 0;) value = value << 8 | static_cast<std::uint8_t>(rest[i + b]);
    text += static_cast<char32_t>(value);
  }
  return text;
}

bool isWildcard(char32_t c) { return c == U'x' || c == U'X'; }

// The entry agrees with the pattern at every known position, judged element by element.
bool agrees(const Idiom& entry, const std::u32string& x) {
  for (std::size_t p = 1; p <= 4; ++p) {
    if (!isWildcard(x[p - 1]) && entry.elementAt(p) != x[p - 1]) return false;
  }
  return true;
}

// The result of a four-character pattern with a known position: the not-found message exactly
// when no entry agrees; otherwise the header and then, line by line, the text of each entry that
// agrees, in table order, and nothing else.
void checkList(const std::u32string& x, const std::string& result) {
  if (result == veltrane::kNotFoundMessage) {
    for (const Idiom entry : buffer) check(!agrees(entry, x), "not found, but an entry agrees");
    return;
  }
  const std::string_view header = veltrane::kResultHeader;
  check(result.compare(0, header.size(), header) == 0, "neither a message nor the result header");
  std::size_t line = header.size();
  bool listed = false;
  for (const Idiom entry : buffer) {
    if (!agrees(entry, x)) continue;
    const std::string_view text = entry.text();
    check(result.compare(line, text.size(), text) == 0, "an agreeing entry is not listed next");
    line += text.size();
    check(line < result.size() && result[line] == '\n',
          "a listed text is not ended by a line feed");
    ++line;
    listed = true;
  }
  check(listed, "the result header without any agreeing entry");
  check(line == result.size(), "lines after the last agreeing entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u32string x = decode(data, size);
  const std::string result = veltrane::search(x);
  if (x.empty()) {
    check(result == veltrane::kEmptyInputMessage, "empty input without the empty-input message");
  } else if (x.size() != 4) {
    check(result == veltrane::kLengthMessage, "wrong length without the length message");
  } else if (isWildcard(x[0]) && isWildcard(x[1]) && isWildcard(x[2]) && isWildcard(x[3])) {
    check(result == veltrane::kAllWildcardMessage,
          "all wildcards without the all-wildcard message");
  } else {
    checkList(x, result);
  }
  return 0;
}
