// wrapped and columns: the help's paragraphs laid out in English and in Chinese.
#include "wrap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace veltrane {
namespace {

struct WrapCase {
  const char* name;
  const char* first;
  const char* text;
  // Columns of padding on continuation lines; cases that indent pass a `first` of equal width, so
  // the text lines up.
  std::size_t indent;
  // Counts columns with the indent included: at 10, "ab one two" just fits and "three" moves down.
  std::size_t width;
  // Each expected line, the last included, ends in a newline.
  std::string lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in WrapCase's namespace;
// failures then show the case's name.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, LaysOutTheLines) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(wrapped(c.first, c.text, c.indent, c.width), c.lines);
}

// The lambda at the end turns `name` into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Companion, WrapTest,
    ::testing::Values(
        WrapCase{"OneLine", "  -h  ", "show the help", 6, 80, "  -h  show the help\n"},
        WrapCase{"AtSpaces", "", "one two three four", 0, 9, "one two\nthree\nfour\n"},
        WrapCase{"Indented", "ab ", "one two three", 3, 10, "ab one two\n   three\n"},
        WrapCase{"SpacesCollapse", "", "one   two", 0, 80, "one two\n"},
        WrapCase{"WordWiderThanALine", "", "a abcdefghij b", 0, 5, "a\nabcdefghij\nb\n"},
        // Each ideograph takes two columns; a line breaks between two of them.
        WrapCase{"BetweenIdeographs", "", "一心一意全心全意", 0, 8, "一心一意\n全心全意\n"},
        WrapCase{"NotBeforeAClosingMark", "", "一心一，意", 0, 6, "一心\n一，意\n"},
        WrapCase{"NotAfterAnOpeningMark", "", "一心（一意", 0, 6, "一心\n（一意\n"},
        WrapCase{"ChineseAndLatin", "", "写 dao1 或 dao", 0, 10, "写 dao1 或\ndao\n"},
        WrapCase{"IdeographAfterLatin", "", "abc中文", 0, 5, "abc中\n文\n"},
        WrapCase{"ChineseIndented", "  -s  ", "成语前四个字的结构", 6, 14,
                 "  -s  成语前四\n      个字的结\n      构\n"},
        WrapCase{"CombiningMarkTakesNoColumn", "", "da\u0304o ab", 0, 6, "da\u0304o ab\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Columns, CountsAsATerminalShows) {
  EXPECT_EQ(columns("abc"), 3u);
  EXPECT_EQ(columns("明明白白"), 8u);
  EXPECT_EQ(columns("ＡＢ"), 4u);
  EXPECT_EQ(columns("a\u0304"), 1u);
  // One ideograph, U+20000, in four UTF-8 bytes: the width follows the code point, not the byte
  // count.
  EXPECT_EQ(columns("\xF0\xA0\x80\x80"), 2u);
}

}  // namespace
}  // namespace veltrane
