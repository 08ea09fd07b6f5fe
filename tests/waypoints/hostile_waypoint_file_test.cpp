// Waypoint files of any size and shape end with bounded memory: lines are
// read one at a time, a file beyond the size cap is refused before it is
// read, and reading stops with a message at the most points a list takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "field/csv_waypoint_file.h"
#include "field/gpx_waypoint_file.h"
#include "field/nmea_import.h"
#include "field/ozi_waypoint_file.h"
#include "field/waypoint_file_text.h"
#include "waypoint_test_support.h"

namespace zelkor {
namespace {

using Loader = std::function<int(TWaypointList&, const std::filesystem::path&, TWaypointFileError*)>;

struct NamedLoader {
  const char* format;
  Loader load;
};

const NamedLoader kLoaders[] = {
    {"ozi", LoadWaypointsOzi},
    {"csv", LoadWaypointsCSV},
    {"gpx", [](TWaypointList& list, const std::filesystem::path& file, TWaypointFileError* error) { return LoadWaypointsGPX(list, file, error); }},
    {"nmea", ImportNMEA},
};

TEST(FileLines, SplitAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string_view>;
  const struct {
    std::string_view text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\r\r\n\n", {"", "", ""}},
      {"x\n\r", {"x", ""}},
      {std::string_view("n\0l\r\n", 5), {std::string_view("n\0l", 3)}},
  };
  for (const auto& c : cases) {
    Lines lines;
    for (std::string_view line : TLinesOfText(c.text)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(SplitFileLines(c.text), c.lines);
  }
}

TEST(HostileWaypointFile, AFileBeyondTheCapIsRefusedBeforeItIsRead) {
  test::TempFolder folder;
  const auto huge = folder / "huge.txt";
  std::ofstream(huge, std::ios::binary) << "1,2,a\r\n";
  std::filesystem::resize_file(huge, kMaxWaypointFileBytes + 1);  // sparse: no disk, no time
  for (const NamedLoader& loader : kLoaders) {
    TWaypointList list = test::ListOf({{"kept", 1, 2}});
    TWaypointFileError error;
    EXPECT_EQ(loader.load(list, huge, &error), kWaypointFileFailed) << loader.format;
    EXPECT_NE(error.message.find("larger than 128 MB"), std::string::npos) << loader.format << ": " << error.message;
    EXPECT_EQ(list.Count(), 1u) << loader.format;
  }
}

TEST(HostileWaypointFile, ReadingStopsWithAMessageAtTheMostPointsAListTakes) {
  test::TempFolder folder;
  folder.Write("three.csv", "1,2,a\n3,4,b\n5,6,c\n");
  TWaypointList list;  // one point below the cap: "a" goes in, "b" is refused
  for (size_t i = 0; i + 1 < kMaxReadWaypoints; ++i) list.Append({});
  TWaypointFileError error;
  EXPECT_EQ(LoadWaypointsCSV(list, folder / "three.csv", &error), kWaypointFileFailed);
  EXPECT_EQ(list.Count(), kMaxReadWaypoints);
  EXPECT_EQ(list.Last().Name, u"a");
  EXPECT_NE(error.message.find("2000000 waypoints"), std::string::npos) << error.message;
}

}  // namespace
}  // namespace zelkor
