// UTM forward and inverse, and Gauss-Krueger forward with its datum shift,
// against GeographicLib (Debian libgeographiclib-dev) in the same run:
//   UTM: UTMUPS::Forward / UTMUPS::Reverse;
//   GK:  Geocentric (WGS84) -> the same seven-parameter shift -> Geocentric
//        (Bessel) reverse -> TransverseMercator (Bessel, k0 = 1), the steps
//        WGS84ToGK takes.
// One run converts 4096 seeded random points in Germany; the line gives
// seconds per conversion and the largest distance between our result and
// GeographicLib's over those points:
//   BENCH utm-forward ours=<s> peer=geographiclib:<s> ratio=<ours/peer> max_diff_m=<m>
// and likewise utm-inverse and gk-forward.
#include <benchmark/benchmark.h>

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "geo/gauss_krueger.h"
#include "geo/utm.h"

namespace {

using namespace zelkor;

struct Point {
  double latitude, longitude;
  std::int32_t zone;
  char band;
  double easting, northing;
};

std::vector<Point> MakePoints() {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> lat(47.3, 55.0), lon(5.9, 15.0);
  std::vector<Point> v(4096);
  for (Point& p : v) {
    p.latitude = lat(rng);
    p.longitude = lon(rng);
    // Grid positions from the peer, so that the inverse reads points our
    // forward did not write.
    int zone;
    bool north;
    GeographicLib::UTMUPS::Forward(p.latitude, p.longitude, zone, north, p.easting, p.northing);
    p.zone = zone;
    p.band = zelkor::UTMBandOf(p.latitude);
  }
  return v;
}

struct Plane {
  double x, y;
};
struct Geographic {
  double latitude, longitude;
};

// GeographicLib's Gauss-Krueger chain, the same steps as WGS84ToGK.
class PeerGK {
 public:
  Plane Forward(double latitude, double longitude) const {
    double x, y, z, lat, lon, h, e, n;
    wgs_.Forward(latitude, longitude, 4.21, x, y, z);
    const double xb = kS * (x - kRz * y - kRy * z) + kTx;
    const double yb = kS * (kRz * x + y + kRx * z) + kTy;
    const double zb = kS * (kRy * x - kRx * y + z) + kTz;
    bessel_.Reverse(xb, yb, zb, lat, lon, h);
    const double zone = std::floor((lon + 1.5) / 3);
    tm_.Forward(3 * zone, lat, lon, e, n);
    return {e + zone * 1e6 + 500000, n};
  }

 private:
  static constexpr double kBesselA = 6377397.155, kBesselF = 1 / 299.1528153513;
  static constexpr double kTx = -598.095, kTy = -73.707, kTz = -418.197;
  static constexpr double kRx = 9.79323636e-07, kRy = 2.18166156e-07, kRz = 1.19021759e-05, kS = 0.9999933;
  const GeographicLib::Geocentric& wgs_ = GeographicLib::Geocentric::WGS84();
  const GeographicLib::Geocentric bessel_{kBesselA, kBesselF};
  const GeographicLib::TransverseMercator tm_{kBesselA, kBesselF, 1.0};
};

double PlaneDistance(Plane a, Plane b) { return std::hypot(a.x - b.x, a.y - b.y); }

double GroundDistance(Geographic a, Geographic b) {
  double metres;
  GeographicLib::Geodesic::WGS84().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, metres);
  return metres;
}

// Times both sides over every point (seconds per conversion) and prints the
// line with the largest distance between their results.
template <typename Result>
void Compare(const std::string& name, const std::vector<Point>& points, const std::function<Result(const Point&)>& ours,
             const std::function<Result(const Point&)>& peer, double (*distance)(Result, Result)) {
  double worst = 0;
  for (const Point& p : points) worst = std::max(worst, distance(ours(p), peer(p)));
  const auto all = [&](const std::function<Result(const Point&)>& convert) {
    return [&points, convert] {
      for (const Point& p : points) benchmark::DoNotOptimize(convert(p));
    };
  };
  std::vector<bench::Contender> contenders = {{"ours", all(ours), {}}, {"geographiclib", all(peer), {}}};
  char extra[48];
  std::snprintf(extra, sizeof extra, "max_diff_m=%.2e", worst);
  bench::CompareInRounds(name, contenders, 21, static_cast<double>(points.size()), extra);
}

}  // namespace

int main() {
  const std::vector<Point> points = MakePoints();
  Compare<Plane>(
      "utm-forward", points,
      [](const Point& p) {
        std::int32_t zone;
        char band;
        Plane r;
        WGS84ToUTM(p.latitude, p.longitude, zone, band, r.x, r.y);
        return r;
      },
      [](const Point& p) {
        int zone;
        bool north;
        Plane r;
        GeographicLib::UTMUPS::Forward(p.latitude, p.longitude, zone, north, r.x, r.y);
        return r;
      },
      PlaneDistance);
  Compare<Geographic>(
      "utm-inverse", points,
      [](const Point& p) {
        Geographic r;
        UTMToWGS84(p.zone, p.band, p.easting, p.northing, r.latitude, r.longitude);
        return r;
      },
      [](const Point& p) {
        Geographic r;
        GeographicLib::UTMUPS::Reverse(p.zone, true, p.easting, p.northing, r.latitude, r.longitude);
        return r;
      },
      GroundDistance);
  ClearGKZone();
  const PeerGK peerGK;
  Compare<Plane>(
      "gk-forward", points,
      [](const Point& p) {
        Plane r;
        WGS84ToGK(p.latitude, p.longitude, r.x, r.y);
        return r;
      },
      [&](const Point& p) { return peerGK.Forward(p.latitude, p.longitude); }, PlaneDistance);
  ResetGKZoneState();
  return 0;
}
