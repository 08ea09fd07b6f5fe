// The coordinate pair finder on long pasted texts, against Python's re on the
// same pattern and text:
//   BENCH find-coordinate-pair ours=<s> peer=python-re:<s> ratio=<ours/peer>
#include "ciphers/coordinate_pair_finder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using zelkor::CoordinatePairPattern;
using zelkor::FindCoordinatePair;

// About `size` characters of cache-description-like text: words, numbers,
// digit runs of up to 60 digits, and coordinates in several spellings.
std::u16string MixedText(std::size_t size) {
  const char16_t* words[] = {u"the", u"cache", u"is", u"hidden", u"near", u"old", u"oak", u"Stage", u"final",
                             u"look", u"for", u"a", u"small", u"box", u"O", u"N", u"E", u"S", u"W", u"at"};
  const char16_t* coordinates[] = {u"N 52° 31.123 E 013° 24.456", u"S 33° 52.123, E 151° 12.456",
                                   u"N52°31,123'\r\nO13°24,456'", u"N 48 08.000 W 011 34.500"};
  std::mt19937 rng(7);
  std::u16string text;
  while (text.size() < size) {
    switch (rng() % 10) {
      case 0: text += coordinates[rng() % std::size(coordinates)]; break;
      case 1:
        for (std::size_t n = 1 + rng() % 60; n > 0; --n) text += char16_t(u'0' + rng() % 10);
        break;
      case 2: text += std::u16string(u"12.") + char16_t(u'0' + rng() % 10); break;
      default: text += words[rng() % std::size(words)];
    }
    text += (rng() % 8 == 0) ? u"\r\n" : u" ";
  }
  return text;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else {  // the generator uses nothing above U+07FF
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

const std::u16string& BenchText() {
  static const std::u16string text = MixedText(200 * 1024);
  return text;
}

void BM_FindCoordinatePairMixedText(benchmark::State& state) {
  double latitude = 0, longitude = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindCoordinatePair(BenchText(), CoordinatePairPattern, latitude, longitude));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(BenchText().size() * 2));
}
BENCHMARK(BM_FindCoordinatePairMixedText)->Unit(benchmark::kMillisecond);

// A long run of digits and blanks: cubic for a backtracking engine.
void BM_FindCoordinatePairDigitRun(benchmark::State& state) {
  std::mt19937 rng(3);
  std::u16string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += (i % 11 == 10) ? u' ' : char16_t(u'0' + rng() % 10);
  double latitude = 0, longitude = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindCoordinatePair(text, CoordinatePairPattern, latitude, longitude));
  }
}
BENCHMARK(BM_FindCoordinatePairDigitRun)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

double BestOursSeconds(int runs) {
  double best = 1e100;
  for (int i = 0; i < runs; ++i) {
    double latitude = 0, longitude = 0;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(FindCoordinatePair(BenchText(), CoordinatePairPattern, latitude, longitude));
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Python's re over the same text: the best of `runs` full finditer passes,
// reading both groups of every match as the finder does.
double BestPythonSeconds(int runs) {
  const auto path = std::filesystem::temp_directory_path() / "coordinate_pair_bench.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << Utf8(BenchText());
  }
  const std::string script =
      "import re,sys,time\n"
      "p=open(sys.argv[1],encoding='utf-8').read().replace(r'\\d','[0-9]').replace(r'[\\s,]','[ \\t\\n\\r\\f,]')\n"
      "t=open(sys.argv[2],encoding='utf-8').read()\n"
      "best=1e100\n"
      "for _ in range(int(sys.argv[3])):\n"
      "  s=time.perf_counter();r=re.compile(p)\n"
      "  last=None\n"
      "  for m in r.finditer(t): last=(m.group(1),m.group(2))\n"
      "  best=min(best,time.perf_counter()-s)\n"
      "print(best)\n";
  const auto script_path = std::filesystem::temp_directory_path() / "coordinate_pair_bench.py";
  std::ofstream(script_path) << script;
  const auto pattern_path = std::filesystem::temp_directory_path() / "coordinate_pair_bench_pattern.txt";
  std::ofstream(pattern_path, std::ios::binary) << Utf8(std::u16string(CoordinatePairPattern));
  const std::string command = "/usr/bin/python3 " + script_path.string() + " " + pattern_path.string() + " " +
                              path.string() + " " + std::to_string(runs);
  double seconds = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    pclose(pipe);
  }
  std::filesystem::remove(path);
  std::filesystem::remove(script_path);
  std::filesystem::remove(pattern_path);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double ours = BestOursSeconds(5);
  const double peer = BestPythonSeconds(5);
  if (peer <= 0) {
    std::printf("BENCH find-coordinate-pair ours=%.6f peer=python-re:unavailable\n", ours);
    return 0;
  }
  std::printf("BENCH find-coordinate-pair ours=%.6f peer=python-re:%.6f ratio=%.3f\n", ours, peer, ours / peer);
  return 0;
}
