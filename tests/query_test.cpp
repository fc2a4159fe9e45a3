// A query filled field by field, as a window fills it: each field narrows what the others ask,
// a field that cannot be read names its problem and leaves the query as it was, and a query that
// asks nothing is all open.
#include "query.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "idiom_table.h"
#include "utf8.h"

namespace veltrane {
namespace {

using Fill = std::function<std::optional<Problem>(Query&)>;

// The helpers from here on each wrap one reader of query.h in a Fill, so that a case can list the
// fields to fill as plain data and the test body can run them later on its own query. The lambda
// holds its own copy of the text, because the case outlives the helper's parameter. An empty
// optional from a Fill means that the field was read; a Problem means that it was not.
Fill characters(std::u32string text) {
  return [text](Query& q) { return readCharacters(q, text); };
}
Fill pinyin(std::u32string text) {
  return [text](Query& q) { return readPinyin(q, text); };
}
// The position counts from 0, so pinyinAt(3, ...) speaks of the fourth element.
Fill pinyinAt(std::size_t position, std::u32string token) {
  return [position, token](Query& q) { return readPinyinAt(q, position, token); };
}
Fill shape(std::u32string text) {
  return [text](Query& q) { return readShape(q, text); };
}
Fill contains(std::u32string text) {
  return [text](Query& q) { return readContains(q, text); };
}
Fill initials(std::u32string text) {
  return [text](Query& q) { return readInitials(q, text); };
}

// The fields are applied in the order listed, to one query. An outcome without entries goes with
// an empty list of found texts.
struct FieldsCase {
  const char* name;
  std::vector<Fill> fields;
  Outcome outcome;
  std::vector<std::string> found;  // the texts of the entries found, in table order
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class FieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(FieldsTest, EveryFieldHolds) {
  Query query;
  // The query gathers the conditions of every field before it is asked once. A field that reports
  // a problem ends the test here, since the answer of a half-filled query would say nothing about
  // the case.
  for (const Fill& fill : GetParam().fields) ASSERT_FALSE(fill(query));
  const Found found = find(query);
  EXPECT_EQ(found.outcome, GetParam().outcome);
  std::vector<std::string> texts;
  // The indices point into the built-in table, so the texts keep its order, and an entry missing,
  // extra or out of place fails the comparison.
  for (const std::uint16_t index : found.indices) texts.emplace_back(buffer[index].text());
  EXPECT_EQ(texts, GetParam().found);
}

// Several cases start from a pattern with a known answer and narrow it: "xx窝x" alone finds three
// entries, and "an" at position 0 leaves only 安乐窝. Conditions on one position must hold together,
// so 窝 given twice changes nothing, while 窝 with 不, or le4 with le2, finds none. An "x" at
// position 3 asks for no element there, which keeps the three-character 安乐窝. Characters to contain
// add up over two calls: 龙 and 虎 must both occur.
INSTANTIATE_TEST_SUITE_P(
    Query, FieldsTest,
    ::testing::Values(FieldsCase{"Nothing", {}, Outcome::kAllOpen, {}},
                      FieldsCase{"AllOpenFields",
                                 {characters(U"xxxx"), pinyin(U"x x x x"), initials(U"....")},
                                 Outcome::kAllOpen,
                                 {}},
                      FieldsCase{"CharactersAndPinyinApart",
                                 {characters(U"xx窝x"), pinyinAt(0, U"an")},
                                 Outcome::kFound,
                                 {"安乐窝"}},
                      FieldsCase{"PinyinOfEachPosition",
                                 {pinyinAt(0, U"zhao"), pinyinAt(1, U"bu"), pinyinAt(2, U"bao"),
                                  pinyinAt(3, U"mu")},
                                 Outcome::kFound,
                                 {"朝不保暮"}},
                      FieldsCase{"TheSameCharacterTwice",
                                 {characters(U"xx窝x"), pinyin(U"x x 窝 x")},
                                 Outcome::kFound,
                                 {"安乐窝", "调三窝四", "条三窝四"}},
                      FieldsCase{"TwoCharactersAtOnePosition",
                                 {characters(U"xx窝x"), pinyin(U"x x 不 x")},
                                 Outcome::kNoneFound,
                                 {}},
                      FieldsCase{"SyllableAndInitialApart",
                                 {pinyinAt(0, U"an"), initials(U"b...")},
                                 Outcome::kNoneFound,
                                 {}},
                      FieldsCase{"ToneOfOnePositionAndPrefixOfIt",
                                 {pinyinAt(3, U"x"), pinyinAt(1, U"le4"), pinyinAt(1, U"l*"),
                                  characters(U"安xxx")},
                                 Outcome::kFound,
                                 {"安乐窝"}},
                      FieldsCase{"TwoTonesAtOnePosition",
                                 {pinyinAt(1, U"le4"), pinyinAt(1, U"le2"), characters(U"安xxx")},
                                 Outcome::kNoneFound,
                                 {}},
                      FieldsCase{
                          "ContainedCharactersAddUp",
                          {contains(U"龙"), contains(U"虎"), shape(U"ABCD"), characters(U"x争xx")},
                          Outcome::kFound,
                          {"龙争虎斗", "龙争虎战"}},
                      FieldsCase{"ShapeWithInitials",
                                 {shape(U"ABCA"), initials(U"td.t")},
                                 Outcome::kFound,
                                 {"痛定思痛"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a failed read must report: text holds the piece that could not be read and count the length
// that was given, each left empty or 0 where the kind of problem has no use for it.
struct ProblemCase {
  const char* name;
  Fill field;
  Problem::Kind kind;
  std::u32string text;
  std::size_t count;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class ProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ProblemTest, NamesItAndLeavesTheQueryAsItWas) {
  Query query;
  // The query starts with one condition, so that both a lost condition and an added one would show
  // in the count at the end.
  ASSERT_FALSE(readCharacters(query, U"一xxx"));
  const std::optional<Problem> problem = GetParam().field(query);
  // Stops before the optional is dereferenced below.
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, GetParam().kind);
  // Compared as UTF-8, so that a failure shows readable text instead of code point numbers.
  EXPECT_EQ(utf8::utf32to8(problem->text), utf8::utf32to8(GetParam().text));
  EXPECT_EQ(problem->count, GetParam().count);
  // In "x dao x" the syllable can be read and only the number of positions is wrong; had "dao"
  // been kept in the query, fewer entries than these would be found.
  EXPECT_EQ(find(query).indices.size(), 693u);  // the entries that begin with 一
}

// The cases separate an empty field from a wrong length, and a wrong length from an unreadable
// piece. A bad piece is named alone where the field has several: "yidao" out of four tokens, "i"
// out of "yfsi". At a single position the whole input is one token, so "dao x" is reported with
// its space.
INSTANTIATE_TEST_SUITE_P(
    Query, ProblemTest,
    ::testing::Values(
        ProblemCase{"CharactersEmpty", characters(U""), Problem::Kind::kEmpty, U"", 0},
        ProblemCase{"CharactersThree", characters(U"安乐窝"), Problem::Kind::kWrongLength, U"", 3},
        ProblemCase{"PinyinEmpty", pinyin(U" "), Problem::Kind::kEmpty, U"", 0},
        ProblemCase{"PinyinToken", pinyin(U"x yidao x x"), Problem::Kind::kBadToken, U"yidao", 0},
        ProblemCase{"PinyinThree", pinyin(U"x dao x"), Problem::Kind::kWrongPositionCount, U"", 3},
        ProblemCase{"PinyinAtToken", pinyinAt(2, U"qzx"), Problem::Kind::kBadToken, U"qzx", 0},
        ProblemCase{"PinyinAtTwoTokens", pinyinAt(2, U"dao x"), Problem::Kind::kBadToken, U"dao x",
                    0},
        ProblemCase{"Shape", shape(U"ABCE"), Problem::Kind::kBadShape, U"ABCE", 4},
        ProblemCase{"ContainsSpaces", contains(U" \u3000"), Problem::Kind::kNoCharacter, U" \u3000",
                    0},
        ProblemCase{"InitialLetter", initials(U"yfsi"), Problem::Kind::kBadInitial, U"i", 0},
        ProblemCase{"InitialsThree", initials(U"yfs"), Problem::Kind::kWrongInitialCount, U"", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrane
