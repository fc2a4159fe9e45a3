// The companion's arguments on Windows: the wide command line turned into UTF-8, and what the
// companion answers for each kind of argument that can arrive there.
#include "windows_console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "charset.h"
#include "companion.h"

namespace veltrane {
namespace {

struct ArgumentCase {
  const char* name;
  std::wstring wide;
  std::string utf8;  // what wideToUtf8 gives
  int status;        // what the companion answers for it as its pattern
  std::string err;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class WideArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(WideArgumentTest, ConvertsAndIsAnswered) {
  const ArgumentCase& c = GetParam();
  const std::string utf8 = wideToUtf8(c.wide);
  EXPECT_EQ(utf8, c.utf8);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runCompanion({utf8}, *localeCharset(), out, err), c.status);
  EXPECT_EQ(err.str(), c.err);
}

const std::string kNotFound = "veltrane-search: 对不起，没有找到任何相关内容!\n";
// The user's text was UTF-16, so the message names that; it shows the pattern as the companion
// got it, the lone surrogate's three bytes escaped.
std::string notUtf16(const std::string& shown) {
  return "veltrane-search: the pattern " + shown +
         " is not valid UTF-16\nTry 'veltrane-search --help'.\n";
}

INSTANTIATE_TEST_SUITE_P(
    WindowsConsole, WideArgumentTest,
    ::testing::Values(
        ArgumentCase{"Chinese", L"xx\u7A9Dx", "xx\xE7\xAA\x9Dx", 0, ""},
        ArgumentCase{"Empty", L"", "", 2, "veltrane-search: 输入不能为空!\n"},
        ArgumentCase{"OutsideBasicPlane", L"\xD840\xDC00xxx", "\xF0\xA0\x80\x80xxx", 1, kNotFound},
        ArgumentCase{"LoneHighSurrogate", L"\xD800xxx", "\xED\xA0\x80xxx", 2,
                     notUtf16("''$'\\355\\240\\200''xxx'")},
        ArgumentCase{"LoneHighSurrogateAtEnd", L"xxx\xDBFF", "xxx\xED\xAF\xBF", 2,
                     notUtf16("'xxx'$'\\355\\257\\277'")},
        ArgumentCase{"LoneLowSurrogate", L"\xDC00xxx", "\xED\xB0\x80xxx", 2,
                     notUtf16("''$'\\355\\260\\200''xxx'")},
        ArgumentCase{"SurrogatesReversed", L"\xDC00\xD800xx", "\xED\xB0\x80\xED\xA0\x80xx", 2,
                     notUtf16("''$'\\355\\260\\200\\355\\240\\200''xx'")}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace veltrane
