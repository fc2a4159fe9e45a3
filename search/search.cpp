#include "search.h"

#include <algorithm>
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

// Entries looked at together: one block of heads is a few cache lines.
constexpr std::size_t kBlock = 32;

// Zero when `head` equals `pattern` at the known positions (bit p of `Known` for position p + 1).
template <unsigned Known>
std::uint32_t differs(const char32_t (&head)[4], const std::array<char32_t, 4>& pattern) {
  return (Known & 1 ? head[0] ^ pattern[0] : 0) | (Known & 2 ? head[1] ^ pattern[1] : 0) |
         (Known & 4 ? head[2] ^ pattern[2] : 0) | (Known & 8 ? head[3] ^ pattern[3] : 0);
}

// One pass over the whole table, block by block: stores the indices of the matching entries into
// `sto`, in table order, and returns their number. There is one instance per set of known
// positions, so each entry costs only the compares it needs. A block is first only tested for a
// match, a loop without stores or branches that the compiler turns into vector code; most blocks
// hold none. A block that does is then collected while it is still in cache.
template <unsigned Known>
std::size_t collect(const std::array<char32_t, 4>& pattern, Matches& sto) {
  std::size_t matches = 0;
  for (std::size_t start = 0; start < IdiomTable::size(); start += kBlock) {
    const std::size_t end = std::min(start + kBlock, IdiomTable::size());
    std::uint32_t found = 0;
    for (std::size_t i = start; i < end; ++i)
      found |= differs<Known>(buffer[i].head(), pattern) == 0;
    if (found == 0) continue;
    for (std::size_t i = start; i < end; ++i) {
      if (differs<Known>(buffer[i].head(), pattern) == 0) {
        sto[matches++] = static_cast<std::uint16_t>(i);
      }
    }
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
  // Filled with line feeds up front, so that only the header and the texts are copied in.
  std::string result(kResultHeader.size() + textBytes + matches, '\n');
  auto out = std::copy(kResultHeader.begin(), kResultHeader.end(), result.begin());
  for (std::size_t m = 0; m < matches; ++m) {
    const std::string_view text = buffer[sto[m]].text();
    out = std::copy(text.begin(), text.end(), out) + 1;
  }
  return result;
}

}  // namespace veltrane
