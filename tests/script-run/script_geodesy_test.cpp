// Geodesy built-ins through scripts, checked against GeographicLib's
// GeodSolve and GeoConvert run side by side (native builds with the tools).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "script_run_support.h"
#include "tests/support/peer_process.h"

namespace zelkor::test_support {
namespace {

struct TPair {
  double lat1, lon1, lat2, lon2;
};

const TPair kPairs[] = {
    {52.52, 13.405, 48.137, 11.575},    // Berlin - Munich
    {53.55, 9.99, 50.94, 6.96},         // Hamburg - Cologne
    {48.8566, 2.3522, 40.7128, -74.006},  // Paris - New York
    {-33.87, 151.21, 35.68, 139.69},    // Sydney - Tokyo
    {51.45, -2.6, 40.42, -3.7},         // Bristol - Madrid
    {-16.8, 180, -17.75, 177.45},       // the date line in Fiji (UTM zone 1) - Nadi
    // Zone edges, each in the zone east of it: Greenwich (31) - Paris, 6 W
    // (30) - Lisbon, 72 W (19) - Santiago, -180 (1) - Nadi.
    {51.4779, 0, 48.8566, 2.3522},
    {40.0, -6, 38.72, -9.14},
    {-33.45, -72, -33.45, -70.67},
    {-16.8, -180, -17.75, 177.45},
};

std::vector<double> Numbers(const std::string& output) {
  std::vector<double> values;
  std::string word;
  std::istringstream in(output);
  while (in >> word) values.push_back(std::strtod(word.c_str(), nullptr));  // "33n" reads as 33
  return values;
}

// The values the tool prints for one input line. Its exit status is not
// checked: the callers check how many values came back.
std::vector<double> Tool(const std::string& command, const std::string& input) {
  std::vector<std::string> lines;
  RunPeer(command, {input}, lines);
  std::string output;
  for (const std::string& line : lines) output += line + '\n';
  return Numbers(output);
}

class ScriptGeodesy : public ::testing::TestWithParam<TPair> {};

TEST_P(ScriptGeodesy, AgreesWithGeographicLib) {
  ZELKOR_REQUIRE_PEER("GeodSolve --version");
  ZELKOR_REQUIRE_PEER("GeoConvert --version");
  const TPair& p = GetParam();
  char args[200];
  std::snprintf(args, sizeof args, "%.6f, %.6f, %.6f, %.6f", p.lat1, p.lon1, p.lat2, p.lon2);
  char first[100];
  std::snprintf(first, sizeof first, "%.6f, %.6f", p.lat1, p.lon1);
  const std::string source =
      std::string("PROGRAM GEO; VAR D, DD, B, LA, LO, E, N: REAL; Z: INTEGER; C: CHAR;\n") + "BEGIN\n" +
      "  D := DISTANCE(" + args + ");\n" + "  IF CALCPROJECTION(" + args + ", DD, B) THEN WRITELN(D:0:6, ' ', DD:0:6, ' ', B:0:9);\n" +
      "  MAKEPROJECTION(" + first + ", 100000, 45, LA, LO);\n" + "  WRITELN(LA:0:9, ' ', LO:0:9);\n" +
      "  WGS84TOUTM(" + first + ", Z, C, E, N);\n" + "  WRITELN(Z:1, ' ', E:0:4, ' ', N:0:4);\n" +
      "  UTMTOWGS84(Z, C, E, N, LA, LO);\n" + "  WRITELN(LA:0:9, ' ', LO:0:9);\n" + "END.\n";
  const TScriptRun run = RunSource(source);
  ASSERT_TRUE(run.compileErrors.empty()) << ::testing::PrintToString(run.compileErrors);
  ASSERT_EQ(run.result.RunState, RunFinished) << run.output;
  const std::vector<double> v = Numbers(run.output);
  ASSERT_EQ(v.size(), 10u) << run.output;

  char input[200];
  std::snprintf(input, sizeof input, "%.6f %.6f %.6f %.6f", p.lat1, p.lon1, p.lat2, p.lon2);
  const std::vector<double> inverse = Tool("GeodSolve -i -p 9", input);
  ASSERT_EQ(inverse.size(), 3u);
  EXPECT_NEAR(v[0], inverse[2], 1e-3);
  EXPECT_NEAR(v[1], inverse[2], 1e-3);
  EXPECT_NEAR(std::remainder(v[2] - inverse[0], 360.0), 0.0, 1e-7);

  std::snprintf(input, sizeof input, "%.6f %.6f 45 100000", p.lat1, p.lon1);
  const std::vector<double> direct = Tool("GeodSolve -p 9", input);
  ASSERT_EQ(direct.size(), 3u);
  EXPECT_NEAR(v[3], direct[0], 1e-8);
  EXPECT_NEAR(std::remainder(v[4] - direct[1], 360.0), 0.0, 1e-8);

  std::snprintf(input, sizeof input, "%.6f %.6f", p.lat1, p.lon1);
  const std::vector<double> utm = Tool("GeoConvert -u -p 3", input);
  ASSERT_EQ(utm.size(), 3u);
  EXPECT_EQ(v[5], utm[0]);
  EXPECT_NEAR(v[6], utm[1], 0.15);
  EXPECT_NEAR(v[7], utm[2], 0.15);
  EXPECT_NEAR(v[8], p.lat1, 2e-6);
  EXPECT_NEAR(std::remainder(v[9] - p.lon1, 360.0), 0.0, 2e-6);  // 180 comes back as -180
}

INSTANTIATE_TEST_SUITE_P(Pairs, ScriptGeodesy, ::testing::ValuesIn(kPairs));

}  // namespace
}  // namespace zelkor::test_support
