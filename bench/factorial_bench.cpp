// Computing and printing 5000! with TBigInt, the way the script's factorial
// does it (k := k + 1, p := p * k, then the decimal text), against Python's
// int (math.factorial and str) and GMP (mpz_fac_ui and mpz_get_str).
//
// Prints one line per peer:
//   BENCH factorial ours=<s> peer=python:<s> ratio=<ours/peer>
//   BENCH factorial ours=<s> peer=gmp:<s> ratio=<ours/peer>
// then the Google Benchmark tables of the two halves (multiply, print).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codes/big_int.h"

namespace {

constexpr int kN = 5000;
constexpr int kRepeats = 30;

zelkor::TBigInt FactorialValue(int n) {
  zelkor::TBigInt k(1), p(1);
  const zelkor::TBigInt one(1);
  for (int i = 2; i <= n; ++i) {
    k.Add(one);
    p.Multiply(k);
  }
  return p;
}

template <typename F>
double BestSeconds(F&& run) {
  double best = 1e30;
  for (int i = 0; i < kRepeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Best of kRepeats for Python, timed inside Python so that its start-up does
// not count; the digits follow on the next line for the equality check.
bool PythonSeconds(double& seconds, std::string& digits) {
  const std::string command =
      "/usr/bin/python3 -c \"import sys, math, time\n"
      "sys.set_int_max_str_digits(0)\n"
      "best = 1e30\n"
      "for _ in range(" + std::to_string(kRepeats) + "):\n"
      "    t = time.perf_counter(); s = str(math.factorial(" + std::to_string(kN) + "))\n"
      "    best = min(best, time.perf_counter() - t)\n"
      "print(best); print(s)\" 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string out;
  char buffer[65536];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  if (pclose(pipe) != 0) return false;
  const std::size_t eol = out.find('\n');
  if (eol == std::string::npos) return false;
  seconds = std::strtod(out.c_str(), nullptr);
  digits = out.substr(eol + 1);
  while (!digits.empty() && digits.back() == '\n') digits.pop_back();
  return seconds > 0;
}

void Report(const char* peer, double ours, double theirs) {
  std::printf("BENCH factorial ours=%.6f peer=%s:%.6f ratio=%.3f\n", ours, peer, theirs,
              ours / theirs);
}

void BM_FactorialMultiply(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FactorialValue(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FactorialMultiply)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FactorialPrint(benchmark::State& state) {
  const zelkor::TBigInt value = FactorialValue(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(BM_FactorialPrint)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string ours;
  const double oursSeconds = BestSeconds([&] { ours = FactorialValue(kN).ToString(); });

  double pythonSeconds = 0;
  std::string pythonDigits;
  if (PythonSeconds(pythonSeconds, pythonDigits)) {
    if (pythonDigits != ours) std::printf("factorial: OUTPUT DIFFERS from Python\n");
    Report("python", oursSeconds, pythonSeconds);
  } else {
    std::printf("factorial: python3 not available, no Python comparison\n");
  }

  std::string gmpDigits;
  const double gmpSeconds = BestSeconds([&] {
    mpz_t f;
    mpz_init(f);
    mpz_fac_ui(f, kN);
    char* text = mpz_get_str(nullptr, 10, f);
    gmpDigits = text;
    void (*release)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, gmpDigits.size() + 1);
    mpz_clear(f);
  });
  if (gmpDigits != ours) std::printf("factorial: OUTPUT DIFFERS from GMP\n");
  Report("gmp", oursSeconds, gmpSeconds);
  std::fflush(stdout);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
