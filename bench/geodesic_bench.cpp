// Geodesic inverse and direct on WGS84: ours (Vincenty) against GeographicLib's
// Geodesic in the same run, on the same seeded random points. Prints
// "BENCH geodesic-inverse ours=<s> peer=geographiclib:<s> ratio=<ours/peer> max_diff_m=<m>"
// and the same for geodesic-direct, seconds per call; max_diff_m is the
// largest difference from GeographicLib's distance (inverse) or end point
// (direct) over the points.
#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "geo/geodesic.h"

namespace {

struct Pair {
  double lat1, lon1, lat2, lon2;
};

struct Hop {
  double lat, lon, bearing, distance;
};

constexpr std::size_t kCount = 4096;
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

// Times both sides over every point and prints the line (seconds per call).
void Compare(const char* name, std::size_t count, const std::function<void()>& ours,
             const std::function<void()>& peer, double worst) {
  std::vector<zelkor::bench::Contender> contenders = {{"ours", ours, {}}, {"geographiclib", peer, {}}};
  char extra[48];
  std::snprintf(extra, sizeof extra, "max_diff_m=%.2e", worst);
  zelkor::bench::CompareInRounds(name, contenders, 21, static_cast<double>(count), extra);
}

}  // namespace

int main() {
  const GeographicLib::Geodesic& geod = GeographicLib::Geodesic::WGS84();
  double worst = 0;
  for (const Pair& p : Pairs()) {
    double s, faz, baz, peer;
    zelkor::EllipsoidInverse(p.lat1, p.lon1, p.lat2, p.lon2, 0, s, faz, baz);
    geod.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, peer);
    worst = std::max(worst, std::fabs(s - peer));
  }
  Compare(
      "geodesic-inverse", kCount,
      [] {
        for (const Pair& p : Pairs()) {
          double s, faz, baz;
          zelkor::EllipsoidInverse(p.lat1, p.lon1, p.lat2, p.lon2, 0, s, faz, baz);
          benchmark::DoNotOptimize(s + faz + baz);
        }
      },
      [&] {
        for (const Pair& p : Pairs()) {
          double s, azi1, azi2;
          geod.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s, azi1, azi2);
          benchmark::DoNotOptimize(s + azi1 + azi2);
        }
      },
      worst);

  worst = 0;
  for (const Hop& h : Hops()) {
    double lat, lon, peerLat, peerLon, apart;
    zelkor::MakeProjection(h.lat, h.lon, h.distance, h.bearing, 0, lat, lon);
    geod.Direct(h.lat, h.lon, h.bearing, h.distance, peerLat, peerLon);
    geod.Inverse(lat, lon, peerLat, peerLon, apart);
    worst = std::max(worst, apart);
  }
  Compare(
      "geodesic-direct", kCount,
      [] {
        for (const Hop& h : Hops()) {
          double lat, lon;
          zelkor::MakeProjection(h.lat, h.lon, h.distance, h.bearing, 0, lat, lon);
          benchmark::DoNotOptimize(lat + lon);
        }
      },
      [&] {
        for (const Hop& h : Hops()) {
          double lat, lon;
          geod.Direct(h.lat, h.lon, h.bearing, h.distance, lat, lon);
          benchmark::DoNotOptimize(lat + lon);
        }
      },
      worst);
  return 0;
}
