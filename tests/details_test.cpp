// The details of an entry that the finder shows: glosses and variant spellings at chosen entries
// and across the table, and the continuations of 成语接龙 against a plain scan of the entries'
// texts and readings.
#include "details.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "query.h"
#include "utf8.h"

namespace veltrane {
namespace {

// Walks the whole table and does not stop at the first match, because one text may stand in it
// more than once: 情见乎辞 has two entries. The indices come out ascending, and the vector is empty
// when no entry has the text.
std::vector<std::size_t> indicesOf(std::string_view text) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (buffer[i].text() == text) found.push_back(i);
  }
  return found;
}

// Gives the first entry when a text is repeated. A missing text is recorded with EXPECT, since
// gtest's ASSERT macros cannot be used in a function that returns a value; the result is then
// buffer.size(), one past the last index.
std::size_t indexOf(std::string_view text) {
  const std::vector<std::size_t> found = indicesOf(text);
  EXPECT_FALSE(found.empty()) << text << " is not in the table";
  return found.empty() ? buffer.size() : found.front();
}

// Keeps the order and the repeats of the indices, so an expected list must name a text twice when
// two of its entries are meant.
std::vector<std::string> textsOf(const Indices& indices) {
  std::vector<std::string> texts;
  for (const std::uint16_t i : indices) texts.emplace_back(buffer[i].text());
  return texts;
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Each entry's elements and the syllable number of each ideograph (0 for punctuation), read from
// its text and its reading's text, one entry after the other.
struct PlainEntries {
  // Splits each reading at single spaces and keeps one number per word. The rest of the struct
  // relies on a reading having as many words as its text has elements, punctuation included, so
  // that one place p serves both vectors.
  PlainEntries() {
    for (std::size_t i = 0; i < readings.size(); ++i) {
      elements.push_back(utf8::utf8to32(readings[i].text()));
      std::vector<std::uint16_t> entry;
      std::istringstream in{std::string(readings[i].reading())};
      for (std::string word; std::getline(in, word, ' ');) {
        const std::optional<Syllable> syllable = parseSyllable(utf8::utf8to32(word));
        // A word that parses as no syllable is kept as 0 and not dropped; dropping it would shift
        // the numbers after it away from their characters.
        entry.push_back(syllable ? syllable->number : 0);
      }
      syllables.push_back(std::move(entry));
    }
  }

  // The last ideograph's place in entry i.
  std::size_t last(std::size_t i) const {
    // Steps back over the places marked 0. In 初生犊? it starts at place 3, the punctuation, and
    // stops at place 2, 犊. The entry must have at least one ideograph, or the unsigned p would
    // wrap below zero.
    std::size_t p = elements[i].size() - 1;
    while (syllables[i][p] == 0) --p;
    return p;
  }

  // The syllable the table reads `c` most often, the first met of equals.
  std::uint16_t mostRead(char32_t c) const {
    // For each syllable number, how often `c` is read so and, second, its rank in order of first
    // meeting. The map is ordered by syllable number, so the rank has to be stored for ties to be
    // settled by the order in the table.
    std::map<std::uint16_t, std::pair<std::size_t, std::size_t>> counts;
    std::size_t met = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      for (std::size_t p = 0; p < elements[i].size(); ++p) {
        if (elements[i][p] != c) continue;
        auto& count = counts[syllables[i][p]];
        // The count is still 0 only at the first meeting of a syllable, so that is the one time it
        // takes a rank; later meetings only add to the count.
        if (count.first++ == 0) count.second = met++;
      }
    }
    std::uint16_t best = 0;
    std::pair<std::size_t, std::size_t> most{0, 0};
    for (const auto& [syllable, count] : counts) {
      // More occurrences win, and equal counts go to the lower rank. With syllable 5 counted 3
      // times at rank 1 and syllable 9 counted 3 times at rank 0, 5 is taken first and 9 then
      // replaces it. A character the table does not have leaves `best` at 0.
      if (count.first > most.first || (count.first == most.first && count.second < most.second)) {
        best = syllable;
        most = count;
      }
    }
    return best;
  }

  // A syllable of 0 asks for the character alone. The check against 0 is needed because
  // punctuation also carries 0, and without it every entry that opens with punctuation would
  // match. An entry qualifies by either condition but is added once, in table order, the order in
  // which the tests compare.
  Indices beginningWith(char32_t c, std::uint16_t syllable) const {
    Indices found;
    for (std::size_t j = 0; j < elements.size(); ++j) {
      if (elements[j][0] == c || (syllable != 0 && syllables[j][0] == syllable))
        found.push_back(static_cast<std::uint16_t>(j));
    }
    return found;
  }

  // Takes the sound from the entry's own reading at that place, not from mostRead(): 一日之长 ends in
  // zhǎng, so it leads to 张灯结彩, though 长 alone leads to 常备不懈.
  Indices continuations(std::size_t i, bool bySound) const {
    const std::size_t p = last(i);
    return beginningWith(elements[i][p], bySound ? syllables[i][p] : 0);
  }

  // Both vectors are indexed by entry as `readings` is, then by place in the entry; they are
  // filled together in the constructor and must keep the same shape.
  std::vector<std::u32string> elements;
  std::vector<std::vector<std::uint16_t>> syllables;
};

// Parsed once, at the first call, and shared by the tests after that, which only read it; parsing
// every reading again for each case would repeat the same work.
const PlainEntries& plain() {
  static const PlainEntries entries;
  return entries;
}

// `name` becomes part of the gtest test name, so it must be unique in its suite and made of
// letters, digits or underscores.
struct GlossCase {
  const char* name;
  const char* idiom;
  const char* gloss;  // "" for none
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const GlossCase& c, std::ostream* os) { *os << c.name; }

class GlossTest : public ::testing::TestWithParam<GlossCase> {};

// The copies must not be empty, because the loop would otherwise check nothing and the case would
// pass on a misspelt idiom.
TEST_P(GlossTest, EveryCopyOfTheEntryHasItsGloss) {
  const GlossCase& c = GetParam();
  const std::vector<std::size_t> copies = indicesOf(c.idiom);
  ASSERT_FALSE(copies.empty()) << c.idiom;
  for (const std::size_t i : copies) EXPECT_EQ(gloss(i), c.gloss) << c.idiom << " at " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Details, GlossTest,
    ::testing::Values(
        GlossCase{"FirstEntryHasNone", "哀哀父母", ""},
        GlossCase{"FirstWithOne", "哀兵必胜",
                  "an army burning with righteous indignation is bound to win"},
        GlossCase{"SensesJoinedLabelDropped", "一帆风顺",
                  "propitious wind throughout the journey; plain sailing; to go smoothly; have a "
                  "nice trip!"},
        GlossCase{"CitationInSimplifiedForm", "沉鱼落雁",
                  "lit. fish sink, goose alights (from Zhuangzi 庄子); fig. female beauty "
                  "captivating even the birds and beasts"},
        GlossCase{"ReferenceFollowed", "了若指掌",
                  "see 了如指掌: to know sth like the back of one's hand; to know (a person, a "
                  "place etc) inside out"},
        GlossCase{"ReferenceToItselfIsItsTarget", "一哄而散", "to disperse in confusion"},
        GlossCase{"TheSenseOfItsReading", "难兄难弟",
                  "brothers in hardship; fellow sufferers; in the same boat"},
        GlossCase{"ByTraditionalForm", "水洩不通",
                  "lit. not one drop can trickle through; fig. (of crowds, traffic etc) "
                  "impenetrable"},
        GlossCase{"ReadingWithToneMarks", "一模一样",
                  "exactly alike; identical; also pr. [yīmó-yīyàng]"},
        GlossCase{"EndingInPunctuationHasNone", "初生犊?", ""},
        GlossCase{"NearTheEnd", "做张做智",
                  "to put on an act; to pose; to show theatrical affectation; to indulge in "
                  "histrionics"},
        GlossCase{"LastEntryHasNone", "纵横弛骋", ""}),
    [](const ::testing::TestParamInfo<GlossCase>& info) { return info.param.name; });

// Goes through every entry, so that a gloss cut inside a multi-byte character or one with leftover
// markup is found wherever it stands. The last check asks for the index just past the table, which
// must give an empty gloss.
TEST(GlossTable, HasTheGlossesOfTheDataFileAndNoMarkup) {
  std::size_t glossed = 0;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const std::string_view g = gloss(i);
    if (g.empty()) continue;
    ++glossed;
    EXPECT_TRUE(utf8::is_valid(g.begin(), g.end())) << i;
    // The first two strings have no closing bracket on purpose, so that they match both a label
    // that closes at once and one that goes on with further words.
    for (const std::string_view markup : {"(idiom", "(proverb", "|", "\t", "\n"})
      EXPECT_EQ(g.find(markup), std::string_view::npos) << buffer[i].text() << ": " << g;
  }
  // An exact count, tied to the data: it has to be updated whenever the table, the dictionary data
  // or the way they are matched changes the number of entries with a gloss.
  EXPECT_EQ(glossed, 6919u);
  EXPECT_TRUE(gloss(buffer.size()).empty());
}

struct VariantCase {
  const char* name;
  const char* idiom;
  std::vector<std::string> variants;  // every one, in table order, a repeated text repeated
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

// Compares whole lists, so a missing, extra or misplaced variant fails. 情见乎词 must give 情见乎辞 twice,
// once for each entry that holds it, while each of those two entries gives 情见乎词 once.
TEST_P(VariantTest, GivesTheEntriesSpeltOtherwise) {
  const VariantCase& c = GetParam();
  for (const std::size_t i : indicesOf(c.idiom))
    EXPECT_EQ(textsOf(variantsOf(i)), c.variants) << c.idiom << " at " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Details, VariantTest,
    ::testing::Values(VariantCase{"OneCharacter", "好高骛远", {"好高鹜远"}},
                      VariantCase{"OneCharacterTheOtherWay", "好高鹜远", {"好高骛远"}},
                      VariantCase{"Earlier", "返老还童", {"反老还童"}},
                      VariantCase{"Later", "反老还童", {"返老还童"}},
                      VariantCase{"ToneAside", "名副其实", {"名符其实"}},
                      VariantCase{"TwoCharacters", "毕恭毕敬", {"必恭必敬"}},
                      VariantCase{"ATextHeldTwice", "情见乎词", {"情见乎辞", "情见乎辞"}},
                      VariantCase{"FromATextHeldTwice", "情见乎辞", {"情见乎词"}},
                      VariantCase{"SenseDiffersInAShare", "安步当车", {}},
                      VariantCase{"None", "一帆风顺", {}}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return info.param.name; });

TEST(VariantTable, PairsAreSymmetricAndDifferInOneOrTwoElements) {
  // Counts each pair from both sides. 1,916 pairs of texts make 3,832 ends; 情见乎词 lists both
  // entries of 情见乎辞 and each of them lists it back, four ends where a plain pair has two, hence
  // 3,834.
  std::size_t ends = 0;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const Indices others = variantsOf(i);
    ends += others.size();
    // The order matters beyond neatness: the binary_search below, run on the other entry's list,
    // is only valid on sorted indices.
    EXPECT_TRUE(std::is_sorted(others.begin(), others.end())) << i;
    const std::u32string& a = plain().elements[i];
    for (const std::uint16_t j : others) {
      const Indices back = variantsOf(j);
      EXPECT_TRUE(std::binary_search(back.begin(), back.end(), i)) << i << ' ' << j;
      const std::u32string& b = plain().elements[j];
      // Must stop the test, not just record a failure, because the loop below uses places of `a`
      // to index `b` and the syllables of both entries.
      ASSERT_EQ(a.size(), b.size()) << i << ' ' << j;
      std::size_t differ = 0;
      for (std::size_t p = 0; p < a.size(); ++p) {
        if (a[p] == b[p]) continue;
        ++differ;
        // Only the places where the characters differ are compared by sound: a variant swaps a
        // character for another of the same syllable, tone aside.
        EXPECT_EQ(plain().syllables[i][p], plain().syllables[j][p]) << i << ' ' << j;
      }
      EXPECT_TRUE(differ == 1 || differ == 2) << i << ' ' << j;
    }
  }
  // 1,916 pairs of texts; the repeated text 情见乎辞 and its variant make one pair of them four
  // ends more.
  EXPECT_EQ(ends, 2u * 1916 + 2);
  EXPECT_TRUE(variantsOf(buffer.size()).empty());
}

// `among` and `notAmong` are samples, not the full result; the full result is compared with the
// plain scan.
struct ContinuationCase {
  const char* name;
  const char* idiom;
  bool bySound;
  std::vector<std::string> among;
  std::vector<std::string> notAmong;
};

void PrintTo(const ContinuationCase& c, std::ostream* os) { *os << c.name; }

class ContinuationTest : public ::testing::TestWithParam<ContinuationCase> {};

// Checks the result in three ways: against the plain scan, index by index; against idioms named by
// hand, which would show an error that both share; and against the overload that takes a text,
// which must use the entry's own reading when the text is an entry.
TEST_P(ContinuationTest, BeginsWithTheLastIdeographOrItsSound) {
  const ContinuationCase& c = GetParam();
  const std::size_t i = indexOf(c.idiom);
  const Indices found = continuations(i, c.bySound);
  EXPECT_EQ(found, plain().continuations(i, c.bySound));
  const std::vector<std::string> texts = textsOf(found);
  for (const std::string& text : c.among) EXPECT_TRUE(holds(texts, text)) << text;
  for (const std::string& text : c.notAmong) EXPECT_FALSE(holds(texts, text)) << text;
  // The companion's form, for the entry's own text, gives the same.
  EXPECT_EQ(continuations(utf8::utf8to32(std::string(c.idiom)), c.bySound), found);
}

INSTANTIATE_TEST_SUITE_P(
    Details, ContinuationTest,
    ::testing::Values(
        ContinuationCase{"ByCharacter",
                         "一帆风顺",
                         false,
                         {"顺风使舵", "顺非而泽"},
                         {"舜日尧年", "瞬息万变", "吮疽舐痔"}},
        ContinuationCase{"BySound",
                         "一帆风顺",
                         true,
                         {"顺风使舵", "舜日尧年", "舜日尧天", "瞬息万变", "瞬息之间"},
                         {}},
        ContinuationCase{"BySoundToneAside", "一帆风顺", true, {"吮疽舐痔", "吮痈舐痔"}, {}},
        ContinuationCase{"AfterPunctuation", "初生犊?", false, {"犊牧采薪"}, {}},
        ContinuationCase{"AfterPunctuationBySound", "山陬海噬?", true, {"噬脐莫及"}, {}},
        ContinuationCase{
            "ItsOwnReading", "一日之长", true, {"长傲饰非", "长安道上", "张灯结彩"}, {"常备不懈"}},
        ContinuationCase{"ItselfWhenItBeginsSo", "痛定思痛", false, {"痛定思痛"}, {}}),
    [](const ::testing::TestParamInfo<ContinuationCase>& info) { return info.param.name; });

// The step is 97, so the entries tried are 0, 97, 194 and so on; each one costs the plain scan a
// pass over the whole table, which is why not every entry is taken.
TEST(Continuations, OfEveryHundredthEntryAsThePlainScanFindsThem) {
  for (std::size_t i = 0; i < buffer.size(); i += 97) {
    EXPECT_EQ(continuations(i, false), plain().continuations(i, false)) << i;
    EXPECT_EQ(continuations(i, true), plain().continuations(i, true)) << i;
  }
}

// The text is UTF-32 so that a case can hold values that are no characters at all: 0x110000 lies
// just past the last code point, and 0xD800 is a surrogate.
struct TextCase {
  const char* name;
  std::u32string text;
  char32_t last;  // 0: no continuation
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ContinuationTextTest : public ::testing::TestWithParam<TextCase> {};

// Without an entry to supply the reading, the expected sound is the most frequent one. For a
// character the table does not have, mostRead() gives 0 and beginningWith() falls back to the
// character alone, which finds nothing.
TEST_P(ContinuationTextTest, ReadsTheLastIdeographAsTheTableReadsItMostOften) {
  const TextCase& c = GetParam();
  if (c.last == 0) {
    EXPECT_TRUE(continuations(c.text, false).empty());
    EXPECT_TRUE(continuations(c.text, true).empty());
    return;
  }
  EXPECT_EQ(continuations(c.text, false), plain().beginningWith(c.last, 0));
  EXPECT_EQ(continuations(c.text, true), plain().beginningWith(c.last, plain().mostRead(c.last)));
}

INSTANTIATE_TEST_SUITE_P(
    Details, ContinuationTextTest,
    ::testing::Values(TextCase{"NotAnEntry", U"天长", U'长'},
                      TextCase{"OneCharacter", U"顺", U'顺'},
                      TextCase{"PunctuationAndLettersAfter", U"一路顺，abc!", U'顺'},
                      TextCase{"NoEntryBeginsSo", U"嗯", U'嗯'},
                      TextCase{"IdeographOutsideTheTable", U"\U00020000", U'\U00020000'},
                      TextCase{"Empty", U"", 0}, TextCase{"NoIdeograph", U"abc，。", 0},
                      TextCase{"NoCharacter", std::u32string{0x110000, 0xD800, 0xFFFFFFFF}, 0}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(Continuations, ACharacterAloneTakesTheReadingTheTableGivesItMostOften) {
  // The distinct syllables of each ideograph over the whole table. Punctuation, marked 0, is left
  // out; a set of two or more means a character whose sound has to be chosen.
  std::map<char32_t, std::set<std::uint16_t>> read;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    for (std::size_t p = 0; p < plain().elements[i].size(); ++p) {
      if (plain().syllables[i][p] != 0)
        read[plain().elements[i][p]].insert(plain().syllables[i][p]);
    }
  }
  std::size_t polyphonic = 0;
  for (const auto& [c, syllables] : read) {
    if (syllables.size() < 2) continue;
    ++polyphonic;
    EXPECT_EQ(continuations(std::u32string(1, c), true),
              plain().beginningWith(c, plain().mostRead(c)))
        << utf8::utf32to8(std::u32string(1, c));
  }
  // Keeps the test from passing on nothing, as it would if the map came out empty or held one
  // reading per character.
  EXPECT_GT(polyphonic, 100u);
}

// The companion's --after and --after-sound, a query answered in the one pass, list what the
// details give, for entries across the table and for every character that the table reads more
// than one way, alone.
TEST(Continuations, AreWhatTheQueryOfAfterFinds) {
  std::vector<std::u32string> texts;
  for (std::size_t i = 0; i < buffer.size(); i += 97) texts.push_back(plain().elements[i]);
  std::map<char32_t, std::set<std::uint16_t>> read;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    for (std::size_t p = 0; p < plain().elements[i].size(); ++p) {
      if (plain().syllables[i][p] != 0)
        read[plain().elements[i][p]].insert(plain().syllables[i][p]);
    }
  }
  for (const auto& [c, syllables] : read) {
    if (syllables.size() > 1) texts.emplace_back(1, c);
  }
  for (const std::u32string& text : texts) {
    for (const bool bySound : {false, true}) {
      Query query;
      // The readers return a problem or nothing, so a false value means that the text was read.
      // The query is new in each round, since a reader adds to the query it is given.
      ASSERT_FALSE(bySound ? readAfterSound(query, text) : readAfter(query, text));
      EXPECT_EQ(find(query).indices, continuations(text, bySound))
          << utf8::utf32to8(text) << (bySound ? " by sound" : "");
    }
  }
}

// The reverse of the case 一日之长: in 天长, which is no entry, 长 takes its commonest reading, cháng, so
// 常备不懈 follows and 张灯结彩 does not.
TEST(Continuations, ATextNotInTheTableTakesTheMostCommonReading) {
  const std::vector<std::string> texts = textsOf(continuations(U"天长", true));
  EXPECT_TRUE(holds(texts, "常备不懈"));
  EXPECT_FALSE(holds(texts, "张灯结彩"));
  EXPECT_TRUE(continuations(buffer.size(), true).empty());
}

}  // namespace
}  // namespace veltrane
