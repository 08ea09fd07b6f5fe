// UTM forward and inverse, and Gauss-Krueger forward with its datum shift,
// against GeographicLib (Debian libgeographiclib-dev) in the same run:
//   UTM: UTMUPS::Forward / UTMUPS::Reverse (zone chosen by the library);
//   GK:  Geocentric (WGS84) -> the same seven-parameter shift -> Geocentric
//        (Bessel) reverse -> TransverseMercator (Bessel, k0 = 1), the steps
//        WGS84ToGK takes.
// Each benchmark converts one point per iteration, cycling through 4096 seeded
// random points in Germany. After the Google Benchmark table it prints
//   BENCH utm-forward ours=<s> peer=geographiclib:<s> ratio=<ours/peer>
// and likewise utm-inverse and gk-forward, seconds per conversion.
#include <benchmark/benchmark.h>

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "geo/gauss_krueger.h"
#include "geo/utm.h"

namespace {

struct Point {
  double latitude, longitude;
  std::int32_t zone;
  char band;
  double easting, northing;
};

const std::vector<Point>& Points() {
  static const std::vector<Point> points = [] {
    std::mt19937_64 rng(2026);
    std::uniform_real_distribution<double> lat(47.3, 55.0), lon(5.9, 15.0);
    std::vector<Point> v(4096);
    for (Point& p : v) {
      p.latitude = lat(rng);
      p.longitude = lon(rng);
      zelkor::WGS84ToUTM(p.latitude, p.longitude, p.zone, p.band, p.easting, p.northing);
    }
    return v;
  }();
  return points;
}

void BM_UTMForwardOurs(benchmark::State& state) {
  const auto& pts = Points();
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = pts[i++ & 4095];
    std::int32_t zone;
    char band;
    double e, n;
    zelkor::WGS84ToUTM(p.latitude, p.longitude, zone, band, e, n);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_UTMForwardOurs);

void BM_UTMForwardPeer(benchmark::State& state) {
  const auto& pts = Points();
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = pts[i++ & 4095];
    int zone;
    bool northp;
    double e, n;
    GeographicLib::UTMUPS::Forward(p.latitude, p.longitude, zone, northp, e, n);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_UTMForwardPeer);

void BM_UTMInverseOurs(benchmark::State& state) {
  const auto& pts = Points();
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = pts[i++ & 4095];
    double lat, lon;
    zelkor::UTMToWGS84(p.zone, p.band, p.easting, p.northing, lat, lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
  }
}
BENCHMARK(BM_UTMInverseOurs);

void BM_UTMInversePeer(benchmark::State& state) {
  const auto& pts = Points();
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = pts[i++ & 4095];
    double lat, lon;
    GeographicLib::UTMUPS::Reverse(p.zone, true, p.easting, p.northing, lat, lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
  }
}
BENCHMARK(BM_UTMInversePeer);

void BM_GKForwardOurs(benchmark::State& state) {
  const auto& pts = Points();
  zelkor::ClearGKZone();
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = pts[i++ & 4095];
    double right, high;
    zelkor::WGS84ToGK(p.latitude, p.longitude, right, high);
    benchmark::DoNotOptimize(right);
    benchmark::DoNotOptimize(high);
  }
  zelkor::ResetGKZoneState();
}
BENCHMARK(BM_GKForwardOurs);

void BM_GKForwardPeer(benchmark::State& state) {
  using namespace GeographicLib;
  const auto& pts = Points();
  const Geocentric& wgs = Geocentric::WGS84();
  const double besselA = 6377397.155, besselF = 1 / 299.1528153513;
  const Geocentric bessel(besselA, besselF);
  const TransverseMercator tm(besselA, besselF, 1.0);
  constexpr double tx = -598.095, ty = -73.707, tz = -418.197;
  constexpr double rx = 9.79323636e-07, ry = 2.18166156e-07, rz = 1.19021759e-05, s = 0.9999933;
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = pts[i++ & 4095];
    double x, y, z, lat, lon, h, e, n;
    wgs.Forward(p.latitude, p.longitude, 4.21, x, y, z);
    const double xb = s * (x - rz * y - ry * z) + tx;
    const double yb = s * (rz * x + y + rx * z) + ty;
    const double zb = s * (ry * x - rx * y + z) + tz;
    bessel.Reverse(xb, yb, zb, lat, lon, h);
    const double zone = std::floor((lon + 1.5) / 3);
    tm.Forward(3 * zone, lat, lon, e, n);
    e += zone * 1e6 + 500000;
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_GKForwardPeer);

// Keeps each benchmark's time per iteration (seconds) while the console
// reporter prints the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so that piped output has clean BENCH lines.
  RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  std::map<std::string, double> seconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const struct {
    const char* line;
    const char* ours;
    const char* peer;
  } pairs[] = {{"utm-forward", "BM_UTMForwardOurs", "BM_UTMForwardPeer"},
               {"utm-inverse", "BM_UTMInverseOurs", "BM_UTMInversePeer"},
               {"gk-forward", "BM_GKForwardOurs", "BM_GKForwardPeer"}};
  for (const auto& pair : pairs) {
    const auto ours = reporter.seconds.find(pair.ours);
    const auto peer = reporter.seconds.find(pair.peer);
    if (ours == reporter.seconds.end() || peer == reporter.seconds.end()) continue;  // filtered out
    std::printf("BENCH %s ours=%.3e peer=geographiclib:%.3e ratio=%.3f\n", pair.line, ours->second,
                peer->second, ours->second / peer->second);
  }
  return 0;
}
