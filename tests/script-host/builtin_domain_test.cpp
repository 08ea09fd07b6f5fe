// Every built-in with hostile arguments (values that make the routines
// produce NaN or infinity, 1.0E300, the poles, antipodes, equal points, empty
// waypoint lists, long texts): the run either stops with a report naming the
// built-in, or ends normally with only finite numbers written, and where the
// result is documented, with that result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "script/host/script_host.h"
#include "script/script_check.h"
#include "tests/support/grid_zone_fixture.h"

namespace zelkor {
namespace {

// One case of the table: a piece of script and what must come of running it. The table fills both
// members by position, and a second text of "" still means something: the body must run to its
// end.
struct THostileCase {
  std::string body;
  // "Error in NAME: ..." or another report text (a prefix of it is enough):
  // the run must stop with it. Empty: the run ends normally with finite
  // numbers only. "?" and a report: either. Anything else: that text must be
  // in the normal output.
  std::string expect;
};

// Tells from the expected text alone whether the run has to stop. An empty text matches none of
// the beginnings and so counts as a normal end. A new case whose report begins differently needs
// that beginning added to the list, or the test would demand a finished run; likewise, an expected
// normal output must not begin with one of these.
bool StopsWithReport(const std::string& expect) {
  // The "sqr error", "Ln error" and "Out of Index error" reports do not start with "Error in ", so
  // they are listed by themselves. The match is case-sensitive. "?" is here so that an either-or
  // case whose run did stop is checked like any other report.
  for (const char* report : {"Error in ", "Out of Index error", "sqr error", "Ln error", "?"})
    if (expect.rfind(report, 0) == 0) return true;
  // Reached for an empty text and for plain output such as "5.000" or "T0.0000.000".
  return false;
}

// Works on its own copy, as the caller goes on to search the text in its original case as well.
std::string Lower(std::string s) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char above 127 can become where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Makes the long text arguments. Length matters for some of them: 300 times J, the last of twenty
// digits, is 20^300 - 1 as a number, about 2E390, and so past the 1.8E308 a double can hold. With
// times = 0 the result is empty.
std::string Repeated(const std::string& piece, size_t times) {
  std::string s;
  for (size_t k = 0; k < times; ++k) s += piece;
  return s;
}

// The triangle built-ins with the number of their out values.
struct TTriangleBuiltin {
  // Goes unchanged into the script call and into the expected report, so it must be spelled as the
  // script knows it. It stands without the "XY" that Cases() puts in front for the plane form;
  // each entry therefore needs both forms to exist with the same number of out values.
  const char* name;
  // From 1 to 9: the test's program declares O1 to O9, and ANKREISE uses all of them. With 0 the
  // call would be followed by an empty WRITELN().
  int outs;
};

// Each row yields seven cases in Cases(), four on the globe and three in the plane, so the 19 rows
// add 133 cases. A new triangle built-in needs just a row here.
const TTriangleBuiltin kTriangles[] = {
    {"MAX3POINT", 6},      {"CIRCUMCIRCLE", 2},      {"LOT", 2},           {"SPIEGEL", 2},
    {"SCHWERPUNKT", 2},    {"HOEHENSCHNITTPUNKT", 2}, {"LEMOINEPUNKT", 2},  {"NAPOLEONPUNKT", 2},
    {"FEUERBACHPUNKT", 2}, {"SPIEKERPUNKT", 2},      {"GERGONNEPUNKT", 2}, {"INNENKREIS", 3},
    {"UMKREIS", 3},        {"FEUERBACHKREIS", 3},    {"ANKREISE", 9},      {"HALBEWINKELPUNKTE", 6},
    {"HALBESTEITENPUNKTE", 6}, {"HOEHENPUNKTE", 6},  {"SYMMEDIANPUNKTE", 6},
};

// A call of a triangle built-in with the six point values, writing its outs.
std::string TriangleCall(const std::string& name, int outs, const std::string& points) {
  // vars collects the out arguments for the call, write the same variables for the output. For LOT
  // with 2 outs they end as ", O1, O2" and "O1:0:6, ' ', O2:0:6", giving LOT(50, 8, 50, 8, 50, 8,
  // O1, O2); WRITELN(O1:0:6, ' ', O2:0:6); for three equal points.
  std::string vars, write;
  for (int k = 0; k < outs; ++k) {
    const std::string v = "O" + std::to_string(k + 1);
    // The comma comes first each time because the six point values already stand before the out
    // variables in the call.
    vars += ", " + v;
    // No separator before the first value; between the others a written blank keeps neighbouring
    // numbers apart. Every out value must be written, since a NaN left in a variable that is not
    // shown could pass unnoticed.
    write += (k ? ", ' ', " : "") + v + ":0:6";
  }
  // The closing semicolon is needed: the test puts WRITELN('end') right after the body.
  return name + "(" + points + vars + "); WRITELN(" + write + ");";
}

// Builds the fixed table, then adds the triangle cases. Where a result is known it is given even
// for extreme input: pole to pole, and between opposite points of the equator, the shortest way is
// half a meridian, 20003931.459 m both times. XYDISTANCE over 2E300 in x and in y must give about
// 2.83E300, although the squares, 4E600, do not fit a double. Expected numbers are often just the
// leading digits, as a part of the output is enough.
std::vector<THostileCase> Cases() {
  // Shared by two cases with opposite outcomes: one built-in must stop on these 702 letters with
  // "no finite result", while SUMAL must end normally with a finite number.
  const std::string long702 = Repeated("Z", 702);
  std::vector<THostileCase> c = {
      // Geodesy on WGS84.
      {"D := DISTANCE(90, 0, -90, 0); WRITELN(D:0:3);", "20003931.459"},
      {"D := DISTANCE(0, 0, 0, 180); WRITELN(D:0:3);", "20003931.459"},
      {"D := DISTANCE(1.0E300, 0, 0, 0);", "Error in DISTANCE: latitude outside -90 ... 90"},
      {"D := DISTANCE(0, 0, 0, -1.0E300);", "Error in DISTANCE: longitude outside -180 ... 180"},
      {"OK := CALCPROJECTION(90, 0, -90, 0, A, B); WRITELN(OK, A:0:3, B:0:3);", ""},
      {"OK := CALCPROJECTION(0, 0, 0, 180, A, B); WRITELN(OK, A:0:3, B:0:3);", ""},
      {"OK := CALCPROJECTION(50, 8, 50, 8, A, B); WRITELN(OK, A:0:3, B:0:3);", "T0.0000.000"},
      {"OK := CALCPROJECTION(50, 8, 95, 8, A, B);", "Error in CALCPROJECTION: latitude"},
      {"MAKEPROJECTION(90, 0, 1000, 45, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"MAKEPROJECTION(50, 8, 1.0E300, 45, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"MAKEPROJECTION(50, 8, 1000, 1.0E300, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"MAKEPROJECTION(50, 1.0E300, 1000, 45, A, B);", "Error in MAKEPROJECTION: longitude"},
      {"KREUZPEILUNG(90, 0, 45, -90, 0, 315, A, B); WRITELN(A:0:6, B:0:6);",
       "Error in KREUZPEILUNG: The bearing lines do not cross ahead of both observers"},
      {"KREUZPEILUNG(50, 8, 45, 50, 8, 45, A, B); WRITELN(A:0:6, B:0:6);",
       "Error in KREUZPEILUNG: The bearing lines do not cross ahead of both observers"},
      // The cross-bearing window's target: opposite bearings along a parallel
      // cross half-way (GeodSolve: 50 8 90 35848.41 reaches 8.5 E at
      // 49.998923), northward bearings at the pole; where the window refuses,
      // so does the script.
      {"KREUZPEILUNG(50, 8, 90, 50, 9, 270, A, B); WRITELN(A:0:6, ' ', B:0:6);", "49.998923 8.500000"},
      {"KREUZPEILUNG(50, 8, 0, 50, 9, 0, A, B); WRITELN(A:0:6);", "90.000000"},
      {"KREUZPEILUNG(90, 0, 180, 50, 10, 270, A, B); WRITELN(A:0:6, ' ', B:0:6);", "49.566320 0.000000"},
      {"KREUZPEILUNG(50, 8, 225, 50, 8.02, 315, A, B);",
       "Error in KREUZPEILUNG: The bearing lines do not cross ahead of both observers"},
      {"KREUZPEILUNG(50, 8, 1.0E300, 50.1, 8, 1.0E300, A, B); WRITELN(A:0:6, B:0:6);",
       "Error in KREUZPEILUNG: The bearing lines do not cross ahead of both observers"},
      {"KREUZPEILUNG(-1.0E300, 8, 45, 50.1, 8, 315, A, B);", "Error in KREUZPEILUNG: latitude"},
      {"OK := KREUZSTRECKEN(90, 0, -90, 0, 0, 0, 0, 180, A, B); WRITELN(OK, A:0:6, B:0:6);", ""},
      {"OK := KREUZSTRECKEN(50, 8, 50, 8, 50, 8, 50, 8, A, B); WRITELN(OK, A:0:6, B:0:6);", ""},
      {"OK := KREUZSTRECKEN(50, 8, 51, 9, 50, 9, 51, 1.0E300, A, B);", "Error in KREUZSTRECKEN: longitude"},
      {"OK := BOGENSCHNITT(50, 8, 50, 8, 100, 100, A, B, C, E); WRITELN(OK, A:0:6, B:0:6, C:0:6, E:0:6);", ""},
      {"OK := BOGENSCHNITT(50, 8, 50.001, 8, 1.0E300, 1.0E300, A, B, C, E); WRITELN(OK, A:0:6, B:0:6);", ""},
      {"OK := BOGENSCHNITT(90, 0, -90, 0, 100, 100, A, B, C, E); WRITELN(OK, A:0:6, B:0:6);", ""},
      {"OK := KREISLINIE(50, 8, 50, 8, 1.0E300, 90, A, B, C, E); WRITELN(OK, A:0:6, B:0:6);", ""},
      {"OK := KREISLINIE(90, 0, -90, 180, 100, 1.0E300, A, B, C, E); WRITELN(OK, A:0:6, B:0:6);", ""},
      {"OK := KREISLINIE(50, 8, 50, 1.0E300, 100, 90, A, B, C, E);", "Error in KREISLINIE: longitude"},
      {"ORTHODROME(0, 0, 0, 0, 0, 0, 0, 0, A, B, C, E, I); WRITELN(A:0:6, B:0:6, C:0:6, E:0:6, I);", ""},
      {"ORTHODROME(0, 0, 0, 180, 90, 0, -90, 0, A, B, C, E, I); WRITELN(A:0:6, B:0:6, C:0:6, E:0:6, I);", ""},
      {"ORTHODROME(0, 0, 1, 1, 0, 0, 1.0E300, 1, A, B, C, E, I);", "Error in ORTHODROME: latitude"},
      {"MIDPOINTANGLE(50, 8, 50, 8, 60, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"MIDPOINTANGLE(50, 8, 50.1, 8, 0, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"MIDPOINTANGLE(50, 8, 50.1, 8, 1.0E300, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"MIDPOINTANGLE(90, 0, -90, 0, 60, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"MIDPOINTANGLE(50, 8, 50.1, 1.0E300, 60, A, B);", "Error in MIDPOINTANGLE: longitude"},
      // The plane: overflowing values.
      {"D := XYDISTANCE(1.0E300, 1.0E300, -1.0E300, -1.0E300); WRITELN(D:0:3);", "28284271247461903"},
      {"D := XYDISTANCE(0, 0, 3, 4); WRITELN(D:0:3);", "5.000"},
      {"XYCIRCUMCIRCLE(1.0E300, 1.0E300, -1.0E300, 0, 0, -1.0E300, A, B); WRITELN(A:0:6, B:0:6);",
       "Error in XYCIRCUMCIRCLE: no finite result"},
      {"OK := XYBOGENSCHNITT(0, 0, 1.0E300, 0, 1.0E300, 1.0E300, A, B, C, E); WRITELN(OK, A:0:3, B:0:3);", ""},
      {"OK := XYKREISLINIE(0, 0, 0, 0, 1.0E300, 1.0E300, A, B, C, E); WRITELN(OK, A:0:3, B:0:3);", ""},
      {"OK := XYKREUZSTRECKEN(0, 0, 1.0E300, 1.0E300, 0, 1.0E300, 1.0E300, 0, A, B); WRITELN(OK, A:0:3, B:0:3);", ""},
      // Grids.
      {"WGS84TOUTM(1.0E300, 1.0E300, Z, CH, A, B);", "Error in WGS84TOUTM: latitude outside -90 ... 90"},
      {"WGS84TOUTM(45, 1.0E300, Z, CH, A, B);", "Error in WGS84TOUTM: longitude outside -180 ... 180"},
      {"WGS84TOUTM(0, -1.0E300, Z, CH, A, B);", "Error in WGS84TOUTM: longitude outside -180 ... 180"},
      {"WGS84TOUTM(90, 0, Z, CH, A, B); WRITELN(Z, CH, A:0:3, B:0:3);", "31*"},
      {"WGS84TOUTM(-90, -180, Z, CH, A, B); WRITELN(Z, CH, A:0:3, B:0:3);", "1*"},
      // Beyond the bands the band is "*" on both sides; the values lead back
      // to their own hemisphere (-81.9 once came back at 8.2 N), or are
      // refused where the zone's northings end (about 81.9 S and 86.4 N).
      {"WGS84TOUTM(-81.9, -171, Z, CH, A, B); UTMTOWGS84(Z, CH, A, B, C, D); WRITELN(Z, CH, ' ', C:0:7, ' ', D:0:7);",
       "2* -81.9000000 -171.0000000"},
      {"WGS84TOUTM(-80.1, 10, Z, CH, A, B); UTMTOWGS84(Z, CH, A, B, C, D); WRITELN(Z, CH, ' ', C:0:7, ' ', D:0:7);",
       "32* -80.1000000 10.0000000"},
      {"WGS84TOUTM(-80, 10, Z, CH, A, B); UTMTOWGS84(Z, CH, A, B, C, D); WRITELN(Z, CH, ' ', C:0:7, ' ', D:0:7);",
       "32C -80.0000000 10.0000000"},
      {"WGS84TOUTM(85, 10, Z, CH, A, B); UTMTOWGS84(Z, CH, A, B, C, D); WRITELN(Z, CH, ' ', C:0:7, ' ', D:0:7);",
       "32* 85.0000000 10.0000000"},
      {"WGS84TOUTM(-85, 10, Z, CH, A, B); UTMTOWGS84(Z, CH, A, B, C, D);",
       "Error in UTMTOWGS84: The northing 560182.67 lies outside zone 32: south of the equator a UTM zone holds "
       "northings from 900000 to 10000000 m."},
      {"WGS84TOUTM(87, 10, Z, CH, A, B); UTMTOWGS84(Z, CH, A, B, C, D);",
       "Error in UTMTOWGS84: The northing 9663071.05 lies outside zone 32: north of the equator a UTM zone holds "
       "northings from 0 to 9600000 m."},
      {"SETUTMXZONE(1); WGS84TOUTM(50, 179, Z, CH, A, B); WRITELN(Z, CH, A:0:3, B:0:3);", ""},
      {"SETUTMXZONE(0);", "Error in SETUTMXZONE: zone outside 1 ... 60"},
      {"SETUTMXZONE(61);", "Error in SETUTMXZONE: zone outside 1 ... 60"},
      {"SETUTMXZONE(60); WGS84TOUTM(50, 177, Z, CH, A, B); WRITELN(Z);", "60"},
      {"UTMTOWGS84(0, CH, 1.0E300, -1.0E300, A, B);", "Error in UTMTOWGS84: zone outside 1 ... 60"},
      {"CH := \"N\"; UTMTOWGS84(61, CH, 500000, 0, A, B);", "Error in UTMTOWGS84: zone outside 1 ... 60"},
      {"CH := \"N\"; UTMTOWGS84(60, CH, 500000, 0, A, B); WRITELN(A:0:3, ' ', B:0:3);", "0.000 177.000"},
      {"CH := \"N\"; UTMTOWGS84(1, CH, 1000000, 5000000, A, B); WRITELN(A:0:3);", ""},
      {"CH := \"N\"; UTMTOWGS84(1, CH, -0.01, 5000000, A, B);", "Error in UTMTOWGS84: easting outside 0 ... 1000000"},
      {"CH := \"N\"; UTMTOWGS84(31, CH, 1.0E300, 0, A, B);", "Error in UTMTOWGS84: easting outside 0 ... 1000000"},
      {"CH := \"N\"; UTMTOWGS84(31, CH, 500000, -1.0E300, A, B);", "Error in UTMTOWGS84: northing outside 0 ... 10000000"},
      {"CH := \"N\"; UTMTOWGS84(31, CH, 0, 9999999, A, B);",
       "Error in UTMTOWGS84: The northing 9999999.00 lies outside zone 31: north of the equator a UTM zone holds "
       "northings from 0 to 9600000 m."},
      {"CH := \"C\"; UTMTOWGS84(31, CH, 1000000, 0, A, B);",
       "Error in UTMTOWGS84: The northing 0.00 lies outside zone 31: south of the equator a UTM zone holds "
       "northings from 900000 to 10000000 m."},
      {"CH := \"C\"; UTMTOWGS84(31, CH, 500000, 899999.99, A, B);",
       "Error in UTMTOWGS84: The northing 899999.99 lies outside zone 31: south of the equator"},
      {"CH := \"C\"; UTMTOWGS84(31, CH, 500000, 900000, A, B); WRITELN(A:0:3);", ""},
      // Far from the zone's meridian, to the centimetre of GeoConvert
      // ("32n 800000 9300000" gives 83.1977665 32.3079684).
      {"CH := \"X\"; UTMTOWGS84(32, CH, 800000, 9300000, A, B); WRITELN(A:0:7, ' ', B:0:7);", "83.1977665 32.3079684"},
      {"CH := \"N\"; UTMTOWGS84(31, CH, 0, 9600000, A, B); WRITELN(A:0:3);", ""},
      {"WGS84TOGK(90, 0, A, B); WRITELN(A:0:3, B:0:3);", ""},
      {"SETGKZONE(4); WGS84TOGK(0, 180, A, B); WRITELN(A:0:3, B:0:3);", ""},
      {"WGS84TOGK(1.0E300, 0, A, B);", "Error in WGS84TOGK: latitude"},
      {"GKTOWGS84(1.0E300, 0, A, B);", "Error in GKTOWGS84: right value"},
      {"GKTOWGS84(3500000, -1.0E300, A, B);", "Error in GKTOWGS84: high value"},
      {"GKTOWGS84(60999999, 10000000, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"GKTOWGS84(-60000000, -10000000, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"I := MKZ(1.0E300);", "Error in MKZ: longitude"},
      {"WRITELN(MKZ(180), ' ', MKZ(-180));", "60 -60"},
      {"SETGKZONE(61);", "Error in SETGKZONE: zone outside -60 ... 60"},
      {"SETGKZONE(-61);", "Error in SETGKZONE: zone outside -60 ... 60"},
      {"SETGKZONE(60); WGS84TOGK(0, 180, A, B); WRITELN(A:0:3, ' ', B:0:3);", "605001"},
      {"SETGKZONE(-60); WGS84TOGK(0, -180, A, B); WRITELN(A:0:3, B:0:3);", ""},
      {"WGS84TORD(90, 0, A, B);", "Error in WGS84TORD: no finite result"},
      {"WGS84TORD(-90, -180, A, B);", "Error in WGS84TORD: no finite result"},
      {"WGS84TORD(52.155, 5.387, A, B); WRITELN(A:0:0, ' ', B:0:0);", ""},
      {"WGS84TOCH(90, 0, A, B); WRITELN(A:0:3, B:0:3);", ""},
      {"WGS84TOCH(-90, -180, A, B); WRITELN(A:0:3, B:0:3);", ""},
      {"RDTOWGS84(1.0E300, 463000, A, B);", "Error in RDTOWGS84: x outside"},
      {"RDTOWGS84(155000, -1.0E300, A, B);", "Error in RDTOWGS84: y outside"},
      {"CHTOWGS84(1.0E300, 600000, A, B);", "Error in CHTOWGS84: north value outside"},
      {"CHTOWGS84(200000, -1.0E300, A, B);", "Error in CHTOWGS84: east value outside"},
      {"WGS84TOXYZ(90, 0, 1.0E300, A, B, C); WRITELN(A:0:3, B:0:3, C:0:3);", ""},
      {"WGS84TOXYZ(91, 0, 0, A, B, C);", "Error in WGS84TOXYZ: latitude"},
      {"XYZTOWGS84(0, 0, 0, A, B, C); WRITELN(A:0:6, B:0:6, C:0:3);",
       "Error in XYZtoWGS84: the centre of the earth has no latitude"},
      {"XYZTOWGS84(1.0E300, 1.0E300, 1.0E300, A, B, C); WRITELN(A:0:6, ' ', B:0:6);", "35.264390 45.000000"},
      {"XYZTOWGS84(1.7E308, 1.7E308, 1.7E308, A, B, C);", "Error in XYZtoWGS84: coordinates too large"},
      // Near the centre, CartConvert's answers for this program's ellipsoid.
      {"XYZTOWGS84(10000, 0, 0, A, B, C); WRITELN(A:0:6, ' ', C:0:2);", "76.498995 -6355585.11"},
      {"XYZTOWGS84(1, 1, 1, A, B, C); WRITELN(A:0:6, ' ', B:0:6);", "89.998109 45.000000"},
      {"XYZTOWGS84(1000, 0, 1000, A, B, C); WRITELN(A:0:6);", "88.693002"},
      {"SPHERETOXYZ(90, 0, 1.0E300, A, B, C); WRITELN(A:0:3, B:0:3, C:0:3);", ""},
      {"SPHERETOXYZ(1.0E300, 0, 1, A, B, C);", "Error in SPHERETOXYZ: latitude"},
      {"R := 0; XYZTOSPHERE(0, 0, 1, R, A, B);", "Error in SphereToWGS84"},
      {"R := 1; XYZTOSPHERE(0, 0, 1.0E300, R, A, B);", "Error in SphereToWGS84"},
      {"R := 1.0E300; XYZTOSPHERE(1.0E300, 1.0E300, 1.0E300, R, A, B); WRITELN(A:0:6, B:0:6);", ""},
      {"X := TORAD(1.0E300); X := TODEG(1.0E308);", "Error in TODEG: no finite result"},
      {"X := GMMMM(1.0E308, 1.0E308, 9, 9, 9); WRITELN(X > 0);", "T"},
      {"WRITELN(WGS84(1.0E300, 0));", "Error in WGS84: latitude"},
      {"WRITELN(WGS84(0, 181));", "Error in WGS84: longitude"},
      {"WRITELN(WGS84(0, 180), WGS84(-90, -180));", ""},
      {"WRITELN(WGS84(-90.0001, 0));", "Error in WGS84: latitude"},
      {"I := WGS84SUM(1.0E300);", "Error in WGS84SUM: longitude"},
      {"WRITELN(WGS84SUM(-180));", ""},
      // Numbers and texts.
      {"I := -2147483647 - 1; WRITELN(QSUM(I), ' ', IQSUM(I), ' ', AQS(I), ' ', IAQS(I));", ""},
      {"WRITELN(FAC(0), ' ', FAC(1));", "1 1"},
      {"WRITELN(FAC(-1));", "Error in FAC: Factorial undefined : -1"},
      {"I := -2147483647 - 1; WRITELN(FAC(I));", "Error in FAC: Factorial undefined : -2147483648"},
      {"WRITELN(FAC(50001));", "Error in FAC"},
      {"WRITELN(DECTOROMAN(0), '|', DECTOROMAN(-5), '|');", ""},
      {"WRITELN(ROMANTODEC('" + Repeated("M", 300) + "'));", ""},
      {"X := AS(''); WRITELN(X:0:1);", ""},
      {"X := AL(''); WRITELN(X:0:1);", "0.0"},
      {"X := AL('" + long702 + "');", "Error in AL: no finite result"},
      {"X := SUMAL('" + long702 + "'); WRITELN(X:0:0);", ""},
      {"X := BASISTODEZIMAL('0123456789ABCDEFGHIJ', '" + Repeated("J", 300) + "');", "Error in Basis2Dezimal"},
      {"WRITELN(DEZIMALTOBASIS('01', 1.0E300));", "Error in Dezimal2Basis"},
      {"X := RANDOM(1.0E300); WRITELN(X >= 0);", "T"},
      {"I := ROUND(1.0E300);", "Error in ROUND: value outside the integer range"},
      {"I := TRUNC(-1.0E300);", "Error in TRUNC: value outside the integer range"},
      // The last values either way that still make an integer, and the first
      // beyond (ROUND takes a half to the even neighbour).
      {"I := TRUNC(2147483647.9); WRITELN('<', I, '>');", "<2147483647>"},
      {"I := TRUNC(2147483648.0);", "Error in TRUNC: value outside the integer range"},
      {"I := TRUNC(-2147483648.9); WRITELN('<', I, '>');", "<-2147483648>"},
      {"I := TRUNC(-2147483649.0);", "Error in TRUNC: value outside the integer range"},
      {"I := ROUND(2147483647.4); WRITELN('<', I, '>');", "<2147483647>"},
      {"I := ROUND(2147483647.5);", "Error in ROUND: value outside the integer range"},
      {"I := ROUND(-2147483648.5); WRITELN('<', I, '>');", "<-2147483648>"},
      {"I := ROUND(-2147483648.6);", "Error in ROUND: value outside the integer range"},
      {"X := FRAC(1.0E300); WRITELN(X:0:1);", "0.0"},
      // Mathematics.
      {"X := EXP(1000);", "Error in EXP: no finite result"},
      {"X := POWER(10, 400);", "Error in POWER: no finite result"},
      {"X := POWER(-8, 0.5);", "Error in POWER: no finite result"},
      {"X := SQR(1.0E200);", "Error in SQR: no finite result"},
      {"X := ARCSIN(2);", "Error in ARCSIN: argument outside -1 ... 1"},
      {"X := ARCCOS(-1.5);", "Error in ARCCOS: argument outside -1 ... 1"},
      {"X := ARCSIN(-1); WRITELN('<', X:0:5, '>');", "<-1.57080>"},
      {"X := ARCCOS(-1); WRITELN('<', X:0:5, '>');", "<3.14159>"},
      {"X := ARCSIN(1.000001);", "Error in ARCSIN: argument outside -1 ... 1"},
      {"X := ARCCOS(-1.000001);", "Error in ARCCOS: argument outside -1 ... 1"},
      {"X := SQRT(-1);", "sqr error"},
      {"X := SQRT(-1.0E-300);", "sqr error"},
      {"X := SQRT(0); WRITELN('<', X:0:1, '>');", "<0.0>"},
      {"X := LN(0);", "Ln error"},
      {"X := SIN(1.0E300) + COS(1.0E300) + TAN(TORAD(90)) + ARCTAN(1.0E300) + ARCTAN2(0, 0); WRITELN(X:0:3);", ""},
      // Waypoints.
      {"WPTSCLEAR; WPTSCENTER(A, B, C);", "Error in WPTSCenter"},
      {"WPTSCLEAR; WPTSAREA(A, B, C);", "Error in WPTSCenter"},
      {"WPTSCLEAR; X := WPTSLAT(0);", "Out of Index error"},
      {"WPTSADD(1.0E300, 0);", "Error in WPTSADD: latitude"},
      {"WPTSADD(0, 200, 'X');", "Error in WPTSADD: longitude"},
      {"WPTSADD(91, 0, 'N', 1);", "Error in WPTSADD: latitude"},
      {"WPTSPERMU(1.0E300, 0, '123456');", "Error in WPTSPERMU: latitude"},
      {"OZIMOVE(0, 1.0E300);", "Error in OZIMOVE: longitude"},
      {"WPTSCLEAR; WPTSADD(90, 0); WPTSADD(-90, 0); WPTSCENTER(A, B, C); WRITELN(A:0:6, B:0:6, C:0:3);", ""},
      {"WPTSCLEAR; WPTSADD(0, 0); WPTSADD(0, 180); WPTSCENTER(A, B, C); WRITELN(A:0:6, B:0:6, C:0:3);", ""},
      {"WPTSCLEAR; WPTSADD(90, 0); WPTSADD(-90, 0); WPTSADD(0, 180); WPTSAREA(A, B, C); WRITELN(A:0:6, B:0:6, C:0:3);", ""},
      {"WPTSCLEAR; WPTSADD(50, 8, '" + Repeated("N", 300) + "'); WRITELN(WPTSCOUNT);", "1"},
  };
  // The same seven hostile triangles for every name in kTriangles, so a built-in cannot miss one
  // of them.
  for (const TTriangleBuiltin& t : kTriangles) {
    // A std::string is needed here, because two plain character pointers, as in "XY" + t.name,
    // cannot be joined with +.
    const std::string name = t.name;
    // Three equal points: a triangle without sides or area. The empty expectation asks for a
    // normal end with finite numbers, not for a particular answer.
    c.push_back({TriangleCall(name, t.outs, "50, 8, 50, 8, 50, 8"), ""});
    // Both poles and a point on the equator. The poles are antipodes, so no single shortest line
    // joins them.
    c.push_back({TriangleCall(name, t.outs, "90, 0, -90, 0, 0, 180"), ""});
    // Three different points on the meridian 8 E, hence on one line: the area is zero though no
    // two points coincide.
    c.push_back({TriangleCall(name, t.outs, "50, 8, 51, 8, 52, 8"), ""});
    // The bad latitude is in the third point, so the check of the arguments has to reach the last
    // point and not just the first. The report must give the globe form's own name.
    c.push_back({TriangleCall(name, t.outs, "50, 8, 51, 8, 1.0E300, 8"), "Error in " + name + ": latitude"});
    // From here on the plane forms, with x and y in place of latitude and longitude. No range
    // check can refuse these equal points as too large or too small, and the run must end
    // normally.
    c.push_back({TriangleCall("XY" + name, t.outs, "0, 0, 0, 0, 0, 0"), ""});
    // Three points on the x axis, the plane's counterpart of the three on one meridian.
    c.push_back({TriangleCall("XY" + name, t.outs, "0, 0, 1, 0, 2, 0"), ""});
    // Squaring 1.0E300 gives 1E600, beyond a double, so whether a finite result comes out depends
    // on how each built-in calculates. "?" accepts either outcome, but never a NaN or infinity in
    // the text. No colon follows the name, which leaves the reason in the report open.
    c.push_back({TriangleCall("XY" + name, t.outs, "1.0E300, 0, 0, 1.0E300, -1.0E300, -1.0E300"), "?Error in XY" + name});
  }
  return c;
}

// Adds nothing to GridZoneTest; it gives these cases a suite name of their own on top of that
// fixture's set-up.
class BuiltinDomainTest : public GridZoneTest {};

// Runs each case as a complete script and judges it by the run state and the text that comes back.
// The checks are EXPECT, not ASSERT, so one failing built-in does not hide the results of those
// after it.
TEST_F(BuiltinDomainTest, HostileArgumentsStopTheRunOrGiveFiniteDocumentedResults) {
  // The table returned by Cases() lives until the loop ends, so the reference c stays valid
  // throughout.
  for (const THostileCase& c : Cases()) {
    // Names the failing case. The cut at 200 characters keeps bodies with texts of 300 or 702
    // letters from flooding the message; shorter bodies are shown whole.
    SCOPED_TRACE(c.body.substr(0, 200));
    // Needed for each case, not once per test: cases such as SETUTMXZONE(60) and SETGKZONE(-60)
    // change the zone setting, and the results of later ones would otherwise depend on the order
    // of the table.
    ResetZones();
    // A new host for each case, so nothing held in the object passes to the next one. The cases
    // that need an empty waypoint list still begin with WPTSCLEAR themselves.
    TScriptHost host;
    // The written 'end' is the mark that the body ran through. It is in lower case, unlike the END
    // of the program, and the search for it respects case.
    const std::string source =
        "PROGRAM T;\r\nVAR A, B, C, D, E, R, X, O1, O2, O3, O4, O5, O6, O7, O8, O9: REAL; I, Z: INTEGER;"
        " CH: CHAR; OK: BOOLEAN;\r\nBEGIN\r\n" + c.body + "\r\nWRITELN('end');\r\nEND.";
    // Ok is demanded of every case, also of those whose run has to stop: a report from a built-in
    // is a result of the run, not a failed check.
    const TScriptCheckResult r = ScriptCheck(source, host.Hooks());
    EXPECT_TRUE(r.Ok) << r.Text;
    // Without a checked script the run state and output say nothing about the built-in, so the
    // case ends here with the one failure already noted.
    if (!r.Ok) continue;
    const std::string lower = Lower(r.Text);
    // For "?Error in XYLOT" this is true; the mark itself is not part of the report and is taken
    // off before the comparison below.
    const bool either = !c.expect.empty() && c.expect[0] == '?';
    // Must be asked before StopsWithReport, which is also true for "?" and would then insist on a
    // stopped run. Nothing is compared in this branch; the two searches at the end of the loop
    // still apply.
    if (either && r.Run.RunState == RunFinished) {
      // A finite result instead of the report.
    } else if (StopsWithReport(c.expect)) {
      // Any state other than finished will do here; the text decides whether it stopped for the
      // right reason.
      EXPECT_NE(r.Run.RunState, RunFinished) << r.Text;
      // substr(1) drops the "?", so "?Error in XYLOT" is looked up as " because of Error in
      // XYLOT". The report's own spelling counts, and it can differ from the name called: WPTSAREA
      // with an empty list is expected to report "Error in WPTSCenter".
      EXPECT_NE(r.Text.find(" because of " + c.expect.substr(either ? 1 : 0)), std::string::npos) << r.Text;
      // The mark must be missing: had it been written, the script would have gone on after the
      // failing call.
      EXPECT_EQ(r.Text.find("end\r\n"), std::string::npos) << r.Text;
    } else {
      // Also catches an either-or mix-up: a case without "?" that stops with a report, however
      // sensible, fails here.
      EXPECT_EQ(r.Run.RunState, RunFinished) << r.Text;
      // An empty expectation is found at position 0 and so always passes. The text may stand
      // anywhere in the output, which is why the TRUNC and ROUND cases write "<" and ">" around
      // their number: "<2147483647>" cannot match inside a longer one.
      EXPECT_NE(r.Text.find(c.expect), std::string::npos) << r.Text;
    }
    // Neither the output nor the report's variable dump shows a value that is
    // not a number.
    EXPECT_EQ(lower.find("nan"), std::string::npos) << r.Text;
    // Searching the lower-case copy finds INF, Inf and Infinity alike. It finds the letters inside
    // words too, so script texts, built-in names and reports shown here must not contain "nan" or
    // "inf"; "no finite result" does not.
    EXPECT_EQ(lower.find("inf"), std::string::npos) << r.Text;
  }
}

}  // namespace
}  // namespace zelkor
