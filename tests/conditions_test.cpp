// Shapes, initials, syllable prefixes, tones, finals, exclusions and the texts to continue as
// people write them, and the look-up that asks them with contained characters and a pattern's
// positions: on a small table made for the cases that the built-in one cannot show, and across the
// built-in table against the plain model of its readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixture_table.h"
#include "plain_readings.h"
#include "query.h"
#include "utf8.h"

namespace veltrane {
namespace {

// Pairs a text with the shape it should give, or with nullopt when it must be refused. The
// parameterised suites below share one arrangement: a case struct, a PrintTo for it, an empty
// fixture class, a TEST_P body, and a list of rows whose first field becomes the test's name. The
// suites come in the order of the work itself: first the readers that turn written text into a
// Query or a Problem, then find on queries built by those readers, on the small table and finally
// on the built-in one beside PlainReadings.
struct ShapeCase {
  const char* name;
  std::u32string text;
  std::optional<Shape> shape;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, ReadsTheLetters) {
  Query query;
  const std::optional<Problem> problem = readShape(query, GetParam().text);
  // Comparing the two optionals covers both outcomes: a read text must store exactly the expected
  // shape, and a refused one must leave the shape unset.
  EXPECT_EQ(query.shape, GetParam().shape);
  EXPECT_EQ(problem.has_value(), !GetParam().shape);
  if (problem) {
    EXPECT_EQ(problem->kind, Problem::Kind::kBadShape);
    EXPECT_EQ(problem->text, GetParam().text);
  }
}

// Letters become numbers by their distance from A, in either case, and are not renumbered by first
// appearance: DCBA stays 3, 2, 1, 0. The character @ stands directly before A in the code table,
// so its row guards the lower bound as LetterE guards the upper one.
INSTANTIATE_TEST_SUITE_P(Conditions, ShapeTest,
                         ::testing::Values(ShapeCase{"Aabb", U"AABB", Shape{0, 0, 1, 1}},
                                           ShapeCase{"LowerCase", U"abac", Shape{0, 1, 0, 2}},
                                           ShapeCase{"MixedCase", U"aBcD", Shape{0, 1, 2, 3}},
                                           ShapeCase{"AnyOrder", U"DCBA", Shape{3, 2, 1, 0}},
                                           ShapeCase{"Three", U"ABC", std::nullopt},
                                           ShapeCase{"Five", U"AABBC", std::nullopt},
                                           ShapeCase{"Empty", U"", std::nullopt},
                                           ShapeCase{"LetterE", U"ABCE", std::nullopt},
                                           ShapeCase{"OpenX", U"AxAx", std::nullopt},
                                           ShapeCase{"FullWidth", U"ＡＡＢＢ", std::nullopt},
                                           ShapeCase{"LetterBelowA", U"@ABC", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The syllables of a range, as the inventory writes them.
std::vector<std::string> syllablesOf(const std::optional<SyllableRange>& range) {
  std::vector<std::string> syllables;
  // No range gives an empty list, which lets a row state "no syllable begins so" as {}.
  if (!range) return syllables;
  // Syllable numbers start at 1 and the range includes its last number, so number n is found at
  // kSyllables[n - 1] and the loop runs with <=.
  for (unsigned n = range->first; n <= range->last; ++n)
    syllables.emplace_back(detail::kSyllables[n - 1]);
  return syllables;
}

// An empty list of syllables means that the written prefix must give no range.
struct PrefixCase {
  const char* name;
  std::u32string written;
  std::vector<std::string> syllables;
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class PrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixTest, GivesTheSyllablesThatBeginSo) {
  // Comparing whole lists checks the order as well as the content, so the expected syllables have
  // to be written in the order of the inventory.
  EXPECT_EQ(syllablesOf(syllablesBeginningWith(GetParam().written)), GetParam().syllables);
}

// The inventory writes ü as v after l and n, so lü, lu:, nv and nu with a combining diaeresis all
// lead to v syllables. After j it writes a plain u, which is why jüa gives juan. A colon counts as
// a diaeresis only after u: la: gives nothing. A tone mark or a full-width letter also matches
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Conditions, PrefixTest,
    ::testing::Values(
        PrefixCase{"Whole", U"zhuang", {"zhuang"}},
        PrefixCase{
            "Zh", U"zhu", {"zhu", "zhua", "zhuai", "zhuan", "zhuang", "zhui", "zhun", "zhuo"}},
        PrefixCase{"UpperCase", U"ZHUA", {"zhua", "zhuai", "zhuan", "zhuang"}},
        PrefixCase{"UDiaeresis", U"lü", {"lv", "lve"}}, PrefixCase{"V", U"nv", {"nv", "nve"}},
        PrefixCase{"CedictColon", U"lu:", {"lv", "lve"}},
        PrefixCase{"CombiningDiaeresis", U"nu\u0308", {"nv", "nve"}},
        PrefixCase{"ColonAfterOtherLetter", U"la:", {}}, PrefixCase{"ColonAlone", U":", {}},
        PrefixCase{"UDiaeresisAfterJ", U"jüa", {"juan"}}, PrefixCase{"O", U"o", {"o", "ou"}},
        PrefixCase{"NoSyllableBeginsSo", U"i", {}}, PrefixCase{"NoSuchLetters", U"zv", {}},
        PrefixCase{"Empty", U"", {}}, PrefixCase{"ToneMark", U"zhā", {}},
        PrefixCase{"FullWidth", U"ｚ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conditions, AnInitialIsEverySyllableThatBeginsWithIt) {
  Query query;
  // The capital Z checks that case is ignored, and the dot leaves the third position open.
  ASSERT_FALSE(readInitials(query, U"Zc.s"));
  const auto& at = query.positions;
  // An initial here is a plain first letter, so z takes in the zh syllables too: the range runs
  // from za to zuo with zhuang inside it.
  EXPECT_EQ(syllablesOf(at[0].syllables), syllablesOf(syllablesBeginningWith(U"z")));
  // The comparison above sets two results of the same look-up against each other. Naming the first
  // and last syllable ties them to the inventory itself.
  EXPECT_EQ(syllablesOf(at[0].syllables).front(), "za");
  EXPECT_EQ(syllablesOf(at[0].syllables).back(), "zuo");
  EXPECT_EQ(syllablesOf(at[1].syllables), syllablesOf(syllablesBeginningWith(U"c")));
  EXPECT_FALSE(at[2].syllables);
  EXPECT_EQ(syllablesOf(at[3].syllables), syllablesOf(syllablesBeginningWith(U"s")));
}

// A row without a problem is a text that must be read. A letter of 0 means that the problem
// carries no text, and a count of 0 goes with the rows that are not about length.
struct InitialsCase {
  const char* name;
  std::u32string text;
  std::optional<Problem::Kind> problem;
  char32_t letter;    // for kBadInitial
  std::size_t count;  // for kWrongInitialCount
};

void PrintTo(const InitialsCase& c, std::ostream* os) { *os << c.name; }

class InitialsTest : public ::testing::TestWithParam<InitialsCase> {};

// A rejected text leaves the query as it was.
TEST_P(InitialsTest, JudgesTheInitials) {
  const InitialsCase& c = GetParam();
  Query query;
  const std::optional<Problem> problem = readInitials(query, c.text);
  // Reducing the problem to its kind lets one assertion cover both "read" and "refused as
  // expected". It has to be an ASSERT, since the lines below rely on the two sides agreeing.
  ASSERT_EQ(problem ? std::optional(problem->kind) : std::nullopt, c.problem);
  // For a text that is read, success is the whole check here; the ranges that initials give are
  // compared in AnInitialIsEverySyllableThatBeginsWithIt.
  if (!problem) return;
  // The offending letter is the problem's text; for a wrong count the text must be empty and the
  // number of letters stands in count instead.
  EXPECT_EQ(problem->text, c.letter ? std::u32string(1, c.letter) : U"");
  EXPECT_EQ(problem->count, c.count);
  EXPECT_TRUE(query.asksNothing());
}

// Default construction makes this an empty optional, so in the rows below it stands for "no
// problem".
constexpr std::optional<Problem::Kind> kInitials;
constexpr auto kWrongCount = Problem::Kind::kWrongInitialCount;
constexpr auto kBadLetter = Problem::Kind::kBadInitial;

// A bad letter outranks a wrong count: yi is too short and also holds an i, and the i is what gets
// reported. The same goes for yffsi, where the bad letter comes after four good ones. The letter x
// is an ordinary initial here, so the open position is written as a dot and not as x.
INSTANTIATE_TEST_SUITE_P(
    Conditions, InitialsTest,
    ::testing::Values(InitialsCase{"Four", U"yffs", kInitials, 0, 0},
                      InitialsCase{"XIsAnInitial", U"xxxx", kInitials, 0, 0},
                      InitialsCase{"AllOpen", U"....", kInitials, 0, 0},
                      InitialsCase{"Three", U"yff", kWrongCount, 0, 3},
                      InitialsCase{"Five", U"yffsf", kWrongCount, 0, 5},
                      InitialsCase{"Empty", U"", kWrongCount, 0, 0},
                      InitialsCase{"I", U"yfsi", kBadLetter, U'i', 0},
                      InitialsCase{"U", U"u...", kBadLetter, U'u', 0},
                      InitialsCase{"V", U"..v.", kBadLetter, U'v', 0},
                      InitialsCase{"BadLetterBeforeCount", U"yi", kBadLetter, U'i', 0},
                      InitialsCase{"BadLetterAfterTheFourth", U"yffsi", kBadLetter, U'i', 0},
                      InitialsCase{"Digit", U"y1sf", kBadLetter, U'1', 0},
                      InitialsCase{"Space", U"y fs", kBadLetter, U' ', 0},
                      InitialsCase{"Ideograph", U"一fsf", kBadLetter, U'一', 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The tones are masks with bit t set for tone t. Rows for refused texts leave them as {}, and the
// test does not look at them then.
struct TonesCase {
  const char* name;
  std::u32string text;
  std::array<std::uint8_t, 4> tones;  // for a text that is read
  std::optional<Problem::Kind> problem;
  char32_t letter;    // for kBadTone
  std::size_t count;  // for kWrongToneCount
};

void PrintTo(const TonesCase& c, std::ostream* os) { *os << c.name; }

class TonesTest : public ::testing::TestWithParam<TonesCase> {};

// Tones 1 and 2 give 2 + 4 = 6, and kZe below gives 8 + 16 = 24. The neutral tone, bit 5, belongs
// to neither.
constexpr std::uint8_t kPing = 1u << 1 | 1u << 2;
constexpr std::uint8_t kZe = 1u << 3 | 1u << 4;
constexpr std::uint8_t kAny = kAnyTone;

// A rejected text leaves the query as it was.
TEST_P(TonesTest, ReadsEachPosition) {
  const TonesCase& c = GetParam();
  Query query;
  const std::optional<Problem> problem = readTones(query, c.text);
  // This must stop the test on a mismatch: otherwise the code below could compare positions after
  // an unexpected refusal.
  ASSERT_EQ(problem ? std::optional(problem->kind) : std::nullopt, c.problem);
  if (problem) {
    EXPECT_EQ(problem->text, c.letter ? std::u32string(1, c.letter) : U"");
    EXPECT_EQ(problem->count, c.count);
    EXPECT_TRUE(query.asksNothing());
    return;
  }
  // The position is streamed so that a failure tells which of the four masks differs.
  for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(query.positions[p].tones, c.tones[p]) << p;
}

// Both 5 and 0 write the neutral tone and give 1 << 5, and x is open in either case. A wrong
// character is reported before a wrong count: 123x6 has five characters, yet the 6 is named, while
// 12341 has five valid ones and is refused for its length.
INSTANTIATE_TEST_SUITE_P(
    Conditions, TonesTest,
    ::testing::Values(
        TonesCase{"PingZe", U"平平仄仄", {kPing, kPing, kZe, kZe}, std::nullopt, 0, 0},
        TonesCase{"Digits", U"4x1X", {1u << 4, kAny, 1u << 1, kAny}, std::nullopt, 0, 0},
        TonesCase{"Neutral", U"x50x", {kAny, 1u << 5, 1u << 5, kAny}, std::nullopt, 0, 0},
        TonesCase{"AllOpen", U"xxxx", {kAny, kAny, kAny, kAny}, std::nullopt, 0, 0},
        TonesCase{"Three", U"平平仄", {}, Problem::Kind::kWrongToneCount, 0, 3},
        TonesCase{"Five", U"12341", {}, Problem::Kind::kWrongToneCount, 0, 5},
        TonesCase{"Empty", U"", {}, Problem::Kind::kWrongToneCount, 0, 0},
        TonesCase{"Six", U"123x6", {}, Problem::Kind::kBadTone, U'6', 0},
        TonesCase{"Space", U"1 23", {}, Problem::Kind::kBadTone, U' ', 0},
        TonesCase{"FullWidthDigit", U"１234", {}, Problem::Kind::kBadTone, U'１', 0},
        TonesCase{"OtherCharacter", U"平上去入", {}, Problem::Kind::kBadTone, U'上', 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The syllables that a position leaves open, as the inventory writes them.
std::vector<std::string> openAt(const Position& at) {
  std::vector<std::string> open;
  // The unread table is indexed by syllable number, with index 0 kept for punctuation, so the walk
  // starts at 1.
  for (std::size_t n = 1; n <= detail::kSyllableCount; ++n) {
    // An empty table shuts nothing out, so it counts as open for each syllable. Otherwise the byte
    // must be 0: a syllable that is shut in even one tone is not listed.
    if (at.unread.empty() || at.unread[n] == 0) open.emplace_back(detail::kSyllables[n - 1]);
  }
  return open;
}

// The syllables that a position shuts out in every tone.
std::vector<std::string> shutAt(const Position& at) {
  std::vector<std::string> shut;
  // The test for an empty table belongs to the loop condition because indexing an empty table
  // would be undefined; such a position gives an empty list.
  for (std::size_t n = 1; n <= detail::kSyllableCount && !at.unread.empty(); ++n) {
    // The mask demands all the tone bits together. An item such as yi2 sets only 1 << 2, so yi
    // does not appear here and has to be checked by its byte.
    if ((at.unread[n] & kAnyTone) == kAnyTone) shut.emplace_back(detail::kSyllables[n - 1]);
  }
  return shut;
}

// An empty list of syllables has a second meaning for the test: both readers must refuse the text.
struct FinalCase {
  const char* name;
  std::u32string final;
  std::vector<std::string> syllables;  // those of that final; none for a text that is no final
};

void PrintTo(const FinalCase& c, std::ostream* os) { *os << c.name; }

class FinalTest : public ::testing::TestWithParam<FinalCase> {};

// A final at the second position of -f leaves open there the syllables that end so, and shuts
// out punctuation; as an item of -n, it shuts out those same syllables and nothing else.
TEST_P(FinalTest, IsTheSyllablesThatEndSo) {
  const FinalCase& c = GetParam();
  Query finals;
  // The final stands second among four items, the others being x, so the result is expected at
  // positions[1] and nowhere else.
  const std::optional<Problem> problem = readFinals(finals, U"x " + c.final + U" x x");
  Query excluded;
  // The leading hyphen marks the item as a final; without it the same letters could be read as a
  // whole syllable, as with ai or er.
  const std::optional<Problem> exclusion = readExclusions(excluded, U"x -" + c.final + U" x x");
  if (c.syllables.empty()) {
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, Problem::Kind::kBadFinal);
    // The reader of finals reports the bare text, whereas the reader of exclusions reports the
    // item as written, with its hyphen.
    EXPECT_EQ(problem->text, c.final);
    ASSERT_TRUE(exclusion);
    EXPECT_EQ(exclusion->kind, Problem::Kind::kBadExclusion);
    EXPECT_EQ(exclusion->text, U"-" + c.final);
    EXPECT_TRUE(finals.asksNothing());
    EXPECT_TRUE(excluded.asksNothing());
    return;
  }
  ASSERT_FALSE(problem);
  EXPECT_EQ(openAt(finals.positions[1]), c.syllables);
  // Index 0 is punctuation. Asking for a final sets all eight bits there, since punctuation has no
  // final; excluding a final must leave the byte at 0, as checked at the end of the test.
  EXPECT_EQ(finals.positions[1].unread.at(0), 0xFF);
  // A position written as x gets no table at all, rather than a table of zeros.
  EXPECT_TRUE(finals.positions[0].unread.empty());
  ASSERT_FALSE(exclusion);
  EXPECT_EQ(shutAt(excluded.positions[1]), c.syllables);
  EXPECT_EQ(excluded.positions[1].unread.at(0), 0);
}

// A final is judged by its sound and not by its letters. For ü the list joins ju, qu, xu and yu to
// lv and nv, and for that reason juan, quan, xuan and yuan are missing under uan and stand under
// üan. Because ue is written only where it sounds as üe, it is no final of its own and is refused.
INSTANTIATE_TEST_SUITE_P(
    Conditions, FinalTest,
    ::testing::Values(FinalCase{"Ong",
                                U"ong",
                                {"chong", "cong", "dong", "gong", "hong", "kong", "long", "nong",
                                 "rong", "song", "tong", "yong", "zhong", "zong"}},
                      // After j, q, x and y the u is ü.
                      FinalCase{"UDiaeresis", U"ü", {"ju", "lv", "nv", "qu", "xu", "yu"}},
                      FinalCase{"V", U"V", {"ju", "lv", "nv", "qu", "xu", "yu"}},
                      FinalCase{"CedictColon", U"u:", {"ju", "lv", "nv", "qu", "xu", "yu"}},
                      FinalCase{"Uan",
                                U"uan",
                                {"chuan", "cuan", "duan", "guan", "huan", "kuan", "luan", "nuan",
                                 "ruan", "shuan", "suan", "tuan", "zhuan", "zuan"}},
                      FinalCase{"UDiaeresisAn", U"üan", {"juan", "quan", "xuan", "yuan"}},
                      // y and w are initials; a syllable without an initial is its own final.
                      FinalCase{"Ai",
                                U"ai",
                                {"ai", "bai", "cai", "chai", "dai", "gai", "hai", "kai", "lai",
                                 "mai", "nai", "pai", "sai", "shai", "tai", "wai", "zai", "zhai"}},
                      FinalCase{"Ng", U"ng", {"hng", "ng"}}, FinalCase{"M", U"m", {"hm", "m"}},
                      FinalCase{"Er", U"er", {"er"}}, FinalCase{"NoSuchFinal", U"ue", {}},
                      FinalCase{"ToneMark", U"āng", {}}, FinalCase{"Ideograph", U"昂", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conditions, FinalsAreFourPositions) {
  // Three, none and five items are all refused for their number. The empty text counts as no
  // items, not as one empty item.
  for (const std::u32string text : {U"x x x", U"", U"ang x x x x"}) {
    Query query;
    const std::optional<Problem> problem = readFinals(query, text);
    ASSERT_TRUE(problem) << utf8::utf32to8(text);
    EXPECT_EQ(problem->kind, Problem::Kind::kWrongFinalCount);
    EXPECT_TRUE(query.asksNothing());
  }
  Query query;
  // An ideographic space, a tab, a double space and a space at the end all separate without making
  // empty items, so this text has exactly four. Each is an open x, in either case, and the query
  // therefore still asks nothing.
  ASSERT_FALSE(readFinals(query, U"\u3000X\tx x  x "));
  EXPECT_TRUE(query.asksNothing());
}

// Spaces part the positions and ASCII commas part the items of one position. The full-width comma
// in the first position is therefore an item itself, and it lands in notCharacters beside 蛇.
TEST(Conditions, ExclusionsShutOutEachItemAtItsPosition) {
  Query query;
  ASSERT_FALSE(readExclusions(query, U"蛇,，,zh- shun x sh-,yi2,-un"));
  const auto& at = query.positions;
  EXPECT_EQ(at[0].notCharacters, U"蛇，");
  EXPECT_EQ(shutAt(at[0]), syllablesOf(syllablesBeginningWith(U"zh")));
  EXPECT_EQ(shutAt(at[1]), std::vector<std::string>{"shun"});
  EXPECT_TRUE(at[2].unread.empty());
  EXPECT_TRUE(at[2].notCharacters.empty());
  // sh- is the initial sh alone, -un not the ün of jun, qun, xun and yun; yi2 shuts out yi in
  // the second tone only.
  std::vector<std::string> shut = syllablesOf(syllablesBeginningWith(U"sh"));
  // The syllable shun also ends in -un, but it is already in the list through sh-; adding it again
  // would make a duplicate that shutAt never returns.
  for (const char* un :
       {"chun", "cun", "dun", "gun", "hun", "kun", "lun", "run", "sun", "tun", "zhun", "zun"})
    shut.emplace_back(un);
  // The two groups overlap in the alphabet, with chun before sha and sun after shuo, while shutAt
  // walks the inventory in order. Sorting brings the expected list into that same order.
  std::sort(shut.begin(), shut.end());
  EXPECT_EQ(shutAt(at[3]), shut);
  const std::optional<Syllable> yi = parseSyllable(U"yi");
  // Exact equality shows that yi2 set the bit of the second tone alone, and that neither sh- nor
  // -un touched yi.
  EXPECT_EQ(at[3].unread.at(yi->number), 1u << 2);
  EXPECT_EQ(at[3].unread.at(0), 0);
}

// For a bad item the problem names the item and the count is 0; for a wrong number of positions
// the item is empty and the count says how many were found.
struct ExclusionCase {
  const char* name;
  std::u32string text;
  Problem::Kind kind;
  std::u32string item;
  std::size_t count;
};

void PrintTo(const ExclusionCase& c, std::ostream* os) { *os << c.name; }

class ExclusionTest : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(ExclusionTest, NamesWhatIsWrong) {
  const ExclusionCase& c = GetParam();
  Query query;
  const std::optional<Problem> problem = readExclusions(query, c.text);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, c.kind);
  EXPECT_EQ(problem->text, c.item);
  EXPECT_EQ(problem->count, c.count);
  EXPECT_TRUE(query.asksNothing());
}

constexpr auto kBadItem = Problem::Kind::kBadExclusion;
constexpr auto kExclusionCount = Problem::Kind::kWrongExclusionCount;

// An x means "open" only when it stands alone at its position; beside other items, as in "x,蛇", it
// is a bad item. A doubled or trailing comma makes an empty item, which is reported with empty
// text. A bad item comes before a wrong count: "x qzx" has two positions, but qzx is what is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ExclusionTest,
    ::testing::Values(ExclusionCase{"Three", U"x x 蛇", kExclusionCount, U"", 3},
                      ExclusionCase{"Empty", U" ", kExclusionCount, U"", 0},
                      ExclusionCase{"TwoCharacters", U"画蛇 x x x", kBadItem, U"画蛇", 0},
                      ExclusionCase{"EmptyItem", U"蛇,,画 x x x", kBadItem, U"", 0},
                      ExclusionCase{"TrailingComma", U"x x x 蛇,", kBadItem, U"", 0},
                      ExclusionCase{"NoInitial", U"x v- x x", kBadItem, U"v-", 0},
                      ExclusionCase{"HyphensAlone", U"x -- x x", kBadItem, U"--", 0},
                      ExclusionCase{"OpenAmongItems", U"x x,蛇 x x", kBadItem, U"x", 0},
                      ExclusionCase{"Letter", U"x x y x", kBadItem, U"y", 0},
                      ExclusionCase{"BadBeforeCount", U"x qzx", kBadItem, U"qzx", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conditions, AfterTakesTheLastIdeograph) {
  // The lambda reads one text into a fresh query and returns the single continuation it stored.
  // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
  // value; at(0) throws if the reader stored nothing.
  const auto continued = [](std::u32string_view text, bool bySound) {
    Query query;
    EXPECT_FALSE(bySound ? readAfterSound(query, text) : readAfter(query, text));
    return query.continues.at(0);
  };
  EXPECT_EQ(continued(U"风从虎，云从龙！", false).character, U'龙');
  // Syllable numbers start at 1, so 0 says that the text is continued by its character and not by
  // its sound.
  EXPECT_EQ(continued(U"风从虎，云从龙！", false).syllable, 0);
  EXPECT_EQ(continued(U"xyz画蛇 ", false).character, U'蛇');
  // By sound, the syllable that the text's entry reads there, else the one read most often.
  EXPECT_EQ(continued(U"教学相长", true).syllable, parseSyllable(U"zhang")->number);
  // The same last character 长 gives zhang after 教学相 and chang after 源远流, so the whole text matters
  // and not just its end. Alone it falls back to chang.
  EXPECT_EQ(continued(U"源远流长", true).syllable, parseSyllable(U"chang")->number);
  EXPECT_EQ(continued(U"长", true).syllable, parseSyllable(U"chang")->number);
  EXPECT_EQ(continued(U"一帆风顺", true).syllable, parseSyllable(U"shun")->number);
  // Letters, punctuation and an empty text hold no ideograph to continue from. The problem then
  // carries the whole text as it was given.
  for (const std::u32string text : {U"", U"abc", U"，。", U"x x x x"}) {
    Query query;
    const std::optional<Problem> problem = readAfter(query, text);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, Problem::Kind::kNoIdeograph);
    EXPECT_EQ(problem->text, text);
    EXPECT_TRUE(query.asksNothing());
  }
}

// N cannot be deduced through a nested type, so the table below has to spell out its size with
// each entry.
template <std::size_t N>
using E = typename FixtureTable<N>::Entry;

// Entry positions are given relative to the block size so that the edges stay covered if it
// changes. With kBlock + 5 entries, 安乐窝 is the last of the whole block, 龙争虎斗 the first of the
// partial one, and 痛定思痛 at kBlock + 4 the last of the table.
constexpr std::size_t kBlock = detail::kScanBlock;

// One whole block of the scan and a partial one after it, filled with an entry of the shape AABC;
// long sayings hold characters beyond position 4, and the entries at the blocks' edges agree with
// the cases that find them.
const FixtureTable<kBlock + 5> kTable(
    E<kBlock + 5>(U"天天向上", U"tiān tiān xiàng shàng"),
    {
        {0, E<kBlock + 5>(U"明明白白", U"míng míng bái bái")},
        {3, E<kBlock + 5>(U"一帆风顺", U"yī fān fēng shùn")},
        {4, E<kBlock + 5>(U"一心一意", U"yī xīn yī yì")},
        {5, E<kBlock + 5>(U"风从虎，云从龙", U"fēng cóng hǔ ， yún cóng lóng")},
        {6, E<kBlock + 5>(U"一不做，二不休", U"yī bù zuò ， èr bù xiū")},
        {7, E<kBlock + 5>(U"人同此心，心同此理", U"rén tóng cǐ xīn ， xīn tóng cǐ lǐ")},
        {8, E<kBlock + 5>(U"初生犊?", U"chū shēng dú ?")},
        {9, E<kBlock + 5>(U"功到自然成", U"gōng dào zì rán chéng")},
        {kBlock - 1, E<kBlock + 5>(U"安乐窝", U"ān lè wō")},
        {kBlock, E<kBlock + 5>(U"龙争虎斗", U"lóng zhēng hǔ dòu")},
        {kBlock + 4, E<kBlock + 5>(U"痛定思痛", U"tòng dìng sī tòng")},
    });

// This helper and those after it build queries through the real readers, so a text that is refused
// shows up as a failure instead of quietly leaving a condition out.
Query shaped(std::u32string_view shape) {
  Query query;
  EXPECT_FALSE(readShape(query, shape));
  return query;
}

Query containing(std::u32string_view characters) {
  Query query;
  EXPECT_FALSE(readContains(query, characters));
  return query;
}

Query initialled(std::u32string_view initials) {
  Query query;
  EXPECT_FALSE(readInitials(query, initials));
  return query;
}

// Takes the query by value and returns it with one more condition, so calls can be nested:
// withPattern(initialled(U"y..."), U"x 心 x x") asks for both the initial and the character. The
// other helpers named with... work the same way.
Query withPattern(Query query, std::u32string_view pinyin) {
  EXPECT_FALSE(readPinyin(query, pinyin));
  return query;
}

Query withContained(Query query, std::u32string_view characters) {
  EXPECT_FALSE(readContains(query, characters));
  return query;
}

Query withShape(Query query, std::u32string_view shape) {
  EXPECT_FALSE(readShape(query, shape));
  return query;
}

Query withTones(Query query, std::u32string_view tones) {
  EXPECT_FALSE(readTones(query, tones));
  return query;
}

Query withFinals(Query query, std::u32string_view finals) {
  EXPECT_FALSE(readFinals(query, finals));
  return query;
}

Query withExclusions(Query query, std::u32string_view exclusions) {
  EXPECT_FALSE(readExclusions(query, exclusions));
  return query;
}

Query withWithout(Query query, std::u32string_view characters) {
  EXPECT_FALSE(readWithout(query, characters));
  return query;
}

// May be applied more than once, and then an entry has to continue each of the texts: 统一 by
// character with 一 by sound still finds the three entries that begin with 一, while 统一 with 龙 by
// sound finds none.
Query withAfter(Query query, std::u32string_view text, bool bySound) {
  EXPECT_FALSE(bySound ? readAfterSound(query, text) : readAfter(query, text));
  return query;
}

// The expected entries are written as one string, each text followed by a newline, in table order;
// an empty string means that nothing is found.
struct FixtureCase {
  const char* name;
  Query query;
  std::string listed;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class ConditionsFixtureTableTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ConditionsFixtureTableTest, ListsTheEntriesInTableOrder) {
  const Found found = find(GetParam().query, kTable);
  std::string listed;
  for (const std::uint16_t index : found.indices)
    listed += std::string(kTable[index].text()) + "\n";
  // Joining the texts makes a failure show the sayings themselves instead of bare indices, and
  // still checks their order and number.
  EXPECT_EQ(listed, GetParam().listed);
  // The rows all ask something, so kAllOpen is not among the expected outcomes.
  EXPECT_EQ(found.outcome, listed.empty() ? Outcome::kNoneFound : Outcome::kFound);
}

// The filler 天天向上 appears in no expected list, so a condition that lets too much through is
// noticed at once. Excluding 天 alone removes just the filler and lists the eleven placed entries.
// Conditions on one position are joined by "and": l* with the initial l keeps 龙争虎斗, and with the
// initial m nothing. In 安乐窝 an open fourth position passes, as does an exclusion there, but a
// demand such as the initial w fails.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionsFixtureTableTest,
    ::testing::Values(
        FixtureCase{"ShapeAabb", shaped(U"AABB"), "明明白白\n"},
        FixtureCase{"ShapeAbac", shaped(U"ABAC"), "一心一意\n"},
        FixtureCase{"ShapeAbcaAtTheEnd", shaped(U"ABCA"), "痛定思痛\n"},
        // Punctuation and a missing fourth element have no shape.
        FixtureCase{"ShapeAbcd", shaped(U"ABCD"),
                    "一帆风顺\n人同此心，心同此理\n功到自然成\n龙争虎斗\n"},
        FixtureCase{"ContainsBeyondTheFourth", containing(U"龙虎"), "风从虎，云从龙\n龙争虎斗\n"},
        FixtureCase{"ContainsTheFifth", containing(U"成"), "功到自然成\n"},
        FixtureCase{"ContainsPunctuation", containing(U"?"), "初生犊?\n"},
        FixtureCase{"ContainsTwiceInTheHead", containing(U"一一"), "一心一意\n"},
        FixtureCase{"ContainsTwiceAcrossTheComma", containing(U"心心"), "人同此心，心同此理\n"},
        FixtureCase{"ContainsTwiceInALongSaying", containing(U"不不"), "一不做，二不休\n"},
        FixtureCase{"ContainsNotTwice", containing(U"风风"), ""},
        FixtureCase{"ContainsThreeElements", containing(U"窝"), "安乐窝\n"},
        FixtureCase{"Initials", initialled(U"yffs"), "一帆风顺\n"},
        FixtureCase{"InitialsOpen", initialled(U"y.y."), "一心一意\n"},
        FixtureCase{"InitialsSkipPunctuation", initialled(U"...c"), ""},
        FixtureCase{"InitialsOfThreeOpenFourth", initialled(U"alw."), "安乐窝\n"},
        FixtureCase{"InitialsOfThreeKnownFourth", initialled(U"alww"), ""},
        FixtureCase{"InitialsWithCharacter", withPattern(initialled(U"y..."), U"x 心 x x"),
                    "一心一意\n"},
        FixtureCase{"InitialsWithSyllable", withPattern(initialled(U"y..."), U"x fan1 x x"),
                    "一帆风顺\n"},
        FixtureCase{"InitialsWithToneThatDiffers", withPattern(initialled(U"y..."), U"x fan2 x x"),
                    ""},
        FixtureCase{"InitialsAgainstSyllable", withPattern(initialled(U"...x"), U"x x x yi"), ""},
        FixtureCase{"PrefixNarrowedByInitial", withPattern(initialled(U"l..."), U"l* x x x"),
                    "龙争虎斗\n"},
        FixtureCase{"PrefixAndInitialApart", withPattern(initialled(U"m..."), U"l* x x x"), ""},
        FixtureCase{"ShapeWithPunctuationAsCharacter", withPattern(shaped(U"ABCD"), U"x x x ，"),
                    ""},
        // 一 reads yī, and answers to 仄 as it is spoken before a fourth tone.
        FixtureCase{"TonesZeFirst", withTones(Query{}, U"仄xxx"),
                    "一帆风顺\n一心一意\n一不做，二不休\n痛定思痛\n"},
        FixtureCase{"TonesWithPunctuationOpen", withTones(Query{}, U"14仄x"),
                    "一不做，二不休\n功到自然成\n"},
        FixtureCase{"TonesOfThree", withTones(Query{}, U"14平x"), "安乐窝\n"},
        FixtureCase{"TonesAgainstFourthOfThree", withTones(Query{}, U"14平1"), ""},
        FixtureCase{"FinalsOfThree", withFinals(Query{}, U"an e o x"), "安乐窝\n"},
        FixtureCase{"FinalAtTheEnd", withFinals(Query{}, U"x x x ong"), "痛定思痛\n"},
        // Punctuation has no final; the fourth of 安乐窝 is no element.
        FixtureCase{"FinalOfPunctuation", withFinals(containing(U"从"), U"x x x x"),
                    "风从虎，云从龙\n"},
        FixtureCase{"FinalNotPunctuation", withFinals(containing(U"从"), U"x x x i"), ""},
        FixtureCase{"ExcludedHereStandsElsewhere", withExclusions(containing(U"心"), U"x 心 x x"),
                    "人同此心，心同此理\n"},
        FixtureCase{"ExcludedPunctuationStays", withExclusions(containing(U"从"), U"x x x -ong,，"),
                    ""},
        FixtureCase{"ExcludedFinalPunctuationPasses",
                    withExclusions(containing(U"从"), U"x x x -ong"), "风从虎，云从龙\n"},
        FixtureCase{"ExcludedSpokenTone",
                    withExclusions(withPattern(Query{}, U"一 x x x"), U"yi4 x x x"), ""},
        FixtureCase{"ExcludedOtherTone",
                    withExclusions(withPattern(Query{}, U"一 x x x"), U"yi3 x x x"),
                    "一帆风顺\n一心一意\n一不做，二不休\n"},
        FixtureCase{"ExcludedInitial",
                    withExclusions(withPattern(Query{}, U"一 x x x"), U"x f-,b- x x"),
                    "一心一意\n"},
        FixtureCase{"ExcludedOfThree", withExclusions(containing(U"乐"), U"x x x an"), "安乐窝\n"},
        FixtureCase{"WithoutBeyondTheFourth", withWithout(containing(U"心心"), U"理"), ""},
        FixtureCase{"WithoutInTheHead", withWithout(containing(U"龙"), U"争"), "风从虎，云从龙\n"},
        FixtureCase{"WithoutAlone", withWithout(Query{}, U"天"),
                    "明明白白\n一帆风顺\n一心一意\n风从虎，云从龙\n一不做，二不休\n"
                    "人同此心，心同此理\n初生犊?\n功到自然成\n安乐窝\n龙争虎斗\n痛定思痛\n"},
        FixtureCase{"After", withAfter(Query{}, U"从龙", false), "龙争虎斗\n"},
        FixtureCase{"AfterSkipsPunctuation", withAfter(Query{}, U"abc明。", false), "明明白白\n"},
        FixtureCase{"AfterWithTones", withTones(withAfter(Query{}, U"统一", false), U"xx1x"),
                    "一帆风顺\n一心一意\n"},
        FixtureCase{"AfterSound", withAfter(Query{}, U"沉痛", true), "痛定思痛\n"},
        FixtureCase{"AfterTwoTexts", withAfter(withAfter(Query{}, U"统一", false), U"一", true),
                    "一帆风顺\n一心一意\n一不做，二不休\n"},
        FixtureCase{"AfterTextsApart", withAfter(withAfter(Query{}, U"统一", false), U"龙", true),
                    ""},
        FixtureCase{"Everything",
                    withPattern(withShape(withContained(initialled(U"y.yy"), U"心"), U"ABAC"),
                                U"一 x x yi4"),
                    "一心一意\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shapes of four elements: each letter after the first either one used before or the next
// unused one.
std::vector<std::u32string> everyShape() {
  std::vector<std::u32string> shapes;
  // Three letters with two bits each make 64 codes. Code 36 holds 0, 1 and 2 from the lowest bits
  // up and writes AABC.
  for (unsigned code = 0; code < 64; ++code) {
    std::u32string shape = U"A";
    bool valid = true;
    for (unsigned p = 1; p < 4; ++p) {
      const char32_t letter = U'A' + ((code >> (2 * (p - 1))) & 3);
      // The largest letter is taken before the new one is added. Code 2 would put C straight after
      // A, one past the allowed B, and is dropped; valid stays false from then on, whatever
      // follows.
      valid = valid && letter <= *std::max_element(shape.begin(), shape.end()) + 1;
      shape += letter;
    }
    if (valid) shapes.push_back(shape);
  }
  return shapes;
}

// Four elements can be grouped in 1 + 7 + 6 + 1 = 15 ways, using one to four letters. The tests
// below loop over this list, so a shape missing from it would go unasked without any failure
// there.
TEST(Conditions, FifteenShapes) { EXPECT_EQ(everyShape().size(), 15u); }

// The list of shapes names each shape that some entry has, in its first four letters as
// everyShape writes them, once, with an entry that has it.
TEST(Conditions, TheListOfShapesIsTheShapesOfTheTable) {
  std::vector<std::string> listed;
  for (const ShapeExample& s : kShapes) {
    listed.emplace_back(s.shape);
    // Called without a table, find searches the built-in one.
    const Indices found = find(shaped(utf8::utf8to32(std::string(s.shape)))).indices;
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [&](std::uint16_t i) { return readings[i].text() == s.idiom; }))
        << s.shape << " " << s.idiom;
  }
  std::vector<std::string> had;
  for (const std::u32string& shape : everyShape()) {
    // This collects the shapes from the table's side, so a shape that some entry has but kShapes
    // leaves out is caught as well.
    if (!find(shaped(shape)).indices.empty()) had.push_back(utf8::utf32to8(shape));
  }
  // The order of kShapes is not part of the check, so both lists are sorted. Duplicates are kept
  // on purpose: a shape listed twice makes the lists differ.
  std::sort(listed.begin(), listed.end());
  std::sort(had.begin(), had.end());
  EXPECT_EQ(listed, had);
}

TEST(Conditions, AQueryOfNothingIsAllOpen) {
  // Four dots are read without a problem but ask nothing, and that is answered with an outcome of
  // its own instead of the whole table.
  EXPECT_EQ(find(initialled(U"....")).outcome, Outcome::kAllOpen);
}

// For every shape, alone and with each kind of condition taken from entries across the table,
// the indices are those of the plain model.
TEST(Conditions, AgreeWithThePlainModelOfTheReadings) {
  const PlainReadings plain;
  const std::vector<std::u32string> shapes = everyShape();
  for (const std::u32string& shape : shapes)
    EXPECT_EQ(find(shaped(shape)).indices, plain.find(shaped(shape))) << utf8::utf32to8(shape);
  // Samples entries at a fixed step through the table, so the conditions come from real sayings
  // while the number of queries stays bounded.
  for (std::size_t source = 0; source < readings.size(); source += 1543) {
    const std::u32string& e = plain.elements[source];
    std::u32string initials;
    for (std::size_t p = 0; p < 4; ++p) {
      // A position past the end of a short saying, or one that holds punctuation, has no word. It
      // becomes a dot in the initials, so the sampled entry still fits its own query.
      const auto& word = p < e.size() ? plain.words[source][p] : std::nullopt;
      initials += word ? detail::kSyllables[word->number - 1][0] : '.';
    }
    // The third query repeats the first element and so asks for entries that hold it twice. Taking
    // the last two elements relies on the saying having at least two.
    std::vector<Query> queries = {containing(e.substr(0, 1)), containing(e.substr(e.size() - 2)),
                                  containing(e.substr(0, 1) + e.substr(0, 1))};
    // The bits of open choose which positions to blank: 5 is binary 0101 and opens the first and
    // third. Together the values cover each combination of known and open initials.
    for (unsigned open = 0; open < 16; ++open) {
      std::u32string some = initials;
      for (std::size_t p = 0; p < 4; ++p) {
        if ((open >> p) & 1) some[p] = U'.';
      }
      // "...." asks nothing, which the search answers as Outcome::kAllOpen.
      if (open != 15) queries.push_back(initialled(some));
      // The character goes to the first position but comes from the first, second or third of the
      // saying, so some of these queries contradict the initial and may find nothing. This one is
      // added for open 15 too, since the character gives the query something to ask.
      queries.push_back(withPattern(initialled(some), std::u32string(1, e[open % 3]) + U" x x x"));
      Query all = initialled(some);
      // The shape is taken in turn and not from the sampled saying, so agreement is also tested
      // where shape and initials do not belong together.
      EXPECT_FALSE(readShape(all, shapes[open % shapes.size()]));
      all.contains = e.substr(open % e.size(), 1);
      queries.push_back(all);
    }
    for (const Query& query : queries)
      EXPECT_EQ(find(query).indices, plain.find(query))
          << "entry " << source << ": " << utf8::utf32to8(e);
  }
}

// Tones, finals, exclusions, characters left out and the texts to continue, taken from entries
// across the table, alone and together: the indices are those of the plain model.
TEST(Conditions, NewConditionsAgreeWithThePlainModelOfTheReadings) {
  const PlainReadings plain;
  EXPECT_EQ(find(withTones(Query{}, U"平平仄仄")).indices,
            plain.find(withTones(Query{}, U"平平仄仄")));
  // Mixes plain finals with ü and üan, whose syllables are spelled with u after j, q, x and y.
  const std::vector<std::u32string> finals = {U"ang", U"ü", U"i",  U"u",  U"ian", U"ong",
                                              U"e",   U"a", U"ui", U"un", U"üan", U"er"};
  for (std::size_t source = 0; source < readings.size(); source += 1543) {
    const std::u32string& e = plain.elements[source];
    std::u32string tones;
    std::vector<std::u32string> items;
    for (std::size_t p = 0; p < 4; ++p) {
      const auto& word = p < e.size() ? plain.words[source][p] : std::nullopt;
      // Walks up from bit 1 to the lowest tone the word answers to. A mask of 16 stops at tone 3,
      // and U'1' + 3 writes 4; with bits 1 and 4 both set, the 1 is taken.
      unsigned tone = 0;
      while (word && tone < 5 && ((word->tones >> (tone + 1)) & 1) == 0) ++tone;
      tones += word ? static_cast<char32_t>(U'1' + tone) : U'x';
      const std::string syllable = word ? std::string(detail::kSyllables[word->number - 1]) : "";
      // For a word the item holds its syllable, its character and the initial zh-, such as
      // she,蛇,zh- for 蛇; punctuation stands as itself. Used at their own positions, these items
      // shut out the sampled entry.
      items.push_back(p >= e.size() ? U"x"
                      : word        ? utf8::utf8to32(syllable) + U"," + e.substr(p, 1) + U",zh-"
                                    : e.substr(p, 1));
    }
    std::u32string ping = tones;
    // Digits 1 and 2 turn into 平, an x stays open and the rest become 仄. That includes the neutral
    // 5, which 仄 does not admit, so the query may miss its own source; what counts is that search
    // and model agree.
    for (char32_t& t : ping) t = t == U'1' || t == U'2' ? U'平' : t == U'x' ? t : U'仄';
    // Dividing by the step of the loop gives the running number of the sample, so the finals are
    // taken in turn. The divisor has to change together with that step.
    const std::u32string final = finals[(source / 1543) % finals.size()];
    // The string of tones has four characters even for a short saying, so cutting pieces from it
    // is in range. Several queries combine a condition from the entry with an unrelated final,
    // which tests the joining of conditions and also empty results.
    std::vector<Query> queries = {
        withTones(Query{}, tones),
        withTones(Query{}, ping),
        withTones(Query{}, U"x" + tones.substr(1, 2) + U"x"),
        withFinals(Query{}, U"x x x " + final),
        withTones(withFinals(Query{}, final + U" x x x"), U"xxx" + tones.substr(3)),
        withFinals(withPattern(Query{}, e.substr(0, 1) + U" x x x"), U"x x x " + final),
        withFinals(withAfter(Query{}, e, false), U"x " + final + U" x x"),
        withFinals(withPattern(Query{}, U"x x bu x"), final + U" x x x"),
        withExclusions(Query{}, items[0] + U" " + items[1] + U" " + items[2] + U" " + items[3]),
        withExclusions(containing(e.substr(0, 1)), U"x " + items[0] + U" -" + final + U" x"),
        withExclusions(Query{}, U"x x sh-,-" + final + U" x"),
        withWithout(Query{}, e.substr(1, 1)),
        withWithout(containing(e.substr(0, 1)), e.substr(e.size() - 1)),
        withAfter(Query{}, e, false),
        withAfter(Query{}, e, true),
        withTones(withAfter(Query{}, e, true), tones.substr(0, 1) + U"xxx"),
    };
    for (const Query& query : queries)
      EXPECT_EQ(find(query).indices, plain.find(query))
          << "entry " << source << ": " << utf8::utf32to8(e);
  }
}

// Every prefix that begins a syllable of the inventory, at each position, alone, narrowed by an
// initial and beside a syllable with its tone: the search sorts most of these by the initials
// that the table stores, and the rest by the syllables, and the indices are those of the plain
// model either way.
TEST(Conditions, PrefixesAgreeWithThePlainModelOfTheReadings) {
  const PlainReadings plain;
  std::vector<std::string> prefixes;
  // Here n indexes the inventory directly and therefore starts at 0, unlike the syllable numbers
  // elsewhere.
  for (std::size_t n = 0; n < detail::kSyllableCount; ++n) {
    const std::string_view syllable = detail::kSyllables[n];
    // Takes up to three letters from the front: zhuang gives z, zh and zhu. The template argument
    // of min is written out because the literal 3 and size() differ in type.
    for (std::size_t length = 1; length <= std::min<std::size_t>(3, syllable.size()); ++length)
      prefixes.emplace_back(syllable.substr(0, length));
  }
  std::sort(prefixes.begin(), prefixes.end());
  // std::unique removes only neighbouring duplicates, so the sort has to come first. Many
  // syllables share a beginning, and without this the same queries would be run again and again.
  prefixes.erase(std::unique(prefixes.begin(), prefixes.end()), prefixes.end());
  for (std::size_t k = 0; k < prefixes.size(); ++k) {
    // The asterisk makes the pattern read the letters as a prefix and not as a complete syllable.
    const std::u32string prefix = utf8::utf8to32(prefixes[k]) + U"*";
    // The first letter serves as the initial at the same position, where it agrees with the prefix
    // and must not change the result.
    const std::u32string p = prefix.substr(0, 1);
    // The last case sets the initial s against the prefix at the third position. For sh* the two
    // agree, but for zh* they exclude each other, and then search and model must both come back
    // empty.
    const std::vector<std::pair<std::u32string, std::u32string>> cases = {
        {U"....", prefix + U" x x x"},       {U"....", U"x x x " + prefix},
        {p + U"...", prefix + U" x x x"},    {U"." + p + U"..", U"yi1 " + prefix + U" x x"},
        {U"..s.", U"x x " + prefix + U" x"},
    };
    for (const auto& [initials, pinyin] : cases) {
      // With "...." the initials add nothing, so the prefix is the sole condition and the query
      // still asks something.
      const Query query = withPattern(initialled(initials), pinyin);
      EXPECT_EQ(find(query).indices, plain.find(query)) << utf8::utf32to8(pinyin);
    }
  }
}

}  // namespace
}  // namespace veltrane
