// The pi tool's digit files: which files are listed, the size label, and
// which bytes a digit read shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "codes/digit_files.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

class DigitFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelkor_digits_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
  fs::path dir;
};

TEST_F(DigitFolder, ListsPiAndDigFilesSortedIgnoringCase) {
  Write("Pi.txt", "3.14\r\n");
  Write("Phi.dig", "1.61\r\n");
  Write("e.dig", "2.71\r\n");
  Write("Sqrt2.DIG", "1.41\r\n");
  Write("notes.txt", "x");
  Write("Primzahl10K.bin", "x");
  fs::create_directories(dir / "folder.dig");
  std::vector<std::string> names;
  for (const fs::path& f : ListDigitFiles(dir)) names.push_back(f.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"e.dig", "Phi.dig", "Pi.txt", "Sqrt2.DIG"}));
}

TEST_F(DigitFolder, MissingPiFileIsNotListed) {
  Write("e.dig", "2.71\r\n");
  ASSERT_EQ(ListDigitFiles(dir).size(), 1u);
  EXPECT_EQ(ListDigitFiles(dir)[0].filename(), "e.dig");
  EXPECT_TRUE(ListDigitFiles(dir / "missing").empty());
}

TEST_F(DigitFolder, ReadDigitsAndSize) {
  Write("Pi.txt", "3.14159265\r\n");
  EXPECT_EQ(DigitFileSize(dir / "Pi.txt"), 12);
  EXPECT_EQ(ReadDigits(dir / "Pi.txt", 3, 5), "14159");
  EXPECT_EQ(ReadDigits(dir / "Pi.txt", 1, 0), "");
  EXPECT_THROW(ReadDigits(dir / "Pi.txt", 10, 5), std::runtime_error);
  EXPECT_THROW(DigitFileSize(dir / "gone.dig"), std::runtime_error);
  EXPECT_THROW(ReadDigits(dir / "gone.dig", 1, 1), std::runtime_error);
}

TEST(DigitFileSize, Label) {
  const struct {
    int64_t size;
    const char* label;
  } cases[] = {
      {0, "Size 0.0 "},           {999, "Size 999.0 "},      {1000, "Size 1000.0 "},
      {1001, "Size 1.0K"},        {1'500'000, "Size 1.5M"},  {1'250'000, "Size 1.2M"},  // tie to even
      {1'350'000, "Size 1.4M"},   {1'000'004, "Size 1.0M"},  {999'950, "Size 1000.0K"},
      {10'000'004, "Size 10.0M"}, {3'000'000'000, "Size 3.0G"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDigitFileSize("Size", c.size), c.label) << c.size;
}

TEST(DigitRange, Clamping) {
  const struct {
    int64_t position, count, size, shownPosition, shownCount;
  } cases[] = {
      {5, 10, 100, 5, 10},    {95, 10, 100, 95, 4},  {0, 10, 100, 1, 10},     {-3, 10, 100, 1, 10},
      {1, 5000, 100000, 1, 1024}, {1, -5, 100, 1, 0}, {200, 10, 100, 99, 0}, {98, 1, 100, 98, 1},
      {99, 1, 100, 99, 0},    {1, 10, 0, 1, 0},
  };
  for (const auto& c : cases) {
    const TDigitRange r = ClampDigitRange(c.position, c.count, c.size);
    EXPECT_EQ(r.position, c.shownPosition) << c.position << " " << c.count << " " << c.size;
    EXPECT_EQ(r.count, c.shownCount) << c.position << " " << c.count << " " << c.size;
  }
}

}  // namespace
}  // namespace zelkor
