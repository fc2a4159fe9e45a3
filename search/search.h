// Pattern search over the built-in idiom table.
//
// `search` takes a pattern of four characters, where the ASCII letters "x" and "X" leave a
// position open and every other character must equal the entry's element at that position, and
// returns the whole text to show for it: one of four messages, or the result header followed by
// the full text of each matching entry in table order, each line ended by "\n". The input is a
// sequence of code points, taken as it is (no trimming, folding or normalisation). The call keeps
// no state and touches nothing but the table, which it scans once from first entry to last.
#pragma once

#include <string>
#include <string_view>

namespace veltrane {

inline constexpr std::string_view kEmptyInputMessage = "输入不能为空!";
inline constexpr std::string_view kLengthMessage = "非法输入!输入长度必须为4!";
inline constexpr std::string_view kAllWildcardMessage = "非法输入!";
inline constexpr std::string_view kNotFoundMessage = "对不起，没有找到任何相关内容!";
inline constexpr std::string_view kResultHeader = "为您找到以下成语:\n";

// Returns the result text, UTF-8 encoded.
std::string search(std::u32string_view x);

}  // namespace veltrane
