// The pass over a table that every look-up makes, and the test that it asks of each entry.
//
// `scan` goes through the whole table once, from its first entry to its last, in blocks of
// kScanBlock entries, and gives the indices of the entries that agree with an `EntryTest`, in
// table order. Each part of the test is asked of a whole block at once, one loop for each known
// character, each asked syllable and the shape, without stores but to the block's verdicts and
// without branches, so that the compiler makes vector code of them; a part that the test does not
// set costs nothing. Only the entries of a block that pass all of them are then asked whether they
// hold the contained characters, while the block is still in cache.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

// Entries by their index in the table, in table order.
using Indices = std::vector<std::uint16_t>;

namespace detail {

// Entries looked at together: one block of heads is a few cache lines.
inline constexpr std::size_t kScanBlock = 32;

// A character that an entry must hold at least `count` times, and its UTF-8 encoding.
struct Contained {
  char32_t character;
  std::string encoded;
  unsigned count;
};

// A query as the scan asks it of each entry. Every position is asked in one expression, so that
// a position left open costs a compare that always holds, and no branch: the character where
// `characterMasks` is all ones; the syllable's number within firsts .. firsts + spans, and its
// tones meeting `tones`, where `anyTone` is 0 (an open position has the whole range and `anyTone`
// 1).
struct EntryTest {
  unsigned characterCount = 0;     // the number of known characters
  std::size_t sievedPosition = 0;  // the first of them
  std::array<char32_t, 4> characters{};
  std::array<std::uint32_t, 4> characterMasks{};
  bool asksSyllables = false;
  std::array<std::uint32_t, 4> firsts{};
  std::array<std::uint32_t, 4> spans{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  std::array<std::uint32_t, 4> tones{};
  std::array<std::uint32_t, 4> anyTone{1, 1, 1, 1};
  std::optional<std::uint8_t> shape;  // a shape code
  std::vector<Contained> contained;
};

// Whether `entry` holds each contained character as often as it is asked.
template <class Entry>
bool holds(const std::vector<Contained>& contained, const Entry& entry) {
  if (entry.length() <= 4) {
    const char32_t(&head)[4] = entry.head();
    for (const Contained& c : contained) {
      const unsigned found = unsigned{head[0] == c.character} + unsigned{head[1] == c.character} +
                             unsigned{head[2] == c.character} + unsigned{head[3] == c.character};
      if (found < c.count) return false;
    }
    return true;
  }
  // A character's encoding is found in UTF-8 only where the character stands.
  const std::string_view text = entry.text();
  for (const Contained& c : contained) {
    unsigned found = 0;
    for (std::size_t at = text.find(c.encoded); at != std::string_view::npos && found < c.count;
         at = text.find(c.encoded, at + c.encoded.size()))
      ++found;
    if (found < c.count) return false;
  }
  return true;
}

// The parts of a test, each zero for an entry that passes it.
struct CharacterPart {
  std::array<char32_t, 4> characters;
  std::array<std::uint32_t, 4> masks;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const char32_t(&head)[4] = entry.head();
    return ((head[0] ^ characters[0]) & masks[0]) | ((head[1] ^ characters[1]) & masks[1]) |
           ((head[2] ^ characters[2]) & masks[2]) | ((head[3] ^ characters[3]) & masks[3]);
  }
};

struct SyllablePart {
  const EntryTest& test;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const std::uint32_t(&stored)[4] = entry.syllables();
    std::uint32_t differs = 0;
    for (std::size_t p = 0; p < 4; ++p) {
      differs |= std::uint32_t{(stored[p] >> 8) - test.firsts[p] > test.spans[p]} |
                 std::uint32_t{((stored[p] & test.tones[p]) | test.anyTone[p]) == 0};
    }
    return differs;
  }
};

// `mask` is 0 when no shape is asked.
struct ShapePart {
  std::uint32_t shape;
  std::uint32_t mask;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    return (std::uint32_t{entry.shape()} ^ shape) & mask;
  }
};

// Zero for an entry that may hold `character`: one that holds it among positions 1 to 4, or a
// longer saying, whose text `holds` reads.
struct ContainedPart {
  char32_t character;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const char32_t(&head)[4] = entry.head();
    return std::uint32_t{head[0] != character} & std::uint32_t{head[1] != character} &
           std::uint32_t{head[2] != character} & std::uint32_t{head[3] != character} &
           std::uint32_t{entry.length() <= 4};
  }
};

// Whether any entry from `start` to `end` passes `part`: a loop without stores or branches that
// the compiler turns into vector code.
template <class Table, class Part>
bool anyPasses(const Table& table, std::size_t start, std::size_t end, const Part& part) {
  std::uint32_t any = 0;
  for (std::size_t i = start; i < end; ++i) any |= part(table[i]) == 0;
  return any != 0;
}

// One known character, at position `position` (0 for the first).
struct OneCharacterPart {
  std::size_t position;
  char32_t character;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    return entry.head()[position] ^ character;
  }
};

// The entries that agree with `test`, each block first tested for a match by `sieve`, one part
// of the test that every agreeing entry passes; most blocks hold none. A block that does is then
// gone through again, while it is still in cache: the sieve alone when it is all that the test
// asks, else every part, and then the contained characters of the entries that pass.
template <class Table, class Sieve>
Indices scanWith(const Table& table, const EntryTest& test, const Sieve& sieve, bool sieveDecides) {
  static_assert(Table::size() <= 0xFFFF, "entry indices are kept in 16 bits");
  std::array<std::uint16_t, Table::size()> found;
  std::size_t count = 0;
  const CharacterPart characters{test.characters, test.characterMasks};
  const SyllablePart syllables{test};
  const ShapePart shape{test.shape.value_or(0), test.shape ? 0xFFu : 0u};
  for (std::size_t start = 0; start < Table::size(); start += kScanBlock) {
    const std::size_t end = std::min(start + kScanBlock, Table::size());
    if (!anyPasses(table, start, end, sieve)) continue;
    const std::size_t blockFirst = count;
    if (sieveDecides) {
      for (std::size_t i = start; i < end; ++i) {
        if (sieve(table[i]) == 0) found[count++] = static_cast<std::uint16_t>(i);
      }
    } else {
      for (std::size_t i = start; i < end; ++i) {
        if ((characters(table[i]) | syllables(table[i]) | shape(table[i])) == 0)
          found[count++] = static_cast<std::uint16_t>(i);
      }
    }
    if (test.contained.empty()) continue;
    count = static_cast<std::size_t>(
        std::remove_if(found.begin() + blockFirst, found.begin() + count,
                       [&](std::uint16_t i) { return !holds(test.contained, table[i]); }) -
        found.begin());
  }
  return Indices(found.begin(), found.begin() + count);
}

// The sieve is the first part that the test asks, of characters the first known one.
template <class Table>
Indices scan(const Table& table, const EntryTest& test) {
  if (test.characterCount != 0) {
    const std::size_t p = test.sievedPosition;
    return scanWith(table, test, OneCharacterPart{p, test.characters[p]},
                    test.characterCount == 1 && !test.asksSyllables && !test.shape);
  }
  if (test.asksSyllables) return scanWith(table, test, SyllablePart{test}, !test.shape);
  if (test.shape) return scanWith(table, test, ShapePart{*test.shape, 0xFFu}, true);
  return scanWith(table, test, ContainedPart{test.contained.front().character}, true);
}

}  // namespace detail

}  // namespace veltrane
