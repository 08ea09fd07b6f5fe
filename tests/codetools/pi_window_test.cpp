// The pi window under Wine, driven through its controls: digits shown and
// searched in the digit files, missing files named, and a digit search
// stopped by its button and by closing the window while it runs.
#include "tests/codetools/search_window_support.h"

#include "framework/ui/tool_window.h"
#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {

TEST_F(CodeToolsTest, PiFilesDigitsAndSearch) {
  fs::copy_file(kCodeData / "Pi.txt", dir / "Pi.txt");
  Write(dir / "Phi.dig", "1.6180339887\r\n");
  std::string hundred;
  for (int i = 0; i < 98; ++i) hundred += static_cast<char>('0' + i % 10);
  Write(dir / "e.dig", hundred + "\r\n");
  UseAppDir(dir);
  MessageBoxRecorder boxes;
  TGC_PI w(owner.get());
  ASSERT_EQ(SendMessageW(w.FileBox()->Handle, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(ComboItem(w.FileBox(), 0), L"e");
  EXPECT_EQ(ComboItem(w.FileBox(), 1), L"Phi");
  EXPECT_EQ(ComboItem(w.FileBox(), 2), L"Pi");
  EXPECT_EQ(w.SizeLabel()->GetText(), L"Size 100.0 ");

  // Digits of the 100-byte file: the last two bytes (CR LF) are never shown.
  const struct {
    const wchar_t *position, *count, *shownPosition, *shownCount, *digits;
  } reads[] = {
      {L"5", L"10", L"5", L"10", L"4567890123"},
      {L"95", L"10", L"95", L"4", L"4567"},
      {L"0", L"3", L"1", L"3", L"012"},
      {L"", L"3", L"1", L"3", L"012"},
      {L"500", L"3", L"99", L"0", L""},
  };
  for (const auto& r : reads) {
    w.PositionField()->SetText(r.position);
    w.CountField()->SetText(r.count);
    Click(w, w.ShowButton());
    EXPECT_EQ(w.PositionField()->GetText(), r.shownPosition) << r.position;
    EXPECT_EQ(w.CountField()->GetText(), r.shownCount) << r.position;
    EXPECT_EQ(w.ResultField()->GetText(), r.digits) << r.position;
  }
  // A typo in either field is refused with a box and shows nothing new.
  for (const auto& [position, count] : {std::pair{L"abc", L"3"}, std::pair{L"1", L"3x"}}) {
    MessageBoxRecorder refusal;
    w.PositionField()->SetText(position);
    w.CountField()->SetText(count);
    Click(w, w.ShowButton());
    EXPECT_EQ(refusal.boxes.size(), 1u) << position << count;
    EXPECT_EQ(w.PositionField()->GetText(), position);
    EXPECT_EQ(w.ResultField()->GetText(), L"") << position << count;
  }
  w.CountField()->SetText(L"5000");
  w.PositionField()->SetText(L"1");
  Click(w, w.ShowButton());
  EXPECT_EQ(w.CountField()->GetText(), L"98");

  Select(w, w.FileBox(), 2);
  EXPECT_EQ(w.SizeLabel()->GetText(), L"Size 1.0M");
  w.SearchField()->SetText(L"999999");
  SearchAndWait(w);
  const std::vector<int64_t> hits = Positions(w.ResultField()->GetText());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0], 764);  // six nines from decimal 762 on
  EXPECT_EQ(w.SizeLabel()->GetText(), L"Size 1.0M");
  w.SearchField()->SetText(L"1?1");
  w.PositionField()->SetText(L"3");
  w.CountField()->SetText(L"3");
  Click(w, w.ShowButton());
  EXPECT_EQ(w.ResultField()->GetText(), L"141");
  w.SearchField()->SetText(L"");
  Click(w, w.SearchButton());
  EXPECT_FALSE(w.Searching());
  EXPECT_EQ(w.ResultField()->GetText(), L"");
  EXPECT_TRUE(boxes.boxes.empty());
  Snapshot(w, L"codetools_pi.png");
}

// A character Windows-1252 cannot hold, put at a random place of the search
// text, is refused in one box naming it, its place and the field, in either
// language, and selected; nothing is searched. Read as "?", it matched any
// digit. A plain search still finds pi's digits where they stand.
TEST_F(CodeToolsTest, PiSearchRefusesACharacterItCannotRead) {
  Write(dir / "Pi.txt", "3.14159265358979323846264338327950288419716939937510\r\n");
  UseAppDir(dir);
  std::mt19937 rng(373);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_PI w(owner.get());
    for (const wchar_t* plain : {L"14159", L"9?9", L"3.1", L"2"}) {
      const TTypedOutside typed = WithOutsideCharacter(plain, rng);
      SCOPED_TRACE(AnsiFromWide(typed.text));
      boxes.boxes.clear();
      w.SearchField()->SetText(typed.text);
      w.ResultField()->SetText(L"kept");
      SearchAndWait(w);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, UnreadableBox(typed, LanguageText(373)));
      EXPECT_TRUE(SelectsTheCharacter(w.SearchField(), typed));
      EXPECT_EQ(w.ResultField()->GetText(), L"kept");
    }
    boxes.boxes.clear();
    w.SearchField()->SetText(L"14159");
    SearchAndWait(w);
    const std::vector<int64_t> hits = Positions(w.ResultField()->GetText());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], 3);  // counted from the file's first byte, the 3
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(CodeToolsTest, PiToolWithoutDigitFiles) {
  UseAppDir(dir);
  TOpenedWithoutItsFile<TGC_PI> opened(owner.get(), L"Pi.txt");
  auto& [boxes, w] = opened;
  w.SearchField()->SetText(L"14");
  Click(w, w.SearchButton());
  Click(w, w.ShowButton());
  EXPECT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(w.ResultField()->GetText(), L"");
}

// Pi.txt gone while another digit file is there: said at once, and the hits
// remembered from the last search are not shown as if they were this file's.
TEST_F(CodeToolsTest, PiToolWithoutPiTxtSaysSoAndClearsTheOldHits) {
  Write(dir / "e.dig", "2718281828459045\r\n");
  UseAppDir(dir);
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    MessageBoxRecorder boxes;
    TGC_PI w(owner.get());
    w.SearchField()->SetText(L"999999");
    w.ResultField()->SetText(L"764 ");
    SaveState(w, ini, w.ClassName());
  }
  MessageBoxRecorder boxes;
  TGC_PI w(owner.get());
  LoadState(w, ini, w.ClassName());
  ExpectOneBoxNaming(boxes, L"Pi.txt");
  EXPECT_EQ(ComboItem(w.FileBox(), 0), L"e");
  EXPECT_EQ(w.SearchField()->GetText(), L"999999");
  EXPECT_EQ(w.ResultField()->GetText(), L"");
}

// "?" matches any byte of the file, the line end too: the hits come in
// pieces while the window answers, and the list at the end is the whole
// list, wrapped as one text, for each pattern.
TEST_F(CodeToolsTest, PiSearchListsEveryHitInPiecesAndWholly) {
  const std::string digits = "3.14159265358979323846264338327950288419716939937510\r\n";
  Write(dir / "Pi.txt", digits);
  std::string busy;
  std::mt19937 random(1920);
  // Enough hits for many pieces of the field (a "?" hit at each of 50,000
  // positions is some 300,000 characters); more only makes the field slower.
  for (int i = 0; i < 50000; ++i) busy += static_cast<char>('0' + random() % 10);
  Write(dir / "Busy.dig", busy + "\r\n");
  UseAppDir(dir);
  MessageBoxRecorder boxes;
  TGC_PI w(owner.get());
  ASSERT_EQ(ComboItem(w.FileBox(), 1), L"Pi");
  const struct {
    int file;
    const wchar_t* pattern;
  } rows[] = {{1, L"?"}, {1, L"9?9"}, {1, L"26"}, {1, L"."}, {0, L"?"}, {0, L"7?"}, {0, L"123"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pattern);
    Select(w, w.FileBox(), row.file);
    const std::string& text = row.file == 1 ? digits : busy + "\r\n";
    const std::string pattern = AnsiFromWide(row.pattern);
    // The model: a hit at every position where the pattern matches, "?"
    // standing for any byte (the point and the line end included).
    std::string expected;
    for (size_t at = 0; at + pattern.size() <= text.size(); ++at) {
      bool match = true;
      for (size_t k = 0; k < pattern.size() && match; ++k) match = pattern[k] == '?' || pattern[k] == text[at + k];
      if (match) expected += std::to_string(at + 1) + " ";
      // Without "?" hits do not overlap within a block (all these are short).
      if (match && pattern.find('?') == std::string::npos) at += pattern.size() - 1;
    }
    w.SearchField()->SetText(row.pattern);
    SearchAndWait(w);
    EXPECT_EQ(w.ResultField()->GetText(), WideFromAnsi(WordWrap(expected, w.ResultField()->CharsPerLine())));
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // The help page says what "?" matches.
  std::ifstream page(kHelpDir / "PI.html", std::ios::binary);
  const std::string help((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(help.find("A <b>?</b> stands for any character of the file"), std::string::npos);
  EXPECT_EQ(help.find("stands for any digit"), std::string::npos);
}

// A file with a hit at every byte: long enough to be stopped while it runs.
fs::path WriteBusyFile(const fs::path& folder) {
  const fs::path file = folder / "Sevens.dig";
  std::ofstream(file, std::ios::binary) << std::string(3'000'000, '7') << "\r\n";
  return file;
}

// The window answers while a search with millions of hits runs and fills the
// field; Stop ends both at once, in the command that presses it. The search
// cannot end before the field has taken its millions of hits piece by piece,
// so the Stop, pressed from a timer message once hits are shown, comes while
// it runs, with hits found that the field does not show yet (up to 64 Ki
// characters of them wait for it): the field keeps its whole lines of hits
// and its last line says how many of how many found it shows, in either
// language.
TEST_F(CodeToolsTest, PiSearchStoppedByItsButton) {
  WriteBusyFile(dir);
  UseAppDir(dir);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_PI w(owner.get());
    for (const wchar_t* pattern : {L"7", L"?"}) {
      SCOPED_TRACE(pattern);
      w.SearchField()->SetText(pattern);
      Click(w, w.SearchButton());
      EXPECT_TRUE(w.Searching());
      EXPECT_EQ(w.SearchButton()->GetText(), ToolText(960));  // Stop
      EXPECT_FALSE(IsWindowEnabled(w.ShowButton()->Handle));
      // Messages are handled while hits come in.
      bool answered = false, stopped = false;
      WhenReady([&] { return GetWindowTextLengthW(w.ResultField()->Handle) > 0; },
                [&] {
                  answered = w.Searching();
                  Click(w, w.SearchButton());
                  stopped = true;
                });
      ASSERT_TRUE(WaitFor([&] { return stopped; }));
      EXPECT_TRUE(answered);
      EXPECT_FALSE(w.Searching());
      EXPECT_EQ(w.SearchButton()->GetText(), ToolText(374));  // Find
      EXPECT_TRUE(IsWindowEnabled(w.ShowButton()->Handle));
      const int shown = GetWindowTextLengthW(w.ResultField()->Handle);
      Pump(100);
      EXPECT_EQ(GetWindowTextLengthW(w.ResultField()->Handle), shown);  // nothing came after Stop
      EXPECT_EQ(w.KeptHitChars(), 0u);
      // What is shown, in order and complete up to there, in whole lines,
      // and how many of how many.
      const auto [list, last] = SplitLastLine(w.ResultField()->GetText());
      EXPECT_TRUE(list.ends_with(L"\r\n")) << list.substr(list.size() - std::min<size_t>(list.size(), 20));
      const std::vector<int64_t> hits = Positions(list);
      const int64_t found = w.HitsFound();
      EXPECT_LT(static_cast<int64_t>(hits.size()), found);
      EXPECT_LT(found, 3'000'000);
      for (size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i], static_cast<int64_t>(i) + 1);
      EXPECT_EQ(last, WideFromU16(LanguageFormat(964, {static_cast<int64_t>(hits.size()), found})));
      EXPECT_EQ(w.SizeLabel()->GetText(), ToolText(375) + L" 3.0M");
    }
    // The only box: Pi.txt is missing from this folder, said at opening.
    ExpectOneBoxNaming(boxes, L"Pi.txt");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// Closing during the search ends it at once: the worker, waiting for the
// field to take its hits, is woken, and no piece of hits goes into the field
// after the close; the field, remembered for the next opening, says how many
// of how many found it shows.
TEST_F(CodeToolsTest, ClosingThePiToolStopsItsSearchFirst) {
  WriteBusyFile(dir);
  UseAppDir(dir);
  MessageBoxRecorder boxes;
  auto w = std::make_unique<TGC_PI>(owner.get());
  w->SearchField()->SetText(L"7?");
  const TWorkAtClose at_close =
      CloseWhenReady(*w, w->SearchButton(), w->ResultField(),
                     [&] { return GetWindowTextLengthW(w->ResultField()->Handle) > 0; }, [&] { return w->Searching(); });
  EXPECT_TRUE(at_close.busy);
  // No hit after the close; a last line says how many of how many found.
  const auto [list, last] = SplitLastLine(w->ResultField()->GetText());
  EXPECT_EQ(static_cast<int>(list.size()), at_close.shown);
  const std::vector<int64_t> hits = Positions(list);
  EXPECT_LT(hits.size(), 3'000'000u);
  EXPECT_EQ(last, WideFromU16(LanguageFormat(964, {static_cast<int64_t>(hits.size()), w->HitsFound()})));
  w.reset();
  ExpectOneBoxNaming(boxes, L"Pi.txt");  // missing from this folder
}

// A file of sixteen million hits: the worker finds them far faster than the
// field shows them, yet what is kept besides the field (hits queued, and text
// waiting for the field) stays within a few pieces all the while; looked at
// at each of 50 timer messages, counted in characters, and stopped from the
// last of them.
TEST_F(CodeToolsTest, PiSearchKeepsOnlyTheHitsTheFieldTakesNext) {
  std::ofstream(dir / "Ones.dig", std::ios::binary) << std::string(16'000'000, '1') << "\r\n";
  UseAppDir(dir);
  MessageBoxRecorder boxes;
  TGC_PI w(owner.get());
  w.SearchField()->SetText(L"1");
  Click(w, w.SearchButton());
  size_t most = 0;
  int looks = 0;
  bool searching = false, stopped = false;
  std::function<void()> look = [&] {
    most = std::max(most, w.KeptHitChars());
    searching = w.Searching();
    if (++looks < 50 && searching) {
      RunLater(1, look);
      return;
    }
    if (searching) Click(w, w.SearchButton());
    stopped = true;
  };
  RunLater(1, look);
  ASSERT_TRUE(WaitFor([&] { return stopped; }));
  EXPECT_TRUE(searching);
  EXPECT_FALSE(w.Searching());
  EXPECT_GT(most, 0u);
  EXPECT_LE(most, 3 * TGC_PI::kQueuedHitChars + TFieldFeeder::kPieceChars);
  const std::vector<int64_t> hits = Positions(w.ResultField()->GetText());
  ASSERT_FALSE(hits.empty());
  for (size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i], static_cast<int64_t>(i) + 1);
}

// A search text is digits, "?" and "."; another character is named with its
// place, in either language, and nothing is searched.
TEST_F(CodeToolsTest, PiSearchTextWithAnotherCharacterIsNamed) {
  Write(dir / "Pi.txt", "3.14159265358979323846264338327950288419716939937510\r\n");
  UseAppDir(dir);
  const struct {
    const wchar_t* text;
    const char16_t *english, *german;  // the character as the box names it
    int place;
  } rows[] = {{L"1a", u"\"a\"", u"\u201Ea\u201C", 2},
              {L" 999999", u"a blank", u"ein Leerzeichen", 1},
              {L"26 ", u"a blank", u"ein Leerzeichen", 3},
              {L"2\t6", u"a tab", u"ein Tabulatorzeichen", 2},
              {L"3,14", u"\",\"", u"\u201E,\u201C", 2}};
  for (const char* language : {"germany", "english"}) {
    const bool german = std::string(language) == "germany";
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_PI w(owner.get());
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(language) + " " + AnsiFromWide(row.text));
      boxes.boxes.clear();
      w.ResultField()->SetText(L"earlier");
      w.SearchField()->SetText(row.text);
      Click(w, w.SearchButton());
      EXPECT_FALSE(w.Searching());
      ASSERT_EQ(boxes.boxes.size(), 1u);
      const std::u16string named = german ? row.german : row.english;
      EXPECT_EQ(boxes.boxes[0].text, WideFromU16(LanguageFormat(393, {named, int64_t{row.place}})));
      EXPECT_NE(boxes.boxes[0].text.find(WideFromU16(named)), std::wstring::npos);
      EXPECT_EQ(w.ResultField()->GetText(), L"earlier");
    }
    // The neighbours that are searched: digits, the point and "?".
    boxes.boxes.clear();
    for (const auto& [text, found] : {std::pair{L"3.14", "1 "}, std::pair{L"26", "8 23 "}, std::pair{L"?.", "1 "}}) {
      w.SearchField()->SetText(text);
      SearchAndWait(w);
      EXPECT_EQ(w.ResultField()->GetText(), WideFromAnsi(WordWrap(found, w.ResultField()->CharsPerLine())))
          << AnsiFromWide(text);
    }
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

}  // namespace
}  // namespace zelkor::test
