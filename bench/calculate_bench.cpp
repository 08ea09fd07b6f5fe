// The calculator's evaluator on long expressions: a flat sum, a product chain
// whose first operator hides the later ones of its kind, and deep nesting.
// Each should grow linearly with its length, so that no pasted text can stall
// the window. Each shape is timed at a length and at four times that length,
// interleaved; the line compares the time per 1,000 terms of the long text
// with that of the short one, so a ratio near 1 means linear growth:
//   BENCH calculate-<shape> ours=<s per 1000 terms at 4n> peer=n<n>:<s per 1000 terms at n> ratio=<growth>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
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

std::string Repeated(const std::string& head, const std::string& term, int n) {
  std::string text = head;
  for (int i = 0; i < n; ++i) text += term;
  return text;
}

struct Shape {
  const char* name;
  std::string (*text)(int n);
  int n;
};

void Compare(const Shape& shape) {
  const std::string small = shape.text(shape.n), large = shape.text(4 * shape.n);
  const auto evaluate = [](const std::string& text) { return [&text] { benchmark::DoNotOptimize(Evaluate(text)); }; };
  std::vector<zelkor::bench::Contender> contenders = {{"large", evaluate(large), {}},
                                                      {"small", evaluate(small), {}}};
  zelkor::bench::MeasureInRounds(contenders, 9);
  const double perThousandLarge = contenders[0].MedianSeconds() / (4 * shape.n) * 1000;
  const double perThousandSmall = contenders[1].MedianSeconds() / shape.n * 1000;
  zelkor::bench::PrintLine(std::string("calculate-") + shape.name, perThousandLarge, "n" + std::to_string(shape.n),
                           perThousandSmall, "n_large=" + std::to_string(4 * shape.n));
}

}  // namespace

int main() {
  const Shape shapes[] = {
      {"flat-sum", [](int n) { return Repeated("0", "+1.5*2", n); }, 4096},
      {"hidden-operators", [](int n) { return Repeated("*2", "/1%7*1", n); }, 4096},
      {"nested-parentheses", [](int n) { return std::string(static_cast<size_t>(n), '(') + "1"; }, 65536},
  };
  for (const Shape& shape : shapes) Compare(shape);
  return 0;
}
