// The NMEA engine against Debian's gpsd, which decodes the same epochs on
// its own (gpsd_decode.py feeds it through a pty): position, altitudes,
// speed, track, magnetic variation and the satellite summary must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "field/gps_fix_assembler.h"
#include "field/nmea_sentence.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// Builds the RMC, GGA, GSA and two GSV sentences of one second. Position, speed, track, altitude
// and dilutions shift with k, so a reading left over from another epoch does not match; the
// satellites stay the same.
std::vector<std::string> Epoch(int k) {
  char t[32], lat[32], lon[32], body[160];
  std::snprintf(t, sizeof t, "1200%02d.00", k);
  // Degrees are followed directly by minutes: k = 1 gives 5230.0123 and 01314.9679. The
  // zero-padded width of 7 keeps two digits before the point.
  std::snprintf(lat, sizeof lat, "52%07.4f", 30 + k * 0.0123);
  std::snprintf(lon, sizeof lon, "013%07.4f", 15 - k * 0.0321);
  std::vector<std::string> lines;
  std::snprintf(body, sizeof body, "GPRMC,%s,A,%s,N,%s,E,%.1f,%.1f,141226,2.5,W,A", t, lat, lon, 1 + k * 0.7,
                100.0 + k * 10);
  lines.push_back(WithNmeaChecksum(body));
  std::snprintf(body, sizeof body, "GNGGA,%s,%s,N,%s,E,1,07,%.1f,%.1f,M,39.5,M,,", t, lat, lon, 0.8 + k * 0.1,
                35 + k * 1.3);
  lines.push_back(WithNmeaChecksum(body));
  std::snprintf(body, sizeof body, "GPGSA,A,3,02,05,07,09,13,20,30,,,,,,%.1f,%.1f,1.3", 1.6 + k * 0.1, 0.8 + k * 0.1);
  lines.push_back(WithNmeaChecksum(body));
  // Eight satellites in view: the seven the GSA lists, which match the GGA's count of 07, and 31,
  // whose signal strength is empty.
  lines.push_back(WithNmeaChecksum("GPGSV,2,1,08,02,40,083,46,05,17,308,41,07,07,344,39,09,22,228,45"));
  lines.push_back(WithNmeaChecksum("GPGSV,2,2,08,13,10,100,30,20,05,200,20,30,60,010,44,31,03,150,"));
  return lines;
}

// A "-" becomes NAN, which fails every EXPECT_NEAR, so a value gpsd lacks cannot pass as
// agreement.
double Number(const std::string& s) { return s == "-" ? NAN : std::stod(s); }

TEST(GpsdPeer, DecodesTheSameEpochs) {
  ZELKOR_REQUIRE_PEER("command -v gpsd");
  constexpr int kEpochs = 4;
  std::string input;
  for (int k = 0; k < kEpochs; ++k) {
    for (const std::string& line : Epoch(k)) input += line + "\n";
    input += "\n";
  }
  // Ends the last epoch.
  input += WithNmeaChecksum("GPRMC,120010.00,A,5230.0000,N,01315.0000,E,0.0,0.0,141226,2.5,W,A") + "\n";
  const auto out =
      test_support::RunPeerText(test_support::DebianPython() + " " ZELKOR_GPS_TEST_DIR "/gpsd_decode.py 2>&1", input);
  ASSERT_TRUE(out) << "gpsd_decode.py failed";

  // Keyed by time of day as hhmmss; a later T line for the same second replaces the earlier one,
  // and sky keeps just the last S line.
  std::map<std::string, std::vector<double>> tpv;
  std::vector<double> sky;
  for (const std::string& line : test_support::SplitLines(*out)) {
    std::istringstream words(line);
    std::string kind, key, w;
    words >> kind;
    std::vector<double> values;
    if (kind == "T") words >> key;
    while (words >> w) values.push_back(Number(w));
    if (kind == "T") tpv[key] = values;
    if (kind == "S") sky = values;
  }
  ASSERT_EQ(sky.size(), 5u) << *out;

  TGpsFixAssembler a;
  int64_t now = 0;
  for (int k = 0; k < kEpochs; ++k) {
    for (const std::string& line : Epoch(k)) a.Feed(line, now += 10);
    // 500 ms of quiet exceeds the 300 ms limit, so the epoch completes without a following time
    // stamp.
    ASSERT_TRUE(a.FlushIfIdle(now += 500, 300));
    GPS_POSITION p{};
    // Must be set before the call: a size of 0 is refused with 87.
    p.dwSize = kGpsPositionSizeLarge;
    ASSERT_EQ(a.GetPosition(&p, 1000, now), 0u);
    char key[8];
    std::snprintf(key, sizeof key, "1200%02d", k);
    // Checked before tpv[key], which would insert an empty vector for a missing second.
    ASSERT_TRUE(tpv.count(key)) << key << "\n" << *out;
    const std::vector<double>& g = tpv[key];
    SCOPED_TRACE(key);
    EXPECT_NEAR(p.dblLatitude, g[0], 1e-8);
    EXPECT_NEAR(p.dblLongitude, g[1], 1e-8);
    EXPECT_NEAR(p.flAltitudeWRTSeaLevel, g[2], 1e-4);
    EXPECT_NEAR(p.flAltitudeWRTEllipsoid, g[3], 1e-4);
    // Compared in knots: rounding by up to 0.0005 m/s is about 0.00097 knots, within the
    // tolerance.
    EXPECT_NEAR(p.flSpeed, g[4], 2e-3);  // gpsd keeps m/s to 3 decimals
    EXPECT_NEAR(p.flHeading, g[5], 1e-4);
    EXPECT_NEAR(p.dblMagneticVariation, g[6], 1e-9);
    // sky describes the last epoch only: for k = 3, HDOP 1.1, PDOP 1.9, VDOP 1.3, 7 used and 8 in
    // view.
    if (k == kEpochs - 1) {
      EXPECT_NEAR(p.flHorizontalDilutionOfPrecision, sky[0], 1e-4);
      EXPECT_NEAR(p.flPositionDilutionOfPrecision, sky[1], 1e-4);
      EXPECT_NEAR(p.flVerticalDilutionOfPrecision, sky[2], 1e-4);
      EXPECT_EQ(p.dwSatelliteCount, static_cast<uint32_t>(sky[3]));
      EXPECT_EQ(p.dwSatellitesInView, static_cast<uint32_t>(sky[4]));
    }
  }
}

}  // namespace
}  // namespace zelkor
