// The result text that `search` must give, worked out the plain way, for the tests and the fuzzer
// to compare the search against. It sees an entry only through its own UTF-8 text, decoded once
// into code points, and never reads the heads that the search scans: a wrong head or filler in a
// table therefore shows up as a difference.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane {

class ReferenceSearch {
 public:
  // The entries' texts, in table order; each must be valid UTF-8.
  explicit ReferenceSearch(std::vector<std::string> texts);

  // Takes the table through its size and its entries' `text()`.
  template <class Table>
  static ReferenceSearch of(const Table& table) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < table.size(); ++i) texts.emplace_back(table[i].text());
    return ReferenceSearch(std::move(texts));
  }

  // The messages are checked in their order; an entry agrees when, at every position of `x` that
  // is not "x" or "X", it has an element and that element is the same code point.
  std::string resultText(std::u32string_view x) const;

 private:
  std::vector<std::string> texts_;
  std::vector<std::u32string> elements_;
};

}  // namespace veltrane
