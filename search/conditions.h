// What the companion asks of an entry beyond its positions, and the search that asks it all at
// once.
//
// A shape says which of an entry's first four elements are the same character: four letters A to
// D, in either case, where equal letters stand for the same character and different letters for
// different ones (AABB: 明明白白; ABAC: 自言自语, 一心一意; ABCA: 痛定思痛). Only an entry whose
// first four elements are all ideographs, each with its syllable in the readings, has a shape: one
// of three elements, or with punctuation among its first four, has none.
//
// Initials are, for each of the four positions, the first letter of the syllable there, as input
// methods take them (zh, ch and sh by z, c and s; yffs: 一帆风顺), or "." for a position left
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

// A character that an entry must hold, as UTF-8, at least `count` times.
struct Contained {
  std::string encoded;
  unsigned count;
};

// The contained characters that an entry of at most four elements can hold: four at most. Unused
// places need no occurrence.
inline constexpr std::size_t kContainedInHead = 4;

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
  // Contained characters: all of them, which the entries longer than four elements are asked for
  // in their whole text, and the same in the form in which the others, which are most, are asked
  // for among their four elements without a branch.
  std::vector<Contained> contained;
  std::array<char32_t, kContainedInHead> containedCharacters{};
  std::array<std::uint32_t, kContainedInHead> containedCounts{};
  std::uint32_t tooManyForHead = 0;  // 1 when more characters are wanted than four elements hold
  unsigned parts = 0;
};

// The test of `query`, or nothing when no entry can agree with it.
std::optional<QueryTest> testOf(const Query& query);

// Zero when the entry agrees with `test` in the parts `Parts`, with the first `InHead` contained
// characters (those that an entry of four elements can hold) asked for among them.
template <unsigned Parts, std::size_t InHead>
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
      if (entry.length() > 4) {
        differs |= lacksInText(entry.text());
      } else {
        const char32_t(&head)[4] = entry.head();
        differs |= test.tooManyForHead;
        for (std::size_t k = 0; k < InHead; ++k) {
          const char32_t c = test.containedCharacters[k];
          const std::uint32_t found = std::uint32_t{head[0] == c} + std::uint32_t{head[1] == c} +
                                      std::uint32_t{head[2] == c} + std::uint32_t{head[3] == c};
          differs |= found < test.containedCounts[k];
        }
      }
    }
    return differs;
  }

  // Whether `text` lacks a contained character, or holds one less often than wanted. A
  // character's encoding is found in UTF-8 only where the character stands.
  std::uint32_t lacksInText(std::string_view text) const {
    for (const Contained& c : test.contained) {
      unsigned found = 0;
      for (std::size_t at = text.find(c.encoded); at != std::string_view::npos;
           at = text.find(c.encoded, at + c.encoded.size()))
        ++found;
      if (found < c.count) return 1;
    }
    return 0;
  }
};

// The instances of Agrees that a search can need, numbered from 1: every query here has a
// syllable, shape or contains part (parts 2 to 15; the character part alone is `find`), and one
// with a contains part asks 1 to 4 characters among positions 1 to 4.
inline constexpr unsigned kAgreesCodes = 6 + 8 * 4;

constexpr unsigned agreesCode(unsigned parts, std::size_t inHead) {
  return (parts & kContainsPart) == 0 ? parts - 1
                                      : 7 + (parts - 8) * 4 + static_cast<unsigned>(inHead) - 1;
}

constexpr unsigned partsOf(unsigned code) { return code <= 6 ? code + 1 : 8 + (code - 7) / 4; }

constexpr std::size_t inHeadOf(unsigned code) { return code <= 6 ? 0 : 1 + (code - 7) % 4; }

}  // namespace detail

template <class Table>
Found findWhere(const Query& query, const Table& table) {
  const bool positionsAlone = !query.shape && query.contains.empty() &&
                              std::none_of(query.ranges.begin(), query.ranges.end(),
                                           [](const auto& range) { return range.has_value(); });
  if (positionsAlone) return findByReading(query.positions, table);
  const std::optional<detail::QueryTest> test = detail::testOf(query);
  if (!test) return {Outcome::kNoneFound, {}};
  const std::size_t inHead = std::min(test->contained.size(), detail::kContainedInHead);
  Indices found = detail::withConstant<detail::kAgreesCodes>(
      detail::agreesCode(test->parts, inHead), [&](auto code) {
        constexpr unsigned kCode = decltype(code)::value;
        return detail::scan(table,
                            detail::Agrees<detail::partsOf(kCode), detail::inHeadOf(kCode)>{*test});
      });
  return {found.empty() ? Outcome::kNoneFound : Outcome::kFound, std::move(found)};
}

}  // namespace veltrane
