// Pattern search over an idiom table: the built-in table `buffer`, or any table of the same shape.
//
// `find` takes a pattern of four characters, where the ASCII letters "x" and "X" leave a position
// open and every other character must equal the entry's element at that position, and gives the
// outcome and the indices of the matching entries in table order. The input is a sequence of code
// points, taken as it is (no trimming, folding or normalisation). The call keeps no state and
// touches nothing but the table, which it scans once from first entry to last.
//
// `search` is `find` with the window's formatting: the whole text to show for the pattern, one of
// four messages, or the result header followed by the full text of each matching entry, each line
// ended by "\n".
//
// A table for the two-argument forms is a type with a static constexpr `size()` (at most 65,535
// entries) and an `operator[]` whose entries give `head()`, positions 1 to 4 as `char32_t[4]` with
// kNoElement where the entry is shorter, and `text()`, the full text as UTF-8. IdiomTable is one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "no_element.h"
#include "scan.h"

namespace veltrane {

inline constexpr std::string_view kEmptyInputMessage = "输入不能为空!";
inline constexpr std::string_view kLengthMessage = "非法输入!输入长度必须为4!";
inline constexpr std::string_view kAllWildcardMessage = "非法输入!";
inline constexpr std::string_view kNotFoundMessage = "对不起，没有找到任何相关内容!";
inline constexpr std::string_view kResultHeader = "为您找到以下成语:\n";

// What a search found, judged in this order: the input is empty, it is not four characters long,
// all four are open, no entry agrees, or some do.
enum class Outcome { kEmpty, kWrongLength, kAllOpen, kNoneFound, kFound };

struct Found {
  Outcome outcome = Outcome::kEmpty;
  Indices indices;  // for kFound: the entries that agree, in table order
};

// The text with which the window answers an outcome: its message, or for kFound the header that
// the list follows.
constexpr std::string_view message(Outcome outcome) {
  switch (outcome) {
    case Outcome::kEmpty:
      return kEmptyInputMessage;
    case Outcome::kWrongLength:
      return kLengthMessage;
    case Outcome::kAllOpen:
      return kAllWildcardMessage;
    case Outcome::kNoneFound:
      return kNotFoundMessage;
    case Outcome::kFound:
      break;
  }
  return kResultHeader;
}

// For the built-in table.
Found find(std::u32string_view x);
// The result text, UTF-8 encoded.
std::string search(std::u32string_view x);

template <class Table>
Found find(std::u32string_view x, const Table& table) {
  if (x.empty()) return {Outcome::kEmpty, {}};
  if (x.size() != 4) return {Outcome::kWrongLength, {}};

  // sto1, the known positions, kept as a bit set: bit p for position p + 1.
  std::array<char32_t, 4> pattern{};
  unsigned sto1 = 0;
  bool allCharacters = true;
  for (std::size_t p = 0; p < 4; ++p) {
    if (x[p] == U'x' || x[p] == U'X') continue;
    pattern[p] = x[p];
    sto1 |= 1u << p;
    allCharacters = allCharacters && x[p] <= 0x10FFFF;
  }
  if (sto1 == 0) return {Outcome::kAllOpen, {}};

  // A value that is no character (only reachable by callers that skip decoding) would otherwise
  // equal kNoElement, stored for a missing fourth element.
  if (!allCharacters) return {Outcome::kNoneFound, {}};
  // sto: the indices of the matching entries, in table order.
  Indices sto = detail::withConstant<15>(sto1, [&](auto known) {
    return detail::scan(table, detail::SameCharacters<decltype(known)::value>{pattern});
  });
  const bool mark = !sto.empty();  // the found flag
  return {mark ? Outcome::kFound : Outcome::kNoneFound, std::move(sto)};
}

template <class Table>
std::string resultText(const Found& found, const Table& table) {
  const std::string_view first = message(found.outcome);
  if (found.outcome != Outcome::kFound) return std::string(first);
  std::size_t textBytes = 0;
  for (const std::uint16_t index : found.indices) textBytes += table[index].text().size();
  // Filled with line feeds up front, so that only the header and the texts are copied in.
  std::string result(first.size() + textBytes + found.indices.size(), '\n');
  auto out = std::copy(first.begin(), first.end(), result.begin());
  for (const std::uint16_t index : found.indices) {
    const std::string_view text = table[index].text();
    out = std::copy(text.begin(), text.end(), out) + 1;
  }
  return result;
}

template <class Table>
std::string search(std::u32string_view x, const Table& table) {
  return resultText(find(x, table), table);
}

}  // namespace veltrane
