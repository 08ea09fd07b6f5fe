#include "framework/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <string>
#include <vector>

#include "framework/text_utils.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

std::vector<std::string> Lines(const TTextLines& lines) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) out.emplace_back(lines[i]);
  return out;
}

// The lines as a file reader that first makes every line end CR LF and then
// splits at CR LF sees them.
std::vector<std::string> LinesOfLoadedText(const std::string& loaded) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < loaded.size()) {
    const size_t end = loaded.find("\r\n", p);
    out.push_back(loaded.substr(p, end == std::string::npos ? std::string::npos : end - p));
    if (end == std::string::npos) break;
    p = end + 2;
  }
  return out;
}

struct TSplitCase {
  std::string text;
  std::vector<std::string> lines;
};

// Expected lines as python3's bytes.splitlines() gives them.
const TSplitCase kSplitCases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\r\n\n", {"", "", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\r\n\r", {"", "", ""}},
      {std::string("x\0y\r\n z", 7), {std::string("x\0y", 3), " z"}},
      // Line ends at every place of an eight-byte word, tabs that are no line end.
      {"0123456789abcdef\r\n0123456\t89\n\n0123456789ABCDEFG\rxyz",
       {"0123456789abcdef", "0123456\t89", "", "0123456789ABCDEFG", "xyz"}},
      {"1234567\r\n1234567\r12345678\n\t\t\t\t\t\t\t\t\t\r", {"1234567", "1234567", "12345678", "\t\t\t\t\t\t\t\t\t"}},
};

TEST(TextLines, SplitsAtEveryKindOfLineEnd) {
  test::TempFolder folder;
  for (const auto& c : kSplitCases) {
    const TTextLines lines(c.text);
    EXPECT_EQ(Lines(lines), c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(lines.empty(), c.lines.empty());
    EXPECT_THROW(lines.at(c.lines.size()), std::out_of_range);
    // The same lines the whole-file reader gives.
    folder.Write("in.txt", c.text);
    EXPECT_EQ(Lines(lines), LinesOfLoadedText(LoadTextFile(folder / "in.txt"))) << testing::PrintToString(c.text);
  }
}

// A reader that hands out text in pieces of the given size (the last one
// shorter), as reading a file in pieces does.
TTextLines::TByteReader PieceReader(const std::string& text, size_t piece) {
  return [&text, piece, offset = size_t{0}](char* buffer, size_t size) mutable {
    const size_t n = std::min({piece, size, text.size() - offset});
    std::memcpy(buffer, text.data() + offset, n);
    offset += n;
    return n;
  };
}

TEST(TextLines, FindsTheSameLinesInPiecesOfEverySize) {
  // A CR LF split between two pieces is one line end; a CR ending a piece is
  // a line end whatever comes next.
  for (const auto& c : kSplitCases) {
    for (size_t piece : {1, 2, 3, 7, 8, 9, 17}) {
      const TTextLines lines(c.text.size(), PieceReader(c.text, piece));
      EXPECT_EQ(Lines(lines), c.lines) << testing::PrintToString(c.text) << " in pieces of " << piece;
    }
  }
}

TEST(TextLines, ReaderThatDisagreesWithTheSizeGivesTheLinesRead) {
  // The file changed between taking its size and reading it, or a read
  // failed: the lines are those of the bytes read, up to the size, and never
  // places past their end.
  const std::string sized = "a\r\nbb\r\nccc";
  const struct {
    std::string read;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nbb\r\nccc\r\ndddd\r\n", {"a", "bb", "ccc"}},
      {"a\r\nbb", {"a", "bb"}},
      {"a\r\nbb\r", {"a", "bb"}},
      {"", {}},
      {std::string(40, '\n'), std::vector<std::string>(sized.size(), "")},
  };
  for (const auto& c : cases) {
    for (size_t piece : {1, 4, 1000}) {
      const TTextLines lines(sized.size(), PieceReader(c.read, piece));
      EXPECT_EQ(Lines(lines), c.lines) << testing::PrintToString(c.read) << " in pieces of " << piece;
      EXPECT_THROW(lines.at(c.lines.size()), std::out_of_range);
    }
  }
}

// Many lines in pieces of the size a file is read in, against the whole text.
TEST(TextLines, ALargeTextReadInPiecesHasTheLinesOfTheWholeText) {
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "entry " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  const TTextLines whole(text);
  const TTextLines read(text.size(), PieceReader(text, 1 << 20));
  ASSERT_EQ(40000u, read.size());
  EXPECT_EQ(Lines(whole), Lines(read));
}

}  // namespace
}  // namespace zelkor
