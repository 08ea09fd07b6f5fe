// Every example of the script help page runs exactly as the page shows it,
// and what it computes is checked against the built-in's documented meaning
// with independent references: GeographicLib (geodesics, UTM, geocentric
// coordinates, polygon areas, a transverse Mercator plane for the
// constructions the built-ins make in the Gauss-Krueger plane), PROJ's cs2cs
// (Gauss-Krueger, RD, Swiss grid), gpsbabel (the saved waypoint files),
// Python (Roman numerals, bases, factorials) and plain formulas. So a wrong
// argument order on the page fails here, not in a user's script.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "geo/gauss_krueger.h"
#include "geo/utm.h"
#include "help_page.h"
#include "script/host/script_host.h"
#include "script/script_check.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using GeographicLib::Geodesic;

constexpr double kPi = 3.141592653589793;

// The example's numbers as printed, in order.
using TValues = std::vector<double>;

// What a check gets once its program has finished. It stays valid only during that call: host
// points at a local of the test's loop, and the folder under root is deleted right after.
struct TExampleRun {
  // Filled by Numbers from the whole output, so the indexes follow the order of printing, and
  // letters such as a printed boolean or the UTM band take no index. Checks read it with at(),
  // which throws on a missing value instead of reading past the end.
  TValues values;
  std::string text;  // the whole output
  TScriptHost* host;
  // Holds "work", the host's WorkDir, and "ozi", its OziData. The saved .wpt is looked for under
  // ozi, the saved .gpx under work.
  fs::path root;
};

// One row per page example. The test joins setup, code and show, in that order, into the body of a
// single program, runs it and hands the outcome to check.
struct TExample {
  // Also the key by which the row is matched with the page, character for character: blanks and
  // Pascal comments such as "{ 5 }" count, so an edit on the page has to be made here too.
  std::string code;   // exactly as on the page
  std::string setup;  // statements before it: its inputs
  std::string show;   // statements after it: WRITELN of what it computed
  // Called after Examples() has returned, so a lambda that needs its locals lat and lon must copy
  // them with [=]; a reference would dangle.
  std::function<void(const TExampleRun&)> check;
};

// Four points some kilometres apart near Frankfurt; the segments 1-2 and 3-4 cross.
constexpr double P[4][2] = {{50.10, 8.60}, {50.12, 8.65}, {50.12, 8.60}, {50.10, 8.65}};

// Fixed notation with nine decimals, never an exponent: 8.6 becomes "8.600000000". For degrees the
// rounding is at most 5e-10, about 0.06 mm on the ground. The largest values passed here, sphere
// coordinates below 6371000 with a sign, take 18 characters of the 40.
std::string Num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.9f", v);
  return b;
}

// The closing "; " lets results be strung together and be followed directly by another statement:
// Assign("Lat", 50.125) gives "Lat := 50.125000000; ".
std::string Assign(const std::string& name, double v) { return name + " := " + Num(v) + "; "; }
// Script names count from 1 while P counts from 0: Points(2, "Lat", "Lon") sets Lat1 and Lon1 from
// P[0], Lat2 and Lon2 from P[1]. P has four rows, so n may be at most 4.
std::string Points(int n, const char* la = "La", const char* lo = "Lo") {
  std::string s;
  for (int k = 0; k < n; ++k) s += Assign(la + std::to_string(k + 1), P[k][0]) + Assign(lo + std::to_string(k + 1), P[k][1]);
  return s;
}
// Show({"D", "B"}) gives "WRITELN(D:0:9, ' ', B:0:9);". The quoted blank matters: with width 0 the
// numbers would otherwise run together and Numbers could not split them. An entry may be an
// expression too, as WPTSLAT(0) is.
std::string Show(std::initializer_list<const char*> names) {
  std::string s = "WRITELN(";
  bool first = true;
  for (const char* n : names) {
    s += std::string(first ? "" : ", ' ', ") + n + ":0:9";
    first = false;
  }
  return s + ");";
}

// A plane in which straight lines and right angles are what the built-ins'
// Gauss-Krueger plane makes of them (zone 3, central meridian 9 degrees).
struct TXY {
  // Metres: x to the east, y to the north.
  double x, y;
};
// Scale 1 on the central meridian and no false easting, so x is negative west of 9 degrees: a
// point at longitude 8.6 and latitude 50.1 has x near -28600. The checks use only lengths, angles
// and differences, so the missing offset does not matter.
TXY Plane(double lat, double lon) {
  TXY p{};
  // The constructor takes equatorial radius, flattening and central scale; Forward takes the
  // central meridian first, then latitude and longitude.
  GeographicLib::TransverseMercator(Geodesic::WGS84().EquatorialRadius(), Geodesic::WGS84().Flattening(), 1)
      .Forward(9, lat, lon, p.x, p.y);
  return p;
}
// k counts from 0, so the script's point La1, Lo1 is Plane(0).
TXY Plane(int k) { return Plane(P[k][0], P[k][1]); }
// Twice the signed area of the triangle o, a, b, positive when they turn counter-clockwise.
// Divided by the length of one side it gives the height over that side, which is how LineDistance
// uses it.
double Cross(TXY o, TXY a, TXY b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
// Product of the two lengths and the cosine of the angle at o. Foot uses it for a projection, the
// MIDPOINTANGLE check for the angle itself.
double Dot(TXY o, TXY a, TXY b) { return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y); }
double Length(TXY a, TXY b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Distance of p from the line through a and b.
double LineDistance(TXY p, TXY a, TXY b) { return std::fabs(Cross(a, b, p)) / Length(a, b); }
// The foot of the perpendicular from p onto the line through a and b.
TXY Foot(TXY p, TXY a, TXY b) {
  // Position of the foot along a to b as a fraction: 0 at a, 1 at b, and below 0 or above 1 when
  // the foot falls outside the segment, which is allowed. a and b must differ, or this divides by
  // zero.
  const double t = Dot(a, p, b) / (Length(a, b) * Length(a, b));
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}
// Grid bearing from a to b, degrees clockwise from north, 0..360.
double Bearing(TXY a, TXY b) {
  const double d = std::atan2(b.x - a.x, b.y - a.y) * 180 / kPi;
  return d < 0 ? d + 360 : d;
}
// Shortest distance on the WGS84 ellipsoid in metres, from degrees.
double Geodesic12(double lat1, double lon1, double lat2, double lon2) {
  double s12 = 0;
  Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, s12);
  return s12;
}

// Runs a coordinate converter on the given input and collects the numbers it prints, stopping at
// the first word that is not a number. On failure the result is empty, so callers assert the size
// before they index it.
std::vector<double> CsNumbers(const std::string& command, const std::string& input) {
  const std::optional<std::string> out = test_support::RunPeerText(command, input);
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so cannot
  // stand in a function that returns one. The code below must therefore cope with an empty
  // optional.
  EXPECT_TRUE(out) << command;
  std::vector<double> v;
  std::istringstream in(out ? *out : "");
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

// The program's output without its line end. Callers append "\r\n" themselves, since the script's
// WRITELN ends its lines that way whatever Python prints.
std::string PythonLine(const std::string& program) {
  const std::optional<std::string> out = test_support::RunPython(program);
  EXPECT_TRUE(out) << program;
  std::string s = out ? *out : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Positions of a waypoint file as gpsbabel reads it: "lat, lon, name" lines.
std::vector<std::vector<double>> Babel(const std::string& format, const fs::path& file) {
  // "-o csv -F -" makes gpsbabel write its rows to standard output; the single quotes keep a path
  // with blanks in one argument.
  const std::optional<std::string> out =
      test_support::RunPeerText("gpsbabel -i " + format + " -f '" + file.string() + "' -o csv -F -");
  EXPECT_TRUE(out) << file;
  std::vector<std::vector<double>> rows;
  std::istringstream in(out ? *out : "");
  std::string line;
  while (std::getline(in, line)) {
    double lat = 0, lon = 0;
    // A line that does not start with two numbers is dropped without a message, so callers assert
    // the number of rows before looking at one. The name after the position is ignored.
    if (std::sscanf(line.c_str(), "%lf, %lf", &lat, &lon) == 2) rows.push_back({lat, lon});
  }
  return rows;
}

// The zone number sets both the central meridian, 3 * 3 = 9 degrees, and the leading digit of the
// false easting, 3500000. The towgs84 values are PROJ's seven datum parameters: three shifts in
// metres, three rotations in arc seconds and a scale in parts per million.
const std::string kGKZone3 =
    "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel "
    "+towgs84=598.095,73.707,418.197,0.202,0.045,-2.455,6.7 +units=m";
// Same ellipsoid and datum shift as zone 3; only the meridian, 6 * 3 = 18, and the false easting,
// 6500000, follow the zone.
const std::string kGKZone6 =
    "+proj=tmerc +lat_0=0 +lon_0=18 +k=1 +x_0=6500000 +y_0=0 +ellps=bessel "
    "+towgs84=598.095,73.707,418.197,0.202,0.045,-2.455,6.7 +units=m";
// Oblique Mercator with its origin at 46 57 08.66 N, 7 26 22.50 E, which gets the coordinates
// 600000 east and 200000 north.
const std::string kSwiss =
    "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 "
    "+ellps=bessel +towgs84=660.075,13.551,369.34,-0.80514,-0.577692,-0.952236,5.66";

// The table the test walks through. Setup strings are built here at once, while the checks run
// later, so only the checks have to mind how they capture.
std::vector<TExample> Examples() {
  const double lat = 50.125, lon = 8.675;  // N 50 07.500, E 008 40.500
  const std::string here = Assign("Lat", lat) + Assign("Lon", lon);
  return {
      {"D := DISTANCE(Lat1, Lon1, Lat2, Lon2);", Points(2, "Lat", "Lon"), Show({"D"}),
       [](const TExampleRun& r) { EXPECT_NEAR(r.values.at(0), Geodesic12(P[0][0], P[0][1], P[1][0], P[1][1]), 1e-3); }},
      {"OK := CALCPROJECTION(Lat1, Lon1, Lat2, Lon2, D, B);", Points(2, "Lat", "Lon"), "WRITELN(OK); " + Show({"D", "B"}),
       [](const TExampleRun& r) {
         double s12 = 0, azi1 = 0, azi2 = 0;
         Geodesic::WGS84().Inverse(P[0][0], P[0][1], P[1][0], P[1][1], s12, azi1, azi2);
         // OK is printed first and a true value begins with T. It adds nothing to values, so D is
         // index 0 and B index 1.
         EXPECT_EQ(r.text.substr(0, 1), "T");
         EXPECT_NEAR(r.values.at(0), s12, 1e-3);
         // GeographicLib gives azimuths from -180 to 180, the built-in from 0 to 360, hence the
         // shift for negative ones. From P1 to P2 the direction is north-east, about 58 degrees,
         // so here it is compared as it stands.
         EXPECT_NEAR(r.values.at(1), azi1 < 0 ? azi1 + 360 : azi1, 1e-7);
       }},
      {"MAKEPROJECTION(Lat, Lon, 250, 45, LatZ, LonZ);", here, Show({"LatZ", "LonZ"}),
       [=](const TExampleRun& r) {
         double lat2 = 0, lon2 = 0;
         // Direct takes the azimuth before the distance, the reverse of the script's 250 metres,
         // then 45 degrees.
         Geodesic::WGS84().Direct(lat, lon, 45, 250, lat2, lon2);
         EXPECT_NEAR(r.values.at(0), lat2, 1e-8);
         EXPECT_NEAR(r.values.at(1), lon2, 1e-8);
       }},
      {"KREUZPEILUNG(Lat1, Lon1, 45, Lat2, Lon2, 315, LatZ, LonZ);", Points(2, "Lat", "Lon"), Show({"LatZ", "LonZ"}),
       [](const TExampleRun& r) {
         // Bearings are azimuths from true north: the geodesics' crossing. The
         // output's 9 decimals (0.1 mm) seen from 3 km away allow 1e-5 degrees.
         double s12 = 0, azi1 = 0, azi2 = 0;
         // The crossing is checked backwards: the geodesic from each given point to the result
         // must leave at the bearing the script was given.
         Geodesic::WGS84().Inverse(P[0][0], P[0][1], r.values.at(0), r.values.at(1), s12, azi1, azi2);
         EXPECT_NEAR(azi1, 45, 1e-5);
         Geodesic::WGS84().Inverse(P[1][0], P[1][1], r.values.at(0), r.values.at(1), s12, azi1, azi2);
         // 315 degrees in GeographicLib's range of -180 to 180.
         EXPECT_NEAR(azi1, -45, 1e-5);
       }},
      {"OK := KREUZSTRECKEN(La1, Lo1, La2, Lo2, La3, Lo3, La4, Lo4, Lat, Lon);", Points(4), "WRITELN(OK); " + Show({"Lat", "Lon"}),
       [](const TExampleRun& r) {
         // A point close to both lines can only be their crossing, so no reference solution has to
         // be computed.
         const TXY z = Plane(r.values.at(0), r.values.at(1));
         EXPECT_EQ(r.text.substr(0, 1), "T");
         EXPECT_LT(LineDistance(z, Plane(0), Plane(1)), 0.05);
         EXPECT_LT(LineDistance(z, Plane(2), Plane(3)), 0.05);
       }},
      {"OK := BOGENSCHNITT(La1, Lo1, La2, Lo2, 300, 200, LaA, LoA, LaB, LoB);",
       Assign("La1", 50.1) + Assign("Lo1", 8.6) + Assign("La2", 50.1) + Assign("Lo2", 8.605), "WRITELN(OK); " + Show({"LaA", "LoA", "LaB", "LoB"}),
       [](const TExampleRun& r) {
         EXPECT_EQ(r.text.substr(0, 1), "T");
         // k is where each of the two crossings starts in values. The centres lie about 358 m
         // apart, between 300 - 200 and 300 + 200, so the circles do cut each other twice.
         for (int k : {0, 2}) {
           EXPECT_NEAR(Geodesic12(50.1, 8.6, r.values.at(k), r.values.at(k + 1)), 300, 0.02);
           EXPECT_NEAR(Geodesic12(50.1, 8.605, r.values.at(k), r.values.at(k + 1)), 200, 0.02);
         }
       }},
      {"OK := KREISLINIE(LaM, LoM, LaP, LoP, 150, 90, LaA, LoA, LaB, LoB);",
       Assign("LaM", 50.1) + Assign("LoM", 8.6) + Assign("LaP", 50.1005) + Assign("LoP", 8.59), "WRITELN(OK); " + Show({"LaA", "LoA", "LaB", "LoB"}),
       [](const TExampleRun& r) {
         EXPECT_EQ(r.text.substr(0, 1), "T");
         for (int k : {0, 2}) {
           // The line passes P, 0.0005 degrees or some 56 m north of the centre M, which is less
           // than the radius of 150 m, so it meets the circle in two points.
           EXPECT_NEAR(Geodesic12(50.1, 8.6, r.values.at(k), r.values.at(k + 1)), 150, 0.02);
           double s12 = 0, azi1 = 0, azi2 = 0;
           Geodesic::WGS84().Inverse(50.1005, 8.59, r.values.at(k), r.values.at(k + 1), s12, azi1, azi2);
           // The remainder by 180 accepts both directions of the line: azimuths 90 and -90 both
           // give 0.
           EXPECT_NEAR(std::remainder(azi1 - 90, 180), 0, 3e-3) << "on the line east from P, azimuth 90";
         }
       }},
      {"ORTHODROME(La1, Lo1, La2, Lo2, La3, Lo3, La4, Lo4, LaA, LoA, LaB, LoB, F);", Points(4),
       Show({"LaA", "LoA", "LaB", "LoB"}) + " WRITELN(F);",
       [](const TExampleRun& r) {
         // The crossing of the two great circles, from the normals of their planes.
         auto unit = [](double la, double lo) {
           la *= kPi / 180;
           lo *= kPi / 180;
           return std::array<double, 3>{std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
         };
         auto cross = [](std::array<double, 3> a, std::array<double, 3> b) {
           return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
         };
         // Each inner product is the normal of one great circle's plane. Their product lies in
         // both planes and so points at a crossing, but which of the two opposite ones depends on
         // the order of the factors.
         const auto s = cross(cross(unit(P[0][0], P[0][1]), unit(P[1][0], P[1][1])), cross(unit(P[2][0], P[2][1]), unit(P[3][0], P[3][1])));
         double la = std::atan2(s[2], std::hypot(s[0], s[1])) * 180 / kPi, lo = std::atan2(s[1], s[0]) * 180 / kPi;
         if (la < 0) {  // the one near the points
           la = -la;
           // The opposite point has its longitude turned by 180 degrees; choosing the sign keeps
           // it within -180 to 180, so -171.375 becomes 8.625.
           lo = lo > 0 ? lo - 180 : lo + 180;
         }
         // The built-in may return the crossing near the points as its first or its second pair.
         // near is the index where that pair starts, and 2 - near the start of the other.
         const int near = std::fabs(r.values.at(0) - la) < 1e-6 ? 0 : 2;
         EXPECT_NEAR(r.values.at(near), la, 1e-7);
         EXPECT_NEAR(r.values.at(near + 1), lo, 1e-7);
         EXPECT_NEAR(r.values.at(2 - near), -la, 1e-7);
         // F is the fifth number printed and names the pair by 1 or 2, so the expected value
         // follows from where the near crossing was found.
         EXPECT_EQ(r.values.at(4), near == 0 ? 1 : 2) << "the flag of the crossing on the arc P1-P2";
       }},
      {"MIDPOINTANGLE(La1, Lo1, La2, Lo2, 60, Lat, Lon);", Points(2), Show({"Lat", "Lon"}),
       [](const TExampleRun& r) {
         const TXY z = Plane(r.values.at(0), r.values.at(1));
         // The angle under which P1 and P2 are seen from the result: the dot product over both
         // lengths is its cosine.
         const double seen = std::acos(Dot(z, Plane(0), Plane(1)) / (Length(z, Plane(0)) * Length(z, Plane(1)))) * 180 / kPi;
         EXPECT_NEAR(seen, 60, 1e-3);
       }},
      {"MAX3POINT(La1, Lo1, La2, Lo2, La3, Lo3, A1, B1, A2, B2, A3, B3);", Points(3), Show({"A1", "B1", "A2", "B2", "A3", "B3"}),
       [](const TExampleRun& r) {
         TXY v[3];
         for (int k = 0; k < 3; ++k) v[k] = Plane(r.values.at(2 * k), r.values.at(2 * k + 1));
         const double side = Length(v[0], v[1]);
         // Equal sides make the triangle equilateral. The tolerance grows with the size, 1 cm for
         // each kilometre of side.
         EXPECT_NEAR(Length(v[1], v[2]), side, side * 1e-5);
         EXPECT_NEAR(Length(v[2], v[0]), side, side * 1e-5);
         // Each given point lies on a side.
         for (int k = 0; k < 3; ++k) {
           // The check does not fix which side a point belongs to, so it takes the nearest of the
           // three; 1e30 is only a start above any real distance.
           double best = 1e30;
           for (int s = 0; s < 3; ++s) best = std::min(best, LineDistance(Plane(k), v[s], v[(s + 1) % 3]));
           EXPECT_LT(best, 0.05) << "point " << k + 1;
         }
       }},
      {"CIRCUMCIRCLE(La1, Lo1, La2, Lo2, La3, Lo3, Lat, Lon);", Points(3), Show({"Lat", "Lon"}),
       [](const TExampleRun& r) {
         const TXY c = Plane(r.values.at(0), r.values.at(1));
         EXPECT_NEAR(Length(c, Plane(1)), Length(c, Plane(0)), 0.02);
         EXPECT_NEAR(Length(c, Plane(2)), Length(c, Plane(0)), 0.02);
       }},
      {"LOT(La1, Lo1, La2, Lo2, La3, Lo3, Lat, Lon);", Points(3), Show({"Lat", "Lon"}),
       [](const TExampleRun& r) {
         // Point 3 is dropped onto the line through points 1 and 2, hence the order 2, 0, 1 of the
         // indexes.
         EXPECT_LT(Length(Plane(r.values.at(0), r.values.at(1)), Foot(Plane(2), Plane(0), Plane(1))), 0.05);
       }},
      {"Lat := GMMMM(50, 7, 1, 2, 3);  { N 50 07.123 }", "", Show({"Lat"}),
       [](const TExampleRun& r) { EXPECT_NEAR(r.values.at(0), 50 + 7.123 / 60, 1e-9); }},
      {"WRITELN(WGS84(Lat, Lon));", here, "",
       [=](const TExampleRun& r) {
         // "N 50<degree sign> 7.5000 E 8<degree sign> 40.5000" in the default notation.
         EXPECT_EQ(r.text.substr(0, 2), "N ") << r.text;
         EXPECT_NE(r.text.find(" E "), std::string::npos) << r.text;
         // Degrees and minutes for each coordinate: 50, 7.5, 8, 40.5. The example prints by
         // itself, so there is no Show and the numbers come out of the formatted text.
         ASSERT_EQ(r.values.size(), 4u) << r.text;
         EXPECT_NEAR(r.values[0] + r.values[1] / 60, lat, 1e-6);
         EXPECT_NEAR(r.values[2] + r.values[3] / 60, lon, 1e-6);
       }},
      {"Q := WGS84SUM(Lat);", here, "WRITELN(Q);",
       [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), 5 + 0 + 0 + 7 + 5 + 0 + 0) << "N 50 07.500"; }},
      {"SCHWERPUNKT(La1, Lo1, La2, Lo2, La3, Lo3, Lat, Lon);", Points(3), Show({"Lat", "Lon"}),
       [](const TExampleRun& r) {
         const TXY c = Plane(r.values.at(0), r.values.at(1));
         EXPECT_NEAR(c.x, (Plane(0).x + Plane(1).x + Plane(2).x) / 3, 0.05);
         EXPECT_NEAR(c.y, (Plane(0).y + Plane(1).y + Plane(2).y) / 3, 0.05);
       }},
      {"UMKREIS(La1, Lo1, La2, Lo2, La3, Lo3, Lat, Lon, R);", Points(3), Show({"Lat", "Lon", "R"}),
       [](const TExampleRun& r) {
         const TXY c = Plane(r.values.at(0), r.values.at(1));
         // One radius must fit all three corners, which ties the centre and R together.
         for (int k = 0; k < 3; ++k) EXPECT_NEAR(Length(c, Plane(k)), r.values.at(2), 0.1);
       }},
      {"ANKREISE(La1, Lo1, La2, Lo2, La3, Lo3, A1, B1, R1, A2, B2, R2, A3, B3, R3);", Points(3),
       Show({"A1", "B1", "R1", "A2", "B2", "R2", "A3", "B3", "R3"}),
       [](const TExampleRun& r) {
         // Each circle takes three values: latitude, longitude, radius. An excircle touches one
         // side and the extensions of the other two, so the distance has to be taken to whole
         // lines, as LineDistance does.
         for (int k = 0; k < 3; ++k) {
           const TXY c = Plane(r.values.at(3 * k), r.values.at(3 * k + 1));
           for (int s = 0; s < 3; ++s) EXPECT_NEAR(LineDistance(c, Plane(s), Plane((s + 1) % 3)), r.values.at(3 * k + 2), 0.1);
         }
       }},
      {"HOEHENPUNKTE(La1, Lo1, La2, Lo2, La3, Lo3, A1, B1, A2, B2, A3, B3);", Points(3), Show({"A1", "B1", "A2", "B2", "A3", "B3"}),
       [](const TExampleRun& r) {
         // Foot k lies on the side opposite vertex k, at a right angle.
         for (int k = 0; k < 3; ++k) {
           const TXY f = Plane(r.values.at(2 * k), r.values.at(2 * k + 1));
           // The remainders pick the two other corners: foot 1 lies on side 2-3, foot 2 on side
           // 3-1, foot 3 on side 1-2.
           EXPECT_LT(Length(f, Foot(Plane(k), Plane((k + 1) % 3), Plane((k + 2) % 3))), 0.05) << "foot " << k + 1;
         }
       }},
      {"D := XYDISTANCE(0, 0, 3, 4);  { 5 }", "", Show({"D"}), [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), std::hypot(3, 4)); }},
      {"WGS84TOUTM(Lat, Lon, Zone, C, E, N);", here, "WRITELN(Zone, ' ', C, ' '); " + Show({"E", "N"}),
       [=](const TExampleRun& r) {
         int zone = 0;
         bool north = false;
         double x = 0, y = 0;
         GeographicLib::UTMUPS::Forward(lat, lon, zone, north, x, y);
         // The band letter is printed between the zone and the easting but is no number, so E is
         // index 1 and N index 2.
         EXPECT_EQ(r.values.at(0), zone);
         EXPECT_NE(r.text.find(" U "), std::string::npos) << "band U for 48 to 56 degrees north: " << r.text;
         EXPECT_NEAR(r.values.at(1), x, 0.15);
         EXPECT_NEAR(r.values.at(2), y, 0.15);
       }},
      {"SETUTMXZONE(32);", Assign("Lat", 50.1) + Assign("Lon", 5.5), "WGS84TOUTM(Lat, Lon, Zone, C, E, N); WRITELN(Zone, ' '); " + Show({"E", "N"}),
       [](const TExampleRun& r) {
         int zone = 0;
         bool north = false;
         double x = 0, y = 0;
         // Longitude 5.5 belongs to zone 31, so the last argument forces the reference into zone
         // 32 as SETUTMXZONE does for the script.
         GeographicLib::UTMUPS::Forward(50.1, 5.5, zone, north, x, y, 32);
         EXPECT_EQ(r.values.at(0), 32);
         EXPECT_NEAR(r.values.at(1), x, 0.15);
         EXPECT_NEAR(r.values.at(2), y, 0.15);
       }},
      {"WGS84TOGK(Lat, Lon, R, H);", here + "CLEARGKZONE; ", Show({"R", "H"}),
       [=](const TExampleRun& r) {
         // With +proj=longlat cs2cs reads the longitude first. It may print a height after easting
         // and northing, so at least two numbers are asked for, not exactly two.
         const std::vector<double> gk = CsNumbers("cs2cs -f %.4f +proj=longlat +datum=WGS84 +to " + kGKZone3, Num(lon) + " " + Num(lat) + "\n");
         ASSERT_GE(gk.size(), 2u);
         EXPECT_NEAR(r.values.at(0), gk[0], 0.05);
         EXPECT_NEAR(r.values.at(1), gk[1], 0.05);
       }},
      {"SETGKZONE(MKZ(Lon));", Assign("Lat", 48.2) + Assign("Lon", 16.5), "WGS84TOGK(Lat, Lon, R, H); " + Show({"R", "H"}),
       [](const TExampleRun& r) {
         // 16.5 degrees east: zone 6, which the automatic choice (zones 2 to 5) never takes.
         const std::vector<double> gk = CsNumbers("cs2cs -f %.4f +proj=longlat +datum=WGS84 +to " + kGKZone6, "16.5 48.2\n");
         ASSERT_GE(gk.size(), 2u);
         EXPECT_NEAR(r.values.at(0), gk[0], 0.05);
         EXPECT_NEAR(r.values.at(1), gk[1], 0.05);
       }},
      {"WGS84TORD(Lat, Lon, X, Y);", Assign("Lat", 52.37) + Assign("Lon", 4.89), Show({"X", "Y"}),
       [](const TExampleRun& r) {
         // EPSG:4326 is defined with latitude first, so the input order is the opposite of the
         // +proj=longlat calls.
         const std::vector<double> rd = CsNumbers("cs2cs -f %.4f EPSG:4326 EPSG:28992", "52.37 4.89\n");
         ASSERT_GE(rd.size(), 2u);
         EXPECT_NEAR(r.values.at(0), rd[0], 1.5) << "x east";
         EXPECT_NEAR(r.values.at(1), rd[1], 1.5) << "y north";
       }},
      {"WGS84TOCH(Lat, Lon, N, E);", Assign("Lat", 46.95) + Assign("Lon", 7.45), Show({"N", "E"}),
       [](const TExampleRun& r) {
         const std::vector<double> ch = CsNumbers("cs2cs -f %.4f +proj=longlat +datum=WGS84 +to " + kSwiss, "7.45 46.95\n");
         ASSERT_GE(ch.size(), 2u);
         // cs2cs prints east before north, while the built-in returns north first, hence the
         // crossed indexes.
         EXPECT_NEAR(r.values.at(0), ch[1], 0.05) << "north first";
         EXPECT_NEAR(r.values.at(1), ch[0], 0.05);
       }},
      {"WGS84TOXYZ(Lat, Lon, 0, X, Y, Z);", here, Show({"X", "Y", "Z"}),
       [=](const TExampleRun& r) {
         double x = 0, y = 0, z = 0;
         GeographicLib::Geocentric::WGS84().Forward(lat, lon, 0, x, y, z);
         EXPECT_NEAR(r.values.at(0), x, 1e-3);
         EXPECT_NEAR(r.values.at(1), y, 1e-3);
         EXPECT_NEAR(r.values.at(2), z, 1e-3);
       }},
      {"SPHERETOXYZ(Lat, Lon, 6371000, X, Y, Z);", here, Show({"X", "Y", "Z"}),
       [=](const TExampleRun& r) {
         // The page's meaning: the Z axis points to the South Pole.
         const double la = lat * kPi / 180, lo = lon * kPi / 180;
         EXPECT_NEAR(r.values.at(0), 6371000 * std::cos(la) * std::cos(lo), 1e-6);
         EXPECT_NEAR(r.values.at(1), 6371000 * std::cos(la) * std::sin(lo), 1e-6);
         EXPECT_NEAR(r.values.at(2), -6371000 * std::sin(la), 1e-6);
       }},
      {"R := 6371000; XYZTOSPHERE(X, Y, Z, R, Lat, Lon);",
       [&] {
         // The sphere formulas of the SPHERETOXYZ check, applied to a point of known latitude and
         // longitude that the script must find again. With Z towards the South Pole, the southern
         // latitude gives a positive Z.
         const double la = -33.9 * kPi / 180, lo = 151.2 * kPi / 180;
         return Assign("X", 6371000 * std::cos(la) * std::cos(lo)) + Assign("Y", 6371000 * std::cos(la) * std::sin(lo)) +
                Assign("Z", -6371000 * std::sin(la));
       }(),
       Show({"Lat", "Lon"}),
       [](const TExampleRun& r) {
         EXPECT_NEAR(r.values.at(0), -33.9, 1e-8);
         EXPECT_NEAR(r.values.at(1), 151.2, 1e-8);
       }},
      {"Q := QSUM(1234);  { 10 }", "", "WRITELN(Q);", [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), 1 + 2 + 3 + 4); }},
      {"Q := AQS(1234);", "", "WRITELN(Q);", [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), 4 - 3 + 2 - 1); }},
      {"V := AS('A');  { 65 }", "", Show({"V"}), [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), 'A'); }},
      {"V := AL('AB');  { 29 }", "", Show({"V"}), [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), 1 * 27 + 2); }},
      {"V := SUMAL('CACHE');  { 20 }", "", Show({"V"}), [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), 3 + 1 + 3 + 8 + 5); }},
      {"WRITELN(DECTOROMAN(2024));", "", "",
       [](const TExampleRun& r) { EXPECT_EQ(r.text, PythonLine("import roman; print(roman.toRoman(2024))") + "\r\n"); }},
      {"WRITELN(DEZIMALTOBASIS('0123456789ABCDEF', 255));", "", "",
       [](const TExampleRun& r) { EXPECT_EQ(r.text, PythonLine("print(format(255, 'X'))") + "\r\n"); }},
      {"WRITELN(FAC(25));", "", "",
       [](const TExampleRun& r) { EXPECT_EQ(r.text, PythonLine("import math; print(math.factorial(25))") + "\r\n"); }},
      {"R := RANDOM(6) + 1;", "", Show({"R"}),
       [](const TExampleRun& r) {
         // A random result has no expected value, so only its range, 1 to 6, and its being a whole
         // number are checked.
         EXPECT_GE(r.values.at(0), 1);
         EXPECT_LE(r.values.at(0), 6);
         EXPECT_EQ(r.values.at(0), std::floor(r.values.at(0)));
       }},
      {"I := ROUND(2.5);  { 2 }", "", "WRITELN(I);",
       [](const TExampleRun& r) { EXPECT_EQ(r.text, PythonLine("print(round(2.5))") + "\r\n") << "halves to even"; }},
      {"X := SIN(TORAD(30));", "", Show({"X"}), [](const TExampleRun& r) { EXPECT_NEAR(r.values.at(0), 0.5, 1e-12); }},
      {"X := TODEG(ARCTAN(1));  { 45 }", "", Show({"X"}), [](const TExampleRun& r) { EXPECT_NEAR(r.values.at(0), 45, 1e-12); }},
      {"IF ISPOCKETPC THEN WRITELN('PDA');", "", "", [](const TExampleRun& r) { EXPECT_EQ(r.text, "PDA\r\n"); }},
      {"WPTSCLEAR;", "WPTSADD(50, 8); ", "WRITELN(WPTSCOUNT);", [](const TExampleRun& r) { EXPECT_EQ(r.values.at(0), 0); }},
      {"WPTSADD(Lat, Lon, 'WP', 7);  { WP007 }", here, "",
       [=](const TExampleRun& r) {
         ASSERT_EQ(r.host->Waypoints.Count(), 1u);
         EXPECT_EQ(r.host->Waypoints.At(0).Name, u"WP007");
         EXPECT_NEAR(r.host->Waypoints.At(0).Latitude, lat, 1e-9);
         EXPECT_NEAR(r.host->Waypoints.At(0).Longitude, lon, 1e-9);
       }},
      {"WPTSPERMU(Lat, Lon, '123456');", Assign("Lat", 50 + 7.0 / 60) + Assign("Lon", 8 + 40.0 / 60), "",
       [](const TExampleRun& r) {
         // One point per arrangement: 6! of them, each a different pair of thousandths.
         EXPECT_EQ(std::to_string(r.host->Waypoints.Count()), PythonLine("import math; print(math.factorial(6))"));
         std::set<std::pair<long, long>> seen;
         for (size_t k = 0; k < r.host->Waypoints.Count(); ++k) {
           // A degree has 60000 thousandths of a minute. For N 50 07.123 this gives 7123 - 7000 =
           // 123; the longitude is treated alike with 8 40.456, leaving 456. Rounding removes the
           // binary error of the degrees.
           const long la = std::lround((r.host->Waypoints.At(k).Latitude - 50) * 60000) - 7000;
           const long lo = std::lround((r.host->Waypoints.At(k).Longitude - 8) * 60000) - 40000;
           std::string digits = std::to_string(la) + std::to_string(lo);
           // Sorted, the six digits must be 123456 again, so each digit was used exactly once
           // across both coordinates. No leading zero can get lost, as 0 is not among them.
           std::sort(digits.begin(), digits.end());
           EXPECT_EQ(digits, "123456") << la << " " << lo;
           seen.insert({la, lo});
         }
         EXPECT_EQ(seen.size(), r.host->Waypoints.Count());
       }},
      {"WRITELN(WPTSNAME(0), WPTSLAT(0):12:6);", "WPTSCLEAR; WPTSADD(50.5, 8.25, 'ABC'); ", "",
       [](const TExampleRun& r) { EXPECT_EQ(r.text, "ABC   50.500000\r\n"); }},
      {"WPTSCENTER(Lat, Lon, H);", "WPTSCLEAR; WPTSADD(50, 8); WPTSADD(51, 9); WPTSADD(50.5, 10); ", Show({"Lat", "Lon", "H"}),
       [](const TExampleRun& r) {
         // The geocentric mean of the points, back on the ellipsoid.
         const GeographicLib::Geocentric& g = GeographicLib::Geocentric::WGS84();
         double sx = 0, sy = 0, sz = 0;
         for (auto [la, lo] : {std::pair{50.0, 8.0}, {51.0, 9.0}, {50.5, 10.0}}) {
           double x = 0, y = 0, z = 0;
           g.Forward(la, lo, 0, x, y, z);
           sx += x / 3;
           sy += y / 3;
           sz += z / 3;
         }
         double la = 0, lo = 0, h = 0;
         // The mean of points on a curved surface lies beneath it, so the height H comes out
         // negative.
         g.Reverse(sx, sy, sz, la, lo, h);
         EXPECT_NEAR(r.values.at(0), la, 1e-8);
         EXPECT_NEAR(r.values.at(1), lo, 1e-8);
         EXPECT_NEAR(r.values.at(2), h, 1e-3);
       }},
      {"WPTSAREA(Lat, Lon, A);", "WPTSCLEAR; WPTSADD(50, 8); WPTSADD(50, 8.01); WPTSADD(50.01, 8.01); WPTSADD(50.01, 8); ",
       Show({"Lat", "Lon", "A"}),
       [](const TExampleRun& r) {
         GeographicLib::PolygonArea polygon(Geodesic::WGS84());
         for (auto [la, lo] : {std::pair{50.0, 8.0}, {50.0, 8.01}, {50.01, 8.01}, {50.01, 8.0}}) polygon.AddPoint(la, lo);
         double perimeter = 0, area = 0;
         // The arguments false and true mean: counter-clockwise counts as positive, and the area
         // keeps its sign. The field is about 0.8 square kilometres, so the tolerance of a
         // thousandth is some 800 square metres.
         polygon.Compute(false, true, perimeter, area);
         EXPECT_NEAR(r.values.at(2), area, std::fabs(area) * 1e-3) << "counter-clockwise: positive";
         EXPECT_NEAR(r.values.at(0), 50.005, 1e-4);
         EXPECT_NEAR(r.values.at(1), 8.005, 1e-4);
       }},
      {"WPTSSAVEOZI('final');", "WPTSCLEAR; WPTSADD(50.5, 8.25, 'ONE'); WPTSADD(-33.9, 151.2, 'TWO'); ", "",
       [](const TExampleRun& r) {
         const auto rows = Babel("ozi", r.root / "ozi" / "final.wpt");
         ASSERT_EQ(rows.size(), 2u);
         // The second waypoint is the telling one: it lies south and east with unlike numbers, so
         // a lost sign or swapped coordinates would show.
         EXPECT_NEAR(rows[1][0], -33.9, 1e-6);
         EXPECT_NEAR(rows[1][1], 151.2, 1e-6);
       }},
      {"WPTSSAVEGGPX('final');", "WPTSCLEAR; WPTSADD(50.5, 8.25, 'ONE'); WPTSADD(-33.9, 151.2, 'TWO'); ", "",
       [](const TExampleRun& r) {
         const auto rows = Babel("gpx", r.root / "work" / "final.gpx");
         ASSERT_EQ(rows.size(), 2u);
         EXPECT_NEAR(rows[1][0], -33.9, 1e-6);
         EXPECT_NEAR(rows[1][1], 151.2, 1e-6);
       }},
      {"WPTSLOADNMEA('track.nmea');", "WPTSCLEAR; ", "WRITELN(WPTSCOUNT, ' '); " + Show({"WPTSLAT(0)", "WPTSLON(0)"}),
       [](const TExampleRun& r) {
         // Reads the single GPGGA line the test writes before each run: 5030.000,N is 50 degrees
         // 30 minutes, and 00815.000,W is 8 degrees 15 minutes, negative for west.
         EXPECT_EQ(r.values.at(0), 1);
         EXPECT_NEAR(r.values.at(1), 50 + 30.0 / 60, 1e-9);
         EXPECT_NEAR(r.values.at(2), -(8 + 15.0 / 60), 1e-9);
       }},
      {"OZIMOVE(LatZ, LonZ);", Assign("LatZ", -33.9) + Assign("LonZ", 151.2), "",
       [](const TExampleRun& r) {
         EXPECT_TRUE(r.host->HasMapPosition);
         EXPECT_NEAR(r.host->MapLatitude, -33.9, 1e-9);
         EXPECT_NEAR(r.host->MapLongitude, 151.2, 1e-9);
       }},
  };
}

// Picks every number out of mixed text from left to right. A minus sign counts only directly
// before a digit.
TValues Numbers(const std::string& text) {
  TValues v;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    // strtod skips leading blanks and also reads words like "inf" or "nan", so the first character
    // is tested as well: a number is taken only where it begins. Reading p[1] stays within the
    // string, since p[0] is not the end and p[1] is at worst the closing null.
    if (end != p && (std::isdigit(static_cast<unsigned char>(p[0])) || ((p[0] == '-' || p[0] == '.') && std::isdigit(static_cast<unsigned char>(p[1]))))) {
      v.push_back(x);
      p = end;
    } else {
      ++p;
    }
  }
  return v;
}

TEST(HelpPageExamples, EveryExampleComputesWhatThePageSays) {
  ZELKOR_REQUIRE_PEER("command -v cs2cs");
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  // The reference for DECTOROMAN imports this module, which is not part of Python's standard
  // library.
  ASSERT_TRUE(test_support::PythonHasModule("roman"));
  const std::vector<std::string> onPage = test_support::HelpPageExamples();
  const std::vector<TExample> examples = Examples();
  // Page and table are compared in both directions: here for page examples without a check, and in
  // the loop below for checks whose example the page does not show.
  std::set<std::string> checked;
  for (const TExample& e : examples) checked.insert(e.code);
  for (const std::string& code : onPage) EXPECT_TRUE(checked.count(code)) << "no check for the page's example: " << code;

  const std::set<std::string> page(onPage.begin(), onPage.end());
  for (const TExample& e : examples) {
    // The checks are lambdas shared by one loop, so without this a failure would not say which
    // example it belongs to.
    SCOPED_TRACE(e.code);
    EXPECT_TRUE(page.count(e.code)) << "not on the page (any more)";
    // The zone choices outlive a script and its host: without the resets, SETUTMXZONE(32) or
    // SETGKZONE(MKZ(Lon)) would still steer the examples that follow.
    ResetUTMZoneState();
    ResetGKZoneState();
    // The process id keeps test processes running at the same time out of each other's folders;
    // whatever an earlier process with the same id left is removed first.
    const fs::path root = fs::temp_directory_path() / ("zelkor_help_examples_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "work");
    fs::create_directories(root / "ozi");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the script reads it.
    std::ofstream(root / "work" / "track.nmea") << "$GPGGA,120000,5030.000,N,00815.000,W,1,5,1,100,M,,,,*00\r\n";
    // A new host for each example, so waypoints and map position from one cannot satisfy the check
    // of the next.
    TScriptHost host;
    host.WorkDir = root / "work";
    host.OziData = root / "ozi";
    // One declaration part serves all examples, so a page example that uses a new variable needs
    // its name added here with a fitting type.
    const std::string source =
        "PROGRAM T;\r\nVAR Lat1, Lon1, Lat2, Lon2, D, B, Lat, Lon, LatZ, LonZ, La1, Lo1, La2, Lo2, La3, Lo3, La4, Lo4,"
        " LaA, LoA, LaB, LoB, LaM, LoM, LaP, LoP, A1, B1, A2, B2, A3, B3, R1, R2, R3, R, H, X, Y, Z, N, E, V, A: REAL;"
        " Q, I, F, Zone: INTEGER; C: CHAR; OK: BOOLEAN;\r\nBEGIN\r\n" +
        e.setup + "\r\n" + e.code + "\r\n" + e.show + "\r\nEND.";
    const TScriptCheckResult r = ScriptCheck(source, host.Hooks());
    EXPECT_TRUE(r.Ok) << r.Text;
    EXPECT_EQ(r.Run.RunState, RunFinished) << r.Text;
    // Checks run only after a complete run; otherwise missing output would bury the real error,
    // already reported with its text above, under further failures.
    if (r.Ok && r.Run.RunState == RunFinished) e.check({Numbers(r.Text), r.Text, &host, root});
    fs::remove_all(root);
  }
  // Leaves the default zones to tests that run later in the same process.
  ResetUTMZoneState();
  ResetGKZoneState();
}

}  // namespace
}  // namespace zelkor
