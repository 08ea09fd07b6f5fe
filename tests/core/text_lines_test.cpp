#include "framework/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/file_lines.h"
#include "framework/region_hashes.h"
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

// Rewrites the file with the text and gives it back the time it had: a
// rewrite of the same size then shows neither in the size nor in the time.
void RewriteKeepingTheTime(const test::TempFolder& folder, const std::string& name, const std::string& text) {
  const auto time = std::filesystem::last_write_time(folder / name);
  folder.Write(name, text);
  std::filesystem::last_write_time(folder / name, time);
}

// An entry of a phone list as a large address book holds it.
std::string Entry(int i) {
  return "Cacher " + std::to_string(i) + ";Notes;+49 17 " + std::to_string(1000000 + i) + ";+49 30 " +
         std::to_string(1000000 + i) + "\r\n";
}

// Another program rewrites the file at the same size and keeps its time (a
// sync tool, a copy that keeps times): each line read is a whole line of
// what the file holds now, never parts of two; asked for first, and after
// the lines in view were read before (the list then looks again). A line
// that starts where a region of the reader's check starts is read with the
// line end before it: once that end is gone, so is the line (65,535 "a",
// LF, "b", LF, its LF turned into "x": one line, and no second).
TEST(TextLines, AFileRewrittenAtTheSameSizeWithItsTimeKeptIsReadAsItIsNow) {
  // Four entries, rewritten as five shorter ones and a line that fills up
  // to the same size: where the old index had its third line, the new file
  // has the end of one entry and the start of the next.
  const std::string header = "Name;Notes;Mobile;Phone\r\n";
  std::string before = header, now = header;
  std::vector<std::string> now_lines = {"Name;Notes;Mobile;Phone"};
  for (int i = 0; i < 4; ++i) before += Entry(i);
  for (int i = 0; i < 5; ++i) {
    now_lines.push_back("Cacher " + std::to_string(i) + ";;+49 17 " + std::to_string(i) + ";+49 30 1");
    now += now_lines.back() + "\r\n";
  }
  now_lines.push_back(std::string(before.size() - now.size() - 2, 'x'));
  now += now_lines.back() + "\r\n";
  constexpr size_t R = TRegionHashes::kRegionBytes;
  const std::string a_line(R - 1, 'a');
  const struct {
    const char* change;
    std::string before, now;
    std::vector<std::string> lines;  // of now
    size_t asked_first;              // the line of the old index asked for first
  } cases[] = {
      {"entries that start elsewhere", before, now, now_lines, 2},
      {"line ends of another kind", "a\r\nbb\r\nccc\r\n", "a\n\nbb\n\nccc\r\n", {"a", "", "bb", "", "ccc"}, 2},
      {"a CR LF cut in two", "ab\r\ncd\r\nef\r\n", "ab\rx\nd\r\nef\r\n", {"ab", "x", "d", "ef"}, 2},
      {"the same places, other bytes", "a\r\nbb\r\nccc\r\n", "A\r\nBB\r\nCCC\r\n", {"A", "BB", "CCC"}, 2},
      {"no line end left", "a\r\nbb\r\n", "abbbbbb", {"abbbbbb"}, 2},
      {"the line end before a region's first line gone", a_line + "\nb\n", a_line + "xb\n", {a_line + "xb"}, 1},
      {"a line end moved onto a region's first byte", a_line + "\nbc\n", a_line + "b\nc\n", {a_line + "b", "c"}, 1},
      {"a CR LF split at a region's start", a_line + "\rb\n", a_line + "\r\n\n", {a_line, ""}, 1},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_EQ(c.before.size(), c.now.size());
    for (const bool read_before : {false, true}) {
      folder.Write("in.txt", c.before);
      TFileLines lines(folder / "in.txt", TFileCap{1 << 20, "text"});
      if (read_before) {
        ASSERT_TRUE(lines.Line(0));  // every line read and held
        RewriteKeepingTheTime(folder, "in.txt", c.now);
        EXPECT_TRUE(lines.Check());
        EXPECT_FALSE(lines.Check());  // once
      } else {
        RewriteKeepingTheTime(folder, "in.txt", c.now);
        // A line asked for first, where the old index had another.
        const std::optional<std::string> first = lines.Line(c.asked_first);
        EXPECT_EQ(first, c.lines.size() > c.asked_first ? std::optional<std::string>(c.lines[c.asked_first])
                                                         : std::nullopt);
      }
      EXPECT_EQ(Lines(lines), c.lines);
      EXPECT_EQ(lines.Generation(), 1);
    }
  }
}

// A file that held only its header grows while no line is asked for (a list
// without rows asks for none): the next check sees it.
TEST(TextLines, AFileThatGrowsWhileNoLineIsAskedForIsSeenAtTheNextCheck) {
  test::TempFolder folder;
  folder.Write("in.txt", "Name;Notes;Mobile;Phone\r\n");
  TFileLines lines(folder / "in.txt", TFileCap{1000, "text"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines.Check());
  std::string text = "Name;Notes;Mobile;Phone\r\n";
  for (int i = 0; i < 20; ++i) text += "Cacher " + std::to_string(i) + "\r\n";
  folder.Write("in.txt", text);
  EXPECT_TRUE(lines.Check());
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines.Line(20), "Cacher 19");
  // Removed: no lines, and looked for again only once it is back.
  std::filesystem::remove(folder / "in.txt");
  EXPECT_TRUE(lines.Check());
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(lines.Check());
  folder.Write("in.txt", "back\n");
  EXPECT_TRUE(lines.Check());
  EXPECT_EQ(Lines(lines), std::vector<std::string>{"back"});
  EXPECT_EQ(lines.Generation(), 3);
}

// The hash of a region is the same however the text is cut into pieces, and
// differs for a region that differs in one byte anywhere (one word of a lane
// changed is always seen) or only in its length.
TEST(RegionHashes, AreTheSameInPiecesOfEverySizeAndSeeEveryChangedByte) {
  constexpr size_t R = TRegionHashes::kRegionBytes;
  std::mt19937 random(20261216);
  std::string text(3 * R + 1234, '\0');
  for (char& c : text) c = static_cast<char>(random());
  std::vector<uint64_t> whole;
  for (size_t at = 0; at < text.size(); at += R) whole.push_back(TRegionHashes::Of(std::string_view(text).substr(at, R)));
  for (size_t piece : {size_t{1}, size_t{7}, size_t{31}, size_t{32}, size_t{33}, size_t{4096}, R - 1, R + 3, text.size()}) {
    TRegionHashes hashes;
    for (size_t at = 0; at < text.size(); at += piece) hashes.Add(text.data() + at, std::min(piece, text.size() - at));
    hashes.Finish();
    ASSERT_EQ(hashes.size(), whole.size()) << piece;
    for (size_t r = 0; r < whole.size(); ++r) EXPECT_EQ(hashes[r], whole[r]) << piece << " region " << r;
  }
  const std::string last = text.substr(3 * R);
  const uint64_t hash = TRegionHashes::Of(last);
  for (size_t at = 0; at < last.size(); ++at) {
    std::string changed = last;
    changed[at] = static_cast<char>(changed[at] ^ (1 << (at % 8)));
    EXPECT_NE(TRegionHashes::Of(changed), hash) << at;
  }
  EXPECT_NE(TRegionHashes::Of(std::string(100, '\0')), TRegionHashes::Of(std::string(101, '\0')));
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
