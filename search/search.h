// The window's search: a pattern of four characters, where the ASCII letters "x" and "X" leave a
// position open and every other character must equal the entry's element at that position, read
// into a `Query` (readCharacters), answered by `find` and written as the window shows it.
//
// `search` gives the whole text to show for the pattern: one of four messages, or the result
// header followed by the full text of each matching entry, each line ended by "\n". The input is
// a sequence of code points, taken as it is (no trimming, folding or normalisation). The call
// keeps no state and touches nothing but the table, which it scans once from first entry to last.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "query.h"

namespace veltrane {

inline constexpr std::string_view kEmptyInputMessage = "输入不能为空!";
inline constexpr std::string_view kLengthMessage = "非法输入!输入长度必须为4!";
inline constexpr std::string_view kAllWildcardMessage = "非法输入!";
inline constexpr std::string_view kNotFoundMessage = "对不起，没有找到任何相关内容!";
inline constexpr std::string_view kResultHeader = "为您找到以下成语:\n";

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

// The outcome that a pattern's problem stands for: the window knows only the two of its own
// pattern.
constexpr Outcome outcomeOf(const Problem& problem) {
  return problem.kind == Problem::Kind::kEmpty ? Outcome::kEmpty : Outcome::kWrongLength;
}

// The result text, UTF-8 encoded, for the built-in table.
std::string search(std::u32string_view x);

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

// `table` is one that `find` takes (query.h).
template <class Table>
std::string search(std::u32string_view x, const Table& table) {
  Query query;
  if (const std::optional<Problem> problem = readCharacters(query, x))
    return std::string(message(outcomeOf(*problem)));
  const Found found = find(query, table);
  // sto: the indices of the matching entries, in table order; mark: the found flag.
  const Indices& sto = found.indices;
  const bool mark = !sto.empty();
  return mark ? resultText(found, table) : std::string(message(found.outcome));
}

}  // namespace veltrane
