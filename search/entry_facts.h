// Facts about each entry that the readings table stores beside its syllables, so that the
// companion's conditions (conditions.h) are first asked of small arrays, which the block scan
// compares as it compares the heads. The generator of the readings table computes an entry's
// facts, the search a query's, and both by the rules here.
//
// Shape code: which of positions 1 to 4 hold the same character, one bit for each of the six
// pairs of positions (detail::kShapePairs), so that each of the 15 shapes has a code of its own; an
// entry with no shape, one of three elements or with punctuation among its first four, has
// kNoShape.
//
// Initial codes: for each of positions 1 to 4, a byte, the first letter of the syllable there,
// with kTwoLetterInitial added when the syllable begins with zh, ch or sh; 0 where there is no
// syllable. Position p + 1 is byte p of a 32-bit word, so that initials are asked with one AND
// and one compare.
//
// Character signature: 64 bits, three of them, chosen by hashing, for each character of the
// entry's whole text together with its number among the same characters before it: a first 心
// sets three bits, a second 心 three others (一心一意 has the bits of one 心, 人同此心，心同此理
// those of two). An entry that holds some characters, each as often as a query wants, has all
// their bits, and most entries that do not lack one of them, so that only few need to be looked
// at closely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

namespace veltrane {

inline constexpr std::uint8_t kNoShape = 0xFF;
inline constexpr std::uint8_t kTwoLetterInitial = 0x80;

namespace detail {

// The pairs of positions that a shape compares, in the order of the bits of a shape code.
inline constexpr std::pair<std::size_t, std::size_t> kShapePairs[] = {{0, 1}, {0, 2}, {0, 3},
                                                                      {1, 2}, {1, 3}, {2, 3}};

}  // namespace detail

// The bits of the pairs of `four` (four characters, or four letters of a shape) that are equal.
template <class Four>
constexpr std::uint8_t sameBits(const Four& four) {
  unsigned bits = 0;
  for (std::size_t pair = 0; pair < 6; ++pair) {
    const std::pair<std::size_t, std::size_t> at = detail::kShapePairs[pair];
    bits |= unsigned{four[at.first] == four[at.second]} << pair;
  }
  return static_cast<std::uint8_t>(bits);
}

// The initial code of a syllable as the inventory writes it.
constexpr std::uint8_t initialCode(std::string_view syllable) {
  if (syllable.empty()) return 0;
  const bool twoLetters = syllable.size() > 1 && syllable[1] == 'h' &&
                          (syllable[0] == 'z' || syllable[0] == 'c' || syllable[0] == 's');
  return static_cast<std::uint8_t>(syllable[0] | (twoLetters ? kTwoLetterInitial : 0));
}

// The three bits of the `occurrence`-th `c` (from 1) in a character signature.
constexpr std::uint64_t characterSignature(char32_t c, std::uint64_t occurrence) {
  // Fibonacci hashing of the character and its occurrence: the top six bits of the product, by
  // three odd constants. Characters lie below 2^21.
  const std::uint64_t key = std::uint64_t{c} | (occurrence - 1) << 21;
  const std::uint64_t first = (key * 0x9E3779B97F4A7C15u) >> 58;
  const std::uint64_t second = (key * 0xC2B2AE3D27D4EB4Fu) >> 58;
  const std::uint64_t third = (key * 0x165667B19E3779F9u) >> 58;
  return std::uint64_t{1} << first | std::uint64_t{1} << second | std::uint64_t{1} << third;
}

// The character signature of `text`: the bits of each of its characters, for as many occurrences
// as the text holds of it.
inline std::uint64_t textSignature(std::u32string_view text) {
  std::uint64_t signature = 0;
  std::map<char32_t, std::uint64_t> seen;
  for (const char32_t c : text) signature |= characterSignature(c, ++seen[c]);
  return signature;
}

// An entry's facts, as the readings table stores them.
struct EntryFacts {
  std::uint8_t shape = kNoShape;
  std::uint32_t initials = 0;
  std::uint64_t signature = 0;
};

// The facts of an entry of `elements` whose positions 1 to 4 store `syllables` (packed, 0 for
// punctuation or no element), the syllables numbered from 1 as in `inventory`.
template <class Inventory>
EntryFacts entryFacts(std::u32string_view elements, const std::uint32_t (&syllables)[4],
                      const Inventory& inventory) {
  EntryFacts facts;
  facts.signature = textSignature(elements);
  bool allRead = true;
  for (std::size_t p = 0; p < 4; ++p) {
    allRead = allRead && syllables[p] != 0;
    if (syllables[p] != 0)
      facts.initials |= std::uint32_t{initialCode(inventory[(syllables[p] >> 8) - 1])} << 8 * p;
  }
  if (allRead) facts.shape = sameBits(elements.substr(0, 4));
  return facts;
}

}  // namespace veltrane
