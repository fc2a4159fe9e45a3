// Fuzz target for `search`: any bytes become an input text, and the result text must be the one
// that the reference search of the tests gives for it; the first difference aborts.
//
// Decoding: an empty input is the empty text. Otherwise the first byte picks the way the rest is
// read. Even: as UTF-8, with every invalid sequence replaced by U+FFFD, so that any bytes make a
// text (the companion itself rejects invalid UTF-8; the window never sees any). Odd: as
// little-endian groups of 4 bytes, each taken whole as a char32_t (a trailing part group is
// dropped), so that surrogates and values beyond U+10FFFF, which no decoder produces, reach
// `search` as well.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "idiom_table.h"
#include "reference_search.h"
#include "search.h"
#include "utf8.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const veltrane::ReferenceSearch reference =
      veltrane::ReferenceSearch::of(veltrane::buffer);
  const std::u32string x = decode(data, size);
  if (veltrane::search(x) != reference.resultText(x)) {
    std::fprintf(stderr, "search_fuzzer: the result text differs from the reference's\n");
    std::abort();
  }
  return 0;
}
