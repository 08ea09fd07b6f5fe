/*
 * Checks the CSV form of a waypoint list both ways, from single fields up to a file on disk.
 * Expected text is compared byte for byte, while points read back are compared as rows of name,
 * latitude and longitude. Reading adds to the list it is given, and names that are missing are
 * filled in from the position there.
 */
#include "field/csv_waypoint_file.h"

#include <gtest/gtest.h>

#include "tests/waypoints/waypoint_test_support.h"

namespace zelkor {
namespace {

using namespace test;

// Names are written without quotes, so a comma stays bare; a CR or LF would break the line, and
// each becomes one blank. -1e-11 rounds to zero at ten decimals but keeps its minus sign.
TEST(CsvWaypointFile, WritesTenDecimalsAndTheNameAsItIs) {
  EXPECT_EQ(WaypointsCsvText(TWaypointList()), "");
  EXPECT_EQ(WaypointsCsvText(ListOf({{"Bridge", 52.5, 13.25}, {"A,B", -0.5, -1e-11}, {"\xC4rger\r\n", 1, 2}})),
            "52.5000000000,13.2500000000,Bridge\r\n"
            "-0.5000000000,-0.0000000000,A,B\r\n"
            "1.0000000000,2.0000000000,\xC4rger  \r\n");
}

TEST(CsvWaypointFile, NextFieldCutsAtTheFirstComma) {
  std::string_view line = "52.5,13.25,Bridge,left side";
  EXPECT_EQ(NextWaypointCSVField(line), "52.5");
  EXPECT_EQ(line, "13.25,Bridge,left side");
  line = "last";
  EXPECT_EQ(NextWaypointCSVField(line), "last");
  EXPECT_EQ(line, "");
  EXPECT_EQ(NextWaypointCSVField(line), "");
}

TEST(CsvWaypointFile, ReadsLinesOfManyKinds) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<PointRow> points;
  };
  // A line makes a point only when its first two fields are numbers as a whole; that rule is also
  // what drops the header line.
  const Case cases[] = {
      {"no name: automatic name by list position", "52.5,13.25\r\n1,2,\r\n", {{"P1", 52.5, 13.25}, {"P2", 1, 2}}},
      {"the name is the rest of the line", "52.5,13.25,Bridge, left side\r\n", {{"Bridge, left side", 52.5, 13.25}}},
      {"a header line is skipped", "lat,lon,name\r\n1,2,A\r\n", {{"A", 1, 2}}},
      {"blanks after the commas", "52.50000, 13.25000, Top\n", {{"Top", 52.5, 13.25}}},
      {"blanks inside a name stay", "1,2,  Old  Mill \r\n", {{"Old  Mill", 1, 2}}},
      {"empty lines and LF line ends", "\n1,2,A\n\n3,4,B", {{"A", 1, 2}, {"B", 3, 4}}},
      {"one number only", "52.5\r\n52.5,\r\n", {}},
      {"letters in a number", "52.5N,13.25,A\r\n1,2x,B\r\n", {}},
      {"8-bit name kept byte for byte", "1,2,Stra\xDF" "e \x80\r\n", {{"Stra\xDF" "e \x80", 1, 2}}},
      {"quoted fields are not numbers", "\"1\",\"2\",\"A\"\r\n", {}},
  };
  for (const Case& c : cases) {
    TWaypointList list;
    ReadWaypointsCsvText(list, c.text);
    ExpectSamePoints(c.points, RowsOf(list), 0, c.what);
  }
}

TEST(CsvWaypointFile, SaveAndLoad) {
  TempFolder folder;
  const std::vector<PointRow> points = {{"M\xFChle", 47.123456789012, -122.98765432109}, {"A,B", 0, 0}, {"", 3, 4}};
  ASSERT_EQ(SaveWaypointsCSV(ListOf(points), folder / "p.csv"), 0);
  TWaypointList list;
  // The point already there keeps place one, so the unnamed third point of the file becomes P4.
  AddWaypoint(list, 9, 9);
  ASSERT_EQ(LoadWaypointsCSV(list, folder / "p.csv"), 0);
  ExpectSamePoints({{"P1", 9, 9}, points[0], points[1], {"P4", 3, 4}}, RowsOf(list), 0.5e-10);

  TWaypointFileError error;
  EXPECT_EQ(LoadWaypointsCSV(list, folder / "missing.csv", &error), 1);
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(list.Count(), 4u);
  EXPECT_EQ(SaveWaypointsCSV(list, folder / "missing" / "p.csv", &error), 1);
}

}  // namespace
}  // namespace zelkor
