// Pattern search over an idiom table: the built-in table `buffer`, or any table of the same shape.
//
// `search` takes a pattern of four characters, where the ASCII letters "x" and "X" leave a
// position open and every other character must equal the entry's element at that position, and
// returns the whole text to show for it: one of four messages, or the result header followed by
// the full text of each matching entry in table order, each line ended by "\n". The input is a
// sequence of code points, taken as it is (no trimming, folding or normalisation). The call keeps
// no state and touches nothing but the table, which it scans once from first entry to last.
//
// A table for the two-argument form is a type with a static constexpr `size()` (at most 65,535
// entries) and an `operator[]` whose entries give `head()`, positions 1 to 4 as `char32_t[4]` with
// kNoElement where the entry is shorter, and `text()`, the full text as UTF-8. IdiomTable is one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "embed/no_element.h"

namespace veltrane {

inline constexpr std::string_view kEmptyInputMessage = "输入不能为空!";
inline constexpr std::string_view kLengthMessage = "非法输入!输入长度必须为4!";
inline constexpr std::string_view kAllWildcardMessage = "非法输入!";
inline constexpr std::string_view kNotFoundMessage = "对不起，没有找到任何相关内容!";
inline constexpr std::string_view kResultHeader = "为您找到以下成语:\n";

// Returns the result text for the built-in table, UTF-8 encoded.
std::string search(std::u32string_view x);

template <class Table>
std::string search(std::u32string_view x, const Table& table);

namespace detail {

// Entries looked at together: one block of heads is a few cache lines.
inline constexpr std::size_t kScanBlock = 32;

constexpr bool isWildcard(char32_t c) { return c == U'x' || c == U'X'; }

template <class Table>
using Matches = std::array<std::uint16_t, Table::size()>;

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
template <unsigned Known, class Table>
std::size_t collect(const Table& table, const std::array<char32_t, 4>& pattern,
                    Matches<Table>& sto) {
  std::size_t matches = 0;
  for (std::size_t start = 0; start < Table::size(); start += kScanBlock) {
    const std::size_t end = std::min(start + kScanBlock, Table::size());
    std::uint32_t found = 0;
    for (std::size_t i = start; i < end; ++i)
      found |= differs<Known>(table[i].head(), pattern) == 0;
    if (found == 0) continue;
    for (std::size_t i = start; i < end; ++i) {
      if (differs<Known>(table[i].head(), pattern) == 0) {
        sto[matches++] = static_cast<std::uint16_t>(i);
      }
    }
  }
  return matches;
}

template <class Table>
using Collector = std::size_t (*)(const Table&, const std::array<char32_t, 4>&, Matches<Table>&);

// The collectors for the known-position sets 1 to 15, at index set - 1.
template <class Table, unsigned... Set>
constexpr std::array<Collector<Table>, sizeof...(Set)> collectors(
    std::integer_sequence<unsigned, Set...>) {
  return {&collect<Set + 1, Table>...};
}

}  // namespace detail

template <class Table>
std::string search(std::u32string_view x, const Table& table) {
  static_assert(Table::size() <= 0xFFFF, "entry indices are kept in 16 bits");
  if (x.empty()) return std::string(kEmptyInputMessage);
  if (x.size() != 4) return std::string(kLengthMessage);

  // sto1, the known positions, kept as a bit set: bit p for position p + 1.
  std::array<char32_t, 4> pattern{};
  unsigned sto1 = 0;
  bool allCharacters = true;
  for (std::size_t p = 0; p < 4; ++p) {
    if (detail::isWildcard(x[p])) continue;
    pattern[p] = x[p];
    sto1 |= 1u << p;
    allCharacters = allCharacters && x[p] <= 0x10FFFF;
  }
  if (sto1 == 0) return std::string(kAllWildcardMessage);

  // sto: the indices of the matching entries, in table order, so that the result text is
  // allocated once at its final size.
  detail::Matches<Table> sto;
  static constexpr auto kCollectors =
      detail::collectors<Table>(std::make_integer_sequence<unsigned, 15>());
  // A value that is no character (only reachable by callers that skip decoding) would otherwise
  // equal kNoElement, stored for a missing fourth element.
  const std::size_t matches = allCharacters ? kCollectors[sto1 - 1](table, pattern, sto) : 0;
  const bool mark = matches != 0;  // the found flag
  if (!mark) return std::string(kNotFoundMessage);

  std::size_t textBytes = 0;
  for (std::size_t m = 0; m < matches; ++m) textBytes += table[sto[m]].text().size();
  // Filled with line feeds up front, so that only the header and the texts are copied in.
  std::string result(kResultHeader.size() + textBytes + matches, '\n');
  auto out = std::copy(kResultHeader.begin(), kResultHeader.end(), result.begin());
  for (std::size_t m = 0; m < matches; ++m) {
    const std::string_view text = table[sto[m]].text();
    out = std::copy(text.begin(), text.end(), out) + 1;
  }
  return result;
}

}  // namespace veltrane
