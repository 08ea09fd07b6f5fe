// The program's factorial against Python's int and GMP, computing and printing
// apart, at a middling argument and at the largest one BigFactorial accepts:
//   BENCH factorial-compute-<n> ours=<s> peer=python:<s> ratio=<ours/peer>
//     (FactorialProduct; math.factorial; mpz_fac_ui)
//   BENCH factorial-print-<n> ...   (TBigInt::ToString; str(); mpz_get_str)
//   BENCH factorial-<n> ...         (BigFactorial as the script calls it)
// Python runs in one process for all rounds, timed inside Python, so its
// start-up does not count. Every side's digits are compared first.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "codes/big_factorial.h"
#include "framework/text_utils.h"

namespace {

using namespace zelkor;

std::string GmpText(const mpz_t value) {
  char* text = mpz_get_str(nullptr, 10, value);
  std::string digits = text;
  void (*release)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(text, digits.size() + 1);
  return digits;
}

std::string PythonSetup(int n, const std::string& work) {
  return "import sys, math\n"
         "if hasattr(sys, 'set_int_max_str_digits'): sys.set_int_max_str_digits(0)\n"
         "value = math.factorial(" + std::to_string(n) + ")\n"
         "def work():\n"
         "    " + work + "\n";
}

void Compare(const std::string& name, int rounds, const std::function<void()>& oursRun,
             const std::string& pythonSetup, const std::function<void()>& gmpRun) {
  bench::TPythonWorker python(pythonSetup);
  std::vector<bench::Contender> contenders = {
      {"ours", oursRun, {}},
      {"python", nullptr, {}, [&] { return python.Timed(); }},
      {"gmp", gmpRun, {}},
  };
  bench::CompareInRounds(name, contenders, rounds);
}

}  // namespace

int main() {
  bool ok = true;
  for (const int n : {5000, kMaxFactorialArgument}) {
    const int rounds = n <= 5000 ? 21 : bench::kMinRounds;
    const std::string suffix = "-" + std::to_string(n);
    const TBigInt value = FactorialProduct(n);
    const std::string digits = value.ToString();
    mpz_t gmpValue;
    mpz_init(gmpValue);
    mpz_fac_ui(gmpValue, n);
    const std::string gmpDigits = GmpText(gmpValue);

    const std::string factorial = "math.factorial(" + std::to_string(n) + ")";
    if (bench::TPythonWorker(PythonSetup(n, "return str(" + factorial + ")")).Result() != digits ||
        gmpDigits != digits || BigFactorial(n) != digits) {
      std::printf("BENCH factorial%s FAILED: the digits differ from Python's or GMP's\n", suffix.c_str());
      ok = false;
      mpz_clear(gmpValue);
      continue;
    }
    const auto gmpCompute = [&] {
      mpz_t f;
      mpz_init(f);
      mpz_fac_ui(f, n);
      mpz_clear(f);
    };
    Compare("factorial-compute" + suffix, rounds, [&] { benchmark::DoNotOptimize(FactorialProduct(n)); },
            PythonSetup(n, factorial + "; return ''"), gmpCompute);
    Compare("factorial-print" + suffix, rounds, [&] { benchmark::DoNotOptimize(value.ToString()); }, PythonSetup(n, "return str(value)"),
            [&] { benchmark::DoNotOptimize(GmpText(gmpValue)); });
    Compare("factorial" + suffix, rounds, [&] { benchmark::DoNotOptimize(BigFactorial(n)); },
            PythonSetup(n, "return str(" + factorial + ")"), [&] {
              mpz_t f;
              mpz_init(f);
              mpz_fac_ui(f, n);
              benchmark::DoNotOptimize(GmpText(f));
              mpz_clear(f);
            });
    mpz_clear(gmpValue);
  }
  return ok ? 0 : 1;
}
