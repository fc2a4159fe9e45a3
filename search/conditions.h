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
// table, the block scan of scan.h, and gives the indices of the entries that agree, in table
// order. The scan's sieve asks every entry, without a branch, what positions 1 to 4 and the
// entry's facts (entry_facts.h) can tell: the first known character, the initials of the
// syllables, the shape and the signature of the characters. That decides shapes, and initials and
// prefixes that stand for all the syllables of an initial code; only the entries that pass are
// asked the rest: the other known characters, other syllable ranges and tones, and whether each
// contained character occurs, and as often as it is given. A query of positions alone is the search
// by reading, `findByReading`. A table for the two-argument form is one for `findByReading` whose
// entries also give `length()`, their number of elements, `text()`, and `shape()`, `initials()` and
// `signature()`, their facts; ReadingTable is one.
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

#include "entry_facts.h"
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

// The parts of a query that the sieve asks of an entry.
enum QueryPart : unsigned {
  kCharacterPart = 1,
  kSyllablePart = 2,
  kShapePart = 4,
  kContainsPart = 8,
};

// A character that an entry must hold at least `count` times, and its UTF-8 encoding.
struct Contained {
  char32_t character;
  std::string encoded;
  unsigned count;
};

// A query as each entry is asked it. The sieve asks the parts in `parts`: the character at
// `sievedPosition`, the first known one, the initial codes under `initialMask`, the shape code and
// the signature; one compare each. The entries that pass are asked the characters where
// `characterMasks` is all ones; the syllables when the initial codes leave them undecided: the
// stored syllable's number against a range, `firsts` and `spans`, and its tones against `tones`,
// with `anyTone` 1 where the tone does not matter (an open position has the whole range and any
// tone); and the contained characters.
struct QueryTest {
  unsigned parts = 0;
  std::array<char32_t, 4> characters{};
  std::array<std::uint32_t, 4> characterMasks{};
  std::size_t sievedPosition = 0;
  std::uint32_t initials = 0;
  std::uint32_t initialMask = 0;
  std::uint8_t shape = 0;
  std::uint64_t signature = 0;
  bool syllablesUndecided = false;
  std::array<std::uint32_t, 4> firsts{};
  std::array<std::uint32_t, 4> spans{};
  std::array<std::uint32_t, 4> tones{};
  std::array<std::uint32_t, 4> anyTone{};
  std::vector<Contained> contained;
};

// The test of `query`, or nothing when no entry can agree with it.
std::optional<QueryTest> testOf(const Query& query);

// Zero when the entry passes the sieve of `test` in the parts `Parts`.
template <unsigned Parts>
struct Sieve {
  const QueryTest& test;

  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    std::uint32_t differs = 0;
    if constexpr ((Parts & kCharacterPart) != 0) {
      differs |= entry.head()[test.sievedPosition] ^ test.characters[test.sievedPosition];
    }
    if constexpr ((Parts & kSyllablePart) != 0)
      differs |= (entry.initials() & test.initialMask) ^ test.initials;
    if constexpr ((Parts & kShapePart) != 0) differs |= std::uint32_t{entry.shape()} ^ test.shape;
    if constexpr ((Parts & kContainsPart) != 0) {
      const std::uint64_t missing = test.signature & ~entry.signature();
      differs |= static_cast<std::uint32_t>(missing) | static_cast<std::uint32_t>(missing >> 32);
    }
    return differs;
  }
};

// Whether an entry that passed the sieve of `test` agrees with what the sieve leaves undecided.
template <class Entry>
bool agreesBeyondSieve(const QueryTest& test, const Entry& entry) {
  const char32_t(&head)[4] = entry.head();
  for (std::size_t p = 0; p < 4; ++p) {
    if (((head[p] ^ test.characters[p]) & test.characterMasks[p]) != 0) return false;
  }
  if (test.syllablesUndecided) {
    const std::uint32_t(&stored)[4] = entry.syllables();
    for (std::size_t p = 0; p < 4; ++p) {
      if ((stored[p] >> 8) - test.firsts[p] > test.spans[p] ||
          ((stored[p] & test.tones[p]) | test.anyTone[p]) == 0)
        return false;
    }
  }
  if (entry.length() <= 4) {
    for (const Contained& c : test.contained) {
      const unsigned found = unsigned{head[0] == c.character} + unsigned{head[1] == c.character} +
                             unsigned{head[2] == c.character} + unsigned{head[3] == c.character};
      if (found < c.count) return false;
    }
    return true;
  }
  // A character's encoding is found in UTF-8 only where the character stands.
  const std::string_view text = entry.text();
  for (const Contained& c : test.contained) {
    unsigned found = 0;
    for (std::size_t at = text.find(c.encoded); at != std::string_view::npos && found < c.count;
         at = text.find(c.encoded, at + c.encoded.size()))
      ++found;
    if (found < c.count) return false;
  }
  return true;
}

}  // namespace detail

template <class Table>
Found findWhere(const Query& query, const Table& table) {
  const bool positionsAlone = !query.shape && query.contains.empty() &&
                              std::none_of(query.ranges.begin(), query.ranges.end(),
                                           [](const auto& range) { return range.has_value(); });
  if (positionsAlone) return findByReading(query.positions, table);
  const std::optional<detail::QueryTest> test = detail::testOf(query);
  if (!test) return {Outcome::kNoneFound, {}};
  // Every query here has a syllable, shape or contains part: parts 2 to 15, one instance each.
  Indices found = detail::withConstant<14>(test->parts - 1, [&](auto code) {
    return detail::scan(table, detail::Sieve<decltype(code)::value + 1>{*test},
                        [&](const auto& entry) { return detail::agreesBeyondSieve(*test, entry); });
  });
  return {found.empty() ? Outcome::kNoneFound : Outcome::kFound, std::move(found)};
}

}  // namespace veltrane
