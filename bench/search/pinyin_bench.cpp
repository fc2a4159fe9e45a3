// Times the search by reading on the built-in table beside the character search for the same
// number of known positions, in one run, so that their ratios come from the same conditions. A
// pinyin case is the whole answer as the companion makes it: the pattern read, the table scanned
// once, the list of idioms written into one text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin_search.h"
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

void BM_Pinyin(benchmark::State& state, std::u32string_view pattern, const char* shown) {
  std::size_t listed = 0;
  for (auto _ : state) {
    const veltrane::PinyinParse parse = veltrane::parsePinyinPattern(pattern);
    const veltrane::Found found = veltrane::findByReading(parse.pattern);
    std::string lines;
    for (const std::uint16_t index : found.indices) {
      lines += veltrane::readings[index].text();
      lines += '\n';
    }
    listed = found.indices.size();
    benchmark::DoNotOptimize(lines.data());
    benchmark::ClobberMemory();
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

}  // namespace
