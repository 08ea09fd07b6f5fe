/*
 * Checks the Ozi waypoint format in both directions, first as text in memory and then through
 * files in a temporary folder. The writer puts out four header lines and one comma-separated line
 * per point; the reader skips four lines and appends what it can parse to the list it is given.
 * Rows of name, latitude and longitude are compared, exactly where the text holds the full value
 * and within rounding where saving shortened it.
 */
#include "field/ozi_waypoint_file.h"

#include <gtest/gtest.h>

#include "tests/waypoints/waypoint_test_support.h"

namespace zelkor {
namespace {

using namespace test;

// An empty list is written as just these four lines, and the read tests put them before their
// bodies because the reader drops four lines unseen.
constexpr char kHeader[] = "CE Waypoint File Version 1.2\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n";

TEST(OziWaypointFile, WritesTheHandheldLayout) {
  EXPECT_EQ(WaypointsOziText(TWaypointList()), kHeader);
  // Seven decimals round -179.99999996 to -180.0000000, and -0.00000004 to a zero that keeps its
  // minus sign. The literal is split after \xFC because the d would otherwise be read as part of
  // the hex escape.
  EXPECT_EQ(WaypointsOziText(ListOf({{"Top", 52.5, 13.25}, {"S\xFC" "d", -0.00000004, -179.99999996}})),
            std::string(kHeader) +
                "-1,Top,52.5000000,13.2500000,,117,1,4,255,16777215,,,,,-777,8,0,17,,,,,,\r\n"
                "-1,S\xFC" "d,-0.0000000,-180.0000000,,117,1,4,255,16777215,,,,,-777,8,0,17,,,,,,\r\n");
}

TEST(OziWaypointFile, NamesAsTheFormatCanHoldThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"A,B", "AB"},           {"Bob's cache", "Bobs cache"}, {"  two  blanks ", "  two  blanks "},
      {"line\r\nbreak", "line  break"}, {"tab\there", "tab here"},  {"", "P1"},
  };
  // Each name makes a round trip. Commas and apostrophes are dropped, while CR, LF and tab each
  // become one blank, so "\r\n" leaves two. An empty name comes back as the automatic P1.
  for (const auto& [name, read_back] : cases) {
    TWaypointList back;
    ReadWaypointsOziText(back, WaypointsOziText(ListOf({{name, 1, 2}})));
    ASSERT_EQ(back.Count(), 1u) << name;
    EXPECT_EQ(GetWaypoint(back, 0).Name, Cp1252ToUtf16(read_back)) << name;
  }
}

TEST(OziWaypointFile, ReadsDamagedAndForeignLines) {
  struct Case {
    const char* what;
    std::string body;  // lines after the four header lines
    std::vector<PointRow> points;
  };
  const Case cases[] = {
      {"latitude with letters, next line still read", "1,Bad,52.5x,13.25\r\n2,Good,1.5,2.5\r\n", {{"Good", 1.5, 2.5}}},
      {"three fields only", "1,Short,52.5\r\n", {}},
      {"empty name: automatic name by list position", "1,,52.5,13.25\r\n2,,1,2\r\n", {{"P1", 52.5, 13.25}, {"P2", 1, 2}}},
      {"desktop file padding numbers with blanks", "   1,WP001     ,  52.500000,  13.250000,,0,1,3\r\n",
       {{"WP001     ", 52.5, 13.25}}},
      {"LF line ends", "1,A,1,2\n2,B,3,4\n", {{"A", 1, 2}, {"B", 3, 4}}},
      {"no line end after the last line", "1,A,1,2", {{"A", 1, 2}}},
      {"exactly four fields", "1,A,-1.25,-2.5", {{"A", -1.25, -2.5}}},
      {"empty number field", "1,A,,2\r\n", {}},
      {"decimal comma splits the field", "1,A,52,5,13,25\r\n", {{"A", 52, 5}}},
      {"nan and inf are no positions", "1,A,nan,2\r\n1,B,1,inf\r\n", {}},
      {"empty lines", "\r\n\r\n1,A,1,2\r\n\r\n", {{"A", 1, 2}}},
  };
  for (const Case& c : cases) {
    TWaypointList list;
    ReadWaypointsOziText(list, kHeader + c.body);
    ExpectSamePoints(c.points, RowsOf(list), 0, c.what);
  }
}

TEST(OziWaypointFile, HeaderLinesAreSkippedWhateverTheyHold) {
  TWaypointList list;
  // All five lines look like points, but the first four are taken as header, so only E arrives.
  ReadWaypointsOziText(list, "1,A,1,2\n1,B,3,4\n1,C,5,6\n1,D,7,8\n1,E,9,10\n");
  ExpectSamePoints({{"E", 9, 10}}, RowsOf(list), 0);
  list.Clear();
  ReadWaypointsOziText(list, "");
  ReadWaypointsOziText(list, "CE Waypoint File Version 1.2\r\nWGS 84\r\n");
  EXPECT_TRUE(list.Empty());
}

TEST(OziWaypointFile, SaveAndLoadKeepSevenDecimals) {
  TempFolder folder;
  const auto points = std::vector<PointRow>{{"K\xF6ln Dom", 50.94129876, 6.95827432}, {"S", -89.9999999, 179.9999999}};
  ASSERT_EQ(SaveWaypointsOzi(ListOf(points), folder / "a.wpt"), 0);
  TWaypointList list;
  AddWaypoint(list, 0, 0);  // loading appends
  ASSERT_EQ(LoadWaypointsOzi(list, folder / "a.wpt"), 0);
  // Half a unit of the seventh decimal is the most that rounding can shift a value: 50.94129876 is
  // saved as 50.9412988, which is 0.4e-7 away.
  ExpectSamePoints({{"P1", 0, 0}, points[0], points[1]}, RowsOf(list), 0.5e-7);
}

TEST(OziWaypointFile, FailuresReturnOneWithAMessage) {
  TempFolder folder;
  TWaypointList list;
  AddWaypoint(list, 1, 2);
  TWaypointFileError error;
  EXPECT_EQ(LoadWaypointsOzi(list, folder / "missing.wpt", &error), 1);
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(list.Count(), 1u);
  // Cleared so that the message checked next can only come from the failed save.
  error = {};
  EXPECT_EQ(SaveWaypointsOzi(list, folder / "no such folder" / "a.wpt", &error), 1);
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(SaveWaypointsOzi(list, folder.path(), &error), 1);  // a folder, not a file
  EXPECT_EQ(OziTransferWaypoints(list), 2);
}

}  // namespace
}  // namespace zelkor
