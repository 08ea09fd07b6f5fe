// Geodesic inverse and direct on WGS84: ours (Vincenty) against GeographicLib's
// Geodesic in the same run, on the same seeded random points. Prints
// "BENCH geodesic-inverse ours=<s> peer=geographiclib:<s> ratio=<ours/peer>"
// and the same for geodesic-direct, seconds per call.
#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "geo/geodesic.h"

namespace {

struct Pair {
  double lat1, lon1, lat2, lon2;
};

struct Hop {
  double lat, lon, bearing, distance;
};

constexpr std::size_t kCount = 4096;  // a power of two, for the index mask
constexpr double kDegToRad = 3.141592653589793 / 180;

// Random pairs over the whole globe, as a script or the projection tool would
// see them, leaving out the near-antipodal ones where the inverse gives up.
const std::vector<Pair>& Pairs() {
  static const std::vector<Pair> pairs = [] {
    std::mt19937_64 rng(2107);
    std::uniform_real_distribution<double> sine(-1, 1), lon(-180, 180);
    std::vector<Pair> out;
    while (out.size() < kCount) {
      Pair p{std::asin(sine(rng)) / kDegToRad, lon(rng), std::asin(sine(rng)) / kDegToRad, lon(rng)};
      const double c = -std::sin(p.lat1 * kDegToRad) * std::sin(p.lat2 * kDegToRad) +
                       std::cos(p.lat1 * kDegToRad) * std::cos(p.lat2 * kDegToRad) *
                           std::cos((p.lon1 + 180 - p.lon2) * kDegToRad);
      if (c > std::cos(1 * kDegToRad)) continue;
      out.push_back(p);
    }
    return out;
  }();
  return pairs;
}

const std::vector<Hop>& Hops() {
  static const std::vector<Hop> hops = [] {
    std::mt19937_64 rng(2108);
    std::uniform_real_distribution<double> sine(-1, 1), lon(-180, 180), az(0, 360),
        dist(1, 1.5e7);
    std::vector<Hop> out;
    for (std::size_t i = 0; i < kCount; ++i)
      out.push_back({std::asin(sine(rng)) / kDegToRad, lon(rng), az(rng), dist(rng)});
    return out;
  }();
  return hops;
}

void OursInverse(benchmark::State& state) {
  const auto& pairs = Pairs();
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = pairs[i++ & (kCount - 1)];
    double s, faz, baz;
    zelkor::EllipsoidInverse(p.lat1, p.lon1, p.lat2, p.lon2, 0, s, faz, baz);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(faz);
    benchmark::DoNotOptimize(baz);
  }
}

void PeerInverse(benchmark::State& state) {
  const auto& pairs = Pairs();
  const GeographicLib::Geodesic& geod = GeographicLib::Geodesic::WGS84();
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = pairs[i++ & (kCount - 1)];
    double s, azi1, azi2;
    geod.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s, azi1, azi2);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(azi1);
    benchmark::DoNotOptimize(azi2);
  }
}

void OursDirect(benchmark::State& state) {
  const auto& hops = Hops();
  std::size_t i = 0;
  for (auto _ : state) {
    const Hop& h = hops[i++ & (kCount - 1)];
    double lat, lon;
    zelkor::MakeProjection(h.lat, h.lon, h.distance, h.bearing, 0, lat, lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
  }
}

void PeerDirect(benchmark::State& state) {
  const auto& hops = Hops();
  const GeographicLib::Geodesic& geod = GeographicLib::Geodesic::WGS84();
  std::size_t i = 0;
  for (auto _ : state) {
    const Hop& h = hops[i++ & (kCount - 1)];
    double lat, lon;
    geod.Direct(h.lat, h.lon, h.bearing, h.distance, lat, lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
  }
}

BENCHMARK(OursInverse);
BENCHMARK(PeerInverse);
BENCHMARK(OursDirect);
BENCHMARK(PeerDirect);

// Keeps the console output and notes each benchmark's time per call in seconds.
class Collector : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so that piped output has clean BENCH lines.
  Collector() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      seconds[run.benchmark_name()] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

void PrintLine(const char* name, const Collector& c, const char* ours, const char* peer) {
  const auto o = c.seconds.find(ours), p = c.seconds.find(peer);
  if (o == c.seconds.end() || p == c.seconds.end()) return;  // filtered out
  std::printf("BENCH %s ours=%.3e peer=geographiclib:%.3e ratio=%.3f\n", name, o->second,
              p->second, o->second / p->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  PrintLine("geodesic-inverse", collector, "OursInverse", "PeerInverse");
  PrintLine("geodesic-direct", collector, "OursDirect", "PeerDirect");
  return 0;
}
