// Search by reading: patterns of four positions, each open, a character or a pinyin syllable, over
// the idiom table and the reading of each of its entries.
//
// `parsePinyinPattern` reads a pattern as people type it: four positions separated by spaces (runs
// of spaces, tabs or ideographic spaces), each the ASCII letter x or X (open, as in the window's
// search), a syllable as `parseSyllable` reads it (dāo, dao1, dao), or one other character, which
// must stand at that position itself (一 dao x x). It names the first token that is none of these.
//
// `findByReading` scans the table once, from its first entry to its last, and gives the indices
// of the entries that agree at every known position, in table order: a character position compares
// the entry's element, as the window's search does; a syllable position compares the entry's
// syllable there, which must be the one typed and, if a tone was typed, hold that tone among its
// tones (一 and 不 hold their spoken ones too). Entries are
// judged on their first four positions, and one shorter than a known position does not agree, as
// in the window's search. With characters alone, it lists what `search` lists.
//
// The readings are the built-in table `readings`: for each entry of `buffer`, at the same index,
// positions 1 to 4 as packed syllables (packSyllable; 0 for punctuation or no element) and the
// whole reading as UTF-8 text, one word per element separated by spaces. A table for the
// two-argument form has a static constexpr `size()` (at most 65,535 entries) and an `operator[]`
// whose entries give `head()`, as for `search`, and `syllables()`, positions 1 to 4 as
// `std::uint32_t[4]`; ReadingTable is one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "embed/pinyin_syllable.h"
#include "idiom_table.h"
#include "reading_data.h"
#include "search.h"

namespace veltrane {

struct PinyinPosition {
  enum class Kind : std::uint8_t { kOpen, kCharacter, kSyllable };
  Kind kind = Kind::kOpen;
  char32_t character = 0;      // for kCharacter
  std::uint32_t syllable = 0;  // for kSyllable, packed; one tone, or kAnyTone
};

using PinyinPattern = std::array<PinyinPosition, 4>;

struct PinyinParse {
  enum class Outcome { kPattern, kEmpty, kBadToken, kWrongCount, kAllOpen };
  Outcome outcome = Outcome::kEmpty;
  PinyinPattern pattern{};    // for kPattern
  std::u32string token;       // for kBadToken: the first token that is no position
  std::size_t positions = 0;  // the number of tokens
};

PinyinParse parsePinyinPattern(std::u32string_view text);

// A pattern of the window's kind, four characters with x or X at the open positions, as a pinyin
// pattern of characters alone. `x` must hold four characters.
PinyinPattern characterPattern(std::u32string_view x);

class ReadingEntry {
 public:
  explicit constexpr ReadingEntry(std::size_t index) noexcept : index_(index) {}
  const char32_t (&head() const noexcept)[4] { return buffer[index_].head(); }
  const std::uint32_t (&syllables() const noexcept)[4] { return detail::kReadingHeads[index_]; }
  std::string_view text() const noexcept { return buffer[index_].text(); }
  // The whole reading, as UTF-8.
  std::string_view reading() const noexcept {
    const std::uint32_t start = detail::kReadingTextStarts[index_];
    return {reinterpret_cast<const char*>(detail::kReadingText) + start,
            detail::kReadingTextStarts[index_ + 1] - start};
  }

 private:
  std::size_t index_;
};

class ReadingTable {
 public:
  static constexpr std::size_t size() noexcept { return detail::kReadingCount; }
  constexpr ReadingEntry operator[](std::size_t index) const noexcept {
    return ReadingEntry(index);
  }
};

static_assert(detail::kReadingCount == detail::kIdiomCount, "one reading for every entry");
inline constexpr ReadingTable readings{};

std::vector<std::uint16_t> findByReading(const PinyinPattern& pattern);

template <class Table>
std::vector<std::uint16_t> findByReading(const PinyinPattern& pattern, const Table& table);

namespace detail {

// Zero when the packed syllables agree at the known positions (bit p of `Known` for position
// p + 1): the same syllable, and a stored tone that is the one typed, if any. `masks` keeps of a
// stored syllable its number and the typed tone's bit, `pattern` is the typed syllable so masked:
// one AND and one compare per position, as cheap as the compare of a character.
template <unsigned Known>
std::uint32_t syllablesDiffer(const std::uint32_t (&stored)[4],
                              const std::array<std::uint32_t, 4>& pattern,
                              const std::array<std::uint32_t, 4>& masks) {
  return (Known & 1 ? (stored[0] & masks[0]) ^ pattern[0] : 0) |
         (Known & 2 ? (stored[1] & masks[1]) ^ pattern[1] : 0) |
         (Known & 4 ? (stored[2] & masks[2]) ^ pattern[2] : 0) |
         (Known & 8 ? (stored[3] & masks[3]) ^ pattern[3] : 0);
}

// The scan of `search`, block by block, for one set of character positions and one of syllable
// positions: an entry costs only the compares that it needs, and a block without a match is
// passed over after one loop without stores or branches.
template <unsigned Characters, unsigned Syllables, class Table>
std::size_t collectByReading(const Table& table, const std::array<char32_t, 4>& characters,
                             const std::array<std::uint32_t, 4>& syllables,
                             const std::array<std::uint32_t, 4>& masks, std::uint16_t* sto) {
  if constexpr ((Characters & Syllables) != 0) {
    return 0;  // a position is one or the other; never called
  } else {
    const auto differs = [&](std::size_t i) {
      return detail::differs<Characters>(table[i].head(), characters) |
             syllablesDiffer<Syllables>(table[i].syllables(), syllables, masks);
    };
    std::size_t matches = 0;
    for (std::size_t start = 0; start < Table::size(); start += kScanBlock) {
      const std::size_t end = std::min(start + kScanBlock, Table::size());
      std::uint32_t found = 0;
      for (std::size_t i = start; i < end; ++i) found |= differs(i) == 0;
      if (found == 0) continue;
      for (std::size_t i = start; i < end; ++i) {
        if (differs(i) == 0) sto[matches++] = static_cast<std::uint16_t>(i);
      }
    }
    return matches;
  }
}

template <class Table>
using ReadingCollector = std::size_t (*)(const Table&, const std::array<char32_t, 4>&,
                                         const std::array<std::uint32_t, 4>&,
                                         const std::array<std::uint32_t, 4>&, std::uint16_t*);

// The collectors at index Characters | Syllables << 4.
template <class Table, unsigned... Sets>
constexpr std::array<ReadingCollector<Table>, sizeof...(Sets)> readingCollectors(
    std::integer_sequence<unsigned, Sets...>) {
  return {&collectByReading<(Sets & 15), (Sets >> 4), Table>...};
}

}  // namespace detail

template <class Table>
std::vector<std::uint16_t> findByReading(const PinyinPattern& pattern, const Table& table) {
  static_assert(Table::size() <= 0xFFFF, "entry indices are kept in 16 bits");
  std::array<char32_t, 4> characters{};
  std::array<std::uint32_t, 4> syllables{};
  std::array<std::uint32_t, 4> masks{};
  unsigned characterSet = 0;
  unsigned syllableSet = 0;
  for (std::size_t p = 0; p < 4; ++p) {
    if (pattern[p].kind == PinyinPosition::Kind::kCharacter) {
      // A value that is no character would otherwise equal kNoElement, the missing fourth one.
      if (pattern[p].character > 0x10FFFF) return {};
      characters[p] = pattern[p].character;
      characterSet |= 1u << p;
    } else if (pattern[p].kind == PinyinPosition::Kind::kSyllable) {
      // A pattern's syllable has one tone or all of them; a stored one has one, or three for 一
      // and two for 不.
      const std::uint32_t tones = pattern[p].syllable & 0xFF;
      masks[p] = 0xFFFFFF00u | (tones == kAnyTone ? 0 : tones);
      syllables[p] = pattern[p].syllable & masks[p];
      syllableSet |= 1u << p;
    }
  }
  static constexpr auto kCollectors =
      detail::readingCollectors<Table>(std::make_integer_sequence<unsigned, 256>());
  std::array<std::uint16_t, Table::size()> sto;
  const std::size_t matches =
      kCollectors[characterSet | syllableSet << 4](table, characters, syllables, masks, sto.data());
  return std::vector<std::uint16_t>(sto.begin(), sto.begin() + matches);
}

}  // namespace veltrane
