// Times `search` on the built-in table for each kind of input, beside a floor: one plain pass that
// reads positions 1 to 4 of every entry once. Each case also reports the heap allocations that one
// search makes, counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "idiom_table.h"
#include "search.h"

namespace {

std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The machine is shared, so runs are repeated and their fastest reported beside mean and median.
double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

void BM_Floor(benchmark::State& state) {
  for (auto _ : state) {
    std::uint32_t fold = 0;
    for (const veltrane::Idiom entry : veltrane::buffer) {
      const char32_t(&head)[4] = entry.head();
      fold ^= head[0] ^ head[1] ^ head[2] ^ head[3];
    }
    benchmark::DoNotOptimize(fold);
  }
}
BENCHMARK(BM_Floor)->ComputeStatistics("min", fastest);

// `shown` is the pattern as UTF-8, for the report.
void BM_Search(benchmark::State& state, std::u32string_view pattern, const char* shown) {
  const std::size_t before = allocations;
  for (auto _ : state) {
    std::string result = veltrane::search(pattern);
    benchmark::DoNotOptimize(result.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                benchmark::Counter::kAvgIterations);
  state.SetLabel(shown);
}
BENCHMARK_CAPTURE(BM_Search, largest, U"xx不x", "xx不x")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Search, two_known, U"一xx之", "一xx之")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Search, three_known, U"一尘不x", "一尘不x")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Search, not_found, U"哀 xx", "哀 xx")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Search, four_known, U"一不做，", "一不做，")
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Search, empty, U"", "")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Search, wrong_length, U"安乐窝", "安乐窝")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Search, all_wildcards, U"xxxx", "xxxx")->ComputeStatistics("min", fastest);

}  // namespace
