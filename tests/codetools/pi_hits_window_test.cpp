// The pi window under Wine on a digit file with millions of hits: the field
// lists the hits it can hold and says how many of how many, in either
// language; the window answers its messages all the while, and Stop and
// closing end a search that is still counting.
#include "tests/codetools/search_window_support.h"

namespace zelkor::test {
namespace {

constexpr int64_t kOnes = 6'000'000;
// Past what the field lists (some 160,000 hits of up to 7 characters): the
// search only counts, and the field still takes its last pieces.
constexpr int64_t kPastTheList = 200'000;

void WriteOnes(const fs::path& folder) {
  std::ofstream(folder / "Ones.dig", std::ios::binary) << std::string(kOnes, '1') << "\r\n";
}

// The hits listed are the first ones, in order: 1, 2, 3, ...
void ExpectFirstHits(const std::vector<int64_t>& hits) {
  for (std::size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i], static_cast<int64_t>(i) + 1);
}

// Found all: the field holds the first hits, up to what it can hold, and
// then the line that says how many of all.
TEST_F(CodeToolsTest, PiFieldSaysHowManyOfAllHitsItShows) {
  WriteOnes(dir);
  UseAppDir(dir);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_PI w(owner.get());
    w.SearchField()->SetText(L"1");
    TAnswerWatch watch(w.Handle);
    Click(w, w.SearchButton());
    ASSERT_TRUE(WaitUntil([&] { return !w.Searching(); }, 300000));
    watch.End();
    EXPECT_GT(watch.Answered(), 0);
    EXPECT_EQ(watch.Unanswered(), 0);
    EXPECT_EQ(w.HitsFound(), kOnes);
    const auto [list, last] = SplitLastLine(w.ResultField()->GetText());
    const std::vector<int64_t> hits = Positions(list);
    ASSERT_FALSE(hits.empty());
    EXPECT_LT(hits.size(), static_cast<std::size_t>(kOnes));
    ExpectFirstHits(hits);
    EXPECT_EQ(last, WideFromU16(LanguageFormat(963, {static_cast<int64_t>(hits.size()), kOnes})));
    ExpectOneBoxNaming(boxes, L"Pi.txt");  // missing from this folder
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// Stopped once the field lists no more and the search only counts: Stop
// ends it in the command that presses it, and the field says how many hits
// it shows of those found before the stop.
TEST_F(CodeToolsTest, PiSearchStoppedWhileCountingSaysHowManyItShows) {
  WriteOnes(dir);
  UseAppDir(dir);
  MessageBoxRecorder boxes;
  TGC_PI w(owner.get());
  w.SearchField()->SetText(L"1");
  TAnswerWatch watch(w.Handle);
  Click(w, w.SearchButton());
  int64_t foundAtStop = -1;
  bool stopped = false;
  WhenReady([&] { return w.HitsFound() > kPastTheList; },
            [&] {
              foundAtStop = w.HitsFound();
              EXPECT_TRUE(w.Searching());
              Click(w, w.SearchButton());
              stopped = true;
            });
  ASSERT_TRUE(WaitUntil([&] { return stopped; }, 300000));
  EXPECT_FALSE(w.Searching());
  EXPECT_EQ(w.SearchButton()->GetText(), L"Find");
  watch.End();
  EXPECT_EQ(watch.Unanswered(), 0);
  const auto [list, last] = SplitLastLine(w.ResultField()->GetText());
  const std::vector<int64_t> hits = Positions(list);
  ExpectFirstHits(hits);
  const int64_t found = w.HitsFound();
  EXPECT_GE(found, foundAtStop);
  EXPECT_LE(found, kOnes);
  EXPECT_LT(static_cast<int64_t>(hits.size()), found);
  EXPECT_EQ(last, WideFromU16(LanguageFormat(964, {static_cast<int64_t>(hits.size()), found})));
  ExpectOneBoxNaming(boxes, L"Pi.txt");
}

// Closed while the search counts the hits the field no longer lists: the
// worker has ended once the window is gone.
TEST_F(CodeToolsTest, ClosingThePiToolWhileItCountsEndsTheSearch) {
  WriteOnes(dir);
  UseAppDir(dir);
  MessageBoxRecorder boxes;
  auto w = std::make_unique<TGC_PI>(owner.get());
  w->SearchField()->SetText(L"1");
  const TWorkAtClose at_close = CloseWhenReady(
      *w, w->SearchButton(), w->ResultField(), [&] { return w->HitsFound() > kPastTheList; },
      [&] { return w->Searching(); });
  EXPECT_TRUE(at_close.busy);
  EXPECT_LT(w->HitsFound(), kOnes + 1);
  w.reset();
  ExpectOneBoxNaming(boxes, L"Pi.txt");
}

}  // namespace
}  // namespace zelkor::test
