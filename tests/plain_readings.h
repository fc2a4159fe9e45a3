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

#include "query.h"
#include "utf8.h"

namespace veltrane {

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

  bool agrees(std::size_t i, const Query& query) const {
    const std::u32string& e = elements[i];
    for (std::size_t p = 0; p < 4; ++p) {
      const Position& at = query.positions[p];
      if (at.character && (p >= e.size() || e[p] != *at.character)) return false;
      if (p < e.size() && at.notCharacters.find(e[p]) != std::u32string::npos) return false;
      if (!at.unread.empty()) {
        const std::optional<Syllable>& word = p < e.size() ? words[i][p] : std::nullopt;
        // Bit 0 stands for the syllable, or for punctuation and no element, whatever the tones.
        const unsigned tones = word ? word->tones | 1u : 1u;
        if ((at.unread[word ? word->number : 0] & tones) != 0) return false;
      }
      if (!at.syllables && at.tones == kAnyTone) continue;
      if (p >= e.size() || !words[i][p]) return false;
      const Syllable& s = *words[i][p];
      if (at.syllables && (s.number < at.syllables->first || s.number > at.syllables->last))
        return false;
      if ((s.tones & at.tones) == 0) return false;
    }
    if (query.shape) {
      if (e.size() < 4) return false;
      for (std::size_t p = 0; p < 4; ++p) {
        if (!words[i][p]) return false;
        for (std::size_t q = p + 1; q < 4; ++q) {
          if ((e[p] == e[q]) != ((*query.shape)[p] == (*query.shape)[q])) return false;
        }
      }
    }
    for (const Continuation& c : query.continues) {
      const bool sameSound = c.syllable != 0 && words[i][0] && words[i][0]->number == c.syllable;
      if (e[0] != c.character && !sameSound) return false;
    }
    for (const char32_t c : query.without) {
      if (e.find(c) != std::u32string::npos) return false;
    }
    std::map<char32_t, std::ptrdiff_t> wanted;
    for (const char32_t c : query.contains) ++wanted[c];
    return std::all_of(wanted.begin(), wanted.end(), [&](const auto& c) {
      return std::count(e.begin(), e.end(), c.first) >= c.second;
    });
  }

  Indices find(const Query& query) const {
    Indices found;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (agrees(i, query)) found.push_back(static_cast<std::uint16_t>(i));
    }
    return found;
  }

  std::vector<std::u32string> elements;
  std::vector<std::vector<std::optional<Syllable>>> words;
};

}  // namespace veltrane
