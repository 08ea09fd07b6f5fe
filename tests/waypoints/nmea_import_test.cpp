/*
 * Feeds NMEA receiver logs to the importer as text and as files, then checks the points, the
 * return code and the message that come back. Two helpers are also tested alone: one maps the
 * start of a line to a sentence kind, the other turns a coordinate field and its hemisphere letter
 * into signed degrees. Point names join the sentence tag and the zero-based line number, so a name
 * shows which line produced the point.
 */
#include "field/nmea_import.h"

#include <gtest/gtest.h>

#include "tests/waypoints/waypoint_test_support.h"

namespace zelkor {
namespace {

using namespace test;

constexpr double kLat = 48 + 7.038 / 60;
constexpr double kLon = 11 + 31.0 / 60;

TEST(NmeaImport, EverySentenceKindFromItsOwnFields) {
  // One line each; the names carry the line number, so every line, ignored
  // ones too, counts.
  const std::string text =
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
      "$GPRMC,123519,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W*6A\r\n"
      "$GPGLL,4807.038,N,01131.000,W,225444,A*1D\r\n"
      "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n"
      "$GPWPL,4807.038,S,01131.000,E,WPTNME*5C\r\n"
      "$GPBWC,225444,4807.038,N,01131.000,E,097.0,T,103.2,M,001.3,N,004*42\r\n"
      "$GPRMB,A,0.66,L,003,004,4807.038,N,01131.000,E,000.3,123.2,000.4,V*0B\r\n"
      "$PMGNTRK,4807.038,N,01131.000,E,00545,M,123519.00,A,,230394*6B\r\n"
      "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n"
      "$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*59\r\n"
      "$GLGLL,4807.038,N,01131.000,E,225444,A*0F\r\n"
      "$GAWPL,4807.038,N,01131.000,E,GAL*00\r\n";
  TWaypointList list;
  std::string error;
  EXPECT_EQ(ImportNMEAText(list, text, &error), 0) << error;
  // Numbers 003 and 008 are absent: GSV and VTG lines give no point, yet the result is still 0, so
  // skipping them is no error. S and W make the value negative.
  ExpectSamePoints({{"$GPGGA-000", kLat, kLon},
                    {"$GPRMC-001", -kLat, -kLon},
                    {"$GPGLL-002", kLat, -kLon},
                    {"$GPWPL-004", -kLat, kLon},
                    {"$GPBWC-005", kLat, kLon},
                    {"$GPRMB-006", kLat, kLon},
                    {"$PMGNTRK-007", kLat, kLon},
                    {"$GNGGA-009", kLat, kLon},
                    {"$GLGLL-010", kLat, kLon},
                    {"$GAWPL-011", kLat, kLon}},
                   RowsOf(list), 1e-12);
}

TEST(NmeaImport, SentenceIndex) {
  // The two letters after the $ may vary, but matching is case-sensitive and starts at the first
  // character. $PMGNTRK has its own entry, so $PMGNWPL gives -1 although WPL is a known kind after
  // a two-letter prefix.
  const std::pair<const char*, int> cases[] = {
      {"$GPGGA,", 0},   {"$GNRMC,", 1},   {"$GPGLL", 2},     {"$IIWPL,", 3},  {"$GPBWC,", 4},  {"$GPRMB,", 5},
      {"$PMGNTRK,", 6}, {"$GPGSV,", -1},  {"$gpgga,", -1},   {" $GPGGA,", -1}, {"GPGGA,", -1}, {"$G1GGA,", -1},
      {"$GPGG", -1},    {"", -1},         {"$", -1},         {"$PMGNWPL,", -1},
  };
  for (const auto& [line, index] : cases) EXPECT_EQ(NMEASentenceIndex(line), index) << line;
}

TEST(NmeaImport, CoordinateFields) {
  struct Case {
    const char* line;
    // Counted by commas with $X as field 0; the hemisphere letter sits in the field after this
    // one.
    int field;
    // How many leading digits are degrees: with 3, 01131.000 splits into 011 and 31.000.
    int digits;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"$X,4807.038,N,", 1, 2, kLat},
      {"$X,01131.000,W,", 1, 3, -kLon},
      {"$X,0.000,N,", 1, 2, 0.0},
      {"$X,4807.038,", 1, 2, kLat},  // no hemisphere letter: north
      {"$X,,N,", 1, 2, std::nullopt},
      {"$X,48,N,", 1, 2, std::nullopt},
      {"$X,48x7.038,N,", 1, 2, std::nullopt},
      {"$X,4807.038", 1, 2, std::nullopt},  // cut off inside the field
      {"$X,4807.038,N", 3, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto value = ParseNMEACoordinate(c.line, c.field, c.digits);
    // Must be an ASSERT: once both sides agree, a present value also makes *c.value valid below.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.line;
    if (value) {
      EXPECT_NEAR(*value, *c.value, 1e-12) << c.line;
    }
  }
}

TEST(NmeaImport, UnreadablePositionsAreCountedNotFatal) {
  // A receiver without fix, a cut-off line, a bad checksum (not checked),
  // then a good line: LF line ends as some loggers write.
  const std::string text =
      "$GPRMC,123519,V,,,,,,,230394,,*7E\n"
      "$GPGGA,123519,4807.038,N,011\n"
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00\n";
  TWaypointList list;
  std::string error;
  EXPECT_EQ(ImportNMEAText(list, text, &error), 1);
  // The good line keeps index 2 because the two unreadable ones before it are counted too.
  ExpectSamePoints({{"$GPGGA-002", kLat, kLon}}, RowsOf(list), 1e-12);
  EXPECT_NE(error.find("2 sentence"), std::string::npos) << error;
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(NmeaImport, LongLogsGetLongerNumbers) {
  std::string text;
  for (int i = 0; i < 1001; ++i) text += i % 500 == 0 ? "$GPGLL,4807.038,N,01131.000,E,225444,A*1D\r\n" : "x\r\n";
  TWaypointList list;
  EXPECT_EQ(ImportNMEAText(list, text), 0);
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(GetWaypoint(list, 0).Name, u"$GPGLL-000");
  EXPECT_EQ(GetWaypoint(list, 1).Name, u"$GPGLL-500");
  EXPECT_EQ(GetWaypoint(list, 2).Name, u"$GPGLL-1000");
}

TEST(NmeaImport, MissingFile) {
  TempFolder folder;
  TWaypointList list;
  TWaypointFileError error;
  EXPECT_EQ(ImportNMEA(list, folder / "none.nmea", &error), 1);
  EXPECT_FALSE(error.message.empty());
  EXPECT_TRUE(list.Empty());
  folder.Write("log.nmea", "$GPGGA,,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
  EXPECT_EQ(ImportNMEA(list, folder / "log.nmea", &error), 0);
  ExpectSamePoints({{"$GPGGA-000", kLat, kLon}}, RowsOf(list), 1e-12);
}

}  // namespace
}  // namespace zelkor
