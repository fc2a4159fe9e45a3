// The command-line companion's streams and exit status for patterns, options and bad command
// lines, and what it does when a stream cannot be written.
#include "companion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "charset.h"

namespace veltrane {
namespace {

const std::string kTryHelp = "\nTry 'veltrane-search --help'.\n";

struct CompanionCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;  // exact standard output, unless outPrefix is set
  bool outPrefix;   // out only has to begin standard output
  std::string err;  // exact standard error
};

void PrintTo(const CompanionCase& c, std::ostream* os) { *os << c.name; }

class CompanionTest : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(CompanionTest, WritesStreamsAndExitStatus) {
  const CompanionCase& c = GetParam();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runCompanion(c.args, Utf8Charset(), out, err), c.status);
  if (c.outPrefix) {
    EXPECT_EQ(out.str().rfind(c.out, 0), 0u) << out.str();
  } else {
    EXPECT_EQ(out.str(), c.out);
  }
  EXPECT_EQ(err.str(), c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Companion, CompanionTest,
    ::testing::Values(
        CompanionCase{"Listed", {"xx窝x"}, 0, "安乐窝\n调三窝四\n条三窝四\n", false, ""},
        CompanionCase{"NotFound",
                      {"哀 xx"},
                      1,
                      "",
                      false,
                      "veltrane-search: 对不起，没有找到任何相关内容!\n"},
        CompanionCase{"EmptyPattern", {""}, 2, "", false, "veltrane-search: 输入不能为空!\n"},
        CompanionCase{"WrongLength",
                      {"安乐窝"},
                      2,
                      "",
                      false,
                      "veltrane-search: 非法输入!输入长度必须为4!\n"},
        CompanionCase{"AllWildcards", {"xXXx"}, 2, "", false, "veltrane-search: 非法输入!\n"},
        CompanionCase{"OutsideBasicPlane",
                      {"\xF0\xA0\x80\x80xxx"},
                      1,
                      "",
                      false,
                      "veltrane-search: 对不起，没有找到任何相关内容!\n"},
        CompanionCase{"PatternAfterDoubleDash",
                      {"--", "-xxx"},
                      1,
                      "",
                      false,
                      "veltrane-search: 对不起，没有找到任何相关内容!\n"},
        CompanionCase{"WindowTextListed",
                      {"--window-text", "xx窝x"},
                      0,
                      "为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n",
                      false,
                      ""},
        CompanionCase{"WindowTextNotFound",
                      {"哀 xx", "--window-text"},
                      1,
                      "对不起，没有找到任何相关内容!",
                      false,
                      ""},
        CompanionCase{"WindowTextEmpty", {"--window-text", ""}, 2, "输入不能为空!", false, ""},
        CompanionCase{"WindowTextWrongLength",
                      {"--window-text", "安乐窝"},
                      2,
                      "非法输入!输入长度必须为4!",
                      false,
                      ""},
        CompanionCase{
            "WindowTextAllWildcards", {"--window-text", "XXXX"}, 2, "非法输入!", false, ""},
        CompanionCase{"WindowTextAfterDoubleDashIsThePattern",
                      {"--", "--window-text"},
                      2,
                      "",
                      false,
                      "veltrane-search: 非法输入!输入长度必须为4!\n"},
        CompanionCase{"Help", {"--help"}, 0, "Usage: veltrane-search", true, ""},
        CompanionCase{"ShortHelp", {"-h"}, 0, "Usage: veltrane-search", true, ""},
        CompanionCase{"Version", {"--version"}, 0, "veltrane-search ", true, ""},
        CompanionCase{"ShortVersion", {"-V"}, 0, "veltrane-search ", true, ""},
        CompanionCase{
            "NoPattern", {}, 2, "", false, "veltrane-search: a pattern is needed" + kTryHelp},
        CompanionCase{"TwoPatterns",
                      {"哀xxx", "xx不x"},
                      2,
                      "",
                      false,
                      "veltrane-search: give one pattern only" + kTryHelp},
        CompanionCase{"UnknownOption",
                      {"-q"},
                      2,
                      "",
                      false,
                      "veltrane-search: unknown option '-q' (write -- before a pattern that "
                      "begins with -)" +
                          kTryHelp},
        CompanionCase{
            "UnknownOptionWithEscapeSequences",
            {"-\x1b]0;owned\x07'\x7f"},
            2,
            "",
            false,
            "veltrane-search: unknown option '-'$'\\033'']0;owned'$'\\007'''\\'''$'\\177' "
            "(write -- before a pattern that begins with -)" +
                kTryHelp},
        CompanionCase{"UnknownOptionWithC1Control",
                      {"-\xC2\x9B"
                       "31m安"},
                      2,
                      "",
                      false,
                      "veltrane-search: unknown option '-'$'\\302\\233''31m安' (write -- before a "
                      "pattern that begins with -)" +
                          kTryHelp},
        CompanionCase{"InvalidUtf8",
                      {"\xE5\x93xxx"},
                      2,
                      "",
                      false,
                      "veltrane-search: the pattern is not valid UTF-8" + kTryHelp},
        CompanionCase{"LoneSurrogateEncoded",
                      {"\xED\xA0\x80xxx"},
                      2,
                      "",
                      false,
                      "veltrane-search: the pattern is not valid UTF-8" + kTryHelp},
        CompanionCase{"OverlongEncoding",
                      {"\xC0\xB8xxx"},
                      2,
                      "",
                      false,
                      "veltrane-search: the pattern is not valid UTF-8" + kTryHelp},
        CompanionCase{"InvalidUtf8Option",
                      {"-\xFF"},
                      2,
                      "",
                      false,
                      "veltrane-search: an argument is not valid UTF-8" + kTryHelp}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream whose every write fails, as on a full disk or a closed descriptor.
class FailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

enum class Failing { kOut, kErr, kBoth };

struct WriteFailureCase {
  const char* name;
  std::vector<std::string> args;
  Failing failing;
  std::string err;  // exact standard error, when it can be written
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class CompanionWriteFailureTest : public ::testing::TestWithParam<WriteFailureCase> {};

TEST_P(CompanionWriteFailureTest, EndsWithStatusTwo) {
  const WriteFailureCase& c = GetParam();
  FailingBuffer full;
  std::ostringstream out;
  std::ostringstream err;
  std::ostream fullOut(&full);
  std::ostream fullErr(&full);
  std::ostream& usedOut = c.failing == Failing::kErr ? static_cast<std::ostream&>(out) : fullOut;
  std::ostream& usedErr = c.failing == Failing::kOut ? static_cast<std::ostream&>(err) : fullErr;
  EXPECT_EQ(runCompanion(c.args, Utf8Charset(), usedOut, usedErr), 2);
  EXPECT_EQ(err.str(), c.err);
}

const std::string kCannotWrite = "veltrane-search: cannot write to standard output\n";

INSTANTIATE_TEST_SUITE_P(
    Companion, CompanionWriteFailureTest,
    ::testing::Values(WriteFailureCase{"Help", {"--help"}, Failing::kOut, kCannotWrite},
                      WriteFailureCase{"Version", {"-V"}, Failing::kOut, kCannotWrite},
                      WriteFailureCase{"Listed", {"xx窝x"}, Failing::kOut, kCannotWrite},
                      WriteFailureCase{"WindowTextNotFound",
                                       {"--window-text", "哀 xx"},
                                       Failing::kOut,
                                       kCannotWrite},
                      WriteFailureCase{"NotFoundMessage", {"哀 xx"}, Failing::kErr, ""},
                      WriteFailureCase{"UsageError", {"-q"}, Failing::kErr, ""},
                      WriteFailureCase{"ListedNeitherStream", {"xx窝x"}, Failing::kBoth, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrane
