// Syllables as people write them, pinyin patterns and their problems, and the look-up by reading:
// on small tables made for the cases that the built-in one cannot show, and across the built-in
// table against a plain scan of the readings' text and against the pattern of characters.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <sstream>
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

// A tone set is a byte with one bit for each tone: tone 4 is 1 << 4 = 16, and the neutral tone, 5,
// is 32. The cast keeps eight bits, so t may not go above 7.
constexpr std::uint8_t tone(unsigned t) { return static_cast<std::uint8_t>(1u << t); }

struct SyllableCase {
  const char* name;
  std::u32string written;
  const char* letters;  // nullptr: no syllable
  // Compared as a whole set, so an extra tone fails the case too. Where letters is nullptr it is
  // not looked at.
  std::uint8_t tones;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. It makes failure output show the case name instead of the bytes of the struct.
void PrintTo(const SyllableCase& c, std::ostream* os) { *os << c.name; }

class SyllableTest : public ::testing::TestWithParam<SyllableCase> {};

TEST_P(SyllableTest, ReadsTheSyllableAndItsTones) {
  const SyllableCase& c = GetParam();
  const std::optional<Syllable> syllable = parseSyllable(c.written);
  if (c.letters == nullptr) {
    // Syllable numbers count from 1, hence the - 1 for the table. The streamed part is evaluated
    // only when the expectation fails, which is when a syllable is there, so the empty optional is
    // not dereferenced.
    EXPECT_FALSE(syllable) << detail::kSyllables[syllable->number - 1];
    return;
  }
  // Has to be an ASSERT: the lines below dereference the syllable.
  ASSERT_TRUE(syllable);
  EXPECT_EQ(detail::kSyllables[syllable->number - 1], c.letters);
  EXPECT_EQ(syllable->tones, c.tones);
}

// The stored letters write ü as v, so lü4, lu:4 and lv4 all give lv. After j and x the same vowel
// is stored as u: jü2 gives ju and xve2 gives xue. In the other direction lue4 becomes lve. A
// syllable takes one tone at most, as a mark or as a final digit, so dāo1 and dāó give nothing.
// With no tone written the set is kAnyTone; 0 and 5 both mean the neutral tone.
INSTANTIATE_TEST_SUITE_P(
    Pinyin, SyllableTest,
    ::testing::Values(
        SyllableCase{"NoTone", U"dao", "dao", kAnyTone},
        SyllableCase{"ToneMark", U"dāo", "dao", tone(1)},
        SyllableCase{"EachToneMark", U"dǎo", "dao", tone(3)},
        SyllableCase{"ToneNumber", U"dao4", "dao", tone(4)},
        SyllableCase{"NeutralFive", U"de5", "de", tone(5)},
        SyllableCase{"NeutralZero", U"de0", "de", tone(5)},
        SyllableCase{"UpperCase", U"DAO2", "dao", tone(2)},
        SyllableCase{"UpperCaseMark", U"DĀO", "dao", tone(1)},
        SyllableCase{"CombiningMark", U"da\u0301o", "dao", tone(2)},
        SyllableCase{"MarkOnAnyVowel", U"liù", "liu", tone(4)},
        SyllableCase{"VForU", U"lv4", "lv", tone(4)},
        SyllableCase{"UDiaeresis", U"lü4", "lv", tone(4)},
        SyllableCase{"UDiaeresisMarked", U"lǜ", "lv", tone(4)},
        SyllableCase{"UpperUDiaeresisMarked", U"NǙ", "nv", tone(3)},
        SyllableCase{"CombiningDiaeresis", U"lu\u0308\u0300", "lv", tone(4)},
        SyllableCase{"CedictColon", U"lu:4", "lv", tone(4)},
        SyllableCase{"CedictColonThirdTone", U"nu:3", "nv", tone(3)},
        SyllableCase{"CedictColonBeforeE", U"lu:e4", "lve", tone(4)},
        SyllableCase{"CedictColonUpperCase", U"NU:", "nv", kAnyTone},
        SyllableCase{"ColonAfterOtherLetter", U"da:o", nullptr, 0},
        SyllableCase{"ColonTwice", U"lu::4", nullptr, 0},
        SyllableCase{"LueForLve", U"lue4", "lve", tone(4)},
        SyllableCase{"NueMarked", U"nüè", "nve", tone(4)},
        SyllableCase{"UDiaeresisAfterJ", U"jü2", "ju", tone(2)},
        SyllableCase{"VAfterX", U"xve2", "xue", tone(2)},
        SyllableCase{"VowelAlone", U"a", "a", kAnyTone}, SyllableCase{"Er", U"ér", "er", tone(2)},
        SyllableCase{"NoVowel", U"hm", "hm", kAnyTone}, SyllableCase{"Empty", U"", nullptr, 0},
        SyllableCase{"NoSuchSyllable", U"qzx", nullptr, 0},
        SyllableCase{"Wildcard", U"x", nullptr, 0},
        SyllableCase{"TwoSyllables", U"yidao", nullptr, 0},
        SyllableCase{"MarkAndNumber", U"dāo1", nullptr, 0},
        SyllableCase{"TwoMarks", U"dāó", nullptr, 0},
        SyllableCase{"NumberInside", U"da1o", nullptr, 0},
        SyllableCase{"ToneSix", U"dao6", nullptr, 0}, SyllableCase{"NumberAlone", U"1", nullptr, 0},
        SyllableCase{"CombiningMarkFirst", U"\u0304a", nullptr, 0},
        SyllableCase{"CombiningMarkOnConsonant", U"d\u0304ao", nullptr, 0},
        SyllableCase{"UDiaeresisAlone", U"ü", nullptr, 0},
        SyllableCase{"Ideograph", U"刀", nullptr, 0},
        SyllableCase{"FullWidthLetters", U"ｄａｏ", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// What a position of a pinyin pattern asks: nothing, a character or syllables.
enum class Kind { kOpen, kCharacter, kSyllable };

// The character is tested first, so a position that had both a character and syllables would count
// as a character.
Kind kindOf(const Position& at) {
  if (at.character) return Kind::kCharacter;
  return at.syllables ? Kind::kSyllable : Kind::kOpen;
}

// Token and count are compared for every rejected pattern, not just for the problem they belong
// to. A row therefore gives U"" and 0 wherever its problem does not use them.
struct PatternCase {
  const char* name;
  std::u32string text;
  std::optional<Problem::Kind> problem;
  std::u32string token;       // for kBadToken
  std::size_t count;          // for kWrongPositionCount
  std::array<Kind, 4> kinds;  // without a problem
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

// A rejected pattern leaves the query as it was.
TEST_P(PatternTest, JudgesThePattern) {
  const PatternCase& c = GetParam();
  // Starts out asking nothing, so anything that a rejected pattern wrote into it shows up in
  // asksNothing below.
  Query query;
  const std::optional<Problem> problem = readPinyin(query, c.text);
  // Turning the problem into an optional kind lets one comparison cover both accepted and rejected
  // patterns. It stops the test on a mismatch, as the checks below depend on which of the two it
  // is.
  ASSERT_EQ(problem ? std::optional(problem->kind) : std::nullopt, c.problem);
  if (problem) {
    EXPECT_EQ(problem->text, c.token);
    EXPECT_EQ(problem->count, c.count);
    EXPECT_TRUE(query.asksNothing());
    return;
  }
  for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(kindOf(query.positions[p]), c.kinds[p]) << p;
}

constexpr std::optional<Problem::Kind> kOk;
constexpr auto kBad = Problem::Kind::kBadToken;
constexpr auto kCount = Problem::Kind::kWrongPositionCount;
// Value-initialised, so all four are kOpen, the enumerator with value 0. It fills the unused
// column of rejected patterns and is also the real expectation of the AllOpen case.
constexpr std::array<Kind, 4> kNone{};
const std::array<Kind, 4> kSyllableThenOpen{Kind::kSyllable, Kind::kSyllable, Kind::kOpen,
                                            Kind::kOpen};

// A bad token is reported ahead of a wrong count, and the first one wins: "yi b c x x" has five
// tokens but the problem names b. Likewise "yi dao xx" names xx and not a count of 3. Space, tab
// and the ideographic space U+3000 separate tokens, and runs of them, also at either end, count as
// one.
INSTANTIATE_TEST_SUITE_P(
    Pinyin, PatternTest,
    ::testing::Values(
        PatternCase{"Syllables", U"yi dao x x", kOk, U"", 0, kSyllableThenOpen},
        PatternCase{"CharacterAndSyllable",
                    U"一 dao X x",
                    kOk,
                    U"",
                    0,
                    {Kind::kCharacter, Kind::kSyllable, Kind::kOpen, Kind::kOpen}},
        PatternCase{"Punctuation",
                    U"x x ？ ?",
                    kOk,
                    U"",
                    0,
                    {Kind::kOpen, Kind::kOpen, Kind::kCharacter, Kind::kCharacter}},
        PatternCase{"Prefix",
                    U"zh* x x x",
                    kOk,
                    U"",
                    0,
                    {Kind::kSyllable, Kind::kOpen, Kind::kOpen, Kind::kOpen}},
        PatternCase{"FullWidthLetterIsNoCharacter", U"ｘ x x a", kBad, U"ｘ", 0, kNone},
        PatternCase{"SeparatorRuns", U" yi\t\u3000dao  x x ", kOk, U"", 0, kSyllableThenOpen},
        PatternCase{"Empty", U"", Problem::Kind::kEmpty, U"", 0, kNone},
        PatternCase{"SpacesOnly", U" \u3000 ", Problem::Kind::kEmpty, U"", 0, kNone},
        PatternCase{"JoinedWildcards", U"yi dao xx", kBad, U"xx", 0, kNone},
        PatternCase{"NoSyllable", U"qzx x x x", kBad, U"qzx", 0, kNone},
        PatternCase{"FirstBadTokenNamed", U"yi b c x x", kBad, U"b", 0, kNone},
        PatternCase{"Digit", U"5 x x x", kBad, U"5", 0, kNone},
        PatternCase{"TwoCharacters", U"一刀 x x", kBad, U"一刀", 0, kNone},
        PatternCase{"Three", U"yi dao x", kCount, U"", 3, kNone},
        PatternCase{"Five", U"yi dao x x x", kCount, U"", 5, kNone},
        PatternCase{"AllOpen", U"x X x X", kOk, U"", 0, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading accepts four open positions, unlike an empty text, which is a problem of its own. It is
// the search that turns such a query down, with an outcome of its own.
TEST(Pinyin, AnAllOpenPatternAsksNothing) {
  Query query;
  ASSERT_FALSE(readPinyin(query, U"x X x X"));
  EXPECT_TRUE(query.asksNothing());
  EXPECT_EQ(find(query).outcome, Outcome::kAllOpen);
}

// Entry is nested in the class template, so each table size has its own entry type. N must be the
// size of the table that the entry goes into.
template <std::size_t N>
using E = typename FixtureTable<N>::Entry;

// Taken from the scan itself so that the entries at the block's edges stay there if the block size
// changes. It must be at least 10, or the entry at kBlock - 1 would land on one of those placed at
// 3 to 8.
constexpr std::size_t kBlock = detail::kScanBlock;

// One whole block of the scan and a partial one after it; the first block ends with a
// three-element entry.
const FixtureTable<kBlock + 5> kTable(
    E<kBlock + 5>(U"天地玄黄", U"tiān dì xuán huáng"),
    {
        {3, E<kBlock + 5>(U"一帆风顺", U"yī fān fēng shùn")},
        {4, E<kBlock + 5>(U"衣冠楚楚", U"yī guān chǔ chǔ")},
        {5, E<kBlock + 5>(U"不屈不挠", U"bù qū bù náo")},
        {6, E<kBlock + 5>(U"补过饰非", U"bǔ guò shì fēi")},
        {7, E<kBlock + 5>(U"糊里糊涂", U"hú lǐ hú tu")},
        {8, E<kBlock + 5>(U"此一时，彼一时", U"cǐ yī shí ， bǐ yī shí")},
        {kBlock - 1, E<kBlock + 5>(U"安乐窝", U"ān lè wō")},
        {kBlock, E<kBlock + 5>(U"调三窝四", U"tiáo sān wō sì")},
        {kBlock + 4, E<kBlock + 5>(U"条三窝四", U"tiáo sān wō sì")},
    });

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the query that comes back still asks nothing.
Query pinyin(std::u32string_view text) {
  Query query;
  EXPECT_FALSE(readPinyin(query, text)) << utf8::utf32to8(text);
  return query;
}

// Joins the texts in the order in which find returns the indices, each ended by a newline, so one
// string comparison checks both membership and order. No match gives an empty string.
std::string found(std::u32string_view text) {
  std::string listed;
  for (const std::uint16_t index : find(pinyin(text), kTable).indices)
    listed += std::string(kTable[index].text()) + "\n";
  return listed;
}

struct FixtureCase {
  const char* name;
  std::u32string pattern;
  std::string listed;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class ReadingFixtureTableTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ReadingFixtureTableTest, ListsTheEntriesInTableOrder) {
  EXPECT_EQ(found(GetParam().pattern), GetParam().listed);
}

// In these entries 一 answers to tones 1, 2 and 4 and 不 to 2 and 4, while 衣 and 补 answer only to
// their own tone. So yi4 finds 一帆风顺 but not 衣冠楚楚, and bu3 finds only 补过饰非. The last word of 糊里糊涂
// is written without a tone, which the fixture stores as neutral: tu5 and tu match, tu2 does not.
// An open fourth position accepts the three-element 安乐窝; a known one rules it out.
INSTANTIATE_TEST_SUITE_P(
    Pinyin, ReadingFixtureTableTest,
    ::testing::Values(FixtureCase{"PartialBlockListsItsLastEntry", U"tiao x x x",
                                  "调三窝四\n条三窝四\n"},
                      FixtureCase{"ThreeElementEntryAtBlockEndMatchesOpenFourth", U"x x wo x",
                                  "安乐窝\n调三窝四\n条三窝四\n"},
                      FixtureCase{"ThreeElementEntryAtBlockEndFailsKnownFourth", U"x x wo si",
                                  "调三窝四\n条三窝四\n"},
                      FixtureCase{"CharacterAndSyllable", U"x 三 wo x", "调三窝四\n条三窝四\n"},
                      FixtureCase{"CharacterDecides", U"调 san x x", "调三窝四\n"},
                      FixtureCase{"YiOwnTone", U"yi1 fan x x", "一帆风顺\n"},
                      FixtureCase{"YiSpokenFourth", U"yi4 x x x", "一帆风顺\n"},
                      FixtureCase{"YiSpokenSecond", U"yi2 x x x", "一帆风顺\n"},
                      FixtureCase{"YiNotThird", U"yi3 x x x", ""},
                      FixtureCase{"YiAnyTone", U"yi x x x", "一帆风顺\n衣冠楚楚\n"},
                      FixtureCase{"OtherYiOwnToneOnly", U"yi1 guan x x", "衣冠楚楚\n"},
                      FixtureCase{"OtherYiNoSpokenTone", U"yi4 guan x x", ""},
                      FixtureCase{"BuSpokenSecond", U"bu2 x x x", "不屈不挠\n"},
                      FixtureCase{"BuOwnTone", U"bu4 qu bu4 x", "不屈不挠\n"},
                      FixtureCase{"BuNotThird", U"bu3 x x x", "补过饰非\n"},
                      FixtureCase{"NeutralToneTyped", U"x x x tu5", "糊里糊涂\n"},
                      FixtureCase{"NeutralToneNotFullTone", U"x x x tu2", ""},
                      FixtureCase{"NeutralToneAnyTone", U"x x x tu", "糊里糊涂\n"},
                      FixtureCase{"PunctuationIsNoSyllable", U"x x shi shi", ""},
                      FixtureCase{"PunctuationAsCharacter", U"x yi shi ，", "此一时，彼一时\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 9 is the number of entries placed in kTable, none of which reads like the filler. Placing
// another one means changing it here.
TEST(Pinyin, FourKnownListsEveryFiller) {
  EXPECT_EQ(find(pinyin(U"tian di xuan huang"), kTable).indices.size(), kBlock + 5 - 9);
}

// For patterns taken from entries across the table, with every choice of open, character and
// syllable positions, with and without tones, the indices are those of a plain scan.
TEST(Pinyin, AgreesWithAPlainScanOfTheReadings) {
  const PlainReadings plain;
  // The step spreads the sources over the table: with 30880 entries it takes 11 of them, from 0 to
  // 29170.
  for (std::size_t source = 0; source < readings.size(); source += 2917) {
    const std::u32string& elements = plain.elements[source];
    // The choice is a four-digit number in base 3, one digit for each position, lowest first: 0
    // open, 1 character, 2 syllable. Choice 5 = 2 + 1 * 3 asks for a syllable, then a character,
    // then two open positions. Choice 0 would be all open, so the loop starts at 1; 81 is 3 to the
    // fourth.
    for (unsigned choice = 1; choice < 81; ++choice) {
      for (const bool toned : {false, true}) {
        Query query;
        unsigned rest = choice;
        for (std::size_t p = 0; p < 4; ++p, rest /= 3) {
          const auto& word = plain.words[source][p];
          // One of the tones that the entry's syllable answers to.
          const std::uint8_t own = word ? static_cast<std::uint8_t>(word->tones & -word->tones) : 0;
          Position& at = query.positions[p];
          if (rest % 3 == 1) {
            // An entry of three elements has nothing at the fourth position, so an ordinary
            // character is asked for there. The source entry then cannot match, but both searches
            // must still agree on the rest.
            at.character = p < elements.size() ? elements[p] : U'口';
          } else if (rest % 3 == 2) {
            // own is the lowest bit of the word's tone set: for tones 2 and 4 the set is 4 + 16 =
            // 20, and 20 & -20 = 4, tone 2. A position without a syllable asks for number 1, the
            // lowest valid number, in any tone.
            const Syllable typed =
                word ? Syllable{word->number, toned ? own : kAnyTone} : Syllable{1, kAnyTone};
            // Equal ends make the range a single syllable; a prefix such as zh* is what needs a
            // wider one. The tones are kept beside the range and have to be set with it.
            at.syllables = SyllableRange{typed.number, typed.number};
            at.tones = typed.tones;
          }
        }
        EXPECT_EQ(find(query).indices, plain.find(query))
            << "entry " << source << ", choice " << choice << (toned ? ", toned" : "");
      }
    }
  }
}

// The same for patterns as people type them: a syllable finds every character read so (不 and
// 卜, 补 ... for bu), a tone only those read in it.
TEST(Pinyin, TypedPatternsAgreeWithAPlainScanOfTheReadings) {
  const PlainReadings plain;
  for (const std::u32string_view text :
       {U"x x bu x", U"x x bu4 x", U"yi4 x x x", U"zhang x x x", U"lu:4 x x x", U"一 x x zhi",
        U"lu:* x x x", U"x x x lv*"}) {
    // Goes through the pattern reader, whereas the test above fills the positions by hand, so
    // spellings such as lu:4 and prefixes such as lu:* are covered here as well.
    const Query query = pinyin(text);
    const Found found = find(query);
    // Checked besides the indices because two empty lists would also be equal.
    EXPECT_EQ(found.outcome, Outcome::kFound);
    EXPECT_EQ(found.indices, plain.find(query)) << utf8::utf32to8(text);
  }
}

// Pinyin patterns of characters alone find what the same pattern of characters finds.
TEST(Pinyin, CharactersAloneFindWhatThePatternOfCharactersFinds) {
  for (const std::u32string x : {U"xx不x", U"一刀xx", U"一刀x断", U"xx窝x", U"xxx，", U"xxx?",
                                 U"好自为x", U"哀xxx", U"一不做，", U"哀？xx"}) {
    std::u32string spaced;
    // A pinyin pattern needs a separator between characters, as 一刀 in one piece is a bad token.
    // 一刀xx becomes "一 刀 x x ", and the space left at the end does no harm.
    for (const char32_t c : x) spaced += std::u32string{c, U' '};
    Query characters;
    ASSERT_FALSE(readCharacters(characters, x));
    const Found byReading = find(pinyin(spaced));
    const Found byCharacter = find(characters);
    // The outcomes are compared with each other and not with a fixed value, so a pattern that
    // finds nothing must be reported in the same way by both.
    EXPECT_EQ(byReading.outcome, byCharacter.outcome) << utf8::utf32to8(x);
    EXPECT_EQ(byReading.indices, byCharacter.indices) << utf8::utf32to8(x);
  }
}

// Checks both ends of the table, so readings that had slipped against their entries would show at
// one of them.
TEST(Pinyin, ReadingsOfTheBuiltInTable) {
  EXPECT_EQ(readings[0].reading(), "āi āi fù mǔ");
  EXPECT_EQ(readings[readings.size() - 1].text(), "纵横弛骋");
  EXPECT_EQ(readings[readings.size() - 1].reading(), "zòng héng chí chěng");
}

}  // namespace
}  // namespace veltrane
