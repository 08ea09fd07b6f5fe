// The lines of a file as TFileLines reads them, asked for in any order,
// against Python's bytes.splitlines() of the same file. It starts python3,
// so it runs in the native build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/file_lines.h"
#include "framework/region_hashes.h"
#include "tests/core/temp_folder.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// The lines of the file as Python's bytes.splitlines() gives them.
std::vector<std::string> PythonLines(const std::filesystem::path& file) {
  const std::optional<std::string> output = ::zelkor::test_support::RunPython(
      "import sys\n"
      "for line in open(sys.stdin.readline().rstrip('\\n'), 'rb').read().splitlines():\n"
      "    print(line.hex())\n",
      file.string() + "\n");
  EXPECT_TRUE(output);
  std::vector<std::string> lines;
  for (const std::string& hex : ::zelkor::test_support::SplitLines(output.value_or(""))) {
    std::string bytes;
    for (size_t k = 0; k + 1 < hex.size(); k += 2) bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    lines.push_back(bytes);
  }
  return lines;
}

// A seeded random text of lines from empty to longer than a list's page of
// lines in one read, each ending in CR LF, LF or CR, the last with or
// without its end.
std::string RandomLines(std::mt19937& random, size_t count) {
  const auto pick = [&](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); };
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    // Mostly short lines, at times one far longer than a page of them.
    const size_t length = pick(0, 49) == 0 ? pick(0, 150000) : pick(0, 120);
    for (size_t k = 0; k < length; ++k) {
      char c = static_cast<char>(pick(0, 255));
      if (c == '\r' || c == '\n') c = static_cast<char>(pick(0, 1) ? 'x' : '\t');
      text += c;
    }
    const char* const ends[] = {"\r\n", "\n", "\r", ""};
    text += ends[i + 1 == count ? pick(0, 3) : pick(0, 2)];
  }
  return text;
}

// Seeded random files of every byte (RandomLines). Each line is read in file order, backwards and
// at random, from a fresh reader each time, as Python splits the file.
TEST(TextLinesPeer, EveryLineReadInAnyOrderIsTheLinePythonSplits) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import sys'");
  std::mt19937 random(20261216);
  const auto pick = [&](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); };
  test::TempFolder folder;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string text = RandomLines(random, pick(0, 2000));
    folder.Write("lines.txt", text);
    const std::vector<std::string> expected = PythonLines(folder / "lines.txt");
    std::vector<size_t> forward(expected.size());
    std::iota(forward.begin(), forward.end(), 0);
    std::vector<size_t> backward(forward.rbegin(), forward.rend());
    std::vector<size_t> shuffled = forward;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (const std::vector<size_t>* order : {&forward, &backward, &shuffled}) {
      TFileLines file(folder / "lines.txt", TFileCap{1 << 30, "text"});
      ASSERT_EQ(file.size(), expected.size());
      for (size_t i : *order) {
        const std::optional<std::string> line = file.Line(i);
        ASSERT_TRUE(line) << "line " << i;
        ASSERT_EQ(*line, expected[i]) << "line " << i;
      }
      EXPECT_EQ(file.Line(expected.size()), std::nullopt);
      EXPECT_EQ(file.Generation(), 0);
    }
  }
}

// A line read with the lines after it is read again once the file changed:
// what the reader kept of it is not shown for the file as it is now.
TEST(TextLinesPeer, ALineKeptFromAnEarlierReadIsReadAgainOnceTheFileChanged) {
  test::TempFolder folder;
  folder.Write("in.txt", "a\r\nbb\r\nccc\r\n");
  const auto path = folder / "in.txt";
  TFileLines lines(path, TFileCap{1000, "text"});
  EXPECT_EQ(lines.Line(0), "a");  // the whole file read at once
  const auto time = std::filesystem::last_write_time(path);
  folder.Write("in.txt", "A\r\nBB\r\nCCC\r\n");  // the same size
  std::filesystem::last_write_time(path, time + std::chrono::seconds(2));
  EXPECT_EQ(lines.Line(1), "BB");
  EXPECT_EQ(lines.Line(2), "CCC");
  EXPECT_EQ(lines.Generation(), 1);
}

// The number of the line that starts at byte `at` of the text, which a
// line end ends just before it: the line ends before it (a CR LF is one).
size_t LineStartingAt(std::string_view text, size_t at) {
  size_t line = 0;
  for (size_t i = 0; i < at; ++i) line += text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
  return line;
}

// A file rewritten at the same size with its time kept, by a random number
// of random bytes (line ends among them) or as another random text: after
// some lines were read and the reader looked again (as the list does), every
// line read, in any order, is a whole line of the file as Python splits it
// now; a file of one region (the reader's unit of checking) is read exactly
// as Python splits it. Some files have lines that start just where a region
// starts, and the rewrite changes the bytes at one such edge only (the line
// end before the line turned into a letter, a zero, a CR or an LF, the
// line's first byte too at times); the lines that started at the edges are
// asked for first, before anything else was read.
TEST(TextLinesPeer, AFileRewrittenUnderTheReaderGivesOnlyWholeLinesOfWhatItHoldsNow) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import sys'");
  constexpr size_t R = TRegionHashes::kRegionBytes;
  std::mt19937 random(16122026);
  const auto pick = [&](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); };
  const char bytes[] = {'\r', '\n', 'x', '\0'};
  test::TempFolder folder;
  const auto path = folder / "lines.txt";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool region_edges = round >= 12;
    // Never empty: a first line of at least one byte.
    std::string before = "z" + RandomLines(random, round % 2 || region_edges ? pick(1, 60) : pick(1, 600));
    std::vector<size_t> edges;
    if (region_edges) {
      // Filled up to reach a third region (a few long lines: each line read
      // reads the regions it lies in).
      if (before.size() < 2 * R + 2) before.resize(2 * R + pick(2, 3000), 'y');
      for (size_t k = 1; k * R < before.size(); ++k) {
        edges.push_back(k * R);
        before[k * R - 1] = '\n';
        if (pick(0, 2) == 0) before[k * R - 2] = '\r';
      }
    }
    std::string now = round % 3 == 0 && !region_edges ? RandomLines(random, pick(1, 600)) : before;
    now.resize(before.size(), 'x');
    for (size_t n = pick(1, 20); n > 0 && round % 3 != 0 && !region_edges; --n) now[pick(0, now.size() - 1)] = bytes[pick(0, 3)];
    if (region_edges) {
      // One edge changed, so that nothing else gives the change away: the
      // line end before it by each byte in turn, the edge's first byte in
      // every third round.
      const size_t edge = edges[pick(0, edges.size() - 1)];
      now[edge - 1] = bytes[round % 4];
      if (round % 3 == 0) now[edge] = bytes[pick(0, 3)];
    }
    folder.Write("lines.txt", before);
    TFileLines file(path, TFileCap{1 << 30, "text"});
    for (size_t n = region_edges ? 0 : pick(0, 3); n > 0; --n) file.Line(pick(0, file.size() - 1));
    const auto time = std::filesystem::last_write_time(path);
    folder.Write("lines.txt", now);
    std::filesystem::last_write_time(path, time);
    file.Check();
    const std::vector<std::string> expected = PythonLines(path);
    std::vector<size_t> order(file.size() + 1);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    for (auto edge = edges.rbegin(); edge != edges.rend(); ++edge) order.insert(order.begin(), LineStartingAt(before, *edge));
    for (size_t i : order) {
      const std::optional<std::string> line = file.Line(i);
      if (!line) continue;
      ASSERT_NE(std::find(expected.begin(), expected.end(), *line), expected.end()) << "line " << i;
    }
    if (before.size() <= R || region_edges) {
      // Read again from the start: the file as it is now, line by line.
      std::vector<std::string> read;
      for (size_t i = 0; i < file.size(); ++i) read.push_back(file.Line(i).value_or("<none>"));
      EXPECT_EQ(read, expected);
    }
  }
}

}  // namespace
}  // namespace zelkor
