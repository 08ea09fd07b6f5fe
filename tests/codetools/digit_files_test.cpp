// The pi tool's digit files: which files are listed, the size label, and
// which bytes a digit read shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "codes/digit_files.h"
#include "codes/shown_bytes.h"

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
      {1'000'000, "Size 1000.0K"}, {1'000'001, "Size 1.0M"},  // each unit starts above 1000 of the one before
      {2'000'000'000'000, "Size 2000.0G"},                 // G is the largest unit
      {1'260'000, "Size 1.3M"},   {1'240'000, "Size 1.2M"},   // nearer tenth, up and down
      {1'050'001, "Size 1.1M"},   {1'049'999, "Size 1.0M"},   {1'999'999, "Size 2.0M"},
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
      // The last shown digit stays before the file's last byte: a range that
      // reaches the file's size loses one, one that stops short keeps its count.
      {95, 5, 100, 95, 4},    {94, 5, 100, 94, 5},
      {100, 5, 100, 100, 0},  {101, 5, 100, 99, 0},  // only a position past the size moves back
      {1, 1024, 100000, 1, 1024}, {1, 1025, 100000, 1, 1024},
  };
  for (const auto& c : cases) {
    const TDigitRange r = ClampDigitRange(c.position, c.count, c.size);
    EXPECT_EQ(r.position, c.shownPosition) << c.position << " " << c.count << " " << c.size;
    EXPECT_EQ(r.count, c.shownCount) << c.position << " " << c.count << " " << c.size;
  }
}

// A search text is digits, "?" and "."; the first other character is given
// with its place, a surrogate pair as one character, for the message to name.
TEST(SearchTextFault, NamesTheFirstCharacterThatIsNoDigitMarkOrPoint) {
  const struct {
    std::u16string text;
    std::optional<TSearchTextFault> fault;
  } cases[] = {
      {u"1a", TSearchTextFault{2, U'a'}},
      {u" 999999", TSearchTextFault{1, U' '}},
      {u"999999 ", TSearchTextFault{7, U' '}},
      {u"3.14", std::nullopt},
      {u"0123456789?.", std::nullopt},
      {u"", std::nullopt},
      {u"12,5", TSearchTextFault{3, U','}},
      {u"1\t", TSearchTextFault{2, U'\t'}},
      {u"7\u00e9", TSearchTextFault{2, 0xE9}},          // in Windows-1252: the sign itself
      {u"7\u20ac", TSearchTextFault{2, 0x20AC}},          // the euro sign, byte 128 there
      {u"\u0661", TSearchTextFault{1, 0x661}},         // an Arabic-Indic one is no digit of the file
      {u"1\U0001F600", TSearchTextFault{2, 0x1F600}},   // one character, not two halves
      {u"1\U0001F600x", TSearchTextFault{2, 0x1F600}},
      {u"1\U00010000", TSearchTextFault{2, 0x10000}},   // the first and last pair of halves
      {u"1\U0010FFFF", TSearchTextFault{2, 0x10FFFF}},
      {u"12\xD800", TSearchTextFault{3, 0xD800}},       // a lone half
      {u"-1", TSearchTextFault{1, U'-'}},
  };
  for (const auto& c : cases) EXPECT_EQ(FindSearchTextFault(c.text), c.fault) << std::string(c.text.begin(), c.text.end());
}

// On seeded random texts over the whole range of UTF-16 units: a text is
// refused exactly when it holds a unit outside "0-9?.", the place named is
// that of the first such one, and all before it are digits, marks or points.
TEST(SearchTextFault, RefusesExactlyTheTextsWithAnotherCharacter) {
  std::mt19937 random(141);
  const std::u16string allowed = u"0123456789?.";
  for (int round = 0; round < 20000; ++round) {
    std::u16string text(random() % 8, u'0');
    for (char16_t& c : text) c = random() % 4 ? allowed[random() % allowed.size()] : static_cast<char16_t>(random() % 0x10000);
    const size_t first = text.find_first_not_of(allowed);
    const auto fault = FindSearchTextFault(text);
    ASSERT_EQ(fault.has_value(), first != std::u16string::npos);
    if (fault) {
      EXPECT_EQ(fault->place, static_cast<int64_t>(first) + 1);
      if (text[first] < 0xD800 || text[first] > 0xDBFF) {
        EXPECT_EQ(fault->character, char32_t(text[first]));
      }
    }
  }
}

}  // namespace
}  // namespace zelkor
