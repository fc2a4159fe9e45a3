// The readings of the built-in table as a plain model, for the tests to compare the searches
// against: each entry's elements and words, read one by one from its text and its reading's text,
// and each condition asked of them the plain way, one entry after the other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "conditions.h"
#include "pinyin_search.h"
#include "utf8.h"

namespace veltrane {

// `elements` and `words` run in step with the table: index i is the same entry in both. A word
// that is no syllable is kept as an empty optional, so later words keep their positions.
struct PlainReadings {
  PlainReadings() {
    for (std::size_t i = 0; i < readings.size(); ++i) {
      elements.push_back(utf8::utf8to32(readings[i].text()));
      std::vector<std::optional<Syllable>> entry;
      std::istringstream in{std::string(readings[i].reading())};
      for (std::string word; std::getline(in, word, ' ');) {
        std::optional<Syllable> syllable = parseSyllable(utf8::utf8to32(word));
        // In the table, a word without a tone mark is read in the neutral tone, while the parser
        // reports it as any tone. This must come before `storedTones`, or "tu" in a reading would
        // match tu2.
        if (syllable && syllable->tones == kAnyTone) syllable->tones = 1u << kNeutralTone;
        // `entry.size()` is the position of the current word, because the word is appended only
        // afterwards.
        if (syllable) syllable->tones = storedTones(elements.back()[entry.size()], *syllable);
        entry.push_back(syllable);
      }
      words.push_back(std::move(entry));
    }
  }

  // A packed syllable holds its number above the low 8 bits and its tones in them. The numbers
  // must be equal; of the tones, one shared bit is enough.
  bool agrees(std::size_t i, const PinyinPattern& pattern) const {
    using Kind = PinyinPosition::Kind;
    for (std::size_t p = 0; p < 4; ++p) {
      const PinyinPosition& at = pattern[p];
      if (at.kind == Kind::kOpen) continue;
      // A missing element fails any known position but not an open one.
      if (p >= elements[i].size()) return false;
      if (at.kind == Kind::kCharacter && elements[i][p] != at.character) return false;
      if (at.kind == Kind::kSyllable) {
        const std::optional<Syllable>& s = words[i][p];
        if (!s || s->number != at.syllable >> 8 || (s->tones & at.syllable & 0xFF) == 0)
          return false;
      }
    }
    return true;
  }

  // Adds the remaining conditions to the positions; ranges include both ends.
  bool agrees(std::size_t i, const Query& query) const {
    if (!agrees(i, query.positions)) return false;
    const std::u32string& e = elements[i];
    for (std::size_t p = 0; p < 4; ++p) {
      const std::optional<SyllableRange>& range = query.ranges[p];
      if (!range) continue;
      if (p >= e.size() || !words[i][p]) return false;
      if (words[i][p]->number < range->first || words[i][p]->number > range->last) return false;
    }
    if (query.shape) {
      if (e.size() < 4) return false;
      for (std::size_t p = 0; p < 4; ++p) {
        if (!words[i][p]) return false;
        for (std::size_t q = p + 1; q < 4; ++q) {
          // Each of the six pairs must be equal exactly where the shape's pair is: 哀哀父母 fits only
          // a shape whose first two alone are equal.
          if ((e[p] == e[q]) != ((*query.shape)[p] == (*query.shape)[q])) return false;
        }
      }
    }
    // Repeats count: a character asked for twice must occur twice, anywhere in the entry.
    std::map<char32_t, std::ptrdiff_t> wanted;
    for (const char32_t c : query.contains) ++wanted[c];
    return std::all_of(wanted.begin(), wanted.end(), [&](const auto& c) {
      return std::count(e.begin(), e.end(), c.first) >= c.second;
    });
  }

  // The pattern's type picks the `agrees` overload.
  template <class Pattern>
  Indices find(const Pattern& pattern) const {
    Indices found;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (agrees(i, pattern)) found.push_back(static_cast<std::uint16_t>(i));
    }
    return found;
  }

  std::vector<std::u32string> elements;
  std::vector<std::vector<std::optional<Syllable>>> words;
};

}  // namespace veltrane
