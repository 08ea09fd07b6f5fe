// The word-grid code: the encoder's results and text form, the decoder's
// reading rules, round trips of seeded random pictures, and the shipped
// animal list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "codes/word_grid.h"
#include "codes/word_list.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const fs::path kAnimals = fs::path(ZELKOR_CODE_DATA_DIR) / "Tiere.txt";

class WordGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelkor_wordgrid_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path List(const std::string& bytes) {
    const fs::path file = dir / "words.txt";
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  fs::path dir;
  std::mt19937 random{20261214};
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_F(WordGrid, EncodeResults) {
  const fs::path three = List("Hund\r\nkatze\r\nKATZE\r\nMaus\r\nkatze\r\n");
  const struct {
    const char* grid;
    int32_t result;
  } cases[] = {
      {"", kSchiffeNoLine},
      {"\r\n#", kSchiffeUnequalLines},
      {"#.\r\n###", kSchiffeUnequalLines},
      {"#..#", kSchiffeTooFewWords},  // three distinct words, four columns
      {"#\n#\r#\r\n#", kSchiffeTooFewWords},
      {"#..\r\n.#.\r\n..#\r\n", kSchiffeEncoded},  // the last line break starts no line
  };
  for (const auto& c : cases) {
    std::string code = "old";
    EXPECT_EQ(SchiffeEncode(three, c.grid, 0, code, random), c.result) << c.grid;
    if (c.result != kSchiffeEncoded) {
      EXPECT_EQ(code, "") << c.grid;
    }
  }
  std::string code = "old";
  EXPECT_EQ(SchiffeEncode(dir / "missing.txt", "#", 0, code, random), kSchiffeNoWordFile);
  EXPECT_EQ(code, "");
}

TEST_F(WordGrid, EncodedTextAndItsDecoding) {
  std::string code;
  ASSERT_EQ(SchiffeEncode(kAnimals, "#.\r\n##", 0, code, random), kSchiffeEncoded);
  EXPECT_EQ(Count(code, ","), 3u);
  EXPECT_EQ(Count(code, "\r\n\r\n"), 3u);
  EXPECT_EQ(code.substr(code.size() - 4), "\r\n\r\n");
  EXPECT_EQ(SchiffeDecode(code, 0), "#.\r\n##\r\n");
  // The tool shows the pairs wrapped with blanks between them: decoded alike.
  std::string flat = code;
  std::replace(flat.begin(), flat.end(), '\r', ' ');
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  EXPECT_EQ(SchiffeDecode(flat, 0), "#.\r\n##\r\n");
}

TEST(WordGridDecode, ReadingRules) {
  const struct {
    const char* code;
    int32_t maxLength;
    const char* grid;
  } cases[] = {
      {"Hund,Katze Maus,Katze", 0, "##\r\n"},
      {"Hund,Katze\r\nHund,Kater", 0, "#\r\n#\r\n"},  // Kater before Katze
      {"Hund,Katze\r\nHund,Kater", 3, "#\r\n"},       // both cut to Kat
      {"Hund, Katze", 0, "#\r\n"},                    // the empty row word; Katze alone is dropped
      {"Hund,Katze Hund,Katze hund,KATZE", 0, "#\r\n"},
      {"Maus,Uhu Hund,Katze", 0, "#.\r\n.#\r\n"},
      {"Alleinstehend", 0, ""},
      {"", 0, ""},
      {"  \r\n ", 0, ""},
      {"a,b,c", 0, ".#\r\n#.\r\n"},  // a,b then the empty word with c
  };
  for (const auto& c : cases) EXPECT_EQ(SchiffeDecode(c.code, c.maxLength), c.grid) << c.code;
}

TEST(WordGridDecode, RefusesHugeGrids) {
  std::string code;
  for (int i = 0; i < 2100; ++i) {
    const std::string n = std::to_string(i);
    code += 'c';
    code += n;
    code += ",r";
    code += n;
    code += ' ';
  }
  EXPECT_THROW(SchiffeDecode(code, 0), WordGridTooLarge);
}

TEST_F(WordGrid, ListWordsThatCannotBeDecodedAreLeftOut) {
  // Two usable words: a grid two wide works, three wide is too wide.
  const fs::path list = List("Blue whale\r\nGnu \r\na,b\r\n\r\nAdler\r\nBiber\r\n");
  EXPECT_EQ(LoadWordList(list).Words(), (std::vector<std::string>{"Adler", "Biber"}));
  std::string code;
  EXPECT_EQ(SchiffeEncode(list, "##", 0, code, random), kSchiffeEncoded);
  EXPECT_EQ(SchiffeEncode(list, "###", 0, code, random), kSchiffeTooFewWords);
}

TEST_F(WordGrid, RoundTripsOfRandomPictures) {
  // Pictures with a '#' in every row and column come back as they were.
  for (int round = 0; round < 40; ++round) {
    const int width = 1 + static_cast<int>(random() % 30), height = 1 + static_cast<int>(random() % 20);
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (auto& row : rows)
      for (char& cell : row) cell = random() % 3 == 0 ? '#' : '.';
    for (int r = 0; r < height; ++r) rows[r][random() % width] = '#';
    for (int c = 0; c < width; ++c) rows[random() % height][c] = '#';
    std::string grid, expected;
    for (const auto& row : rows) {
      std::string drawn = row;
      std::replace(drawn.begin(), drawn.end(), '.', round % 2 ? ' ' : 'o');  // any other character is empty
      grid += drawn + (round % 3 ? "\r\n" : "\n");
      expected += row + "\r\n";
    }
    std::string code;
    ASSERT_EQ(SchiffeEncode(kAnimals, grid, 0, code, random), kSchiffeEncoded) << grid;
    EXPECT_EQ(SchiffeDecode(code, 0), expected) << grid;
  }
}

TEST(WordList, DictionaryOrderIgnoringCase) {
  // Windows-1252 bytes: \xC4 Ä, \xE4 ä, \xDF ß.
  EXPECT_LT(CompareIgnoringCase("B\xE4r", "Barsch"), 0);
  EXPECT_LT(CompareIgnoringCase("\xC4sche", "Aster"), 0);  // Äsche with A, not after Z
  EXPECT_LT(CompareIgnoringCase("Affe", "\xC4" "ffe"), 0);   // same letters: the umlaut after
  EXPECT_EQ(CompareIgnoringCase("katze", "KATZE"), 0);
  EXPECT_NE(CompareIgnoringCase("\xE4", "a"), 0);            // ä and a are different words
  EXPECT_EQ(CompareIgnoringCase("\xE4", "\xC4"), 0);         // ä and Ä are not
  EXPECT_LT(CompareIgnoringCase("Strau\xDF", "Strausz"), 0); // ß as SS
}

TEST(WordList, ShippedAnimalList) {
  std::ifstream in(kAnimals, std::ios::binary);
  ASSERT_TRUE(in) << kAnimals;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // One word a line, CR LF, nothing the pair list uses as a separator, and no
  // byte that Windows-1252 leaves undefined or that UTF-8 would bring.
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  size_t lines = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string word = text.substr(start, end - start);
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(word.find_first_of(" ,\t\r\n"), std::string::npos) << word;
    for (unsigned char c : word) EXPECT_TRUE(c >= 0x41 || c == '-') << word;
    for (unsigned char c : word) EXPECT_TRUE(c < 0x80 || c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF) << word;
    ++lines;
    start = end + 2;
  }
  EXPECT_GE(lines, 200u);
  EXPECT_LE(lines, 400u);
  EXPECT_EQ(LoadWordList(kAnimals).Size(), lines);  // no word twice, ignoring case
}

}  // namespace
}  // namespace zelkor
