// The facts about each entry that the readings table stores beside its syllables, so that a shape
// and the tones and finals are each asked of one number, which the scan compares as it compares the
// heads. The generator of the readings table computes an entry's facts, the look-up a query's, and
// both by the rules here.
//
// Shape code: which of positions 1 to 4 hold the same character, one bit for each of the six
// pairs of positions (detail::kShapePairs), so that each of the 15 shapes has a code of its own.
// An entry with no shape, one of three elements or with punctuation among its first four, has
// kNoShape.
//
// Tone word: the tones of positions 1 to 4 as their packed syllables hold them, one byte for each
// position, the first in the lowest byte; 0 where a position holds punctuation or no element.
//
// Final word: the same for the final of each position's syllable, as its number: the finals are
// numbered from 1 in the order in which they first stand in the syllable inventory, a syllable
// split into its initial and final as pinyin writes them (splitSyllable).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The initials as pinyin writes them, y and w among them; zh, ch and sh before z, c and s.
inline constexpr std::string_view kInitials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d",
                                                 "t",  "n",  "l",  "g", "k", "h", "j", "q",
                                                 "x",  "r",  "z",  "c", "s", "y", "w"};

// A syllable of the inventory (ü written v) split into its initial, empty where it has none,
// and its final, with the u after j, q, x and y written v, as ü. The syllable ng is a final whole,
// as m and n are.
inline std::pair<std::string, std::string> splitSyllable(std::string_view syllable) {
  for (const std::string_view initial : kInitials) {
    if (syllable == "ng" || syllable.size() <= initial.size() ||
        syllable.substr(0, initial.size()) != initial)
      continue;
    std::string final(syllable.substr(initial.size()));
    if (std::string_view("jqxy").find(initial) != std::string_view::npos && final[0] == 'u')
      final[0] = 'v';
    return {std::string(initial), final};
  }
  return {"", std::string(syllable)};
}

// For each syllable number of `inventory` (the syllables in order, numbered from 1), the number
// of its final; 0 for number 0, no syllable.
template <class Inventory>
std::vector<std::uint8_t> finalNumbers(const Inventory& inventory) {
  std::vector<std::string> finals;
  std::vector<std::uint8_t> numbers{0};
  for (const auto& syllable : inventory) {
    const std::string final = splitSyllable(syllable).second;
    auto at = std::find(finals.begin(), finals.end(), final);
    if (at == finals.end()) at = finals.insert(finals.end(), final);
    numbers.push_back(static_cast<std::uint8_t>(at - finals.begin() + 1));
  }
  return numbers;
}

// The final word of an entry whose positions 1 to 4 store `syllables` (packed), by the final
// numbers of the inventory (finalNumbers).
inline std::uint32_t finalWord(const std::uint32_t (&syllables)[4],
                               const std::vector<std::uint8_t>& finals) {
  std::uint32_t word = 0;
  for (std::size_t p = 0; p < 4; ++p) word |= std::uint32_t{finals[syllables[p] >> 8]} << 8 * p;
  return word;
}

// The tone word of an entry whose positions 1 to 4 store `syllables` (packed).
constexpr std::uint32_t toneWord(const std::uint32_t (&syllables)[4]) {
  return (syllables[0] & 0xFFu) | (syllables[1] & 0xFFu) << 8 | (syllables[2] & 0xFFu) << 16 |
         (syllables[3] & 0xFFu) << 24;
}

}  // namespace veltrane
