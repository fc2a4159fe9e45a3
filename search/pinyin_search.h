// Search by reading: patterns of four positions, each open, a character or a pinyin syllable, over
// the idiom table and the reading of each of its entries.
//
// `parsePinyinPattern` reads a pattern as people type it: four positions separated by white space
// (runs of spaces, tabs, ideographic, no-break or any other Unicode spaces), each the ASCII letter
// x or X (open, as in the window's search), a syllable as `parseSyllable` reads it (dāo, dao1,
// dao), the beginning of a syllable and a * (zh*: any syllable that begins with zh), or one
// ideograph or punctuation mark, which must stand at that position itself (一 dao x x). It names
// the first token that is none of these: a lone letter such as ü or ｙ, or a combining mark, is
// neither a syllable nor a character of an idiom. The syllables of a prefix's position are given
// apart from the pattern, for `findWhere` (conditions.h), which asks both.
//
// `findByReading` scans the table once, from its first entry to its last, with the scan of
// `find`, and answers in the same type: the indices of the entries that agree at every known
// position, in table order. A character position compares the entry's element, as the window's
// search does; a syllable position compares the entry's syllable there, which must be the one typed
// and, if a tone was typed, hold that tone among its tones (一 and 不 hold their spoken ones too).
// Entries are judged on their first four positions, and one shorter than a known position does not
// agree, as in the window's search. With characters alone, it finds what `find` finds.
//
// The readings are the built-in table `readings`: for each entry of `buffer`, at the same index,
// positions 1 to 4 as packed syllables (packSyllable; 0 for punctuation or no element), the
// entry's facts that the companion's conditions ask first (entry_facts.h), and the whole reading
// as UTF-8 text, one word per element separated by spaces. A table for the
// two-argument form has a static constexpr `size()` (at most 65,535 entries) and an `operator[]`
// whose entries give `head()`, as for `find`, and `syllables()`, positions 1 to 4 as
// `std::uint32_t[4]`; ReadingTable is one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "idiom_table.h"
#include "pinyin_syllable.h"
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

// For each position, the syllables that a prefix there (zh*) stands for, or nothing.
using SyllableRanges = std::array<std::optional<SyllableRange>, 4>;

struct PinyinParse {
  enum class Outcome { kPattern, kEmpty, kBadToken, kWrongCount, kAllOpen };
  Outcome outcome = Outcome::kEmpty;
  PinyinPattern pattern{};    // for kPattern; a prefix's position is open here
  SyllableRanges ranges{};    // for kPattern: the positions of prefixes
  std::u32string token;       // for kBadToken: the first token that is no position
  std::size_t positions = 0;  // the number of tokens
};

PinyinParse parsePinyinPattern(std::u32string_view text);

// Whether `c` separates the positions of a pinyin pattern: Unicode's White_Space characters.
bool isWhiteSpace(char32_t c);

// The syllable written `written` among the built-in inventory.
inline std::optional<Syllable> parseSyllable(std::u32string_view written) {
  return parseSyllable(written, detail::kSyllables);
}

// The syllables of the built-in inventory that begin with `written`.
inline std::optional<SyllableRange> syllablesBeginningWith(std::u32string_view written) {
  return syllablesBeginningWith(written, detail::kSyllables);
}

class ReadingEntry {
 public:
  explicit constexpr ReadingEntry(std::size_t index) noexcept : index_(index) {}
  const char32_t (&head() const noexcept)[4] { return buffer[index_].head(); }
  const std::uint32_t (&syllables() const noexcept)[4] { return detail::kReadingHeads[index_]; }
  std::size_t length() const noexcept { return buffer[index_].length(); }
  std::string_view text() const noexcept { return buffer[index_].text(); }
  // The entry's facts for the companion's conditions (entry_facts.h).
  std::uint8_t shape() const noexcept { return detail::kReadingShapes[index_]; }
  std::uint32_t initials() const noexcept { return detail::kReadingInitials[index_]; }
  std::uint64_t signature() const noexcept { return detail::kReadingSignatures[index_]; }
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

// For the built-in table. A pattern with no known position gives Outcome::kAllOpen.
Found findByReading(const PinyinPattern& pattern);

template <class Table>
Found findByReading(const PinyinPattern& pattern, const Table& table);

namespace detail {

// Zero when the packed syllables of the entry agree at the positions of `Known` (bit p for
// position p + 1): the same syllable, and a stored tone that is the one typed, if any. `masks`
// keeps of a stored syllable its number and the typed tone's bit, `syllables` is the typed
// syllable so masked: one AND and one compare per position, as cheap as the compare of a
// character.
template <unsigned Known>
struct SameSyllables {
  std::array<std::uint32_t, 4> syllables;
  std::array<std::uint32_t, 4> masks;

  template <class Entry>
  std::uint32_t operator()(const Entry& entry) const {
    const std::uint32_t(&stored)[4] = entry.syllables();
    return (Known & 1 ? (stored[0] & masks[0]) ^ syllables[0] : 0) |
           (Known & 2 ? (stored[1] & masks[1]) ^ syllables[1] : 0) |
           (Known & 4 ? (stored[2] & masks[2]) ^ syllables[2] : 0) |
           (Known & 8 ? (stored[3] & masks[3]) ^ syllables[3] : 0);
  }
};

// The positions of one kind in a pattern's code, which has a base-3 digit for each position, its
// PinyinPosition::Kind: 81 codes, of which 0 has no known position.
constexpr unsigned positionsOf(unsigned code, PinyinPosition::Kind kind) {
  unsigned positions = 0;
  for (unsigned p = 0; p < 4; ++p, code /= 3) {
    if (code % 3 == static_cast<unsigned>(kind)) positions |= 1u << p;
  }
  return positions;
}

}  // namespace detail

template <class Table>
Found findByReading(const PinyinPattern& pattern, const Table& table) {
  std::array<char32_t, 4> characters{};
  std::array<std::uint32_t, 4> syllables{};
  std::array<std::uint32_t, 4> masks{};
  unsigned code = 0;
  for (unsigned p = 0, digit = 1; p < 4; ++p, digit *= 3) {
    code += static_cast<unsigned>(pattern[p].kind) * digit;
    if (pattern[p].kind == PinyinPosition::Kind::kCharacter) {
      // A value that is no character would otherwise equal kNoElement, the missing fourth one.
      if (pattern[p].character > 0x10FFFF) return {Outcome::kNoneFound, {}};
      characters[p] = pattern[p].character;
    } else if (pattern[p].kind == PinyinPosition::Kind::kSyllable) {
      // A pattern's syllable has one tone or all of them; a stored one has one, or three for 一
      // and two for 不.
      const std::uint32_t tones = pattern[p].syllable & 0xFF;
      masks[p] = 0xFFFFFF00u | (tones == kAnyTone ? 0 : tones);
      syllables[p] = pattern[p].syllable & masks[p];
    }
  }
  if (code == 0) return {Outcome::kAllOpen, {}};
  using Kind = PinyinPosition::Kind;
  Indices found = detail::withConstant<80>(code, [&](auto known) {
    constexpr unsigned kCode = decltype(known)::value;
    const detail::SameCharacters<detail::positionsOf(kCode, Kind::kCharacter)> sameCharacters{
        characters};
    const detail::SameSyllables<detail::positionsOf(kCode, Kind::kSyllable)> sameSyllables{
        syllables, masks};
    return detail::scan(
        table, [&](const auto& entry) { return sameCharacters(entry) | sameSyllables(entry); });
  });
  return {found.empty() ? Outcome::kNoneFound : Outcome::kFound, std::move(found)};
}

}  // namespace veltrane
