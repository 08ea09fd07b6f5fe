/*
 * Checks the text of a map file line by line against stored fixtures, then the file as it lands on
 * disk. The fixture comparison works on the lines built in memory, while the writing tests read
 * the bytes back and split them the same way. One set of calibration points feeds both, so the
 * stored fixture also serves as the expected content of the written file. The tests that write
 * make their own folder under the system's temporary directory and remove it at the end.
 */
#include "geo/ozi_map_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelkor {
namespace {

// Binary mode keeps CR LF intact on Windows, where text mode would turn it into a bare LF. A file
// that cannot be opened gives an empty string, which shows up later as a wrong line count.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // Each line must end in CR LF, the last one too: "a\r\nb\r\n" gives two lines and leaves start
  // at 6, the text's size. An unterminated rest is not returned, only reported here.
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(ZELKOR_TEST_DATA_DIR) / "geo-grids" / name;
}

// Compares line by line, so that a difference names its line.
void ExpectSameLines(const std::vector<std::string>& ours, const char* fixture) {
  const std::vector<std::string> expected = SplitCrLf(ReadBytes(Fixture(fixture)));
  ASSERT_EQ(expected.size(), 49u) << fixture;
  // Equal sizes must be settled before the loop, which indexes both vectors with the same i.
  ASSERT_EQ(ours.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ours[i], expected[i]) << "line " << i + 1;
}

TCalibrationPoints FixturePoints() {
  TCalibrationPoints points{};
  points[0] = {true, 123, 456, 49.346284, 8.133509};
  points[1] = {true, 1234567, -5, -33.5, -0.25};  // six-digit column, south and west
  points[2] = {false, 77, 88, 12.5, 13.5};        // not set: its values are not written
  points[3] = {true, 0, 0, 0.0, 0.0};
  points[29] = {true, 639, 479, 51.5, -179.99};
  return points;
}

TEST(geo_grids_OziMapFile, LinesMatchHandMadeFile) {
  ExpectSameLines(BuildMapFileLines("C:\\Karten\\karte1.jpg", FixturePoints(), 320, 240, 640, 480),
                  "points.map");
}

TEST(geo_grids_OziMapFile, NoPointsAndNoPathStillGive49Lines) {
  ExpectSameLines(BuildMapFileLines("", TCalibrationPoints{}, 0, 0, 0, 0), "empty.map");
}

TEST(geo_grids_OziMapFile, FileNames) {
  struct Case {
    std::u16string image;
    std::u16string map;
    std::string name;
  };
  const Case cases[] = {
      {u"C:\\Karten\\karte1.jpg", u"C:\\Karten\\karte1.map", "karte1"},
      {u"\\My Documents\\plan.v2.bmp", u"\\My Documents\\plan.v2.map", "plan.v2"},
      {u"C:\\my.maps\\karte", u"C:\\my.maps\\karte.map", "karte"},
      {u"/tmp/a/karte.JPEG", u"/tmp/a/karte.map", "karte"},
      {u"karte", u"karte.map", "karte"},
      {u"", u".map", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapFilePathOf(c.image), c.map);
    // Copying unit by unit into a narrow string is enough here because the paths in the table are
    // plain ASCII.
    EXPECT_EQ(MapNameOf(std::string(c.image.begin(), c.image.end())), c.name);
  }
}

TEST(geo_grids_OziMapFile, WritesTheFileNextToTheImage) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / u"zelkor_geo_grids_m\u00e4p";
  std::filesystem::create_directories(dir);
  const std::u16string imagePath = (dir / u"karte1.jpg").u16string();
  {
    std::ofstream old(dir / "karte1.map", std::ios::binary);
    old << "an older, longer file that is replaced as a whole\n";
  }
  WriteMapFile(imagePath, FixturePoints(), 320, 240, 640, 480);
  std::vector<std::string> expected = SplitCrLf(ReadBytes(Fixture("points.map")));
  std::string ansiPath;  // the folder's a-umlaut is the single byte 0xE4
  // The cast keeps the low byte of each UTF-16 unit, which equals the character's single-byte code
  // only up to U+00FF.
  for (char16_t c : imagePath) ansiPath += static_cast<char>(c);
  expected[2] = ansiPath;
  EXPECT_EQ(SplitCrLf(ReadBytes(dir / "karte1.map")), expected);
  std::filesystem::remove_all(dir);
}

#ifndef _WIN32
// The map file is replaced in one step, never cut and rewritten in place: a
// reader of the old file (OziExplorer, say) keeps it whole, and a crash while
// writing cannot leave half a file.
TEST(geo_grids_OziMapFile, ReplacesTheOldFileInOneStep) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelkor_geo_grids_replace";
  std::filesystem::create_directories(dir);
  const std::string old(50000, 'o');
  std::ofstream(dir / "karte2.map", std::ios::binary) << old;
  // Opened before the replacement but read only after it, so the old text can come only from the
  // old file, still held by this open stream.
  std::ifstream reader(dir / "karte2.map", std::ios::binary);
  WriteMapFile((dir / u"karte2.jpg").u16string(), FixturePoints(), 320, 240, 640, 480);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), old);
  EXPECT_EQ(ReadBytes(dir / "karte2.map").substr(0, 34), "OziExplorer Map Data File Version ");
  std::filesystem::remove_all(dir);
}
#endif

TEST(geo_grids_OziMapFile, UnwritableFileRaises) {
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "zelkor_no_such_folder" / "sub" / "karte.jpg";
  EXPECT_THROW(WriteMapFile(missing.u16string(), TCalibrationPoints{}, 0, 0, 0, 0), std::runtime_error);
}

}  // namespace
}  // namespace zelkor
