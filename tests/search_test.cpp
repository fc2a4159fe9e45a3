// The result text of `search` for the inputs that decide its behaviour, byte for byte.
#include "search.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "idiom_table.h"

namespace veltrane {
namespace {

const std::string kHeader(kResultHeader);

struct ExactCase {
  const char* name;
  std::u32string input;
  std::string expected;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class ExactResultTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactResultTest, GivesTheWholeResultText) {
  EXPECT_EQ(search(GetParam().input), GetParam().expected);
}

const std::string kEmpty(kEmptyInputMessage);
const std::string kLength(kLengthMessage);
const std::string kAllWildcards(kAllWildcardMessage);
const std::string kNotFound(kNotFoundMessage);

INSTANTIATE_TEST_SUITE_P(
    Search, ExactResultTest,
    ::testing::Values(
        ExactCase{"Empty", U"", "输入不能为空!"},
        ExactCase{"OneSpace", U" ", "非法输入!输入长度必须为4!"},
        ExactCase{"ThreeCharacterEntryTypedWhole", U"安乐窝", kLength},
        ExactCase{"FiveCharacters", U"哀xxxx", kLength},
        ExactCase{"FiveWildcards", U"xxxxx", kLength},
        ExactCase{"LongSaying", U"一不做，二不休", kLength},
        ExactCase{"LowerWildcards", U"xxxx", "非法输入!"},
        ExactCase{"UpperWildcards", U"XXXX", kAllWildcards},
        ExactCase{"MixedWildcards", U"xXXx", kAllWildcards},
        ExactCase{"ThreeCharacterEntryMatchesOpenFourth", U"xx窝x",
                  "为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n"},
        ExactCase{"TableOrderNotSorted", U"一刀xx", kHeader + "一刀两断\n一刀切\n一刀两段\n"},
        ExactCase{"KnownFourthSkipsThreeCharacterEntries", U"一刀x断", kHeader + "一刀两断\n"},
        ExactCase{"FullWidthCommaIsKnown", U"x一时，",
                  kHeader + "彼一时，此一时\n此一时，彼一时\n"},
        ExactCase{"QuestionMarkIsKnown", U"xxx?", kHeader + "初生犊?\n"},
        ExactCase{"UpperWildcardFirst", U"Xxx?", kHeader + "初生犊?\n"},
        ExactCase{"RepeatedTextListedTwice", U"好自为x", kHeader + "好自为之\n好自为之\n"},
        ExactCase{"RepeatedTextListedTwiceToo", U"x兄难弟", kHeader + "难兄难弟\n难兄难弟\n"},
        ExactCase{"InnerSpaceIsKnown", U"哀 xx", kNotFound},
        ExactCase{"LeadingSpaceIsKnown", U" 哀xx", kNotFound},
        ExactCase{"TrailingSpaceIsKnown", U"哀xx ", kNotFound},
        ExactCase{"FullWidthLettersAreKnown", U"哀ｘｘx", "对不起，没有找到任何相关内容!"},
        ExactCase{"OutsideBasicPlaneCountsOnce", U"\U00020000xxx", kNotFound},
        ExactCase{"ReplacementCharacter", U"\uFFFDxxx", kNotFound},
        ExactCase{"FourKnownListsEntriesBeginningWithThem", U"一不做，",
                  kHeader + "一不做，二不休\n"},
        ExactCase{"FourKnownWholeIdiom", U"哀哀父母", kHeader + "哀哀父母\n"},
        ExactCase{"FourKnownNoMatch", U"安乐窝窝", kNotFound},
        ExactCase{"NonCharacterNeverMatchesMissingFourth",
                  std::u32string{U'安', U'乐', U'窝', char32_t{0xFFFFFFFF}}, kNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> resultLines(const std::string& result) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < result.size()) {
    const std::size_t end = result.find('\n', start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "result does not end with a line feed";
      break;
    }
    lines.push_back(result.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct ListCase {
  const char* name;
  std::u32string input;
  std::size_t count;
  std::string first;
  std::string last;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ResultListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ResultListTest, ListsEveryMatchInTableOrder) {
  const ListCase& c = GetParam();
  const std::vector<std::string> lines = resultLines(search(c.input));
  ASSERT_EQ(lines.size(), c.count + 1);
  EXPECT_EQ(lines.front() + "\n", kHeader);
  EXPECT_EQ(lines[1], c.first);
  EXPECT_EQ(lines.back(), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Search, ResultListTest,
    ::testing::Values(ListCase{"FirstCharacter", U"哀xxx", 25, "哀哀父母", "哀鸿满路"},
                      ListCase{"CommaAtFour", U"xxx，", 68, "彼一时，此一时", "朝闻道，夕死可矣"},
                      ListCase{"LargestResult", U"xx不x", 1252, "哀而不伤", "坐卧不宁"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Search, ListsLongEntriesWhole) {
  const std::vector<std::string> lines = resultLines(search(U"哀xxx"));
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[12], "哀莫大于心死");
}

TEST(Search, WildcardCaseDoesNotMatter) { EXPECT_EQ(search(U"哀XxX"), search(U"哀xxx")); }

// For patterns taken from entries across the table, with every choice of known positions, the
// result lists exactly the entries that the table's own element access says agree.
TEST(Search, AgreesWithElementByElementComparison) {
  for (std::size_t source = 0; source < buffer.size(); source += 2917) {
    const Idiom model = buffer[source];
    for (unsigned knownMask = 1; knownMask < 16; ++knownMask) {
      std::u32string pattern;
      for (std::size_t p = 1; p <= 4; ++p) {
        pattern += (knownMask >> (p - 1) & 1) ? model.elementAt(p).value_or(U'口') : U'x';
      }
      std::string expected;
      for (const Idiom entry : buffer) {
        bool agrees = true;
        for (std::size_t p = 1; p <= 4; ++p) {
          if (pattern[p - 1] != U'x' && entry.elementAt(p) != pattern[p - 1]) agrees = false;
        }
        if (agrees) expected += std::string(entry.text()) + "\n";
      }
      expected = expected.empty() ? kNotFound : kHeader + expected;
      EXPECT_EQ(search(pattern), expected) << "entry " << source << ", mask " << knownMask;
    }
  }
}

}  // namespace
}  // namespace veltrane
