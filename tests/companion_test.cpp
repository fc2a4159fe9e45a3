// The command-line companion's output and exit status for patterns and for bad command lines.
#include "companion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace veltrane {
namespace {

struct CompanionCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;        // exact standard output, unless outPrefix is set
  bool outPrefix;         // out only has to begin standard output
  std::string errSubstr;  // empty: standard error stays empty
};

void PrintTo(const CompanionCase& c, std::ostream* os) { *os << c.name; }

class CompanionTest : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(CompanionTest, WritesResultAndExitStatus) {
  const CompanionCase& c = GetParam();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runCompanion(c.args, out, err), c.status);
  if (c.outPrefix) {
    EXPECT_EQ(out.str().rfind(c.out, 0), 0u) << out.str();
  } else {
    EXPECT_EQ(out.str(), c.out);
  }
  if (c.errSubstr.empty()) {
    EXPECT_EQ(err.str(), "");
  } else {
    EXPECT_NE(err.str().find(c.errSubstr), std::string::npos) << err.str();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Companion, CompanionTest,
    ::testing::Values(
        CompanionCase{
            "Listed", {"xx窝x"}, 0, "为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n", false, ""},
        CompanionCase{"NotFound", {"哀 xx"}, 1, "对不起，没有找到任何相关内容!", false, ""},
        CompanionCase{"EmptyPattern", {""}, 2, "输入不能为空!", false, ""},
        CompanionCase{"WrongLength", {"安乐窝"}, 2, "非法输入!输入长度必须为4!", false, ""},
        CompanionCase{"AllWildcards", {"xXXx"}, 2, "非法输入!", false, ""},
        CompanionCase{"OutsideBasicPlane",
                      {"\xF0\xA0\x80\x80xxx"},
                      1,
                      "对不起，没有找到任何相关内容!",
                      false,
                      ""},
        CompanionCase{"PatternAfterDoubleDash",
                      {"--", "-xxx"},
                      1,
                      "对不起，没有找到任何相关内容!",
                      false,
                      ""},
        CompanionCase{"Help", {"--help"}, 0, "Usage: veltrane-search", true, ""},
        CompanionCase{"ShortHelp", {"-h"}, 0, "Usage: veltrane-search", true, ""},
        CompanionCase{"Version", {"--version"}, 0, "veltrane-search ", true, ""},
        CompanionCase{"NoPattern", {}, 2, "", false, "a pattern is needed"},
        CompanionCase{"TwoPatterns", {"哀xxx", "xx不x"}, 2, "", false, "one pattern only"},
        CompanionCase{"UnknownOption", {"-q"}, 2, "", false, "unknown option '-q'"},
        CompanionCase{"InvalidUtf8", {"\xE5\x93xxx"}, 2, "", false, "not valid UTF-8"},
        CompanionCase{"LoneSurrogateEncoded", {"\xED\xA0\x80xxx"}, 2, "", false, "not valid UTF-8"},
        CompanionCase{"OverlongEncoding", {"\xC0\xB8xxx"}, 2, "", false, "not valid UTF-8"},
        CompanionCase{"InvalidUtf8Option", {"-\xFF"}, 2, "", false, "not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrane
