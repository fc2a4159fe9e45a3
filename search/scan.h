// The pass over a table that every search makes, and the tests it applies to each entry.
//
// `scan` goes through the whole table once, from its first entry to its last, and gives the
// indices of the entries that a test accepts, in table order. A test is any callable that takes an
// entry and gives zero when the entry agrees; tests are combined by OR-ing what they give, so a
// search that asks several things of an entry still makes one pass. A search may give a second
// test, a predicate that is true when the entry agrees: the first is then a sieve, a cheap
// condition that every agreeing entry meets, and the second is asked only of the entries that pass
// it. A search picks, at run time, one of the instances that `withConstant` makes for each of the
// cases it can meet, so that each entry costs only the compares its case needs and no instance
// exists that is never called.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace veltrane {

// Entries by their index in the table, in table order.
using Indices = std::vector<std::uint16_t>;

namespace detail {

// Entries looked at together: one block of heads is a few cache lines.
inline constexpr std::size_t kScanBlock = 32;

// A block is first only tested for a match, a loop without stores or branches that the compiler
// turns into vector code; most blocks hold none. A block that does is then collected while it is
// still in cache, each entry that passes `differs` kept if `agrees` holds for it.
template <class Table, class Test, class Predicate>
Indices scan(const Table& table, const Test& differs, const Predicate& agrees) {
  static_assert(Table::size() <= 0xFFFF, "entry indices are kept in 16 bits");
  std::array<std::uint16_t, Table::size()> found;
  std::size_t count = 0;
  for (std::size_t start = 0; start < Table::size(); start += kScanBlock) {
    const std::size_t end = std::min(start + kScanBlock, Table::size());
    std::uint32_t any = 0;
    for (std::size_t i = start; i < end; ++i) any |= differs(table[i]) == 0;
    if (any == 0) continue;
    for (std::size_t i = start; i < end; ++i) {
      if (differs(table[i]) == 0 && agrees(table[i]))
        found[count++] = static_cast<std::uint16_t>(i);
    }
  }
  return Indices(found.begin(), found.begin() + count);
}

template <class Table, class Test>
Indices scan(const Table& table, const Test& differs) {
  return scan(table, differs, [](const auto&) { return true; });
}

// Zero when the entry's head, positions 1 to 4, holds `characters` at the positions of `Known`
// (bit p for position p + 1).
template <unsigned Known>
struct SameCharacters {
  std::array<char32_t, 4> characters;

  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const char32_t(&head)[4] = entry.head();
    return (Known & 1 ? head[0] ^ characters[0] : 0) | (Known & 2 ? head[1] ^ characters[1] : 0) |
           (Known & 4 ? head[2] ^ characters[2] : 0) | (Known & 8 ? head[3] ^ characters[3] : 0);
  }
};

template <class F, unsigned... Values>
auto withConstant(unsigned value, const F& f, std::integer_sequence<unsigned, Values...>) {
  std::invoke_result_t<const F&, std::integral_constant<unsigned, 1>> result{};
  (void)((value == Values + 1 &&
          (result = f(std::integral_constant<unsigned, Values + 1>{}), true)) ||
         ...);
  return result;
}

// f(std::integral_constant<unsigned, value>()) for `value` from 1 to Count, with one instance of f
// for each of them; for any other value, what f gives is default-constructed.
template <unsigned Count, class F>
auto withConstant(unsigned value, const F& f) {
  return withConstant(value, f, std::make_integer_sequence<unsigned, Count>());
}

}  // namespace detail

}  // namespace veltrane
