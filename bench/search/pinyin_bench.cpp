// Times the companion's searches on the built-in table beside the character search, in one run, so
// that their ratios come from the same conditions: the search by reading for the same number of
// known positions, the searches by shape, contained characters and initials, alone and with each
// other and a pattern, and those by tones, finals, characters left out, exclusions and the idiom
// that comes before in 成语接龙. A case is the whole answer as the companion makes it: the pattern
// and conditions read, the table scanned once, the list of idioms written into one text; the
// latter also without the list (BM_FieldsFind).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "query.h"
#include "search.h"

namespace {

double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

void BM_Characters(benchmark::State& state, std::u32string_view pattern, const char* shown) {
  for (auto _ : state) {
    std::string result = veltrane::search(pattern);
    benchmark::DoNotOptimize(result.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(shown);
}

// The list of the idioms found, one per line, and their count for the report.
std::size_t list(const veltrane::Found& found) {
  std::string lines;
  for (const std::uint16_t index : found.indices) {
    lines += veltrane::readings[index].text();
    lines += '\n';
  }
  benchmark::DoNotOptimize(lines.data());
  benchmark::ClobberMemory();
  return found.indices.size();
}

void BM_Pinyin(benchmark::State& state, std::u32string_view pattern, const char* shown) {
  std::size_t listed = 0;
  for (auto _ : state) {
    veltrane::Query query;
    veltrane::readPinyin(query, pattern);
    listed = list(veltrane::find(query));
  }
  state.counters["listed"] = static_cast<double>(listed);
  state.SetLabel(shown);
}

// `shape`, `contains` and `initials` as the options -s, -c and -i give them, empty when not given;
// `pinyin` a pinyin pattern, if any.
void BM_Conditions(benchmark::State& state, std::u32string_view shape, std::u32string_view contains,
                   std::u32string_view initials, std::u32string_view pinyin, const char* shown) {
  std::size_t listed = 0;
  for (auto _ : state) {
    veltrane::Query query;
    if (!shape.empty()) veltrane::readShape(query, shape);
    if (!contains.empty()) veltrane::readContains(query, contains);
    if (!initials.empty()) veltrane::readInitials(query, initials);
    if (!pinyin.empty()) veltrane::readPinyin(query, pinyin);
    listed = list(veltrane::find(query));
  }
  state.counters["listed"] = static_cast<double>(listed);
  state.SetLabel(shown);
}

// The fields of a query, each with the read function of its option, read in this order.
using Fields = std::vector<
    std::pair<std::optional<veltrane::Problem> (*)(veltrane::Query&, std::u32string_view),
              std::u32string_view>>;

void BM_Fields(benchmark::State& state, const Fields& fields, const char* shown) {
  std::size_t listed = 0;
  for (auto _ : state) {
    veltrane::Query query;
    for (const auto& [read, text] : fields) read(query, text);
    listed = list(veltrane::find(query));
  }
  state.counters["listed"] = static_cast<double>(listed);
  state.SetLabel(shown);
}

// The same without the list: the fields read and `find`, to tell the look-up from the writing of
// thousands of idioms.
void BM_FieldsFind(benchmark::State& state, const Fields& fields, const char* shown) {
  std::size_t found = 0;
  for (auto _ : state) {
    veltrane::Query query;
    for (const auto& [read, text] : fields) read(query, text);
    const veltrane::Found answer = veltrane::find(query);
    benchmark::DoNotOptimize(answer.indices.data());
    found = answer.indices.size();
  }
  state.counters["listed"] = static_cast<double>(found);
  state.SetLabel(shown);
}

#define CASE(kind, name, pattern) \
  BENCHMARK_CAPTURE(BM_##kind, name, U##pattern, pattern)->ComputeStatistics("min", fastest)

CASE(Characters, one_known, "xx不x");
CASE(Pinyin, one_known_toneless, "x x bu x");
CASE(Pinyin, one_known_tone, "x x bu4 x");
CASE(Characters, two_known, "一xx之");
CASE(Pinyin, two_known, "yi x x zhi");
CASE(Pinyin, two_known_mixed, "一 x x zhi");
CASE(Characters, three_known, "一尘不x");
CASE(Pinyin, three_known, "yi chen bu x");
CASE(Characters, four_known, "一尘不染");
CASE(Pinyin, four_known, "yi chen bu ran");
CASE(Characters, four_known_comma, "一不做，");
CASE(Pinyin, four_known_comma, "yi bu zuo ，");
CASE(Characters, not_found, "哀 xx");
CASE(Pinyin, not_found, "ai ng x x");

#define CONDITIONS(name, shape, contains, initials, pinyin, shown)                             \
  BENCHMARK_CAPTURE(BM_Conditions, name, U##shape, U##contains, U##initials, U##pinyin, shown) \
      ->ComputeStatistics("min", fastest)

CONDITIONS(shape_aabb, "AABB", "", "", "", "-s AABB");
CONDITIONS(shape_abac, "ABAC", "", "", "", "-s ABAC");
CONDITIONS(contains_one, "", "龙", "", "", "-c 龙");
CONDITIONS(contains_two, "", "龙虎", "", "", "-c 龙虎");
CONDITIONS(contains_twice, "", "心心", "", "", "-c 心心");
CONDITIONS(initials, "", "", "yffs", "", "-i yffs");
CONDITIONS(initials_open, "", "", "y.sf", "", "-i y.sf");
CONDITIONS(prefix, "", "", "", "zh* x x x", "-p 'zh* x x x'");
CONDITIONS(shape_and_characters, "ABAC", "", "", "x 心 x 意", "-s ABAC x心x意");
CONDITIONS(shape_and_initials, "ABAC", "", "y.y.", "", "-s ABAC -i y.y.");
CONDITIONS(all, "ABCD", "风", "y...", "x x x x", "-s ABCD -c 风 -i y...");

using veltrane::readAfter;
using veltrane::readAfterSound;
using veltrane::readCharacters;
using veltrane::readContains;
using veltrane::readExclusions;
using veltrane::readFinals;
using veltrane::readTones;
using veltrane::readWithout;

#define FIELDS(name, shown, ...)                                     \
  BENCHMARK_CAPTURE(BM_Fields, name, Fields{__VA_ARGS__}, shown)     \
      ->ComputeStatistics("min", fastest);                           \
  BENCHMARK_CAPTURE(BM_FieldsFind, name, Fields{__VA_ARGS__}, shown) \
      ->ComputeStatistics("min", fastest)

FIELDS(tones_ping_ze, "-t 平平仄仄", {readTones, U"平平仄仄"});
FIELDS(tones_with_character, "-t 4x1x x帆xx", {readTones, U"4x1x"}, {readCharacters, U"x帆xx"});
FIELDS(finals, "-f 'x x x ang'", {readFinals, U"x x x ang"});
FIELDS(finals_and_tones, "-f 'x x x ang' -t xxx4", {readTones, U"xxx4"},
       {readFinals, U"x x x ang"});
FIELDS(without, "-w 一 -c 心", {readContains, U"心"}, {readWithout, U"一"});
FIELDS(not_at, "-c 虎 -n 'x 虎 x x'", {readContains, U"虎"}, {readExclusions, U"x 虎 x x"});
FIELDS(handle_first, "-w 一帆风顺 -t xx1x -n 'x x x sh-'", {readTones, U"xx1x"},
       {readWithout, U"一帆风顺"}, {readExclusions, U"x x x sh-"});
FIELDS(handle_third, "-w 一帆风顺万事如意龙点睛 -t 421x -f 'ua x ian x' -n 'x x -u sh-' 画xxx",
       {readTones, U"421x"}, {readFinals, U"ua x ian x"}, {readWithout, U"一帆风顺万事如意龙点睛"},
       {readExclusions, U"x x -u sh-"}, {readCharacters, U"画xxx"});
FIELDS(after, "--after 一帆风顺", {readAfter, U"一帆风顺"});
FIELDS(after_sound, "--after-sound 一帆风顺", {readAfterSound, U"一帆风顺"});
FIELDS(after_sound_not_in_table, "--after-sound xyz画蛇", {readAfterSound, U"xyz画蛇"});

}  // namespace
