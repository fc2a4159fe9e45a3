// The command-line companion's streams and exit status for patterns, options and bad command
// lines, and what it does when a stream cannot be written.
#include "companion.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "charset.h"
#ifndef _WIN32
#include <cstdlib>
#include <optional>
#include <utility>

#include "iconv_charset.h"
#include "locale_warning.h"

// POSIX leaves the declaration of environ to the program. It stands at global scope because inside
// namespace veltrane it would declare another variable, not the environment of the process.
extern char** environ;
#endif

namespace veltrane {
namespace {

// Begins with the line feed that ends the message before it, so a case appends it to a message
// without one. Errors in the options, the number of patterns or the encoding carry this hint; a
// well-formed pattern that is refused or finds nothing does not.
const std::string kTryHelp = "\nTry 'veltrane-search --help'.\n";

// One run of the companion and all that it must leave behind. The name becomes part of the test's
// name, so it must be unique in its list and hold only ASCII letters, digits and underscores, as
// GoogleTest demands.
struct CompanionCase {
  const char* name;
  // The arguments as bytes, without the program's name before them.
  std::vector<std::string> args;
  // In these cases 0 means that entries were listed or help or version shown, 1 that no entry
  // agrees, and 2 that the pattern or the command line was refused.
  int status;
  std::string out;  // exact standard output, unless outPrefix is set
  // Set for help and version, whose text is compared only as far as out goes.
  bool outPrefix;   // out only has to begin standard output
  // Compared in full even when outPrefix is set, so an empty string demands that nothing was
  // written there.
  std::string err;  // exact standard error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const CompanionCase& c, std::ostream* os) { *os << c.name; }

class CompanionTest : public ::testing::TestWithParam<CompanionCase> {};

// Runs one case in memory: string streams take the place of the process's own, and the character
// set is UTF-8 whatever the locale of the machine. The checks are EXPECT rather than ASSERT, so a
// wrong status still lets both texts be compared.
TEST_P(CompanionTest, WritesStreamsAndExitStatus) {
  const CompanionCase& c = GetParam();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runCompanion(c.args, Utf8Charset(), out, err), c.status);
  if (c.outPrefix) {
    // Searching backwards from position 0 can match only at the very beginning, so the result is 0
    // for a prefix and npos otherwise.
    EXPECT_EQ(out.str().rfind(c.out, 0), 0u) << out.str();
  } else {
    EXPECT_EQ(out.str(), c.out);
  }
  EXPECT_EQ(err.str(), c.err);
}

// The patterns sit at the edges of each rule. U+20000 takes four bytes but counts as one
// character, so its pattern has the right length and finds nothing (1), while --window-text after
// -- is a pattern of 13 characters and is refused (2). The bytes ED A0 80 would encode U+D800, and
// C0 B8 is a two-byte form of the digit 8. The literal after \x9B is split because the hex escape
// would otherwise take in the digits 31. 一 is stored with tones 1, 2 and 4, bits 0x16, which do
// not meet the 0x08 of yi3.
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
        CompanionCase{"LoneDashIsAPattern",
                      {"-"},
                      2,
                      "",
                      false,
                      "veltrane-search: 非法输入!输入长度必须为4!\n"},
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
        CompanionCase{"Pinyin", {"-p", "yī dāo x x"}, 0, "一刀两断\n一刀切\n一刀两段\n", false, ""},
        CompanionCase{"PinyinWithReadings",
                      {"--pinyin", "--readings", "x x wo1 si"},
                      0,
                      "调三窝四\ttiáo sān wō sì\n条三窝四\ttiáo sān wō sì\n",
                      false,
                      ""},
        CompanionCase{
            "ShortOptionsTogether", {"-rp", "yi dao qie x"}, 0, "一刀切\tyī dāo qiē\n", false, ""},
        CompanionCase{"CharactersWithReadings",
                      {"-r", "xx窝x"},
                      0,
                      "安乐窝\tān lè wō\n调三窝四\ttiáo sān wō sì\n条三窝四\ttiáo sān wō sì\n",
                      false,
                      ""},
        CompanionCase{"PinyinNotFound",
                      {"-p", "yi3 dao x x"},
                      1,
                      "",
                      false,
                      "veltrane-search: 对不起，没有找到任何相关内容!\n"},
        CompanionCase{
            "PinyinBadToken",
            {"-p", "yi dao xx"},
            2,
            "",
            false,
            "veltrane-search: 'xx' is neither a pinyin syllable, a character nor x (write "
            "one of them for each of the four positions, separated by spaces)\n"},
        CompanionCase{"PinyinBadTokenEscaped",
                      {"-p", "yi\x1b[2J x x x"},
                      2,
                      "",
                      false,
                      "veltrane-search: 'yi'$'\\033''[2J' is neither a pinyin syllable, a "
                      "character nor x (write one of them for each of the four positions, "
                      "separated by spaces)\n"},
        CompanionCase{"PinyinFivePositions",
                      {"-p", "yi dao x x x"},
                      2,
                      "",
                      false,
                      "veltrane-search: the pinyin pattern 'yi dao x x x' has 5 positions, not 4 "
                      "(separate them by spaces)\n"},
        CompanionCase{"PinyinEmpty", {"-p", ""}, 2, "", false, "veltrane-search: 输入不能为空!\n"},
        CompanionCase{
            "PinyinAllOpen", {"-p", "x x x x"}, 2, "", false, "veltrane-search: 非法输入!\n"},
        CompanionCase{"WindowTextWithPinyin",
                      {"--window-text", "-p", "yi dao x x"},
                      2,
                      "",
                      false,
                      "veltrane-search: --window-text cannot go with -p or -r: the window shows "
                      "neither pinyin nor readings" +
                          kTryHelp},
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
  // The buffer never sets up a put area, so the first character written already arrives here, and
  // the end-of-file value makes the stream set its badbit. A flush with nothing written does not
  // come here and succeeds.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

// Which of the two streams handed to the companion refuses its writes; the other one, if any, is a
// string stream.
enum class Failing { kOut, kErr, kBoth };

// A run whose output is lost in part or whole. It has no status field, since each case must end
// with 2, and no expected standard output, since that is not compared.
struct WriteFailureCase {
  const char* name;
  std::vector<std::string> args;
  Failing failing;
  // For kErr and kBoth this has to be empty: the string stream it is compared with is then not the
  // one that the companion writes to.
  std::string err;  // exact standard error, when it can be written
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class CompanionWriteFailureTest : public ::testing::TestWithParam<WriteFailureCase> {};

// A lost write must override the status that the run would otherwise have. Help would end with 0
// and a pattern without matches with 1, yet both must give 2 here, so that a calling script does
// not take a truncated answer for a complete one.
TEST_P(CompanionWriteFailureTest, EndsWithStatusTwo) {
  const WriteFailureCase& c = GetParam();
  FailingBuffer full;
  std::ostringstream out;
  std::ostringstream err;
  // Both streams can share the one buffer because it holds no data; each keeps its own error
  // state, so a failure of one does not mark the other as bad.
  std::ostream fullOut(&full);
  std::ostream fullErr(&full);
  // kErr alone leaves standard output writable and kOut alone leaves standard error writable, so
  // kBoth falls through to the failing stream in both choices.
  std::ostream& usedOut = c.failing == Failing::kErr ? static_cast<std::ostream&>(out) : fullOut;
  std::ostream& usedErr = c.failing == Failing::kOut ? static_cast<std::ostream&>(err) : fullErr;
  EXPECT_EQ(runCompanion(c.args, Utf8Charset(), usedOut, usedErr), 2);
  // With kOut, this shows that the failure was reported on the stream that still works.
  EXPECT_EQ(err.str(), c.err);
}

// Ends with its own line feed and lacks the hint of kTryHelp, since the command line was not at
// fault.
const std::string kCannotWrite = "veltrane-search: cannot write to standard output\n";

// The failing stream is the one that the case's text goes to: --window-text puts even the message
// for no match on standard output, whereas without it that message goes to standard error. The
// usage error ends with 2 in any event, so its case checks that the failed write leaves this
// status as it is. In the last case, the report of the failure cannot be written either.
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

#ifndef _WIN32
// The companion in a locale whose character set is not UTF-8: arguments decoded from it, every
// output encoded to it, and a refusal rather than a wrong or partial answer.
struct LocaleCase {
  const char* name;
  // The name under which iconv knows the character set. The error messages repeat it, so the
  // expected texts must spell it the same way.
  const char* codeset;
  // Bytes in the character set, written as hex escapes because this source is UTF-8.
  std::vector<std::string> args;
  int status;
  // Empty when the answer cannot be represented: the refusal then stands alone on standard error.
  std::string out;  // exact standard output, in the character set
  std::string err;  // exact standard error, in the character set
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class CompanionLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// Follows the steps of the UTF-8 test with a converter from iconv in place of Utf8Charset. The
// texts are compared as bytes, so an answer left in UTF-8 would fail even though it names the
// right idioms.
TEST_P(CompanionLocaleTest, ConvertsArgumentsAndOutput) {
  const LocaleCase& c = GetParam();
  const std::unique_ptr<IconvCharset> charset = IconvCharset::open(c.codeset);
  // ASSERT leaves the test at once when iconv lacks the character set; the lines below dereference
  // the pointer.
  ASSERT_TRUE(charset) << "iconv cannot convert " << c.codeset;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runCompanion(c.args, *charset, out, err), c.status);
  EXPECT_EQ(out.str(), c.out);
  EXPECT_EQ(err.str(), c.err);
}

// GB18030 bytes of the texts below: 伟 ceb0, 哀 b0a7, 窝 ced1, U+20000 95328236.
const std::string kGbNotFound =
    "\xb6\xd4\xb2\xbb\xc6\xf0\xa3\xac\xc3\xbb\xd3\xd0\xd5\xd2\xb5\xbd\xc8\xce\xba\xce\xcf\xe0\xb9"
    "\xd8\xc4\xda\xc8\xdd!";

// The message is plain ASCII, as is the name put into it, so the same bytes are right in each of
// the character sets used below.
std::string cannotRepresent(const std::string& codeset) {
  return "veltrane-search: the answer holds a character that the locale's character set (" +
         codeset + ") cannot represent\n";
}

// The GB18030 cases check both directions: 95 32 82 36 must count as one character, or the pattern
// would have the wrong length and end with 2 instead of 1, and the bytes of 哀 must stay readable
// in a quoted option while the escape character before them becomes octal. FF begins no character,
// and 81 at the end lacks the bytes that should follow it. ISO-8859-1 can carry the patterns but
// not Chinese answers, whether entries or messages, so these runs end with 2.
INSTANTIATE_TEST_SUITE_P(
    Companion, CompanionLocaleTest,
    ::testing::Values(
        LocaleCase{
            "Gb18030Listed",
            "GB18030",
            {"xx\xce\xd1x"},
            0,
            "\xb0\xb2\xc0\xd6\xce\xd1\n\xb5\xf7\xc8\xfd\xce\xd1\xcb\xc4\n\xcc\xf5\xc8\xfd\xce"
            "\xd1\xcb\xc4\n",
            ""},
        // ceb0 is also valid UTF-8, for U+03B0: read as UTF-8 this pattern would find nothing.
        LocaleCase{"Gb18030BytesThatAreValidUtf8",
                   "GB18030",
                   {"\xce\xb0xxx"},
                   0,
                   "\xce\xb0\xbc\xa8\xb7\xe1\xb9\xa6\n",
                   ""},
        LocaleCase{"Gb18030FourByteCharacter",
                   "GB18030",
                   {"\x95\x32\x82\x36xxx"},
                   1,
                   "",
                   "veltrane-search: " + kGbNotFound + "\n"},
        LocaleCase{
            "Gb18030WindowText", "GB18030", {"--window-text", "\xb0\xa7 xx"}, 1, kGbNotFound, ""},
        LocaleCase{"Gb18030InvalidPattern",
                   "GB18030",
                   {"\xffxxx"},
                   2,
                   "",
                   "veltrane-search: the pattern is not valid GB18030" + kTryHelp},
        LocaleCase{"Gb18030TruncatedPattern",
                   "GB18030",
                   {"xxx\x81"},
                   2,
                   "",
                   "veltrane-search: the pattern is not valid GB18030" + kTryHelp},
        LocaleCase{"Gb18030UnknownOption",
                   "GB18030",
                   {"-\x1b\xb0\xa7"},
                   2,
                   "",
                   "veltrane-search: unknown option '-'$'\\033''\xb0\xa7' (write -- before a "
                   "pattern that begins with -)" +
                       kTryHelp},
        LocaleCase{"Latin1Idioms", "ISO-8859-1", {"xxx?"}, 2, "", cannotRepresent("ISO-8859-1")},
        LocaleCase{
            "Latin1Message", "ISO-8859-1", {"\xe9xxx"}, 2, "", cannotRepresent("ISO-8859-1")},
        // 启宠纳侮 is in GB2312, 启瞶振聋 is not: nothing of the list may be written.
        LocaleCase{
            "Gb2312NothingPartial", "GB2312", {"\xc6\xf4xxx"}, 2, "", cannotRepresent("GB2312")}),
    [](const auto& info) { return std::string(info.param.name); });

// The warning when the environment names a locale that is not installed, which leaves the
// companion in the C locale, reading and writing UTF-8.
struct LocaleWarningCase {
  // Used as part of the test's name, under the same limits as in CompanionCase.
  const char* name;
  // A variable paired with an empty string is set to that, which differs from leaving it out of
  // the list.
  std::vector<std::pair<std::string, std::string>> environment;  // of the LC_ variables and LANG
  // No value means that there must be no warning. The text is the bare sentence, without the
  // program's name before it or a line feed after it.
  std::optional<std::string> warning;
};

void PrintTo(const LocaleWarningCase& c, std::ostream* os) { *os << c.name; }

// Gives each test a locale environment of its own and puts the former one back. The environment
// belongs to the whole process, so these tests must not run beside other threads that read or
// change it.
class LocaleWarningTest : public ::testing::TestWithParam<LocaleWarningCase> {
 protected:
  // Only the case's own LC_ variables and LANG are set while it runs.
  void SetUp() override {
    // The variables are only collected in this loop and removed in the next, because unsetenv
    // changes the very array that the loop walks and entries could be skipped.
    for (char** entry = environ; *entry; ++entry) {
      // An entry has the form NAME=value, so the position of the first equals sign is the length
      // of the name.
      const std::string variable(*entry, std::string(*entry).find('='));
      // LANG is compared whole, so LANGUAGE, which begins alike, is left alone. The value is
      // copied into a string, since the pointer from getenv need not outlast a later change to the
      // environment.
      if (variable.rfind("LC_", 0) == 0 || variable == "LANG")
        saved_.emplace_back(variable, std::getenv(variable.c_str()));
    }
    // Clears what the machine has set, LC_ALL above all, which would override the variables of a
    // case that sets only LANG or LC_CTYPE.
    for (const auto& [variable, value] : saved_) unsetenv(variable.c_str());
    // Runs after the clearing, as a variable such as LANG can be in both lists and would otherwise
    // be lost.
    for (const auto& [variable, value] : GetParam().environment)
      setenv(variable.c_str(), value.c_str(), 1);
  }
  // The order matters here too: the case's variables go first, then the saved ones return. The
  // other way round, a LANG in both lists would be restored and then removed. GoogleTest calls
  // this even when the test's checks have failed.
  void TearDown() override {
    for (const auto& [variable, value] : GetParam().environment) unsetenv(variable.c_str());
    for (const auto& [variable, value] : saved_) setenv(variable.c_str(), value.c_str(), 1);
  }

 private:
  // Name and former value of each variable removed by SetUp. GoogleTest makes a new fixture object
  // for every test, so the list starts empty.
  std::vector<std::pair<std::string, std::string>> saved_;
};

// The function takes no arguments and depends on the environment that SetUp has prepared. The
// cases follow the POSIX order: a non-empty LC_ALL decides for every category, then the category's
// own variable, then LANG. So with LC_CTYPE=C.UTF-8 and LANG=xx_YY the warning names LANG, which
// still decides for the other categories, while LC_ALL=C.UTF-8 with the same LANG gives none.
TEST_P(LocaleWarningTest, NamesTheLocaleThatCannotBeSet) {
  EXPECT_EQ(localeWarning(), GetParam().warning);
}

// The variable named is the one that supplied the locale, not every one that is set. Control
// characters in the locale must be passed here already escaped, as a backslash and three octal
// digits: the byte 1B is expected as \033.
std::string cannotBeSet(const std::string& locale, const std::string& variable) {
  return "the locale " + locale + " (" + variable + ") cannot be set; UTF-8 is assumed";
}

// No system has the locale xx_YY; C.UTF-8 is built into the C library.
INSTANTIATE_TEST_SUITE_P(
    Companion, LocaleWarningTest,
    ::testing::Values(
        LocaleWarningCase{"NoneSet", {}, std::nullopt},
        LocaleWarningCase{"Installed", {{"LC_ALL", "C.UTF-8"}}, std::nullopt},
        LocaleWarningCase{"LcAllMissing",
                          {{"LC_ALL", "xx_YY.GB18030"}, {"LANG", "xx_ZZ"}},
                          cannotBeSet("xx_YY.GB18030", "LC_ALL")},
        LocaleWarningCase{"LcCtypeMissing",
                          {{"LANG", "C.UTF-8"}, {"LC_CTYPE", "xx_YY.UTF-8"}},
                          cannotBeSet("xx_YY.UTF-8", "LC_CTYPE")},
        LocaleWarningCase{"LangMissing", {{"LANG", "xx_YY"}}, cannotBeSet("xx_YY", "LANG")},
        LocaleWarningCase{"EmptyLcAllLeavesItToLang",
                          {{"LC_ALL", ""}, {"LANG", "xx_YY"}},
                          cannotBeSet("xx_YY", "LANG")},
        LocaleWarningCase{"LcAllOverridesTheRest",
                          {{"LC_ALL", "C.UTF-8"}, {"LC_CTYPE", "xx_YY"}, {"LANG", "xx_YY"}},
                          std::nullopt},
        LocaleWarningCase{"LcCtypeOverridesLangForItsCategoryOnly",
                          {{"LC_CTYPE", "C.UTF-8"}, {"LANG", "xx_YY"}},
                          cannotBeSet("xx_YY", "LANG")},
        LocaleWarningCase{"AnotherCategoryMissing",
                          {{"LANG", "C.UTF-8"}, {"LC_TIME", "xx_YY"}},
                          cannotBeSet("xx_YY", "LC_TIME")},
        LocaleWarningCase{"ControlCharactersEscaped",
                          {{"LC_ALL", "\x1b]0;owned\x07\x7f"}},
                          cannotBeSet("\\033]0;owned\\007\\177", "LC_ALL")}),
    [](const auto& info) { return std::string(info.param.name); });

// The help holds Chinese examples; a locale that cannot show them still gets the rest.
TEST(CompanionLocale, HelpWithoutWhatTheCharacterSetCannotCarry) {
  // ISO-8859-1 has the ASCII letters of the options but no Chinese characters, so part of the help
  // can be converted and part cannot.
  const std::unique_ptr<IconvCharset> charset = IconvCharset::open("ISO-8859-1");
  ASSERT_TRUE(charset);
  std::ostringstream out;
  std::ostringstream err;
  // Help succeeds with what can be shown, unlike a search, which is refused with status 2 when its
  // answer does not fit the character set.
  EXPECT_EQ(runCompanion({"--help"}, *charset, out, err), 0);
  EXPECT_EQ(out.str().rfind("Usage: veltrane-search", 0), 0u);
  // This option and the example below are pure ASCII and must survive the conversion.
  EXPECT_NE(out.str().find("-p, --pinyin"), std::string::npos);
  EXPECT_NE(out.str().find("'zhang x x x'"), std::string::npos);
  // The fragment is itself ASCII, so its absence shows that more is left out than the characters
  // that cannot be converted. Keep it, with its five spaces, in step with the wording of the help,
  // since the check asks only that it is missing.
  EXPECT_EQ(out.str().find("dao x x'     first"), std::string::npos);
  // Leaving out part of the help is not reported as an error.
  EXPECT_EQ(err.str(), "");
}
#endif

}  // namespace
}  // namespace veltrane
