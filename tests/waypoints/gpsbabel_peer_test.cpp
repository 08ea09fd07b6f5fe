// Side by side with Debian's gpsbabel: it reads every file we write and gives
// back our names and positions, and we read the files it writes (another
// producer's layout: OziExplorer's desktop variant, GPX 1.1 with routes and
// tracks, CSV with blanks, NMEA and a track logger's PMGNTRK lines) as it
// reads them itself. Native build only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field/csv_waypoint_file.h"
#include "field/gpx_waypoint_file.h"
#include "field/nmea_import.h"
#include "field/ozi_waypoint_file.h"
#include "field/waypoint_file_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "tests/support/peer_process.h"
#include "tests/waypoints/waypoint_test_support.h"

namespace zelkor {
namespace {

using namespace test;

constexpr double kTolerance = 1e-6;  // gpsbabel's unicsv prints six decimals

// The cells of one unicsv line; "..." cells may hold commas and "".
std::vector<std::string> CsvCells(std::string_view line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// gpsbabel's unicsv output (UTF-8) as points with Windows-1252 names; a
// column that is missing leaves the name empty.
std::vector<PointRow> UnicsvPoints(const std::string& text) {
  std::vector<PointRow> rows;
  const auto lines = SplitFileLines(text);
  if (lines.empty()) return rows;
  const auto header = CsvCells(lines[0]);
  int lat = -1, lon = -1, name = -1;
  for (int i = 0; i < static_cast<int>(header.size()); ++i) {
    if (header[i] == "Latitude") lat = i;
    if (header[i] == "Longitude") lon = i;
    if (header[i] == "Name") name = i;
  }
  EXPECT_GE(lat, 0) << text;
  EXPECT_GE(lon, 0) << text;
  for (size_t i = 1; i < lines.size() && lat >= 0 && lon >= 0; ++i) {
    const auto cells = CsvCells(lines[i]);
    PointRow row{name >= 0 ? Utf8ToCp1252(cells.at(name)) : "", 0, 0};
    row.lat = ParseFileNumber(cells.at(lat)).value_or(NAN);
    row.lon = ParseFileNumber(cells.at(lon)).value_or(NAN);
    rows.push_back(row);
  }
  return rows;
}

// What gpsbabel reads from the file, through its unicsv output.
std::vector<PointRow> GpsbabelReads(const std::string& format, const std::filesystem::path& file,
                                    const std::string& options = "") {
  const auto out = test_support::RunPeerText("gpsbabel " + options + " -i " + format + " -f '" + file.string() +
                                        "' -o unicsv -F - 2>/dev/null");
  EXPECT_TRUE(out.has_value()) << format;
  return UnicsvPoints(out.value_or(""));
}

// gpsbabel writes the points, given to it as unicsv, in the format.
void GpsbabelWrites(const TempFolder& folder, const std::vector<PointRow>& points, const std::string& output,
                    const std::filesystem::path& file, const std::string& filters = "") {
  std::string csv = "Name,Latitude,Longitude\n";
  for (const PointRow& p : points) {
    csv += "\"" + Cp1252ToUtf8(p.name) + "\"," + FormatFixed(p.lat, 9) + "," + FormatFixed(p.lon, 9) + "\n";
  }
  folder.Write("in.csv", csv);
  const auto out = test_support::RunPeerText("gpsbabel -i unicsv -f '" + (folder / "in.csv").string() + "' " + filters +
                                        " -o " + output + " -F '" + file.string() + "' 2>&1");
  ASSERT_TRUE(out.has_value()) << output;
}

const std::vector<PointRow> kPoints = {
    {"Top", 52.5, 13.25},
    {"K\xF6ln Dom", 50.9412988, 6.9582743},
    {"Sydney Opera", -33.8567844, 151.2152967},
    {"Old Mill 3", 10.123456, -70.654321},
    {"Equator", 0.000001, -0.000001},
};

TEST(GpsbabelPeer, ReadsOurOziFile) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  ASSERT_EQ(SaveWaypointsOzi(ListOf(kPoints), folder / "our.wpt"), 0);
  ExpectSamePoints(kPoints, GpsbabelReads("ozi", folder / "our.wpt"), kTolerance);
}

TEST(GpsbabelPeer, ReadsOurGpxFile) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  ASSERT_EQ(SaveWaypointsGPX(ListOf(kPoints), folder / "our.gpx"), 0);
  ExpectSamePoints(kPoints, GpsbabelReads("gpx", folder / "our.gpx"), kTolerance);
}

TEST(GpsbabelPeer, ReadsOurCsvFile) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  ASSERT_EQ(SaveWaypointsCSV(ListOf(kPoints), folder / "our.csv"), 0);
  // gpsbabel's csv format is "lat, lon, name" in UTF-8: convert our file.
  folder.Write("our8.csv", Cp1252ToUtf8(folder.Read("our.csv")));
  ExpectSamePoints(kPoints, GpsbabelReads("csv", folder / "our8.csv"), kTolerance);
}

TEST(GpsbabelPeer, ReadsOurCsvNamesWithCommasAsWeDoUpToTheirFirstComma) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  // gpsbabel's csv format has no way to hold a comma in a name (its own
  // writer drops them): it takes the name up to the first comma, we take the
  // rest of the line, so our own file keeps the whole name.
  const std::vector<PointRow> points = {
      {"Bridge, left side", 52.5, 13.25}, {"A,B,C", -33.5, 151.25}, {"Plain", 1.5, 2.5}, {"End,", 3.5, 4.5}};
  ASSERT_EQ(SaveWaypointsCSV(ListOf(points), folder / "our.csv"), 0);
  TWaypointList list;
  ASSERT_EQ(LoadWaypointsCSV(list, folder / "our.csv"), 0);
  ExpectSamePoints(points, RowsOf(list), 0.5e-10);
  folder.Write("our8.csv", Cp1252ToUtf8(folder.Read("our.csv")));
  std::vector<PointRow> cut = points;
  for (PointRow& p : cut) p.name = p.name.substr(0, p.name.find(','));
  ExpectSamePoints(cut, GpsbabelReads("csv", folder / "our8.csv"), kTolerance);
}

TEST(GpsbabelPeer, XmllintFindsOurGpxWellFormed) {
  ZELKOR_REQUIRE_PEER("command -v xmllint");
  TempFolder folder;
  const std::vector<PointRow> awkward = {
      {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF \x80 \x81\x8D\x8F\x90\x9D \xFF", 1, 2}, {"a&b<c>\"'", 3, 4},
      {std::string("nul\0ctl\x01\x1F\r\n", 12), 5, 6}, {"", 7, 8}};
  ASSERT_EQ(SaveWaypointsGPX(ListOf(awkward), folder / "a.gpx"), 0);
  EXPECT_TRUE(test_support::RunPeerText("xmllint --noout '" + (folder / "a.gpx").string() + "'").has_value());
  ASSERT_EQ(SaveWaypointsGPX(TWaypointList(), folder / "empty.gpx"), 0);
  EXPECT_TRUE(test_support::RunPeerText("xmllint --noout '" + (folder / "empty.gpx").string() + "'").has_value());
}

TEST(GpsbabelPeer, WeReadItsOziFile) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  GpsbabelWrites(folder, kPoints, "ozi", folder / "its.wpt");
  ASSERT_EQ(folder.Read("its.wpt").substr(0, 36), "OziExplorer Waypoint File Version 1.");
  TWaypointList list;
  ASSERT_EQ(LoadWaypointsOzi(list, folder / "its.wpt"), 0);
  ExpectSamePoints(GpsbabelReads("ozi", folder / "its.wpt"), RowsOf(list), kTolerance);
  ExpectSamePoints(kPoints, RowsOf(list), kTolerance);
}

TEST(GpsbabelPeer, WeReadItsGpxWaypointsAndSkipRoutesAndTracks) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  GpsbabelWrites(folder, kPoints, "gpx,gpxver=1.1", folder / "its.gpx",
                 "-x transform,rte=wpt -x transform,trk=wpt");
  const std::string gpx = folder.Read("its.gpx");
  ASSERT_NE(gpx.find("<rtept"), std::string::npos);
  ASSERT_NE(gpx.find("<trkpt"), std::string::npos);
  TWaypointList list;
  ASSERT_EQ(LoadWaypointsGPX(list, folder / "its.gpx"), 0);
  ExpectSamePoints(kPoints, RowsOf(list), kTolerance);
  ExpectSamePoints(GpsbabelReads("gpx", folder / "its.gpx"), RowsOf(list), kTolerance);
}

TEST(GpsbabelPeer, WeReadItsCsvFile) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  // Its csv is UTF-8 with five decimals and names without blanks: ASCII
  // names and positions it can hold.
  const std::vector<PointRow> points = {{"Top", 52.5, 13.25}, {"OldMill", -33.85678, 151.21529}, {"E", 1e-5, -1e-5}};
  GpsbabelWrites(folder, points, "csv", folder / "its.csv");
  ASSERT_NE(folder.Read("its.csv").find(", "), std::string::npos);
  TWaypointList list;
  ASSERT_EQ(LoadWaypointsCSV(list, folder / "its.csv"), 0);
  ExpectSamePoints(points, RowsOf(list), kTolerance);
}

// Positions a log can hold exactly: whole thousandths of a minute.
const std::vector<PointRow> kLogPoints = {
    {"Start", 48 + 7.038 / 60, 11 + 31.0 / 60},
    {"South", -(33 + 51.407 / 60), 151 + 12.918 / 60},
    {"West", 10 + 7.407 / 60, -(70 + 39.259 / 60)},
};

TEST(GpsbabelPeer, WeImportItsNmeaLog) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  // Waypoints as WPL, the track as RMC and GGA.
  GpsbabelWrites(folder, kLogPoints, "nmea", folder / "its.nmea", "-x transform,trk=wpt");
  TWaypointList list;
  TWaypointFileError error;
  ASSERT_EQ(ImportNMEA(list, folder / "its.nmea", &error), 0) << error.message;
  // Three WPL lines, then an RMC and a GGA line per track point.
  const std::string log = folder.Read("its.nmea");
  const auto lines = SplitFileLines(log);
  std::string kinds;
  std::vector<PointRow> expected;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string sentence(lines[i].substr(0, 6));
    kinds += sentence + " ";
    const PointRow& p = kLogPoints.at(i < 3 ? i : (i - 3) / 2);
    expected.push_back({sentence + "-" + FormatInteger(static_cast<int64_t>(i), 3), p.lat, p.lon});
  }
  ASSERT_EQ(kinds, "$GPWPL $GPWPL $GPWPL $GPRMC $GPGGA $GPRMC $GPGGA $GPRMC $GPGGA ");
  ExpectSamePoints(expected, RowsOf(list), kTolerance);
  // gpsbabel's own reading of the waypoint sentences agrees.
  auto its = GpsbabelReads("nmea", folder / "its.nmea");
  ASSERT_EQ(its.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(its[i].lat, GetWaypoint(list, i).Latitude, kTolerance);
    EXPECT_NEAR(its[i].lon, GetWaypoint(list, i).Longitude, kTolerance);
  }
}

TEST(GpsbabelPeer, WeImportItsMagellanTrack) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  TempFolder folder;
  GpsbabelWrites(folder, kLogPoints, "magellan", folder / "its.trk", "-x transform,trk=wpt,del -t");
  TWaypointList list;
  TWaypointFileError error;
  ASSERT_EQ(ImportNMEA(list, folder / "its.trk", &error), 0) << error.message;
  ExpectSamePoints({{"$PMGNTRK-000", kLogPoints[0].lat, kLogPoints[0].lon},
                    {"$PMGNTRK-001", kLogPoints[1].lat, kLogPoints[1].lon},
                    {"$PMGNTRK-002", kLogPoints[2].lat, kLogPoints[2].lon}},
                   RowsOf(list), kTolerance);
  ExpectSamePoints(GpsbabelReads("magellan", folder / "its.trk", "-t"),
                   {{"", list.At(0).Latitude, list.At(0).Longitude},
                    {"", list.At(1).Latitude, list.At(1).Longitude},
                    {"", list.At(2).Latitude, list.At(2).Longitude}},
                   kTolerance);
}

}  // namespace
}  // namespace zelkor
