// The built-in table: its size, the shape of the entries that stretch the data model, the
// agreement of each entry's stored parts with its text, the repeated texts and the places in its
// order that are part of the content.
#include "idiom_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"

namespace veltrane {
namespace {

std::vector<std::size_t> indicesOf(std::string_view text) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (buffer[i].text() == text) found.push_back(i);
  }
  return found;
}

std::size_t indexOf(std::string_view text) {
  const std::vector<std::size_t> found = indicesOf(text);
  EXPECT_EQ(found.size(), 1u) << text;
  return found.empty() ? buffer.size() : found.front();
}

TEST(IdiomTable, TraversalYieldsEveryEntryOnceFromFirstToLast) {
  std::size_t visited = 0;
  std::string first;
  std::string last;
  for (const Idiom entry : buffer) {
    if (visited++ == 0) first = entry.text();
    last = entry.text();
  }
  EXPECT_EQ(visited, 30880u);
  EXPECT_EQ(buffer.size(), 30880u);
  EXPECT_EQ(first, "哀哀父母");
  EXPECT_EQ(last, "纵横弛骋");
  EXPECT_EQ(buffer[0].text(), first);
  EXPECT_EQ(buffer[30879].text(), last);
}

struct EntryShape {
  const char* name;
  std::string_view text;
  std::size_t length;
  std::vector<std::pair<std::size_t, std::optional<char32_t>>> elements;
};

void PrintTo(const EntryShape& shape, std::ostream* os) { *os << shape.name; }

class EntryShapeTest : public ::testing::TestWithParam<EntryShape> {};

TEST_P(EntryShapeTest, LengthAndElementsCountCodePoints) {
  const EntryShape& shape = GetParam();
  const std::size_t index = indexOf(shape.text);
  ASSERT_LT(index, buffer.size());
  const Idiom entry = buffer[index];
  EXPECT_EQ(entry.length(), shape.length);
  EXPECT_EQ(entry.text(), shape.text);
  for (const auto& [position, element] : shape.elements) {
    EXPECT_EQ(entry.elementAt(position), element) << "position " << position;
  }
}

INSTANTIATE_TEST_SUITE_P(
    IdiomTable, EntryShapeTest,
    ::testing::Values(
        EntryShape{"ThreeElements",
                   "安乐窝",
                   3,
                   {{1, U'安'}, {3, U'窝'}, {4, std::nullopt}, {0, std::nullopt}}},
        EntryShape{"QuestionMarkAtFour", "初生犊?", 4, {{3, U'犊'}, {4, U'?'}, {5, std::nullopt}}},
        EntryShape{"CommaAtFour",
                   "一不做，二不休",
                   7,
                   {{4, U'，'}, {5, U'二'}, {7, U'休'}, {8, std::nullopt}}},
        EntryShape{"SixElements", "哀莫大于心死", 6, {{4, U'于'}, {6, U'死'}}},
        EntryShape{"IdeographicComma", "以狸致鼠、以冰致绳", 9, {{5, U'、'}, {9, U'绳'}}},
        EntryShape{"QuestionMarkAtFive", "山陬海噬?", 5, {{4, U'噬'}, {5, U'?'}}},
        EntryShape{"ThirteenElements", "天有不测风云，人有旦夕祸福", 13, {{7, U'，'}, {13, U'福'}}},
        EntryShape{
            "FifteenElementsA", "各人自扫门前雪，莫管他人瓦上霜", 15, {{8, U'，'}, {15, U'霜'}}},
        EntryShape{"FifteenElementsB",
                   "各人自扫门前雪，莫管他家瓦上霜",
                   15,
                   {{12, U'家'}, {16, std::nullopt}}},
        EntryShape{"FifteenElementsC", "踏破铁鞋无觅处，得来全不费工夫", 15, {{14, U'工'}}},
        EntryShape{"FifteenElementsD", "踏破铁鞋无觅处，得来全不费功夫", 15, {{14, U'功'}}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the search scans (the heads, with kNoElement for a missing fourth element), what it lists
// (the text) and what the table reports (length, elements) are stored apart; they must tell the
// same entry, the text decoded on its own.
TEST(IdiomTable, HeadsLengthsAndElementsAgreeWithEachText) {
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const Idiom entry = buffer[i];
    ASSERT_TRUE(utf8::is_valid(entry.text().begin(), entry.text().end())) << "entry " << i;
    const std::u32string elements = utf8::utf8to32(entry.text());
    ASSERT_EQ(entry.length(), elements.size()) << entry.text();
    for (std::size_t p = 0; p < 4; ++p) {
      ASSERT_EQ(entry.head()[p], p < elements.size() ? elements[p] : kNoElement)
          << entry.text() << ", position " << p + 1;
    }
    for (std::size_t p = 1; p <= elements.size() + 1; ++p) {
      const std::optional<char32_t> expected =
          p <= elements.size() ? std::optional<char32_t>(elements[p - 1]) : std::nullopt;
      ASSERT_EQ(entry.elementAt(p), expected) << entry.text() << ", position " << p;
    }
  }
}

TEST(IdiomTable, NoThreeElementEntryHasAFourthElement) {
  std::size_t threeElementEntries = 0;
  for (const Idiom entry : buffer) {
    if (entry.length() != 3) continue;
    ++threeElementEntries;
    EXPECT_EQ(entry.elementAt(4), std::nullopt) << entry.text();
  }
  EXPECT_GT(threeElementEntries, 0u);
}

TEST(IdiomTable, RepeatedTextsStandTwiceCloseTogether) {
  const struct {
    std::string_view text;
    std::size_t distance;
  } repeated[] = {{"好自为之", 0}, {"难兄难弟", 0},  {"情见乎辞", 0},
                  {"五行并下", 0}, {"相机行事", 50}, {"一日之长", 1}};
  for (const auto& [text, distance] : repeated) {
    const std::vector<std::size_t> found = indicesOf(text);
    ASSERT_EQ(found.size(), 2u) << text;
    const std::size_t apart = found[1] - found[0];
    EXPECT_LE(apart, 50u) << text;
    if (distance != 0) {
      EXPECT_EQ(apart, distance) << text;
    }
  }
}

// Runs of neighbouring entries that the table's order fixes, each listed first to last.
TEST(IdiomTable, NamedRunsStandTogetherInOrder) {
  const std::vector<std::vector<std::string_view>> runs = {
      {"懊悔无及", "阿鼻地狱"},
      {"阿平绝倒", "哀鸿遍地"},
      {"傲然挺立", "苍白无力", "八百孤寒"},
      {"步线行针", "八窗玲珑"},
      {"错综复杂", "入圣超凡", "以碫投卵", "以礼相待", "词不达意"},
      {"蹑足附耳", "鸮啼鬼啸", "汝成人耶"},
      {"哀鸿满路", "阿斗太子", "謷牙诘屈", "卬头阔步", "卬首信眉", "騃童钝夫", "騃女痴男",
       "騃女痴儿", "爬罗剔抉"},
  };
  for (const auto& run : runs) {
    const std::size_t start = indexOf(run.front());
    for (std::size_t k = 1; k < run.size(); ++k) {
      ASSERT_LT(start + k, buffer.size());
      EXPECT_EQ(buffer[start + k].text(), run[k]) << "after " << run[k - 1];
    }
  }
}

TEST(IdiomTable, SixtySixEntriesStandBetweenSectionsNAndP) {
  EXPECT_EQ(indexOf("爬罗剔抉") - indexOf("蹑足附耳"), 67u);
  EXPECT_LT(indexOf("汝成人耶"), indexOf("藕断丝连"));
  EXPECT_LT(indexOf("藕断丝连"), indexOf("偶一为之"));
  EXPECT_LT(indexOf("偶一为之"), indexOf("呕心沥血"));
  EXPECT_LT(indexOf("呕心沥血"), indexOf("傲霜枝"));
  EXPECT_LT(indexOf("傲霜枝"), indexOf("哀鸿满路"));
}

// A character with several readings is placed by its reading in the idiom: C (cháng, chóng),
// H (háng), L (lè), X (xíng), Y (yào), Z (zhǎng, zhòng, zhāo).
TEST(IdiomTable, CharactersAreReadAsInTheirIdiom) {
  const std::string_view sections[] = {"长安道上", "重蹈覆辙",         "行家里手",
                                       "乐不可极", "行百里者半九十",   "乐山乐水",
                                       "长幼尊卑", "朝闻道，夕死可矣", "重男轻女"};
  for (std::size_t k = 1; k < std::size(sections); ++k) {
    EXPECT_LT(indexOf(sections[k - 1]), indexOf(sections[k])) << sections[k];
  }
  EXPECT_GT(indexOf("长安道上"), indexOf("八窗玲珑"));
}

}  // namespace
}  // namespace veltrane
