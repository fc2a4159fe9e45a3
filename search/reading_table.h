// The built-in readings table `readings`: for each entry of `buffer`, at the same index, positions
// 1 to 4 as packed syllables (packSyllable; 0 for punctuation or no element), the entry's shape
// code, tone word and final word (entry_facts.h), and the whole reading as UTF-8 text, one word per
// element separated by spaces. Its entries also give what `buffer`'s give (head, length and text),
// so that a look-up reads one table. Nothing here changes at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "idiom_table.h"
#include "reading_data.h"

namespace veltrane {

class ReadingEntry {
 public:
  explicit constexpr ReadingEntry(std::size_t index) noexcept : index_(index) {}
  const char32_t (&head() const noexcept)[4] { return buffer[index_].head(); }
  const std::uint32_t (&syllables() const noexcept)[4] { return detail::kReadingHeads[index_]; }
  std::size_t length() const noexcept { return buffer[index_].length(); }
  std::string_view text() const noexcept { return buffer[index_].text(); }
  std::uint8_t shape() const noexcept { return detail::kReadingShapes[index_]; }
  std::uint32_t tones() const noexcept { return detail::kReadingTones[index_]; }
  std::uint32_t finals() const noexcept { return detail::kReadingFinals[index_]; }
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
  static constexpr std::basic_string_view<std::uint16_t> longer() noexcept {
    return IdiomTable::longer();
  }
  constexpr ReadingEntry operator[](std::size_t index) const noexcept {
    return ReadingEntry(index);
  }
};

static_assert(detail::kReadingCount == detail::kIdiomCount, "one reading for every entry");
inline constexpr ReadingTable readings{};

}  // namespace veltrane
