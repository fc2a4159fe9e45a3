// The pass over a table that every look-up makes, and the test that it asks of each entry.
//
// `scan` goes through the whole table once, from its first entry to its last, in blocks of
// kScanBlock entries, and gives the indices of the entries that agree with an `EntryTest`, in
// table order. Each block is first asked one part of the test, the sieve, in a loop without
// stores or branches that the compiler turns into vector code; most blocks hold no entry that
// passes it and are done with. Only the entries of the others are asked every part, while their
// block is still in cache. The sieve is chosen at run time, from what the query asks: its first
// known character, else its first syllable where that is a narrow range, else the tones and
// finals of every position when they are all that it asks, else the first text it continues,
// else those tones and finals, else its shape, else its first position with readings shut out,
// else its first syllable, else its first contained character, else its first position with
// characters shut out, else its first character left out.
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

namespace veltrane {

// Entries by their index in the table, in table order.
using Indices = std::vector<std::uint16_t>;

namespace detail {

// Entries looked at together: one block of heads is a few cache lines.
inline constexpr std::size_t kScanBlock = 32;

// The span of syllable numbers below which a syllable position sieves better than a shape or
// readings shut out: a syllable, or a prefix such as zh*; an initial of more syllables, or a
// position asked only its tones, passes most blocks.
inline constexpr std::uint32_t kNarrowSpan = 24;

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
  std::size_t syllableCount = 0;  // the first of `syllableAt` that are asked
  std::array<std::size_t, 4> syllableAt{};
  std::array<std::uint32_t, 4> firsts{};
  std::array<std::uint32_t, 4> spans{};
  std::array<std::uint32_t, 4> tones{};
  bool onlyTones = true;  // whether every position asked a syllable asks only its tones
  // The final numbers asked of positions 1 to 4, a byte each, where `finalMask` is all ones
  // (the final word, entry_facts.h).
  std::uint32_t finals = 0;
  std::uint32_t finalMask = 0;
  std::optional<std::uint8_t> shape;  // a shape code
  std::vector<Contained> contained;
  std::vector<Contained> absent;  // characters that stand nowhere (`count` unused)
  // A position's readings shut out: for each syllable number, the tones in which it is not
  // read there, bit 0 standing for the number itself (Position::unread).
  std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> unread;
  std::vector<std::pair<std::size_t, char32_t>> notCharacters;  // a position and what is not there
  // The first element, or the number of the first syllable where it is not 0, of each text
  // continued.
  std::vector<std::pair<char32_t, std::uint32_t>> continues;

  // Whether the parts beside the characters, syllables and shape ask anything.
  bool asksMore() const { return !unread.empty() || !notCharacters.empty() || !continues.empty(); }
};

// The number of bytes of `c` in UTF-8.
constexpr std::size_t utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// How often `entry` holds `c`, counting up to `enough`: among positions 1 to 4, and for a longer
// saying also in the text after them, where a character's encoding is found in UTF-8 only where
// the character stands.
template <class Entry>
unsigned countOf(const Contained& c, unsigned enough, const Entry& entry) {
  const char32_t(&head)[4] = entry.head();
  unsigned found = unsigned{head[0] == c.character} + unsigned{head[1] == c.character} +
                   unsigned{head[2] == c.character} + unsigned{head[3] == c.character};
  if (found >= enough || entry.length() <= 4) return found;
  const std::string_view text = entry.text();
  const std::string& encoded = c.encoded;
  for (std::size_t at =
           utf8Length(head[0]) + utf8Length(head[1]) + utf8Length(head[2]) + utf8Length(head[3]);
       at + encoded.size() <= text.size() && found < enough; ++at) {
    if (text[at] == encoded[0] && text.compare(at, encoded.size(), encoded) == 0) ++found;
  }
  return found;
}

// Whether `entry` holds each contained character as often as it is asked, and none of the absent
// ones.
template <class Entry>
bool holds(const EntryTest& test, const Entry& entry) {
  for (const Contained& c : test.contained) {
    if (countOf(c, c.count, entry) < c.count) return false;
  }
  for (const Contained& c : test.absent) {
    if (countOf(c, 1, entry) != 0) return false;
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

// One known character, at `position` (0 for the first).
struct OneCharacterPart {
  std::size_t position;
  char32_t character;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    return entry.head()[position] ^ character;
  }
};

// The syllables asked of the positions.
struct SyllablePart {
  const EntryTest& test;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const std::uint32_t(&stored)[4] = entry.syllables();
    std::uint32_t differs = 0;
    for (std::size_t s = 0; s < test.syllableCount; ++s) {
      const std::uint32_t syllable = stored[test.syllableAt[s]];
      differs |= std::uint32_t{(syllable >> 8) - test.firsts[s] > test.spans[s]} |
                 std::uint32_t{(syllable & test.tones[s]) == 0};
    }
    return differs;
  }
};

// One asked syllable, at `position`.
struct OneSyllablePart {
  std::size_t position;
  std::uint32_t first;
  std::uint32_t span;
  std::uint32_t tones;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const std::uint32_t syllable = entry.syllables()[position];
    return std::uint32_t{(syllable >> 8) - first > span} | std::uint32_t{(syllable & tones) == 0};
  }
};

// The tones asked of positions 1 to 4, asked of the tone word (entry_facts.h) at once: each asked
// byte must meet the tones asked there, an open one is filled by `open`, and the expression is
// zero when no byte is zero.
struct TonePart {
  std::uint32_t tones;  // byte p: the tones asked of position p, 0 where open
  std::uint32_t open;   // byte p: 1 where position p is open

  explicit TonePart(const EntryTest& test) : tones(0), open(0x01010101u) {
    for (std::size_t s = 0; s < test.syllableCount; ++s) {
      const unsigned shift = 8 * static_cast<unsigned>(test.syllableAt[s]);
      tones |= (test.tones[s] & 0xFFu) << shift;
      open &= ~(0xFFu << shift);
    }
  }
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const std::uint32_t bytes = (entry.tones() & tones) | open;
    return (bytes - 0x01010101u) & ~bytes & 0x80808080u;
  }
};

// The finals and the tones asked, of the two words at once.
struct WordPart {
  std::uint32_t finals;
  std::uint32_t finalMask;
  TonePart tones;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    return ((entry.finals() ^ finals) & finalMask) | tones(entry);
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

// Zero for an entry that holds `character` at least `count` times among positions 1 to 4.
struct ContainedPart {
  char32_t character;
  std::uint32_t count;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const char32_t(&head)[4] = entry.head();
    return std::uint32_t{head[0] == character} + std::uint32_t{head[1] == character} +
               std::uint32_t{head[2] == character} + std::uint32_t{head[3] == character} <
           count;
  }
};

// The readings shut out of one position.
struct UnreadPart {
  std::size_t position;
  const std::uint8_t* tones;  // by syllable number
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const std::uint32_t syllable = entry.syllables()[position];
    return ((syllable | 1) & tones[syllable >> 8]) & 0xFFu;
  }
};

// One character that does not stand at `position`.
struct NotCharacterPart {
  std::size_t position;
  char32_t character;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    return entry.head()[position] == character;
  }
};

// One text continued: the first element, or the first syllable's number where it is not 0.
struct ContinuesPart {
  char32_t character;
  std::uint32_t syllable;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    return !(entry.head()[0] == character ||
             (syllable != 0 && entry.syllables()[0] >> 8 == syllable));
  }
};

// Zero for an entry that holds `character` nowhere among positions 1 to 4.
struct AbsentPart {
  char32_t character;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const char32_t(&head)[4] = entry.head();
    return (head[0] == character) | (head[1] == character) | (head[2] == character) |
           (head[3] == character);
  }
};

// The parts of the test that every query has: the characters, the syllables and the shape.
struct HeadPart {
  const EntryTest& test;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const ShapePart shape{test.shape.value_or(0), test.shape ? 0xFFu : 0u};
    return CharacterPart{test.characters, test.characterMasks}(entry) | SyllablePart{test}(entry) |
           shape(entry);
  }
};

// The parts that only some queries have (EntryTest::asksMore).
struct MorePart {
  const EntryTest& test;
  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    std::uint32_t differs = 0;
    for (const auto& [position, tones] : test.unread)
      differs |= UnreadPart{position, tones.data()}(entry);
    for (const auto& [position, character] : test.notCharacters)
      differs |= NotCharacterPart{position, character}(entry);
    for (const auto& [character, syllable] : test.continues)
      differs |= ContinuesPart{character, syllable}(entry);
    return differs;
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

// The entries that agree with `test`, each block first asked `sieve`, a part of the test that
// every agreeing entry passes. When the sieve is a contained character, it cannot see the text
// beyond position 4, so the longer sayings pass it too (`longerPass`), found from the table's
// list of them. A block that holds an entry that passes is gone through again: the sieve alone
// when it is all that the test asks (`sieveDecides`), else `head`, the parts that every query has
// or a part that holds exactly when they do; then, of the entries kept, the parts that only some
// queries have, and the contained and absent characters.
template <class Table, class Sieve, class Head>
Indices scanWith(const Table& table, const EntryTest& test, const Sieve& sieve, Head head,
                 bool sieveDecides, bool longerPass) {
  static_assert(Table::size() <= 0xFFFF, "entry indices are kept in 16 bits");
  std::array<std::uint16_t, Table::size()> found;
  std::size_t count = 0;
  const auto& longer = table.longer();
  auto nextLonger = longer.begin();
  const MorePart more{test};
  // A sieve that decides has asked the only part beside the common ones already.
  const bool asksMore = test.asksMore() && !sieveDecides;
  const bool checked = !test.contained.empty() || !test.absent.empty();
  const auto agrees = [&](std::uint16_t i) {
    return (!asksMore || more(table[i]) == 0) && (!checked || holds(test, table[i]));
  };
  for (std::size_t start = 0; start < Table::size(); start += kScanBlock) {
    const std::size_t end = std::min(start + kScanBlock, Table::size());
    const bool passes = anyPasses(table, start, end, sieve);
    const auto blockLonger = nextLonger;
    while (nextLonger != longer.end() && *nextLonger < end) ++nextLonger;
    if (!passes) {
      // Only the longer sayings may agree, by what stands after their fourth element.
      if (!longerPass) continue;
      for (auto at = blockLonger; at != nextLonger; ++at) {
        if ((sieveDecides || head(table[*at]) == 0) && agrees(*at)) found[count++] = *at;
      }
      continue;
    }
    const std::size_t blockFirst = count;
    if (sieveDecides && !longerPass) {
      for (std::size_t i = start; i < end; ++i) {
        if (sieve(table[i]) == 0) found[count++] = static_cast<std::uint16_t>(i);
      }
    } else {
      // Many entries of a block pass the sieve here, and a branch on each would often be
      // mispredicted.
      for (std::size_t i = start; i < end; ++i) {
        const bool kept = longerPass ? (sieve(table[i]) == 0 || table[i].length() > 4) &&
                                           (sieveDecides || head(table[i]) == 0)
                                     : head(table[i]) == 0;
        found[count] = static_cast<std::uint16_t>(i);
        count += kept;
      }
    }
    if (!asksMore && !checked) continue;
    count =
        static_cast<std::size_t>(std::remove_if(found.begin() + blockFirst, found.begin() + count,
                                                [&](std::uint16_t i) { return !agrees(i); }) -
                                 found.begin());
  }
  return Indices(found.begin(), found.begin() + count);
}

template <class Table, class Sieve>
Indices scanWith(const Table& table, const EntryTest& test, const Sieve& sieve, bool sieveDecides,
                 bool longerPass) {
  const HeadPart head{test};
  if (test.finalMask == 0) return scanWith(table, test, sieve, head, sieveDecides, longerPass);
  // The final word is read only by the queries that ask finals, few of all.
  const WordPart words{test.finals, test.finalMask, TonePart(test)};
  const auto headAndFinals = [&](const auto& entry) { return head(entry) | words(entry); };
  return scanWith(table, test, sieve, headAndFinals, sieveDecides, longerPass);
}

// Whether the sieve decides is whether it is the test's only part, the contained and absent
// characters aside.
template <class Table>
Indices scan(const Table& table, const EntryTest& test) {
  const bool more = test.asksMore();
  const std::size_t moreParts =
      test.unread.size() + test.notCharacters.size() + test.continues.size();
  const bool noSyllable = test.syllableCount == 0;
  const bool noFinal = test.finalMask == 0;
  if (test.characterCount != 0) {
    const std::size_t p = test.sievedPosition;
    return scanWith(table, test, OneCharacterPart{p, test.characters[p]},
                    test.characterCount == 1 && noSyllable && noFinal && !test.shape && !more,
                    false);
  }
  const OneSyllablePart firstSyllable{test.syllableAt[0], test.firsts[0], test.spans[0],
                                      test.tones[0]};
  const bool lone = test.syllableCount == 1 && noFinal && !test.shape && !more;
  // A syllable position asked only its tones, or a wide prefix, passes most blocks; the other
  // parts, where there are any, sieve better.
  if (!noSyllable && (test.spans[0] < kNarrowSpan || (!more && !test.shape && !test.onlyTones)))
    return scanWith(table, test, firstSyllable, lone, false);
  // Tones and finals pass most blocks: every entry is asked those of every position at once,
  // which decides when they are all that is asked.
  const WordPart words{test.finals, test.finalMask, TonePart(test)};
  const bool wordsAsked = (!noSyllable || !noFinal) && test.onlyTones;
  if (wordsAsked && !more && !test.shape) return scanWith(table, test, words, true, false);
  if (!test.continues.empty()) {
    const auto& [character, syllable] = test.continues.front();
    return scanWith(table, test, ContinuesPart{character, syllable},
                    noSyllable && noFinal && !test.shape && moreParts == 1, false);
  }
  // Without a shape, the words are all that the common parts ask.
  if (wordsAsked && test.shape) return scanWith(table, test, words, false, false);
  if (wordsAsked) return scanWith(table, test, words, words, false, false);
  if (test.shape)
    return scanWith(table, test, ShapePart{*test.shape, 0xFFu}, noSyllable && noFinal && !more,
                    false);
  if (!test.unread.empty()) {
    const auto& [position, tones] = test.unread.front();
    return scanWith(table, test, UnreadPart{position, tones.data()},
                    noSyllable && noFinal && moreParts == 1, false);
  }
  if (!noSyllable) return scanWith(table, test, firstSyllable, lone, false);
  if (!test.contained.empty()) {
    const Contained& first = test.contained.front();
    return scanWith(table, test, ContainedPart{first.character, first.count}, !more, true);
  }
  if (!test.notCharacters.empty()) {
    const auto& [position, character] = test.notCharacters.front();
    return scanWith(table, test, NotCharacterPart{position, character}, moreParts == 1, false);
  }
  return scanWith(table, test, AbsentPart{test.absent.front().character}, true, false);
}

}  // namespace detail

}  // namespace veltrane
