// The value that the idiom table stores in place of position 4 of a three-element entry. The
// generator writes it and the table's readers compare against it, so both take it from here. It
// lies above U+10FFFF, so no character equals it.
#pragma once

namespace veltrane {

inline constexpr char32_t kNoElement = 0xFFFFFFFF;

}  // namespace veltrane
