// The built-in idiom table `buffer`: a constant list of idiom entries, held and traversed in the
// order in which they were supplied (on the whole Hanyu Pinyin order), compiled into the program.
//
// An entry is 3 to 15 elements, each one Unicode code point; positions count from 1. Punctuation
// inside an entry is an element like any other. Nothing here changes at run time, so any number of
// readers may share the table without locking. Entries are cheap views: copy them freely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "idiom_data.h"
#include "no_element.h"

namespace veltrane {

class Idiom {
 public:
  explicit constexpr Idiom(std::size_t index) noexcept : index_(index) {}

  std::size_t length() const noexcept { return detail::kIdiomLengths[index_]; }

  // The element at `position` (1 for the first), or nothing beyond the entry's length.
  std::optional<char32_t> elementAt(std::size_t position) const noexcept;

  // The elements in order, joined with no separator, as UTF-8.
  std::string_view text() const noexcept {
    const std::uint32_t start = detail::kIdiomTextStarts[index_];
    return {reinterpret_cast<const char*>(detail::kIdiomText) + start,
            detail::kIdiomTextStarts[index_ + 1] - start};
  }

  // Positions 1 to 4, with kNoElement where the entry is shorter.
  const char32_t (&head() const noexcept)[4] { return detail::kIdiomHeads[index_]; }

 private:
  std::size_t index_;
};

class IdiomTable {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Idiom;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Idiom;

    explicit constexpr Iterator(std::size_t index) noexcept : index_(index) {}
    Idiom operator*() const noexcept { return Idiom(index_); }
    Iterator& operator++() noexcept {
      ++index_;
      return *this;
    }
    Iterator operator++(int) noexcept { return Iterator(index_++); }
    bool operator==(const Iterator& other) const noexcept { return index_ == other.index_; }
    bool operator!=(const Iterator& other) const noexcept { return index_ != other.index_; }

   private:
    std::size_t index_;
  };

  static constexpr std::size_t size() noexcept { return detail::kIdiomCount; }

  // The indices of the entries of more than four elements, in table order.
  static constexpr std::basic_string_view<std::uint16_t> longer() noexcept {
    return {detail::kLongerEntries, detail::kLongerCount};
  }

  // The entry at `index`, 0 for the first; `index` must be below size().
  constexpr Idiom operator[](std::size_t index) const noexcept { return Idiom(index); }

  constexpr Iterator begin() const noexcept { return Iterator(0); }
  constexpr Iterator end() const noexcept { return Iterator(size()); }
};

inline constexpr IdiomTable buffer{};

}  // namespace veltrane
