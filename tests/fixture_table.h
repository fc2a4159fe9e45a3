// Small tables of the shape that `find` takes (query.h), for the cases that
// the built-in table cannot show. They are built from their entries' elements and readings the way
// the generators build the built-in tables: every entry is the filler but those placed at an
// index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry_facts.h"
#include "query.h"
#include "utf8.h"

namespace veltrane {

template <std::size_t N>
class FixtureTable {
 public:
  class Entry {
   public:
    Entry() = default;
    template <std::size_t M>
    Entry(const char32_t (&elements)[M]) : Entry(std::u32string_view(elements, M - 1)) {}
    // `reading`: one word per element, as in the readings list; without it, positions 1 to 4
    // read as no syllable.
    Entry(std::u32string_view elements, std::u32string_view reading = {})
        : length_(elements.size()), text_(utf8::utf32to8(elements)) {
      std::vector<std::u32string> words(1);
      for (const char32_t c : reading) {
        if (c == U' ') {
          words.emplace_back();
        } else {
          words.back().push_back(c);
        }
      }
      for (std::size_t p = 0; p < 4; ++p) {
        head_[p] = p < elements.size() ? elements[p] : kNoElement;
        std::optional<Syllable> syllable =
            p < words.size() ? parseSyllable(words[p]) : std::nullopt;
        if (!syllable) continue;
        if (syllable->tones == kAnyTone) syllable->tones = 1u << kNeutralTone;
        syllables_[p] = packSyllable({syllable->number, storedTones(elements[p], *syllable)});
      }
      shape_ = shapeCode(elements, syllables_);
      tones_ = toneWord(syllables_);
      static const std::vector<std::uint8_t> finals = finalNumbers(detail::kSyllables);
      finals_ = finalWord(syllables_, finals);
    }
    const char32_t (&head() const)[4] { return head_; }
    const std::uint32_t (&syllables() const)[4] { return syllables_; }
    std::size_t length() const { return length_; }
    std::string_view text() const { return text_; }
    std::uint8_t shape() const { return shape_; }
    std::uint32_t tones() const { return tones_; }
    std::uint32_t finals() const { return finals_; }

   private:
    char32_t head_[4]{};
    std::uint32_t syllables_[4]{};
    std::size_t length_ = 0;
    std::string text_;
    std::uint8_t shape_ = kNoShape;
    std::uint32_t tones_ = 0;
    std::uint32_t finals_ = 0;
  };

  FixtureTable(const Entry& filler, std::initializer_list<std::pair<std::size_t, Entry>> placed) {
    entries_.fill(filler);
    for (const auto& [index, entry] : placed) entries_.at(index) = entry;
    for (std::size_t i = 0; i < N; ++i) {
      if (entries_[i].length() > 4) longer_.push_back(static_cast<std::uint16_t>(i));
    }
  }
  static constexpr std::size_t size() { return N; }
  const Entry& operator[](std::size_t index) const { return entries_[index]; }
  const std::vector<std::uint16_t>& longer() const { return longer_; }

 private:
  std::array<Entry, N> entries_;
  std::vector<std::uint16_t> longer_;
};

}  // namespace veltrane
