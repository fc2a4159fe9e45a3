#include "search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "idiom_table.h"

namespace veltrane {

namespace {

constexpr bool isWildcard(char32_t c) { return c == U'x' || c == U'X'; }

static_assert(IdiomTable::size() <= 0xFFFF, "entry indices are kept in 16 bits");
using Matches = std::array<std::uint16_t, IdiomTable::size()>;

// One pass over the whole table: stores the indices of the entries that equal `pattern` at the
// known positions (bit p of `Known` for position p + 1) into `sto`, in table order, and returns
// their number. There is one instance per set of known positions, so each entry costs only the
// compares it needs; and every index is written but kept only on a match, so the loop has no
// branch that the data could make mispredict.
template <unsigned Known>
std::size_t collect(const std::array<char32_t, 4>& pattern, Matches& sto) {
  std::size_t matches = 0;
  for (std::size_t i = 0; i < IdiomTable::size(); ++i) {
    const char32_t(&head)[4] = buffer[i].head();
    const std::uint32_t differs =
        (Known & 1 ? head[0] ^ pattern[0] : 0) | (Known & 2 ? head[1] ^ pattern[1] : 0) |
        (Known & 4 ? head[2] ^ pattern[2] : 0) | (Known & 8 ? head[3] ^ pattern[3] : 0);
    sto[matches] = static_cast<std::uint16_t>(i);
    matches += differs == 0;
  }
  return matches;
}

using Collector = std::size_t (*)(const std::array<char32_t, 4>&, Matches&);

// The collectors for the known-position sets 1 to 15, at index set - 1.
template <unsigned... Set>
constexpr std::array<Collector, sizeof...(Set)> collectors(
    std::integer_sequence<unsigned, Set...>) {
  return {&collect<Set + 1>...};
}
constexpr auto kCollectors = collectors(std::make_integer_sequence<unsigned, 15>());

}  // namespace

std::string search(std::u32string_view x) {
  if (x.empty()) return std::string(kEmptyInputMessage);
  if (x.size() != 4) return std::string(kLengthMessage);

  // sto1, the known positions, kept as a bit set: bit p for position p + 1.
  std::array<char32_t, 4> pattern{};
  unsigned sto1 = 0;
  bool allCharacters = true;
  for (std::size_t p = 0; p < 4; ++p) {
    if (isWildcard(x[p])) continue;
    pattern[p] = x[p];
    sto1 |= 1u << p;
    allCharacters = allCharacters && x[p] <= 0x10FFFF;
  }
  if (sto1 == 0) return std::string(kAllWildcardMessage);

  // sto: the indices of the matching entries, in table order, so that the result text is
  // allocated once at its final size.
  Matches sto;
  // A value that is no character (only reachable by callers that skip decoding) would otherwise
  // equal the filler stored for a missing fourth element.
  const std::size_t matches = allCharacters ? kCollectors[sto1 - 1](pattern, sto) : 0;
  const bool mark = matches != 0;  // the found flag
  if (!mark) return std::string(kNotFoundMessage);

  std::size_t textBytes = 0;
  for (std::size_t m = 0; m < matches; ++m) textBytes += buffer[sto[m]].text().size();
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
