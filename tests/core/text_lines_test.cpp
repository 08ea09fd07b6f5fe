#include "framework/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/file_lines.h"
#include "framework/text_utils.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

// The lines the index finds in the text handed to it in pieces of the given
// size (the last one shorter), as reading a file in pieces does.
std::vector<std::string> Lines(const std::string& text, size_t piece) {
  TLineIndex index;
  index.Reserve(text.size());
  for (size_t p = 0; p < text.size(); p += piece) index.Add(text.data() + p, std::min(piece, text.size() - p));
  index.Finish();
  std::vector<std::string> out;
  for (size_t i = 0; i < index.size(); ++i) {
    const size_t start = index.Start(i);
    out.emplace_back(WithoutLineEnd(std::string_view(text).substr(start, index.SpanEnd(i) - start)));
  }
  return out;
}

// Every line of the file as TFileLines reads it, and none past its last.
std::vector<std::string> Lines(TFileLines& lines) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) out.push_back(lines.Line(i).value_or("<none>"));
  EXPECT_EQ(lines.Line(lines.size()), std::nullopt);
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
      {"a\r\n\nb", {"a", "", "b"}},
      {"ab\r\n\r\n\n\rcd", {"ab", "", "", "", "cd"}},
      {std::string("x\0y\r\n z", 7), {std::string("x\0y", 3), " z"}},
      // Line ends at every place of an eight-byte word, tabs that are no line end.
      {"0123456789abcdef\r\n0123456\t89\n\n0123456789ABCDEFG\rxyz",
       {"0123456789abcdef", "0123456\t89", "", "0123456789ABCDEFG", "xyz"}},
      {"1234567\r\n1234567\r12345678\n\t\t\t\t\t\t\t\t\t\r", {"1234567", "1234567", "12345678", "\t\t\t\t\t\t\t\t\t"}},
};

TEST(TextLines, SplitsAtEveryKindOfLineEnd) {
  test::TempFolder folder;
  for (const auto& c : kSplitCases) {
    EXPECT_EQ(Lines(c.text, std::max<size_t>(c.text.size(), 1)), c.lines) << testing::PrintToString(c.text);
    // The same lines the whole-file reader gives, and those read from the file.
    folder.Write("in.txt", c.text);
    EXPECT_EQ(c.lines, LinesOfLoadedText(LoadTextFile(folder / "in.txt"))) << testing::PrintToString(c.text);
    TFileLines file(folder / "in.txt", TFileCap{1000, "text"});
    EXPECT_EQ(Lines(file), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(TextLines, FindsTheSameLinesInPiecesOfEverySize) {
  // A CR LF split between two pieces is one line end; a CR ending a piece is
  // a line end whatever comes next.
  for (const auto& c : kSplitCases) {
    for (size_t piece : {1, 2, 3, 7, 8, 9, 17}) {
      EXPECT_EQ(Lines(c.text, piece), c.lines) << testing::PrintToString(c.text) << " in pieces of " << piece;
    }
  }
}

// Another program shrinks, grows, rewrites or removes the file after it was
// indexed: each line read is one of what the file holds now, never a place
// past its end.
TEST(TextLines, AFileChangedAfterItWasIndexedIsReadAsItIsNow) {
  test::TempFolder folder;
  const std::string before = "a\r\nbb\r\nccc\r\ndddd";
  const struct {
    const char* change;
    std::string now;  // what the file holds now (none when "removed")
    std::vector<std::string> lines;
  } cases[] = {
      {"cut to two lines", "a\r\nbb", {"a", "bb"}},
      {"cut inside a CR LF", "a\r\nbb\r", {"a", "bb"}},
      {"emptied", "", {}},
      {"grown", before + "\r\neeeee\nf", {"a", "bb", "ccc", "dddd", "eeeee", "f"}},
      {"rewritten at the same size", "AAAAAAAAAAAAAAAA", {"AAAAAAAAAAAAAAAA"}},
      {"rewritten with longer lines", "0123456789\r\n0123456789\r\n", {"0123456789", "0123456789"}},
      {"removed", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    folder.Write("in.txt", before);
    const auto path = folder / "in.txt";
    TFileLines lines(path, TFileCap{1000, "text"});
    ASSERT_EQ(4u, lines.size());
    const auto time = std::filesystem::last_write_time(path);
    if (std::string_view(c.change) == "removed") {
      std::filesystem::remove(path);
    } else {
      folder.Write("in.txt", c.now);
      // A later time even where the clock is coarse.
      std::filesystem::last_write_time(path, time + std::chrono::seconds(2));
    }
    // Asked for the last line indexed before: none there, or the new one.
    const std::optional<std::string> last = lines.Line(3);
    EXPECT_EQ(last, c.lines.size() > 3 ? std::optional<std::string>(c.lines[3]) : std::nullopt);
    EXPECT_EQ(1, lines.Generation());
    EXPECT_EQ(Lines(lines), c.lines);
    // Indexed again only once (a removed file is looked for at every line).
    if (std::filesystem::exists(path)) EXPECT_EQ(1, lines.Generation());
  }
}

TEST(TextLines, AFileThatCannotBeIndexedIsRefused) {
  test::TempFolder folder;
  folder.Write("big.txt", std::string(1001, '\n'));
  EXPECT_THROW(TFileLines(folder / "big.txt", TFileCap{1000, "text"}), FileException);
  EXPECT_THROW(TFileLines(folder / "missing.txt", TFileCap{1000, "text"}), FileException);
  // Grown past the cap while open: no lines, and no failure.
  folder.Write("grows.txt", "a\nb\n");
  TFileLines lines(folder / "grows.txt", TFileCap{1000, "text"});
  folder.Write("grows.txt", std::string(1001, '\n'));
  EXPECT_EQ(lines.Line(0), std::nullopt);
  EXPECT_TRUE(lines.empty());
}

// Many lines in pieces of the size a file is read in, against the whole
// text, and as read from the file.
TEST(TextLines, ALargeTextReadInPiecesHasTheLinesOfTheWholeText) {
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "entry " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  const std::vector<std::string> whole = Lines(text, text.size());
  ASSERT_EQ(40000u, whole.size());
  EXPECT_EQ("entry 39999", whole.back());
  EXPECT_EQ(whole, Lines(text, 1 << 12));
  test::TempFolder folder;
  folder.Write("large.txt", text);
  TFileLines file(folder / "large.txt", TFileCap{1 << 20, "text"});
  EXPECT_EQ(whole, Lines(file));
}

}  // namespace
}  // namespace zelkor
