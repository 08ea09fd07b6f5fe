// The stream search on small streams whose hits can be counted by hand, its
// block borders, progress and cancelling, and the pi file the build made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codes/text_search.h"

namespace zelkor {
namespace {

struct Outcome {
  std::vector<int64_t> hits;
  std::vector<int32_t> progress;
};

// The search of the pattern from the stream's position on, told to stop at
// hit stopAfter and at progress report stopAtReport (counted from 1; -1:
// never).
Outcome Search(std::istream& stream, const std::string& pattern, int64_t stopAfter = -1, int64_t stopAtReport = -1) {
  TTextSearch search;
  Outcome run;
  search.Stream = &stream;
  search.Text = pattern;
  search.OnFound = [&](int64_t position, bool& cancel) {
    run.hits.push_back(position);
    cancel = static_cast<int64_t>(run.hits.size()) == stopAfter;
  };
  search.OnProgress = [&](int32_t percent, bool& cancel) {
    run.progress.push_back(percent);
    cancel = static_cast<int64_t>(run.progress.size()) == stopAtReport;
  };
  search.Search();
  return run;
}

Outcome Search(const std::string& data, const std::string& pattern, int64_t stopAfter = -1, int64_t stopAtReport = -1) {
  std::istringstream stream(data);
  return Search(stream, pattern, stopAfter, stopAtReport);
}

using Hits = std::vector<int64_t>;

TEST(TextSearch, HitsCountedByHand) {
  const struct {
    const char* data;
    const char* pattern;
    Hits hits;
  } cases[] = {
      {"3.14159", "14", {3}},
      {"3.14159", "1?1", {3}},
      {"aaaa", "aa", {1, 3}},     // fixed text: no overlaps within a block
      {"aaaa", "a?", {1, 2, 3}},  // wildcard: every start, none past the end
      {"11111", "1?1", {1, 2, 3}},
      {"ab?ab", "?", {1, 2, 3, 4, 5}},
      {"a?c", "a?", {1}},  // '?' in the stream is matched by '?' in the pattern
      {"abcabc", "ABC", {}},  // case counts
      {"abc", "abcd", {}},
      {"abc", "", {}},
      {"", "a", {}},
      {"x\r\ny\r\n", "\r\n", {2, 5}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(c.data, c.pattern).hits, c.hits) << c.data << " / " << c.pattern;
}

TEST(TextSearch, SkipTable) {
  TTextSearch search;
  search.BuildSkipTable("ABCA");
  EXPECT_EQ(search.SkipTable()['B'], 2);
  EXPECT_EQ(search.SkipTable()['C'], 1);
  EXPECT_EQ(search.SkipTable()['A'], 3);
  EXPECT_EQ(search.SkipTable()['Z'], 4);
  EXPECT_EQ(search.SkipTable()[0xE4], 4);  // bytes above 127 index the table too
  search.BuildSkipTable("7");
  for (int32_t shift : search.SkipTable()) ASSERT_EQ(shift, 1);
}

TEST(TextSearch, HitAcrossTheFirstBlockBorderIsReportedOnce) {
  // "WXYZ" at bytes 4095 to 4098: the second block starts at 4094.
  std::string data(9000, '.');
  data.replace(4094, 4, "WXYZ");
  data.replace(8000, 4, "WXYZ");
  EXPECT_EQ(Search(data, "WXYZ").hits, (Hits{4095, 8001}));
  // A hit that ends exactly at the block's end.
  std::string edge(5000, '.');
  edge.replace(4092, 4, "WXYZ");
  EXPECT_EQ(Search(edge, "WXYZ").hits, (Hits{4093}));
}

TEST(TextSearch, OverlapsOnlyWhereBlocksRepeatBytes) {
  // 4097 bytes "a": block 1 holds 1..4096 (hits 1, 3, ..., 4095), block 2
  // starts at 4096 with the repeated byte and finds the hit at 4096.
  const Outcome run = Search(std::string(4097, 'a'), "aa");
  ASSERT_EQ(run.hits.size(), 2049u);
  EXPECT_EQ(run.hits[2047], 4095);
  EXPECT_EQ(run.hits[2048], 4096);
}

TEST(TextSearch, ProgressReports) {
  // Before each block, never 100.
  const Outcome fixed = Search(std::string(10000, '0'), "12");
  EXPECT_EQ(fixed.progress, (std::vector<int32_t>{0, 41, 82}));
  // Every 500 bytes for a wildcard search: 5, 10, ..., 100 percent.
  const Outcome wild = Search(std::string(10000, '0'), "1?");
  ASSERT_EQ(wild.progress.size(), 20u);
  for (size_t i = 0; i < wild.progress.size(); ++i) EXPECT_EQ(wild.progress[i], static_cast<int32_t>(5 * (i + 1)));
  EXPECT_TRUE(Search("", "1?").progress.empty());
  EXPECT_TRUE(Search("", "12").progress.empty());
}

TEST(TextSearch, HalvesRoundToEven) {
  EXPECT_EQ(ProgressPercent(1, 200), 0);   // 0.5
  EXPECT_EQ(ProgressPercent(3, 200), 2);   // 1.5
  EXPECT_EQ(ProgressPercent(5, 200), 2);   // 2.5
  EXPECT_EQ(ProgressPercent(0, 0), 0);
}

TEST(TextSearch, CancelStopsAtOnce) {
  for (const char* pattern : {"00", "0?"}) {
    const Outcome run = Search(std::string(100000, '0'), pattern, 3);
    EXPECT_EQ(run.hits.size(), 3u) << pattern;
  }
  const Outcome run = Search(std::string(100000, '0'), "00", -1, 2);
  EXPECT_EQ(run.progress.size(), 2u);
  EXPECT_EQ(run.hits.size(), 2048u);  // the first block only
}

// The wildcard search's stop comes with its progress, every
// kWildcardProgressStep positions: a search without hits that is told to
// stop at its first report reads no further than that step, and none that
// is told nothing stops before the end.
TEST(TextSearch, WildcardSearchWithoutHitsStopsAtItsFirstReport) {
  for (const bool cancel : {true, false}) {
    const Outcome run = Search(std::string(100000, '0'), "1?", -1, cancel ? 1 : -1);
    EXPECT_TRUE(run.hits.empty());
    EXPECT_EQ(static_cast<int64_t>(run.progress.size()), cancel ? 1 : 100000 / TTextSearch::kWildcardProgressStep)
        << cancel;
  }
}

TEST(TextSearch, PatternLongerThanABlock) {
  const std::string pattern(5000, 'p');
  std::string data(20000, '.');
  data.replace(7000, pattern.size(), pattern);
  EXPECT_EQ(Search(data, pattern).hits, (Hits{7001}));
  std::string wild = pattern;
  wild[10] = '?';
  EXPECT_EQ(Search(data, wild).hits, (Hits{7001}));
}

TEST(TextSearch, WildcardStartsAtTheStreamPosition) {
  std::istringstream stream("abcabc");
  stream.seekg(2);
  EXPECT_EQ(Search(stream, "a?c").hits, (Hits{4}));
}

// The pi file: "3." then 1,000,000 decimals, then CR LF; decimal d is byte d + 2.
TEST(PiFile, KnownDigits) {
  const std::filesystem::path file = std::filesystem::path(ZELKOR_CODE_DATA_DIR) / "Pi.txt";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string pi{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(pi.size(), 1'000'004u);
  EXPECT_EQ(pi.substr(0, 12), "3.1415926535");
  EXPECT_EQ(pi.substr(999'992, 10), "5779458151");  // decimals 999,991 to 1,000,000
  EXPECT_EQ(pi.substr(pi.size() - 2), "\r\n");
  EXPECT_EQ(pi.find_first_not_of("0123456789", 2), 1'000'002u);

  std::ifstream stream(file, std::ios::binary);
  EXPECT_EQ(Search(stream, "999999", 1).hits, (Hits{764}));  // the six nines from decimal 762 on
}

}  // namespace
}  // namespace zelkor
