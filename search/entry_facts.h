// The facts about each entry that the readings table stores beside its syllables, so that a shape
// and the tones are each asked of one number, which the scan compares as it compares the heads.
// The generator of the readings table computes an entry's facts, the look-up a query's, and both
// by the rules here.
//
// Shape code: which of positions 1 to 4 hold the same character, one bit for each of the six
// pairs of positions (detail::kShapePairs), so that each of the 15 shapes has a code of its own.
// An entry with no shape, one of three elements or with punctuation among its first four, has
// kNoShape.
//
// Tone word: the tones of positions 1 to 4 as their packed syllables hold them, one byte for each
// position, the first in the lowest byte; 0 where a position holds punctuation or no element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace veltrane {

inline constexpr std::uint8_t kNoShape = 0xFF;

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

// The shape code of an entry of `elements` whose positions 1 to 4 store `syllables` (packed, 0
// for punctuation or no element).
inline std::uint8_t shapeCode(std::u32string_view elements, const std::uint32_t (&syllables)[4]) {
  for (const std::uint32_t syllable : syllables) {
    if (syllable == 0) return kNoShape;
  }
  return sameBits(elements.substr(0, 4));
}

// The tone word of an entry whose positions 1 to 4 store `syllables` (packed).
constexpr std::uint32_t toneWord(const std::uint32_t (&syllables)[4]) {
  return (syllables[0] & 0xFFu) | (syllables[1] & 0xFFu) << 8 | (syllables[2] & 0xFFu) << 16 |
         (syllables[3] & 0xFFu) << 24;
}

}  // namespace veltrane
