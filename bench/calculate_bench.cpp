// The calculator's evaluator on long expressions: a flat sum, a product chain
// whose first operator hides the later ones of its kind, and deep nesting.
// Each should grow linearly with its length (Google Benchmark's complexity
// fit prints the order), so that no pasted text can stall the window.
#include <benchmark/benchmark.h>

#include <string>

#include "science/calculate.h"

namespace {

double Evaluate(const std::string& text) {
  zelkor::TCalculate c;
  try {
    return c.Calculate(text);
  } catch (const std::exception&) {
    return 0;
  }
}

void BM_FlatSum(benchmark::State& state) {
  std::string text = "0";
  for (int i = 0; i < state.range(0); ++i) text += "+1.5*2";
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FlatSum)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

void BM_HiddenOperators(benchmark::State& state) {
  std::string text = "*2";
  for (int i = 0; i < state.range(0); ++i) text += "/1%7*1";
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HiddenOperators)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

void BM_NestedParentheses(benchmark::State& state) {
  const std::string text = std::string(static_cast<size_t>(state.range(0)), '(') + "1";
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedParentheses)->RangeMultiplier(8)->Range(64, 262144)->Complexity();

}  // namespace

BENCHMARK_MAIN();
