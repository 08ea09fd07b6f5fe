// The NMEA engine of the GPS driver: sentences checked and split, each
// sentence type mapped to the position record's fields and valid bits,
// epochs assembled, fields aged out, and the record sizes the driver accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "field/gps_fix_assembler.h"
#include "field/longitude_mean.h"
#include "field/nmea_replay.h"
#include "field/nmea_sentence.h"
#include "field/running_variance.h"
#include "framework/file_chunks.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

// The well-known examples of the NMEA 0183 descriptions, with their
// published checksums.
constexpr const char* kGgaExample = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
constexpr const char* kRmcExample = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

GPS_POSITION Read(const TGpsFixAssembler& a, int64_t now, uint32_t maxAge = 1000) {
  GPS_POSITION p{};
  p.dwVersion = 1;
  p.dwSize = kGpsPositionSizeLarge;
  EXPECT_EQ(a.GetPosition(&p, maxAge, now), 0u);
  return p;
}

TEST(NmeaSentence, ChecksumsAndShapes) {
  const struct {
    std::string line;
    bool ok;
  } cases[] = {
      {kGgaExample, true},
      {kRmcExample, true},
      {std::string(kGgaExample) + "\r\n", true},
      // The checksum's hexadecimal digits in either case.
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a", true},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6b", false},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B", false},
      // Whatever ends the line on the wire: a lone LF or CR, trailing blanks.
      {std::string(kGgaExample) + "\n", true},
      {std::string(kGgaExample) + "\r", true},
      {std::string(kGgaExample) + " ", true},
      {std::string(kGgaExample) + " \r\n\n", true},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", true},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", false},  // wrong sum
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},      // no sum
      {"$GPGGA,123519,4807.038,N,011", false},                                        // cut mid-sentence
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4", false},
      {WithNmeaChecksum("GNGGA,1,2"), true},
      {WithNmeaChecksum("GLGSV,1,1,0"), true},
      {WithNmeaChecksum("PGRME,15.0,M"), false},  // proprietary
      {WithNmeaChecksum("GPGG,1"), false},
      {WithNmeaChecksum("gpgga,1"), false},
      {"{\"class\":\"VERSION\"}", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNmeaSentence(c.line).has_value(), c.ok) << c.line;
  // The published sums, recomputed.
  EXPECT_EQ(WithNmeaChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), kGgaExample);
  EXPECT_EQ(WithNmeaChecksum("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), kRmcExample);
  const auto s = ParseNmeaSentence(kGgaExample);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Talker, "GP");
  EXPECT_EQ(s->Type, "GGA");
  EXPECT_EQ(s->Field(9), "545.4");
  EXPECT_EQ(s->Field(14), "");
  EXPECT_EQ(s->Field(99), "");
}

TEST(NmeaSentence, Angles) {
  const struct {
    const char *value, *hemisphere;
    int digits;
    double expected;  // NAN: refused
  } cases[] = {
      {"4807.038", "N", 2, 48.1173},       {"4807.038", "S", 2, -48.1173},
      {"01131.000", "E", 3, 11.516666667}, {"01131.000", "W", 3, -11.516666667},
      {"9000.000", "N", 2, 90},            {"9000.001", "N", 2, NAN},
      {"18000.0", "E", 3, 180},            {"4860.000", "N", 2, NAN},
      {"4807", "N", 2, 48.116666667},      {"807.038", "N", 2, NAN},
      {"4807.038", "E", 2, NAN},           {"", "N", 2, NAN},
      {"4807.038", "", 2, NAN},            {"48a7.038", "N", 2, NAN},
      {"4807.0x8", "N", 2, NAN},
  };
  for (const auto& c : cases) {
    const auto v = ParseNmeaAngle(c.value, c.hemisphere, c.digits);
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(v) << c.value;
    } else {
      ASSERT_TRUE(v) << c.value;
      EXPECT_NEAR(*v, c.expected, 1e-9) << c.value;
    }
  }
  EXPECT_EQ(ParseNmeaTimeOfDay("123519"), (12 * 3600 + 35 * 60 + 19) * 1000);
  EXPECT_EQ(ParseNmeaTimeOfDay("123519.25"), (12 * 3600 + 35 * 60 + 19) * 1000 + 250);
  // Each field at its last value and one beyond it.
  const struct {
    const char* text;
    int32_t ms;
  } times[] = {
      {"000000", 0},        {"235959", 86399000}, {"235959.999", 86399999}, {"240000", -1},
      {"125900", 46740000}, {"126000", -1},       {"126519", -1},           {"123559", 45359000},
      {"123560", -1},       {"1235", -1},         {"12351", -1},
      {"235960", 86399999}, {"235960.5", 86399999}, {"235860", -1},         {"225960", -1},
  };
  for (const auto& t : times) EXPECT_EQ(ParseNmeaTimeOfDay(t.text), t.ms) << t.text;
}

// An RMC date is taken only when the calendar has it: 29 February of 2000
// (a century year divisible by 400) and of other leap years, never a day
// past its month's end.
TEST(GpsFixAssembler, RmcDatesFollowTheCalendar) {
  const struct {
    const char* date;  // ddmmyy
    bool valid;
  } cases[] = {
      {"290200", true},  {"290224", true},  {"290201", false}, {"290223", false}, {"300200", false},
      {"310400", false}, {"300400", true},  {"311299", true},  {"290280", true},  {"290281", false},
      {"310900", false}, {"000100", false}, {"011300", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    TGpsFixAssembler fix;
    fix.Feed(WithNmeaChecksum(std::string("GPRMC,120000.00,A,5230.0000,N,01315.0000,E,0.5,315.0,") + c.date +
                              ",,,A"),
             0);
    ASSERT_TRUE(fix.FlushIfIdle(1, 0));
    GPS_POSITION p{};
    p.dwSize = sizeof p;
    ASSERT_EQ(fix.GetPosition(&p, 1000, 1), 0u);
    EXPECT_EQ(c.valid, (p.dwValidFields & kGpsValidUtcTime) != 0);
  }
}

// One epoch of sentences and what the record shows of it.
TEST(GpsFixAssembler, SentencesToRecordFields) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    uint32_t valid;
    void (*check)(const GPS_POSITION&);
  };
  const Case cases[] = {
      {"GGA example",
       {kGgaExample},
       kGpsValidLatitude | kGpsValidLongitude | kGpsValidSatelliteCount | kGpsValidHdop | kGpsValidAltitudeSeaLevel |
           kGpsValidAltitudeEllipsoid,
       [](const GPS_POSITION& p) {
         EXPECT_NEAR(p.dblLatitude, 48.1173, 1e-9);
         EXPECT_NEAR(p.dblLongitude, 11.516666667, 1e-9);
         EXPECT_EQ(p.dwSatelliteCount, 8u);
         EXPECT_FLOAT_EQ(p.flHorizontalDilutionOfPrecision, 0.9f);
         EXPECT_FLOAT_EQ(p.flAltitudeWRTSeaLevel, 545.4f);
         EXPECT_FLOAT_EQ(p.flAltitudeWRTEllipsoid, 592.3f);
         EXPECT_EQ(p.FixQuality, kGpsFixQualityGps);
       }},
      {"RMC example",
       {kRmcExample},
       kGpsValidUtcTime | kGpsValidLatitude | kGpsValidLongitude | kGpsValidSpeed | kGpsValidHeading |
           kGpsValidMagneticVariation,
       [](const GPS_POSITION& p) {
         EXPECT_EQ(p.stUTCTime.wYear, 1994);
         EXPECT_EQ(p.stUTCTime.wMonth, 3);
         EXPECT_EQ(p.stUTCTime.wDay, 23);
         EXPECT_EQ(p.stUTCTime.wDayOfWeek, 3);  // a Wednesday
         EXPECT_EQ(p.stUTCTime.wHour, 12);
         EXPECT_EQ(p.stUTCTime.wMinute, 35);
         EXPECT_EQ(p.stUTCTime.wSecond, 19);
         EXPECT_FLOAT_EQ(p.flSpeed, 22.4f);
         EXPECT_FLOAT_EQ(p.flHeading, 84.4f);
         EXPECT_DOUBLE_EQ(p.dblMagneticVariation, -3.1);
       }},
      {"GGA without fix keeps only the satellite count",
       {WithNmeaChecksum("GNGGA,101010.00,,,,,0,03,,,,,,,")},
       kGpsValidSatelliteCount,
       [](const GPS_POSITION& p) { EXPECT_EQ(p.dwSatelliteCount, 3u); }},
      {"RMC void gives the time only",
       {WithNmeaChecksum("GPRMC,101010,V,4807.038,N,01131.000,E,,,141226,,")},
       kGpsValidUtcTime,
       [](const GPS_POSITION& p) { EXPECT_EQ(p.stUTCTime.wYear, 2026); }},
      {"RMC mode N overrules status A",
       {WithNmeaChecksum("GPRMC,101010,A,4807.038,N,01131.000,E,1.0,2.0,141226,,,N")},
       kGpsValidUtcTime,
       [](const GPS_POSITION&) {}},
      {"GSA of two systems add up; no GGA: the list gives the count",
       {WithNmeaChecksum("GNGSA,A,3,01,02,03,,,,,,,,,,1.8,1.0,1.5"),
        WithNmeaChecksum("GNGSA,A,3,65,66,,,,,,,,,,,1.8,1.0,1.5")},
       kGpsValidSatellitesUsedPrns | kGpsValidPdop | kGpsValidHdop | kGpsValidVdop,
       [](const GPS_POSITION& p) {
         EXPECT_EQ(p.dwSatelliteCount, 5u);
         EXPECT_EQ(p.rgdwSatellitesUsedPRNs[0], 1u);
         EXPECT_EQ(p.rgdwSatellitesUsedPRNs[4], 66u);
         EXPECT_EQ(p.rgdwSatellitesUsedPRNs[5], 0u);
         EXPECT_FLOAT_EQ(p.flPositionDilutionOfPrecision, 1.8f);
         EXPECT_FLOAT_EQ(p.flVerticalDilutionOfPrecision, 1.5f);
         EXPECT_EQ(p.FixType, kGpsFix3D);
       }},
      {"GSA without fix gives nothing",
       {WithNmeaChecksum("GPGSA,A,1,,,,,,,,,,,,,,,")},
       0,
       [](const GPS_POSITION&) {}},
      {"GGA count wins over the GSA list",
       {WithNmeaChecksum("GPGGA,101010,4807.038,N,01131.000,E,2,14,0.8,500.0,M,,M,,"),
        WithNmeaChecksum("GPGSA,A,2,01,02,,,,,,,,,,,2.0,0.8,")},
       kGpsValidLatitude | kGpsValidLongitude | kGpsValidSatelliteCount | kGpsValidHdop | kGpsValidAltitudeSeaLevel |
           kGpsValidSatellitesUsedPrns | kGpsValidPdop,
       [](const GPS_POSITION& p) {
         EXPECT_EQ(p.dwSatelliteCount, 14u);
         EXPECT_EQ(p.rgdwSatellitesUsedPRNs[1], 2u);
         EXPECT_EQ(p.FixQuality, kGpsFixQualityDgps);
         EXPECT_EQ(p.FixType, kGpsFix2D);
         EXPECT_FLOAT_EQ(p.flHorizontalDilutionOfPrecision, 0.8f);
       }},
      {"GSV of GPS and GLONASS",
       {WithNmeaChecksum("GPGSV,2,1,06,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45"),
        WithNmeaChecksum("GPGSV,2,2,06,15,10,100,,16,05,200,20"),
        WithNmeaChecksum("GLGSV,1,1,02,65,30,050,33,66,60,150,35")},
       kGpsValidSatellitesInView | kGpsValidSatellitesInViewPrn | kGpsValidSatellitesInViewElevation |
           kGpsValidSatellitesInViewAzimuth | kGpsValidSatellitesInViewSnr,
       [](const GPS_POSITION& p) {
         EXPECT_EQ(p.dwSatellitesInView, 8u);
         EXPECT_EQ(p.rgdwSatellitesInViewPRNs[3], 14u);
         EXPECT_EQ(p.rgdwSatellitesInViewAzimuth[3], 228u);
         EXPECT_EQ(p.rgdwSatellitesInViewSignalToNoiseRatio[4], 0u);  // empty SNR: not tracked
         EXPECT_EQ(p.rgdwSatellitesInViewPRNs[7], 66u);
         EXPECT_EQ(p.rgdwSatellitesInViewElevation[7], 60u);
       }},
      {"RMC at the ends of speed, heading and variation",
       {WithNmeaChecksum("GPRMC,101010,A,4807.038,N,01131.000,E,0.0,360.0,141226,180.0,E,A")},
       kGpsValidUtcTime | kGpsValidLatitude | kGpsValidLongitude | kGpsValidSpeed | kGpsValidHeading |
           kGpsValidMagneticVariation,
       [](const GPS_POSITION& p) {
         EXPECT_EQ(p.flSpeed, 0.0f);
         EXPECT_EQ(p.flHeading, 360.0f);
         EXPECT_EQ(p.dblMagneticVariation, 180.0);
       }},
      {"RMC past the ends of speed, heading and variation",
       {WithNmeaChecksum("GPRMC,101010,A,4807.038,N,01131.000,E,-0.1,360.1,141226,180.1,W,A")},
       kGpsValidUtcTime | kGpsValidLatitude | kGpsValidLongitude,
       [](const GPS_POSITION&) {}},
      {"corrupt sentence dropped",
       {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*46"},
       0,
       [](const GPS_POSITION&) {}},
      {"Galileo talker and a bad latitude",
       {WithNmeaChecksum("GAGGA,101010,4867.038,N,01131.000,E,1,05,1.1,10.0,M,1.0,M,,")},
       kGpsValidSatelliteCount | kGpsValidHdop | kGpsValidAltitudeSeaLevel | kGpsValidAltitudeEllipsoid,
       [](const GPS_POSITION&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGpsFixAssembler a;
    int64_t now = 1000;
    for (const std::string& line : c.lines) EXPECT_FALSE(a.Feed(line, now += 10));
    a.FlushIfIdle(now + 500, 300);
    const GPS_POSITION p = Read(a, now + 500);
    EXPECT_EQ(p.dwValidFields, c.valid) << std::hex << p.dwValidFields;
    c.check(p);
  }
}

TEST(GpsFixAssembler, EpochEndsAtTheNextTimeStampOrWhenQuiet) {
  TGpsFixAssembler a;
  auto gga = [](const char* time, const char* lat) {
    return WithNmeaChecksum(std::string("GPGGA,") + time + "," + lat + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
  };
  EXPECT_FALSE(a.Feed(gga("120000", "4807.000"), 0));
  EXPECT_FALSE(a.Feed(WithNmeaChecksum("GPGSA,A,3,01,02,03,04,,,,,,,,,1.5,0.9,1.2"), 10));
  GPS_POSITION p = Read(a, 20);
  EXPECT_EQ(p.dwValidFields, 0u) << "nothing before the epoch is complete";
  // The next second's sentence completes the first epoch: its GSA belongs to it.
  EXPECT_TRUE(a.Feed(gga("120001", "4808.000"), 1000));
  p = Read(a, 1000);
  EXPECT_NEAR(p.dblLatitude, 48 + 7 / 60.0, 1e-12);
  EXPECT_TRUE(p.dwValidFields & kGpsValidVdop);
  EXPECT_EQ(p.dwSatelliteCount, 8u);
  // A quiet line completes the second one.
  EXPECT_FALSE(a.FlushIfIdle(1100, 300));
  EXPECT_TRUE(a.FlushIfIdle(1300, 300));
  EXPECT_FALSE(a.FlushIfIdle(2000, 300)) << "nothing left to complete";
  p = Read(a, 1300);
  EXPECT_NEAR(p.dblLatitude, 48 + 8 / 60.0, 1e-12);
  // The GSA of the first epoch has aged out 1000 ms after it was taken in.
  p = Read(a, 2001);
  EXPECT_FALSE(p.dwValidFields & kGpsValidVdop);
  EXPECT_TRUE(p.dwValidFields & kGpsValidLatitude);
  p = Read(a, 2301);
  EXPECT_EQ(p.dwValidFields, 0u);
  p = Read(a, 2301, 5000);
  EXPECT_TRUE(p.dwValidFields & kGpsValidLatitude) << "a longer maximum age still sees it";
  EXPECT_EQ(a.DroppedCount(), 0u);
  a.Feed("$GPGGA,1*00", 3000);
  EXPECT_EQ(a.DroppedCount(), 1u);
}

TEST(GpsFixAssembler, RecordSizes) {
  TGpsFixAssembler a;
  a.Feed(kGgaExample, 0);
  a.FlushIfIdle(1000, 300);
  const struct {
    uint32_t size;
    bool acceptSmall;
    uint32_t result;
  } cases[] = {
      {344, true, 0}, {376, true, 0}, {344, false, 87}, {376, false, 0}, {0, true, 87}, {343, true, 87},
      {377, true, 87}, {216, true, 87},
  };
  for (const auto& c : cases) {
    GPS_POSITION p;
    std::memset(&p, 0xAB, sizeof p);
    p.dwVersion = 1;
    p.dwSize = c.size;
    EXPECT_EQ(a.GetPosition(&p, 1000, 1000, c.acceptSmall), c.result) << c.size;
    if (c.result != 0) continue;
    EXPECT_EQ(p.dwSize, c.size);
    EXPECT_NEAR(p.dblLatitude, 48.1173, 1e-9);
    if (c.size == 344) {
      EXPECT_EQ(p.extension[0], 0xAB) << "nothing written past the caller's record";
    } else {
      EXPECT_EQ(p.extension[31], 0);
    }
  }
  EXPECT_EQ(a.GetPosition(nullptr, 1000, 1000), 87u);
}

// A replayed log goes epoch by epoch with a pause after each, the end of the
// log ending one too: whatever the log holds, no pass runs without a pause
// (the driver blocks in each pause), and only valid sentences are replayed.
TEST(NmeaReplay, EpochsAndPauses) {
  const std::string gga0 = WithNmeaChecksum("GPGGA,120000.00,5230.0000,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,");
  const std::string rmc0 = WithNmeaChecksum("GPRMC,120000.00,A,5230.0000,N,01315.0000,E,0.5,315.0,141226,,,A");
  const std::string gga1 = WithNmeaChecksum("GPGGA,120001.00,5230.0010,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,");
  const std::string gsv = WithNmeaChecksum("GPGSV,1,1,01,02,40,083,46");
  const std::string gga23 = WithNmeaChecksum("GPGGA,235959.00,5230.0000,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,");
  const std::string ggaMidnight =
      WithNmeaChecksum("GPGGA,000000.00,5230.0000,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,");
  const std::string rmcMidnight =
      WithNmeaChecksum("GPRMC,000000.00,A,5230.0000,N,01315.0000,E,0.5,315.0,151226,,,A");
  std::string badSum = gga1;
  badSum.back() = badSum.back() == '0' ? '1' : '0';
  const std::string longLine = "$GPGSV," + std::string(10000, '1') + "*00";
  const struct {
    const char* name;
    std::string log;
    std::vector<std::string> pass;  // one pass: lines, "" for a pause
  } cases[] = {
      {"one epoch", gga0 + "\r\n" + rmc0 + "\r\n", {gga0, rmc0, ""}},
      {"two epochs", gga0 + "\n" + rmc0 + "\n" + gga1 + "\n", {gga0, rmc0, "", gga1, ""}},
      {"no time stamps", gsv + "\r" + gsv + "\r", {gsv, gsv, ""}},
      // A sentence without a time stamp between two that have one.
      {"satellites between two epochs", gga0 + "\n" + gsv + "\n" + gga1 + "\n", {gga0, gsv, "", gga1, ""}},
      // Midnight, time of day 0, is a time stamp like any other.
      {"the first epoch of a day", gga23 + "\n" + ggaMidnight + "\n" + rmcMidnight + "\n",
       {gga23, "", ggaMidnight, rmcMidnight, ""}},
      {"bad lines skipped", badSum + "\r\ngarbage\r\n" + longLine + "\r\n" + gga0 + "\r\n\r\n" + badSum,
       {gga0, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TNmeaReplay replay(c.log);
    for (int round = 0; round < 3; ++round) {
      for (const std::string& expected : c.pass) EXPECT_EQ(replay.Next(), expected) << round;
    }
  }
  for (const std::string& log : {std::string(), badSum + "\r\n" + longLine, std::string(100000, '\n')}) {
    TNmeaReplay replay(log);
    EXPECT_TRUE(replay.Empty());
    EXPECT_EQ(replay.Next(), "");
  }

  // The driver completes the epoch at each pause: a log of one epoch gives a
  // fix on every pass.
  TNmeaReplay replay(gga0 + "\r\n" + rmc0 + "\r\n");
  TGpsFixAssembler fix;
  int fixes = 0;
  int64_t now = 0;
  for (int step = 0; step < 30; ++step, now += 10) {
    const std::string_view line = replay.Next();
    if (line.empty()) {
      fixes += fix.FlushIfIdle(now, 0) ? 1 : 0;
    } else {
      fixes += fix.Feed(line, now) ? 1 : 0;
    }
  }
  EXPECT_EQ(fixes, 10);
}

// A log of one sentence repeated without a new time stamp pauses after every
// receiver-sized run, so a pass of such a log never runs without its pauses;
// counted on the replay's own steps, no clock involved.
TEST(NmeaReplay, ARunWithoutANewTimeStampEndsAtAReceiversEpochSize) {
  const std::string gga0 = WithNmeaChecksum("GPGGA,120000.00,5230.0000,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,");
  const std::string gsv = WithNmeaChecksum("GPGSV,1,1,01,02,40,083,46");
  const size_t max = TNmeaReplay::kMaxEpochSentences;
  const struct {
    const char* name;
    std::string first;  // the sentence before the run, "" for none
    std::string repeated;
    size_t count;
  } cases[] = {
      {"one sentence, exactly one epoch", "", gsv, max},
      {"one sentence, one more than an epoch", "", gsv, max + 1},
      {"one time stamp repeated", "", gga0, 10 * max + 3},
      {"a time stamp and a long run without one", gga0, gsv, 5 * max},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string log = c.first.empty() ? "" : c.first + "\r\n";
    for (size_t i = 0; i < c.count; ++i) log += c.repeated + "\r\n";
    const size_t lines = c.count + (c.first.empty() ? 0 : 1);
    TNmeaReplay replay(log);
    ASSERT_EQ(replay.LineCount(), lines);
    size_t run = 0, pauses = 0, sent = 0;
    TGpsFixAssembler fix;
    int fixes = 0;
    int64_t now = 0;
    while (sent < 2 * lines) {
      const std::string_view line = replay.Next();
      now += 10;
      if (line.empty()) {
        ASSERT_GT(run, 0u);
        ++pauses;
        run = 0;
        fixes += fix.FlushIfIdle(now, 0) ? 1 : 0;
        continue;
      }
      ++run;
      ++sent;
      ASSERT_LE(run, max);
      fixes += fix.Feed(line, now) ? 1 : 0;
    }
    EXPECT_EQ(pauses, 2 * ((lines + max - 1) / max) - 1);
    if (c.repeated == gga0) {
      EXPECT_GT(fixes, 0);
    }
  }
}

// The replays of one pass, lines and pauses, for two passes.
std::vector<std::string> TwoPasses(TNmeaReplay& replay) {
  std::vector<std::string> steps;
  size_t pauses = 0;
  while (pauses < 2 * (replay.LineCount() + 1) && steps.size() < 4 * replay.LineCount() + 4) {
    steps.emplace_back(replay.Next());
    if (steps.back().empty()) ++pauses;
  }
  return steps;
}

// A log taken in parts, cut anywhere (inside a line, between CR and LF,
// inside an overlong line), replays exactly as the log taken whole: on
// seeded random logs of good, bad and overlong lines, with every kind of
// line end, the lines near the length limit included.
TEST(NmeaReplay, ALogInPartsReplaysAsTheWhole) {
  const std::vector<std::string> lines = {
      WithNmeaChecksum("GPGGA,120000.00,5230.0000,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,"),
      WithNmeaChecksum("GPRMC,120001.00,A,5230.0000,N,01315.0000,E,0.5,315.0,141226,,,A"),
      WithNmeaChecksum("GPGGA,120002.00,5230.0010,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,"),
      WithNmeaChecksum("GPGSV,1,1,01,02,40,083,46"),
      WithNmeaChecksum("GPGSV," + std::string(TNmeaReplay::kMaxLineLength - 10, '1')),  // just at the limit
      WithNmeaChecksum("GPGSV," + std::string(TNmeaReplay::kMaxLineLength - 9, '1')),   // one past it
      "$GPGSV," + std::string(3000, '2') + "*00",
      "garbage",
      "",
  };
  ASSERT_EQ(lines[4].size(), TNmeaReplay::kMaxLineLength);
  const char* const ends[] = {"\r\n", "\n", "\r", "\n\r"};
  std::mt19937 random(6);
  for (int round = 0; round < 300; ++round) {
    std::string log;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) log += lines[random() % lines.size()] + ends[random() % 4];
    if (random() % 2 && !log.empty()) log.pop_back();  // a last line without its end, or a CR without its LF
    TNmeaReplay whole(log);
    TNmeaReplay parts;
    for (size_t at = 0; at < log.size();) {
      const size_t n = std::min<size_t>(log.size() - at, random() % 3 == 0 ? 1 : random() % 150);
      parts.Add(std::string_view(log).substr(at, n));
      at += n;
    }
    parts.Finish();
    ASSERT_EQ(parts.LineCount(), whole.LineCount()) << round;
    EXPECT_EQ(TwoPasses(parts), TwoPasses(whole)) << round;
  }
}

// Read from a file, the log is read and parsed in pieces with the stop asked
// between them: a log of several pieces replays as the whole, and a stop
// asked for ends the reading after the piece in hand, not at the end of
// the log.
TEST(NmeaReplay, ALoadedLogStopsBetweenItsPieces) {
  const std::string gga = WithNmeaChecksum("GPGGA,120000.00,5230.0000,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,");
  std::string log;
  while (log.size() < 3 * kFileChunkBytes + 1234) log += gga + "\r\n";
  test::TempFolder folder;
  folder.Write("log.nmea", log);
  int asked = 0;
  const auto read = LoadNmeaReplay(folder / "log.nmea", [&] {
    ++asked;
    return false;
  });
  ASSERT_TRUE(read != nullptr);
  EXPECT_EQ(asked, 4);  // once after each piece
  TNmeaReplay whole(log);
  EXPECT_EQ(read->LineCount(), whole.LineCount());
  EXPECT_EQ(TwoPasses(*read), TwoPasses(whole));

  asked = 0;
  EXPECT_TRUE(LoadNmeaReplay(folder / "log.nmea", [&] { return ++asked == 1; }) == nullptr);
  EXPECT_EQ(asked, 1);  // the stop seen after the first piece
  // A log over the cap is refused before a piece is read; a missing one throws too.
  folder.Write("large.nmea", "");
  std::filesystem::resize_file(folder / "large.nmea", kMaxReplayFileBytes + 1);
  asked = 0;
  try {
    LoadNmeaReplay(folder / "large.nmea", [&] { return ++asked == 0; });
    ADD_FAILURE() << "read";
  } catch (const FileException& e) {
    EXPECT_NE(std::string(e.what()).find("64 MB"), std::string::npos) << e.what();
  }
  EXPECT_EQ(asked, 0);
  EXPECT_THROW(LoadNmeaReplay(folder / "missing.nmea", [] { return false; }), FileException);
}

// The pause after an epoch follows a receiver's pace whatever the settings
// hold: never 0 ms (a spinning replay), never beyond ten seconds.
TEST(NmeaReplay, ThePauseIsAReceiversWhateverTheRate) {
  const struct {
    double rate;
    uint32_t pause_ms;
  } cases[] = {
      {1, 1000},
      {10, 100},
      {20, 50},
      {0.1, 10000},
      {3, 333},
      {1e-300, 10000},
      {2.3283064365386963e-7, 10000},  // 1000 / rate is just 2^32 ms
      {4.9e-324, 10000},
      {0.05, 10000},
      {100, 50},
      {1e300, 50},
      {std::numeric_limits<double>::infinity(), 50},
      {0, 1000},
      {-1, 1000},
      {-std::numeric_limits<double>::infinity(), 1000},
      {std::numeric_limits<double>::quiet_NaN(), 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplayPauseMs(c.rate), c.pause_ms) << c.rate;
    const double clamped = ClampReplayRate(c.rate);
    EXPECT_TRUE(clamped >= kMinReplayRate && clamped <= kMaxReplayRate) << c.rate;
  }
  // Every double, positive, negative, huge or tiny, gives a pause in range.
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = random();
    double rate;
    std::memcpy(&rate, &bits, sizeof rate);
    const uint32_t pause = ReplayPauseMs(rate);
    EXPECT_GE(pause, 50u) << rate;
    EXPECT_LE(pause, 10000u) << rate;
  }
}

TEST(Varianz, MeanAndPopulationDeviation) {
  TVarianz v;
  v.Add(48.5);
  EXPECT_EQ(v.Mean, 48.5);
  EXPECT_EQ(v.Deviation, 0);
  for (int i = 0; i < 20; ++i) v.Add(48.5);
  EXPECT_EQ(v.Deviation, 0) << "equal values: exactly 0 even when rounding makes the variance negative";
  v.Clear();
  // python3 -c "import statistics as s; print(s.pstdev([1,2,3,4]))" -> 1.118033988749895
  for (double x : {1.0, 2.0, 3.0, 4.0}) v.Add(x);
  EXPECT_DOUBLE_EQ(v.Mean, 2.5);
  EXPECT_NEAR(v.Deviation, 1.118033988749895, 1e-12);
  EXPECT_EQ(v.Count, 4);
  // 100 fixes at 71 degrees, one 0.0001 minutes away: one value d off among n
  // has the spread d sqrt(n - 1) / n, here 0.0000099 minutes (the sum of
  // squares minus the squared mean showed 0.000190).
  v.Clear();
  const double off = -71.1762533 + 0.0001 / 60, d = off - -71.1762533;  // the difference as stored
  for (int i = 0; i < 100; ++i) v.Add(i == 37 ? off : -71.1762533);
  EXPECT_NEAR(v.Deviation, d * std::sqrt(99.0) / 100, 1e-9 * d);
  EXPECT_NEAR(v.Deviation * 60, 0.0000099, 0.00000005);
  EXPECT_NEAR(v.Mean, -71.1762533 + d / 100, 1e-13);
}

// Longitudes are averaged on the circle: fixes either side of the date line
// average to it and spread by their true distance. The reference is the
// direction of the summed unit vectors, moved by the mean of the fixes'
// differences to it, and the spread the two-pass deviation of those
// differences.
TEST(LongitudeMean, FixesAroundTheCircleAverageWhereTheyLie) {
  const double east = 179 + 59.994 / 60, west = -east;
  const struct {
    const char* what;
    std::vector<double> fixes;
    double mean, deviationMinutes;
  } cases[] = {
      {"alternating across the date line", {east, west, east, west}, 180, 0.006},
      {"starting west of it", {west, east, west, east}, 180, 0.006},
      {"Greenwich", {-0.0001, 0.0001}, 0, 0.006},
      {"one fix", {-180}, 180, 0},
      {"far apart in the east", {10, 20, 30}, 20, std::sqrt(200.0 / 3) * 60},
      {"written past a whole turn", {190, -170, 550}, -170, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLongitudeMean m;
    for (double x : c.fixes) m.Add(x);
    EXPECT_NEAR(std::remainder(m.Mean() - c.mean, 360.0), 0, 1e-9);
    EXPECT_GT(m.Mean(), -180);
    EXPECT_LE(m.Mean(), 180);
    EXPECT_NEAR(m.Deviation() * 60, c.deviationMinutes, 1e-6);
    EXPECT_EQ(m.Count(), static_cast<int32_t>(c.fixes.size()));
  }

  std::mt19937_64 rng(1833);
  std::uniform_real_distribution<double> centre(-180, 180), spread(0, 0.2), unit(-1, 1);
  std::uniform_int_distribution<int> count(1, 40);
  constexpr double kRad = std::numbers::pi / 180;
  for (int round = 0; round < 2000; ++round) {
    // Every fourth cluster sits on the date line itself.
    const double at = round % 4 == 0 ? 180 : centre(rng), width = spread(rng);
    std::vector<double> fixes;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) fixes.push_back(NormalizedLongitude(at + width * unit(rng)));
    TLongitudeMean m;
    double sx = 0, sy = 0;
    for (double x : fixes) {
      m.Add(x);
      sx += std::cos(x * kRad);
      sy += std::sin(x * kRad);
    }
    const double direction = std::atan2(sy, sx) / kRad;
    double squares = 0, sum = 0;
    for (double x : fixes) sum += std::remainder(x - direction, 360.0);
    const double offset = sum / n;
    for (double x : fixes) squares += std::pow(std::remainder(x - direction, 360.0) - offset, 2);
    SCOPED_TRACE(::testing::Message() << "cluster at " << at << " width " << width << " of " << n);
    // The mean of the fixes' differences to that direction, added to it.
    EXPECT_NEAR(std::remainder(m.Mean() - (direction + offset), 360.0), 0, 1e-9);
    EXPECT_NEAR(m.Deviation(), std::sqrt(squares / n), 1e-9);
  }
}

// Every day a two-digit RMC year can name (1980 to 2079) comes out as the
// standard library's calendar has it: year, month, day and weekday.
TEST(GpsFixAssembler, EveryRmcDateHasTheCalendarsWeekday) {
  using namespace std::chrono;
  for (sys_days day = sys_days(1980y / January / 1); day <= sys_days(2079y / December / 31); day += days(1)) {
    const year_month_day ymd(day);
    char date[16];
    std::snprintf(date, sizeof date, "%02u%02u%02d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()) % 100);
    TGpsFixAssembler fix;
    fix.Feed(WithNmeaChecksum(std::string("GPRMC,235959.50,A,5230.0000,N,01315.0000,E,0.5,315.0,") + date + ",,,A"), 0);
    ASSERT_TRUE(fix.FlushIfIdle(1, 0)) << date;
    const GPS_POSITION p = Read(fix, 1);
    ASSERT_TRUE(p.dwValidFields & kGpsValidUtcTime) << date;
    const GpsSystemTime& t = p.stUTCTime;
    ASSERT_EQ(static_cast<int>(ymd.year()), t.wYear) << date;
    ASSERT_EQ(static_cast<unsigned>(ymd.month()), t.wMonth) << date;
    ASSERT_EQ(static_cast<unsigned>(ymd.day()), t.wDay) << date;
    ASSERT_EQ(weekday(day).c_encoding(), t.wDayOfWeek) << date;
    ASSERT_EQ(23, t.wHour);
    ASSERT_EQ(59, t.wMinute);
    ASSERT_EQ(59, t.wSecond);
    ASSERT_EQ(500, t.wMilliseconds);
  }
}

// A sentence of a receiver without fix brings no field, yet its time stamp
// starts an epoch that the next time stamp ends: at midnight (time of day 0)
// as at any other time.
TEST(GpsFixAssembler, AnEpochWithoutFixEndsAtTheNextTimeStamp) {
  for (const char* quiet : {"000000.00", "000000.50", "101010.00"}) {
    SCOPED_TRACE(quiet);
    TGpsFixAssembler a;
    EXPECT_FALSE(a.Feed(WithNmeaChecksum(std::string("GPGGA,") + quiet + ",,,,,0,,,,,,,,"), 0));
    EXPECT_TRUE(a.Feed(WithNmeaChecksum("GPGGA,120001.00,4807.000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), 1000));
    EXPECT_EQ(Read(a, 1000).dwValidFields, 0u) << "the epoch without fix brought nothing";
  }
}

}  // namespace
}  // namespace zelkor
