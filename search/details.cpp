#include "details.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "details_data.h"
#include "idiom_table.h"
#include "utf8/unchecked.h"

namespace veltrane {

namespace {

static_assert(detail::kDetailCount == IdiomTable::size(), "details for every entry");

// Unicode's Ideographic characters: the CJK ideographs of every block and extension, the
// compatibility ideographs, and 〆, 〇 and the Suzhou numerals of the CJK symbols.
bool isIdeograph(char32_t c) {
  return c == 0x3006 || c == 0x3007 || (c >= 0x3021 && c <= 0x3029) ||
         (c >= 0x3038 && c <= 0x303A) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

std::optional<char32_t> lastIdeograph(std::u32string_view text) {
  const auto last = std::find_if(text.rbegin(), text.rend(), isIdeograph);
  if (last == text.rend()) return std::nullopt;
  return *last;
}

std::u32string_view elementsOf(std::size_t index, std::u32string& elements) {
  const std::string_view text = buffer[index].text();
  elements.clear();
  utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(elements));
  return elements;
}

// The entry whose elements are `text`, if the table holds it.
std::optional<std::size_t> entryOf(std::u32string_view text) {
  std::u32string elements;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    // Comparing the first element and the length first leaves few entries to decode.
    if (buffer[i].length() == text.size() && buffer[i].head()[0] == text.front() &&
        elementsOf(i, elements) == text)
      return i;
  }
  return std::nullopt;
}

// 0 stands for no syllable, which no entry begins with.
std::uint16_t mostReadSyllable(char32_t c) {
  const auto* const end = std::end(detail::kCharacterSyllables);
  const auto* const found = std::lower_bound(
      std::begin(detail::kCharacterSyllables), end, c,
      [](const detail::CharacterSyllable& entry, char32_t key) { return entry.character < key; });
  return found != end && found->character == c ? found->syllable : 0;
}

Indices beginningWith(char32_t c, std::uint16_t syllable) {
  Indices found;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (buffer[i].head()[0] == c || (syllable != 0 && detail::kEndSyllables[i][0] == syllable))
      found.push_back(static_cast<std::uint16_t>(i));
  }
  return found;
}

}  // namespace

std::string_view gloss(std::size_t index) {
  if (index >= buffer.size()) return {};
  const std::uint32_t start = detail::kGlossStarts[index];
  return {reinterpret_cast<const char*>(detail::kGlossText) + start,
          detail::kGlossStarts[index + 1] - start};
}

Indices variantsOf(std::size_t index) {
  if (index >= buffer.size()) return {};
  return Indices(detail::kSpellings + detail::kSpellingStarts[index],
                 detail::kSpellings + detail::kSpellingStarts[index + 1]);
}

Indices continuations(std::size_t index, bool bySound) {
  if (index >= buffer.size()) return {};
  std::u32string elements;
  // Every entry holds an ideograph: its first three elements are.
  const char32_t last = *lastIdeograph(elementsOf(index, elements));
  return beginningWith(last, bySound ? detail::kEndSyllables[index][1] : 0);
}

Indices continuations(std::u32string_view text, bool bySound) {
  const std::optional<char32_t> last = lastIdeograph(text);
  if (!last) return {};
  if (!bySound) return beginningWith(*last, 0);
  if (const std::optional<std::size_t> entry = entryOf(text)) return continuations(*entry, true);
  return beginningWith(*last, mostReadSyllable(*last));
}

}  // namespace veltrane
