// Pinyin syllables: how one written syllable is read, and the form in which the readings table
// keeps it and the pinyin search compares it.
//
// The syllables are those of data/syllables.txt, the inventory of Mandarin syllables, sorted, with
// ü written v. A syllable is its place there, counted from 1 (0 stands for no syllable:
// punctuation, or no element), and the set of tones it stands for: bit t for tone t, 1 to 4, and
// bit 5 for the neutral tone. The generator of the readings table reads the inventory from that
// file and the pinyin search has it built in, so a syllable has the same number in the table as
// in a pattern.
//
// `parseSyllable` reads a syllable as people write it: any case; tone marks (dāo, also as
// combining marks), a tone number at the end (dao1; 5 or 0 for the neutral tone) or no tone (dao,
// any tone); ü written ü, v, u: (as CC-CEDICT writes it) or u with a combining diaeresis; lue and
// nue for lüe and nüe, and ü after j, q, x and y for the u written there. Anything else is no
// syllable. `syllablesBeginningWith` reads the beginning of a syllable, such as an initial or zh,
// as the syllables that begin so.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane {

inline constexpr std::uint8_t kNeutralTone = 5;
inline constexpr std::uint8_t kAnyTone = 0x3E;  // tones 1 to 5

struct Syllable {
  std::uint16_t number;
  std::uint8_t tones;
};

// The form in which the readings table keeps a syllable and the search compares it: the number
// above the tones, so that two syllables agree when the numbers are equal and the tones meet.
constexpr std::uint32_t packSyllable(Syllable syllable) {
  return std::uint32_t{syllable.number} << 8 | syllable.tones;
}

// The tones that a stored reading answers to. 一 and 不 are stored with their own tones, yī and
// bù, as dictionaries write them in entries; before another syllable they are spoken yí or yì
// and bú, so a pattern may give those tones as well.
constexpr std::uint8_t storedTones(char32_t element, Syllable syllable) {
  if (element == U'一' && syllable.tones == 1u << 1) return 1u << 1 | 1u << 2 | 1u << 4;
  if (element == U'不' && syllable.tones == 1u << 4) return 1u << 2 | 1u << 4;
  return syllable.tones;
}

namespace detail {

struct MarkedLetter {
  char32_t marked;
  char letter;
  std::uint8_t tone;
};

// Precomposed letters with a tone mark, lower and upper case.
inline constexpr MarkedLetter kMarkedLetters[] = {
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4}, {U'ē', 'e', 1}, {U'é', 'e', 2},
    {U'ě', 'e', 3}, {U'è', 'e', 4}, {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4}, {U'ū', 'u', 1}, {U'ú', 'u', 2},
    {U'ǔ', 'u', 3}, {U'ù', 'u', 4}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'Ā', 'a', 1}, {U'Á', 'a', 2}, {U'Ǎ', 'a', 3}, {U'À', 'a', 4}, {U'Ē', 'e', 1}, {U'É', 'e', 2},
    {U'Ě', 'e', 3}, {U'È', 'e', 4}, {U'Ī', 'i', 1}, {U'Í', 'i', 2}, {U'Ǐ', 'i', 3}, {U'Ì', 'i', 4},
    {U'Ō', 'o', 1}, {U'Ó', 'o', 2}, {U'Ǒ', 'o', 3}, {U'Ò', 'o', 4}, {U'Ū', 'u', 1}, {U'Ú', 'u', 2},
    {U'Ǔ', 'u', 3}, {U'Ù', 'u', 4}, {U'Ǖ', 'v', 1}, {U'Ǘ', 'v', 2}, {U'Ǚ', 'v', 3}, {U'Ǜ', 'v', 4},
    {U'ḿ', 'm', 2}, {U'ń', 'n', 2}, {U'ň', 'n', 3}, {U'ǹ', 'n', 4}};

// Combining marks after a letter, in the order of their tones 1 to 4.
inline constexpr char32_t kCombiningTones[] = {0x0304, 0x0301, 0x030C, 0x0300};
inline constexpr char32_t kCombiningDiaeresis = 0x0308;

constexpr bool takesToneMark(char letter) {
  return std::string_view("aeiouvmn").find(letter) != std::string_view::npos;
}

}  // namespace detail

// The syllables numbered `first` to `last`; none when `first` is above `last`.
struct SyllableRange {
  std::uint16_t first;
  std::uint16_t last;
};

// `inventory`: the syllables in sorted order, as strings that compare with std::string.
template <class Inventory>
std::optional<Syllable> parseSyllable(std::u32string_view written, const Inventory& inventory) {
  std::string letters;
  std::uint8_t tone = 0;  // none written
  for (std::size_t i = 0; i < written.size(); ++i) {
    const char32_t c = written[i];
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
      letters += static_cast<char>(c | 0x20);
    } else if (c == U'ü' || c == U'Ü') {
      letters += 'v';
    } else if (c == detail::kCombiningDiaeresis || c == U':') {
      if (letters.empty() || letters.back() != 'u') return std::nullopt;
      letters.back() = 'v';
    } else if (const auto* mark = std::find(std::begin(detail::kCombiningTones),
                                            std::end(detail::kCombiningTones), c);
               mark != std::end(detail::kCombiningTones)) {
      if (tone != 0 || letters.empty() || !detail::takesToneMark(letters.back()))
        return std::nullopt;
      tone = static_cast<std::uint8_t>(mark - std::begin(detail::kCombiningTones) + 1);
    } else if (c >= U'0' && c <= U'5') {
      // A tone number ends the syllable and is its only tone.
      if (i + 1 != written.size() || tone != 0 || letters.empty()) return std::nullopt;
      tone = c == U'0' ? kNeutralTone : static_cast<std::uint8_t>(c - U'0');
    } else {
      const auto* marked =
          std::find_if(std::begin(detail::kMarkedLetters), std::end(detail::kMarkedLetters),
                       [c](const detail::MarkedLetter& m) { return m.marked == c; });
      if (marked == std::end(detail::kMarkedLetters) || tone != 0) return std::nullopt;
      letters += marked->letter;
      tone = marked->tone;
    }
  }
  // After j, q, x and y the letter u stands for ü, so ü written there is that u; lüe and nüe are
  // often written lue and nue, which are no syllables of their own.
  if (letters.size() >= 2 && std::string_view("jqxy").find(letters[0]) != std::string_view::npos &&
      letters[1] == 'v')
    letters[1] = 'u';
  if (letters == "lue" || letters == "nue") letters[1] = 'v';
  const auto found = std::lower_bound(std::begin(inventory), std::end(inventory), letters);
  if (found == std::end(inventory) || *found != letters) return std::nullopt;
  const auto number = static_cast<std::uint16_t>(found - std::begin(inventory) + 1);
  return Syllable{number, static_cast<std::uint8_t>(tone == 0 ? kAnyTone : 1u << tone)};
}

// The syllables that begin with the letters `written`, in any case, ü written as `parseSyllable`
// takes it (ü, v, u: or u with a combining diaeresis; and u after j, q, x and y, as the inventory
// writes it): one range of the sorted inventory, where they stand together. Nothing when no
// syllable begins so, or `written` holds anything but letters.
template <class Inventory>
std::optional<SyllableRange> syllablesBeginningWith(std::u32string_view written,
                                                    const Inventory& inventory) {
  std::string letters;
  for (const char32_t c : written) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
      letters += static_cast<char>(c | 0x20);
    } else if (c == U'ü' || c == U'Ü') {
      letters += 'v';
    } else if ((c == detail::kCombiningDiaeresis || c == U':') && !letters.empty() &&
               letters.back() == 'u') {
      letters.back() = 'v';
    } else {
      return std::nullopt;
    }
  }
  if (letters.empty()) return std::nullopt;
  if (letters.size() >= 2 && std::string_view("jqxy").find(letters[0]) != std::string_view::npos &&
      letters[1] == 'v')
    letters[1] = 'u';
  const auto first = std::lower_bound(std::begin(inventory), std::end(inventory), letters);
  auto last = first;
  while (last != std::end(inventory) &&
         std::string_view(*last).substr(0, letters.size()) == letters)
    ++last;
  if (first == last) return std::nullopt;
  return SyllableRange{static_cast<std::uint16_t>(first - std::begin(inventory) + 1),
                       static_cast<std::uint16_t>(last - std::begin(inventory))};
}

}  // namespace veltrane
