// What the window's pattern finds and the result text of `search` for the inputs that decide their
// behaviour, byte for byte, on the built-in table and on small tables made for the cases that the
// built-in one cannot show; and agreement with the reference search across the built-in table.
#include "search.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fixture_table.h"
#include "idiom_table.h"
#include "reference_search.h"
#include "utf8.h"

namespace veltrane {
namespace {

// A string, so that the cases can append the expected lines to it with +. It already ends with the
// line feed after the heading.
const std::string kHeader(kResultHeader);

// The expected text is the whole result, heading and line feeds included, so a change in a single
// byte fails the case.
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

// Each message and the heading is also written out literally in one case below, which pins its
// wording; the other cases use these constants and only tell which message is given.
const std::string kLength(kLengthMessage);
const std::string kAllWildcards(kAllWildcardMessage);
const std::string kNotFound(kNotFoundMessage);

// Length is checked before wildcards: "xxxxx" gives the length message. It counts code points, so
// U+20000 with "xxx" makes four. Only "x" and "X" are open; spaces, full-width letters and "?"
// must match as they stand. Entries are compared by their first four elements, so "一不做，" finds the
// seven-element saying. A known fourth position fails for an entry of three, whatever value is
// asked. The NUL case is built from a list because a string made from a literal would end at the
// NUL and have length 3.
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
        ExactCase{"NulNeverMatchesMissingFourth", std::u32string{U'安', U'乐', U'窝', U'\0'},
                  kNotFound},
        ExactCase{"NonCharacterNeverMatchesMissingFourth",
                  std::u32string{U'安', U'乐', U'窝', kNoElement}, kNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the outcome itself instead of the message made from it, so these cases do not depend on
// wording.
struct FindCase {
  const char* name;
  std::u32string input;
  Outcome outcome;
  std::vector<std::string> found;  // the texts of the entries found
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindTest : public ::testing::TestWithParam<FindCase> {};

// The pattern read as the window reads it, and answered.
Found findPattern(std::u32string_view x) {
  Query query;
  // An unreadable pattern is answered from its problem alone, with no indices, and the query is
  // not searched.
  if (const std::optional<Problem> problem = readCharacters(query, x))
    return {outcomeOf(*problem), {}};
  // A pattern of four wildcards is read without a problem, so it gets this far and find reports it
  // as all open.
  return find(query);
}

TEST_P(FindTest, TellsTheOutcomeAndTheEntriesInTableOrder) {
  const Found found = findPattern(GetParam().input);
  EXPECT_EQ(found.outcome, GetParam().outcome);
  std::vector<std::string> texts;
  for (const std::uint16_t index : found.indices) texts.emplace_back(buffer[index].text());
  EXPECT_EQ(texts, GetParam().found);
}

// The same deciding inputs as for the result text, seen as outcomes. A text that stands twice in
// the table is found twice, since the answer lists entries and not distinct texts.
INSTANTIATE_TEST_SUITE_P(
    Search, FindTest,
    ::testing::Values(
        FindCase{"Empty", U"", Outcome::kEmpty, {}},
        FindCase{"LengthBeforeWildcards", U"xxxxx", Outcome::kWrongLength, {}},
        FindCase{"AllOpen", U"xXXx", Outcome::kAllOpen, {}},
        FindCase{"NoneFound", U"哀 xx", Outcome::kNoneFound, {}},
        FindCase{"NonCharacterFindsNone",
                 std::u32string{U'安', U'乐', U'窝', kNoElement},
                 Outcome::kNoneFound,
                 {}},
        FindCase{"Found", U"xx窝x", Outcome::kFound, {"安乐窝", "调三窝四", "条三窝四"}},
        FindCase{"RepeatedTextFoundTwice", U"好自为x", Outcome::kFound, {"好自为之", "好自为之"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits a result into its lines without their line feeds; "a\nb\n" gives "a" and "b", and an
// empty result gives no lines. Every line must be ended, the last one too.
std::vector<std::string> resultLines(const std::string& result) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < result.size()) {
    const std::size_t end = result.find('\n', start);
    // Leaving the loop is needed: npos + 1 wraps to 0, and the scan would start over without end.
    // The failure is recorded but not fatal, because the function has to return a value.
    if (end == std::string::npos) {
      ADD_FAILURE() << "result does not end with a line feed";
      break;
    }
    lines.push_back(result.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// For results too long to write out: the number of entries, without the heading, and the texts at
// both ends. The count must be at least 1, as the test reads the first entry.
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
  // One line more than the entries, for the heading: 25 entries make 26 lines. A wrong number
  // stops the test before the lines are indexed.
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

// For patterns taken from entries across the table, with every choice of known positions, and a
// fourth character that no entry holds, the result is the reference's.
TEST(Search, AgreesWithTheReference) {
  const ReferenceSearch reference = ReferenceSearch::of(buffer);
  // The step samples entries spread over the whole table, which keeps the number of searches
  // small.
  for (std::size_t source = 0; source < buffer.size(); source += 2917) {
    const std::u32string model = utf8::utf8to32(buffer[source].text());
    // Bit p set makes position p known: mask 5 is binary 0101 and keeps positions 0 and 2, so 安乐窝
    // gives "安x窝x". Mask 0 is left out, as it would leave every position open.
    for (unsigned knownMask = 1; knownMask < 16; ++knownMask) {
      // This character is used only where the entry has no element at a known position; for an
      // entry of four or more, both rounds build the same pattern.
      for (const char32_t missing : {U'口', U'\0'}) {
        std::u32string pattern;
        for (std::size_t p = 0; p < 4; ++p) {
          pattern += (knownMask >> p & 1) ? (p < model.size() ? model[p] : missing) : U'x';
        }
        EXPECT_EQ(search(pattern), reference.resultText(pattern))
            << "entry " << source << ", mask " << knownMask;
      }
    }
  }
}

// Taken from the scan itself, so that the tables below keep their entries at the real block
// boundary if the block size changes.
constexpr std::size_t kBlock = detail::kScanBlock;

// One whole block of the scan and a partial one after it; the first block ends with a
// three-element entry.
const FixtureTable<kBlock + 5> kPartialBlock(U"天地玄黄", {{kBlock - 1, U"安乐窝"},
                                                           {kBlock, U"调三窝四"},
                                                           {kBlock + 4, U"条三窝四"}});
// Less than one block, with entries that differ only at position 4 or in its absence.
const FixtureTable<5> kDifferAtFour(U"一二三四",
                                    {{1, U"一二三五"}, {2, U"一二三"}, {3, U"一二三四五六"}});
// Several blocks and a partial one, none of them holding a match for the cases below.
const FixtureTable<2 * kBlock + 7> kNoMatch(U"天地玄黄", {{kBlock + 3, U"安乐窝"}});

// Tables of different sizes have different types. Making the table a template argument gives each
// one a function of the same signature, which a case can hold as a plain pointer. The argument is
// a reference, so the table must have static storage.
template <const auto& Table>
std::string searchIn(std::u32string_view x) {
  return search(x, Table);
}

struct FixtureCase {
  const char* name;
  std::string (*searchTable)(std::u32string_view);
  std::u32string input;
  std::string expected;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class FixtureTableTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureTableTest, GivesTheWholeResultText) {
  EXPECT_EQ(GetParam().searchTable(GetParam().input), GetParam().expected);
}

// In kPartialBlock the three special entries are the last of the full block, the first of the
// partial one and the very last of the table, so a scan that stops early or skips the boundary
// loses a line. In kDifferAtFour "一二三四" agrees with entries 0, 3 and 4, and an open fourth
// position lets in all five. In kNoMatch "天地玄白" differs from the repeated entry only at position
// 4, and "安乐窝黄" asks for a fourth element that 安乐窝 lacks.
INSTANTIATE_TEST_SUITE_P(
    Search, FixtureTableTest,
    ::testing::Values(
        FixtureCase{"PartialBlockListsItsLastEntry", searchIn<kPartialBlock>, U"条xxx",
                    kHeader + "条三窝四\n"},
        FixtureCase{"ThreeElementEntryAtBlockEndMatchesOpenFourth", searchIn<kPartialBlock>,
                    U"xx窝x", kHeader + "安乐窝\n调三窝四\n条三窝四\n"},
        FixtureCase{"ThreeElementEntryAtBlockEndFailsKnownFourth", searchIn<kPartialBlock>,
                    U"xx窝四", kHeader + "调三窝四\n条三窝四\n"},
        FixtureCase{"ThreeElementEntryAtBlockEndFailsNulAtFour", searchIn<kPartialBlock>,
                    std::u32string{U'安', U'乐', U'窝', U'\0'}, kNotFound},
        FixtureCase{"DifferAtFourKnownFourth", searchIn<kDifferAtFour>, U"一二三四",
                    kHeader + "一二三四\n一二三四五六\n一二三四\n"},
        FixtureCase{"DifferAtFourOtherFourth", searchIn<kDifferAtFour>, U"xxx五",
                    kHeader + "一二三五\n"},
        FixtureCase{"DifferAtFourOpenFourth", searchIn<kDifferAtFour>, U"x二三x",
                    kHeader + "一二三四\n一二三五\n一二三\n一二三四五六\n一二三四\n"},
        FixtureCase{"DifferAtFourNoElementValue", searchIn<kDifferAtFour>,
                    std::u32string{U'一', U'二', U'三', kNoElement}, kNotFound},
        FixtureCase{"NoMatchOneKnown", searchIn<kNoMatch>, U"xx不x", kNotFound},
        FixtureCase{"NoMatchFourKnown", searchIn<kNoMatch>, U"天地玄白", kNotFound},
        FixtureCase{"NoMatchKnownFourthAfterThreeElements", searchIn<kNoMatch>, U"安乐窝黄",
                    kNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrane
