#include "entry_details.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "idiom_table.h"
#include "pinyin_search.h"
#include "search.h"
#include "utf8.h"

namespace veltrane {

namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The syllable of the entry's last element, with the tone it has there.
std::optional<Syllable> lastSyllable(std::uint16_t index) {
  const std::string_view reading = readings[index].reading();
  const std::string_view last = reading.substr(reading.rfind(' ') + 1);
  std::optional<Syllable> syllable = parseSyllable(utf8::utf8to32(last));
  if (syllable && syllable->tones == kAnyTone) syllable->tones = 1u << kNeutralTone;
  return syllable;
}

}  // namespace

QString readingOf(std::uint16_t index) { return fromUtf8(readings[index].reading()); }

QString glossOf(std::uint16_t) { return {}; }

EntryList spellingsOf(std::uint16_t) { return {}; }

EntryList continuationsOf(std::uint16_t index, bool bySound) {
  const std::u32string text = utf8::utf8to32(buffer[index].text());
  const char32_t last = text.back();
  EntryList found;
  if (!bySound) {
    found = find(std::u32string{last, U'x', U'x', U'x'}).indices;
  } else if (const std::optional<Syllable> syllable = lastSyllable(index)) {
    PinyinPattern pattern{};
    pattern[0] = {PinyinPosition::Kind::kSyllable, 0, packSyllable(*syllable)};
    found = findByReading(pattern).indices;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](std::uint16_t i) { return buffer[i].head()[0] == last; }),
                found.end());
  }
  found.erase(std::remove(found.begin(), found.end(), index), found.end());
  return found;
}

}  // namespace veltrane
