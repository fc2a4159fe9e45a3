// What the companion asks of an entry beyond its positions, and the search that asks it all at
// once.
//
// A shape says which of an entry's first four elements are the same character: four letters A to
// D, in either case, where equal letters stand for the same character and different letters for
// different ones (AABB: 明明白白; ABAC: 自言自语, 一心一意; ABCA: 痛定思痛). Only an entry whose
// first four elements are all ideographs has a shape: one of three elements, or with punctuation
// among its first four, has none.
//
// Initials are, for each of the four positions, the first letter of the syllable there, as input
// methods take them (zh, ch and sh by z, c and s; yfsf: 一帆风顺), or "." for a position left
// open: x cannot be the open mark here, since it is an initial too (xi, xiao). A letter stands for
// every syllable that begins with it, as a prefix such as zh* stands for those that begin with zh
// in a pinyin pattern; both are ranges of the sorted inventory (SyllableRange).
//
// Contained characters must all occur in the entry's full text, anywhere, longer sayings included,
// each as often as it is given: 龙虎 finds 龙争虎斗 and 藏龙卧虎, 心心 only entries with two 心.
//
// `findWhere` answers a `Query`: the positions of a pattern (characters and syllables), syllable
// ranges, a shape and contained characters, all holding at once. It makes one pass over the
// table, the block scan of scan.h, with one test that asks all of them of each entry, and gives
// the indices of the entries that agree, in table order. A query of positions alone is the search
// by reading, `findByReading`. A table for the two-argument form is one for `findByReading`
// whose entries also give `length()`, their number of elements; ReadingTable is one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pinyin_search.h"
#include "scan.h"
#include "search.h"

namespace veltrane {

// For each of positions 1 to 4, its letter, 0 for A to 3 for D.
using Shape = std::array<std::uint8_t, 4>;

// `text` as a shape; nothing unless it is four of the letters A to D, in either case.
std::optional<Shape> parseShape(std::u32string_view text);

struct InitialsParse {
  enum class Outcome { kInitials, kWrongCount, kBadLetter };
  Outcome outcome = Outcome::kWrongCount;
  SyllableRanges ranges{};  // for kInitials: nothing where the position is open
  char32_t letter = 0;      // for kBadLetter: the first that is neither "." nor an initial
};

// `text` as four initials, each a letter in either case that begins a syllable, or ".".
InitialsParse parseInitials(std::u32string_view text);

struct Query {
  PinyinPattern positions{};
  SyllableRanges ranges{};  // the syllables that a position must read, if any
  std::optional<Shape> shape;
  std::u32string contains;  // characters that the text must hold, each as often as it stands here
};

// Narrows the syllables that a position must read to those that `range` also holds.
void narrow(std::optional<SyllableRange>& at, SyllableRange range);

// For the built-in table. A query that asks nothing gives Outcome::kAllOpen.
Found findWhere(const Query& query);

template <class Table>
Found findWhere(const Query& query, const Table& table);

namespace detail {

// The parts of a query that a test asks of an entry.
enum QueryPart : unsigned {
  kCharacterPart = 1,
  kSyllablePart = 2,
  kShapePart = 4,
  kContainsPart = 8,
};

// The pairs of positions that a shape compares, in the order of the bits of `sameBits`.
inline constexpr std::pair<std::size_t, std::size_t> kShapePairs[] = {{0, 1}, {0, 2}, {0, 3},
                                                                      {1, 2}, {1, 3}, {2, 3}};

template <class Head>
std::uint32_t sameBits(const Head& head) {
  std::uint32_t bits = 0;
  for (std::size_t pair = 0; pair < 6; ++pair)
    bits |= std::uint32_t{head[kShapePairs[pair].first] == head[kShapePairs[pair].second]} << pair;
  return bits;
}

// How often `character`, as UTF-8 `encoded`, occurs in an entry: among positions 1 to 4 unless
// the entry is longer, else in its whole text, where a character's encoding is found only where
// the character stands.
struct Contained {
  char32_t character;
  std::string encoded;
  unsigned count;  // at least this often
};

// A query as each entry is tested against it. Syllable positions compare the stored syllable's
// number with a range and its tones with a mask: `firsts`, `spans` and `tones`, with `anyTone` 1
// where the tone does not matter; an open position has the whole range and any tone.
struct QueryTest {
  std::array<char32_t, 4> characters{};
  std::array<std::uint32_t, 4> characterMasks{};  // all ones where a character is known
  std::array<std::uint32_t, 4> firsts{};
  std::array<std::uint32_t, 4> spans{};
  std::array<std::uint32_t, 4> tones{};
  std::array<std::uint32_t, 4> anyTone{};
  std::uint32_t same = 0;  // for a shape: sameBits of the entries that have it
  std::vector<Contained> contained;
  unsigned parts = 0;
};

// The test of `query`, or nothing when no entry can agree with it.
std::optional<QueryTest> testOf(const Query& query);

// Zero when the entry agrees with `test` in the parts `Parts`.
template <unsigned Parts>
struct Agrees {
  const QueryTest& test;

  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    std::uint32_t differs = 0;
    if constexpr ((Parts & kCharacterPart) != 0) {
      const char32_t(&head)[4] = entry.head();
      for (std::size_t p = 0; p < 4; ++p)
        differs |= (head[p] ^ test.characters[p]) & test.characterMasks[p];
    }
    if constexpr ((Parts & kSyllablePart) != 0) {
      const std::uint32_t(&stored)[4] = entry.syllables();
      for (std::size_t p = 0; p < 4; ++p) {
        differs |= static_cast<std::uint32_t>((stored[p] >> 8) - test.firsts[p] > test.spans[p]) |
                   static_cast<std::uint32_t>(((stored[p] & test.tones[p]) | test.anyTone[p]) == 0);
      }
    }
    if constexpr ((Parts & kShapePart) != 0) {
      // An element with no syllable is punctuation or missing.
      const std::uint32_t(&stored)[4] = entry.syllables();
      differs |= (sameBits(entry.head()) ^ test.same) | std::uint32_t{stored[0] == 0} |
                 std::uint32_t{stored[1] == 0} | std::uint32_t{stored[2] == 0} |
                 std::uint32_t{stored[3] == 0};
    }
    if constexpr ((Parts & kContainsPart) != 0) {
      for (const Contained& c : test.contained) differs |= occurrences(entry, c) < c.count;
    }
    return differs;
  }

  template <class Entry>
  static unsigned occurrences(const Entry& entry, const Contained& c) {
    if (entry.length() > 4) {
      const std::string_view text = entry.text();
      unsigned found = 0;
      for (std::size_t at = text.find(c.encoded); at != std::string_view::npos;
           at = text.find(c.encoded, at + c.encoded.size()))
        ++found;
      return found;
    }
    const char32_t(&head)[4] = entry.head();
    return unsigned{head[0] == c.character} + unsigned{head[1] == c.character} +
           unsigned{head[2] == c.character} + unsigned{head[3] == c.character};
  }
};

}  // namespace detail

template <class Table>
Found findWhere(const Query& query, const Table& table) {
  const bool positionsAlone = !query.shape && query.contains.empty() &&
                              std::none_of(query.ranges.begin(), query.ranges.end(),
                                           [](const auto& range) { return range.has_value(); });
  if (positionsAlone) return findByReading(query.positions, table);
  const std::optional<detail::QueryTest> test = detail::testOf(query);
  if (!test) return {Outcome::kNoneFound, {}};
  // Every query here has a syllable, shape or contains part: the character part alone is `find`.
  Indices found = detail::withConstant<14>(test->parts - 1, [&](auto code) {
    return detail::scan(table, detail::Agrees<decltype(code)::value + 1>{*test});
  });
  return {found.empty() ? Outcome::kNoneFound : Outcome::kFound, std::move(found)};
}

}  // namespace veltrane
