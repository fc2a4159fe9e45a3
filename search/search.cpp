#include "search.h"

#include <array>
#include <cstdint>

#include "idiom_table.h"

namespace veltrane {

namespace {

constexpr bool isWildcard(char32_t c) { return c == U'x' || c == U'X'; }

}  // namespace

std::string search(std::u32string_view x) {
  if (x.empty()) return std::string(kEmptyInputMessage);
  if (x.size() != 4) return std::string(kLengthMessage);

  // sto1, the known positions, kept as a compare mask: all ones where the pattern is known.
  std::array<char32_t, 4> pattern{};
  std::array<std::uint32_t, 4> known{};
  bool anyKnown = false;
  bool allCharacters = true;
  for (std::size_t p = 0; p < 4; ++p) {
    if (isWildcard(x[p])) continue;
    pattern[p] = x[p];
    known[p] = 0xFFFFFFFF;
    anyKnown = true;
    allCharacters = allCharacters && x[p] <= 0x10FFFF;
  }
  if (!anyKnown) return std::string(kAllWildcardMessage);

  // sto: the indices of the matching entries, in table order. Kept on the stack so that the one
  // pass over the table also totals the result's size and the result text is allocated once.
  static_assert(IdiomTable::size() <= 0xFFFF, "entry indices are kept in 16 bits");
  std::array<std::uint16_t, IdiomTable::size()> sto;
  std::size_t matches = 0;
  std::size_t textBytes = 0;
  int mark = 0;
  // A value that is no character (only reachable by callers that skip decoding) would otherwise
  // equal the filler stored for a missing fourth element.
  if (allCharacters) {
    for (std::size_t i = 0; i < IdiomTable::size(); ++i) {
      const Idiom entry = buffer[i];
      const char32_t(&head)[4] = entry.head();
      const std::uint32_t differs = ((head[0] ^ pattern[0]) & known[0]) |
                                    ((head[1] ^ pattern[1]) & known[1]) |
                                    ((head[2] ^ pattern[2]) & known[2]) |
                                    ((head[3] ^ pattern[3]) & known[3]);
      if (differs == 0) {
        sto[matches++] = static_cast<std::uint16_t>(i);
        textBytes += entry.text().size();
        mark = 1;
      }
    }
  }
  if (mark == 0) return std::string(kNotFoundMessage);

  std::string result;
  result.reserve(kResultHeader.size() + textBytes + matches);
  result += kResultHeader;
  for (std::size_t m = 0; m < matches; ++m) {
    result += buffer[sto[m]].text();
    result += '\n';
  }
  return result;
}

}  // namespace veltrane
