// Times the companion's searches on the built-in table beside the character search, in one run, so
// that their ratios come from the same conditions: the search by reading for the same number of
// known positions, and the searches by shape, contained characters and initials, alone and with
// each other and a pattern. A case is the whole answer as the companion makes it: the pattern and
// conditions read, the table scanned once, the list of idioms written into one text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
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

}  // namespace
