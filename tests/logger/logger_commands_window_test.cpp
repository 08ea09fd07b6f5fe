// The logger window's commands under Wine: searches, opening logs (damaged,
// none at all, none to open), adding caches, changing codes and names, the
// web and description pages.
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {
namespace {

TEST_F(LoggerWindowTest, SearchesByCodeAndByNameWithUmlauts) {
  auto w = Opened(dir / "trip.kvlg");
  const struct {
    L::Control label;
    std::wstring typed;
    int32_t found;
  } cases[] = {
      {L::CodeLabel, L"tc77", 2},
      {L::CodeLabel, L"gc1a2b3", 0},
      {L::NameLabel, L"m\u00FChle", 0},
      {L::NameLabel, L"STRA\u00DFE", 1},
      {L::NameLabel, L"& jer", 2},
      {L::CodeLabel, L"GC99", 2},  // not found: the form stays
  };
  for (const auto& c : cases) {
    Answer({c.typed});
    Click(*w, w->Item(c.label));
    EXPECT_EQ(c.found, w->CurrentIndex()) << AnsiFromWide(c.typed);
  }
  // The texts searched for are kept upper-cased.
  EXPECT_EQ(L"GC99", w->GetValue(2));
  EXPECT_EQ(L"& JER", w->GetValue(3));
}

TEST_F(LoggerWindowTest, ALogThatCannotBeOpenedIsAnErrorBoxAndTheOpenLogStays) {
  MessageBoxRecorder boxes;
  // Held open without sharing by another handle, as another program would.
  WriteLog(dir / "locked.kvlg", {Record(0, u"GC1", u"Locked", 1, 2)});
  HANDLE lock = CreateFileW((dir / "locked.kvlg").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  auto w = std::make_unique<L>(owner.get());
  w->SetValue(0, (dir / "locked.kvlg").wstring());
  w->AfterLoadState();
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_NE(std::wstring::npos, boxes.boxes[0].text.find(L"locked.kvlg"));
  EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), boxes.boxes[0].flags);
  EXPECT_FALSE(w->Log().IsOpen());

  // With a log open, a failing open keeps it; so does a missing file.
  w->OpenLog((dir / "trip.kvlg").wstring());
  w->OpenLog((dir / "locked.kvlg").wstring());
  w->OpenLog((dir / "gone.kvlg").wstring());
  CloseHandle(lock);
  EXPECT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
  EXPECT_EQ(L"GC1A2B3", TextOf(*w, L::CodeLabel));
  EXPECT_EQ(3, w->Log().Count());
}

TEST_F(LoggerWindowTest, ADamagedLogShowsWithoutHarm) {
  // A code without NUL, a month 13 with rating 99, and a code that tries to
  // leave the folder.
  TPDALogRecord full = Record(0, u"GCABCDEFGH", u"Full code", 1, 2);
  TPDALogRecord bad = Record(1, u"GC2", u"Bad month", 1, 2);
  bad.VisitTime.Month = 13;
  bad.Rating = 99;
  bad.LogType = 42;
  bad.Latitude = std::nan("");  // no place: shown as an unknown position, not "Nnan"
  TPDALogRecord escape = Record(2, u"\\..\\..\\x", u"Escape", 1, 2);
  WriteLog(dir / "damaged.kvlg", {full, bad, escape});
  WriteFile(dir.parent_path() / "x_D.htm", "outside");
  WriteFile(dir / "damaged_....x_D.htm", "another cache's page");

  MessageBoxRecorder boxes;
  auto w = Opened(dir / "damaged.kvlg");
  ASSERT_EQ(3, w->RecordCount());
  EXPECT_EQ(L"GCABCDEFGH", TextOf(*w, L::CodeLabel));
  Click(*w, w->Item(L::NextButton));
  EXPECT_EQ(1, w->CurrentIndex());
  EXPECT_EQ(LanguageText(1600), TextOf(*w, L::PositionLabel));
  EXPECT_EQ(kDefaultRating, w->Box(L::RatingBox)->GetItemIndex());
  EXPECT_EQ(0, w->Box(L::KindBox)->GetItemIndex());
  Click(*w, w->Item(L::NextButton));
  // The escaping code names no description page: none opens, neither
  // outside the folder nor the page of the code it would be cut to.
  Click(*w, w->Item(L::DescriptionButton));
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(LanguageText(1375), boxes.boxes[0].text);
  fs::remove(dir.parent_path() / "x_D.htm");
  // Stored, the long text's side file stays beside the log, its name escaped.
  w->Item(L::LogTextEdit)->SetText(std::wstring(140, L'y'));
  Click(*w, w->Item(L::StoreButton));
  EXPECT_TRUE(fs::exists(dir / "damaged.kvlg._005C_002E_002E_005C_002E_002E_005C-X.txt"));
  EXPECT_EQ(1u, boxes.boxes.size());
}

// A file that is no log (another file given the extension, a log cut off in a
// copy) is refused with a box, wherever it is opened from, and never written.
TEST_F(LoggerWindowTest, AFileThatIsNoLogIsRefusedAndNeverWritten) {
  const std::string trip = ReadFile(dir / "trip.kvlg");
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"partial.kvlg", trip.substr(0, kLogRecordSize + 471)},
      {"notes.kvlg", "GC1,2011-11-28T10:05Z,Found it,\"TFTC\"\r\n"},
  };
  // The loaded language's row, and a broken row (a directive lost or added
  // in translation): the English wording stands in for it.
  std::string broken = ReadFile(fs::path(ZELKOR_DATA_DIR) / "english.lng");
  size_t row = 0;
  for (int line = 0; line < 1711; ++line) row = broken.find("\r\n", row) + 2;
  broken.replace(row, broken.find("\r\n", row) - row, "%d is no log book %n");
  // One window on the trip's log for every case (making one takes long under
  // Wine): each refusal leaves the log that was open before.
  auto w = Opened(dir / "trip.kvlg");
  for (const bool broken_row : {false, true}) {
    for (const auto& f : files) {
      SCOPED_TRACE(f.name);
      SCOPED_TRACE(broken_row);
      if (broken_row) {
        CreateLingua();  // a fresh table: loading appends
        Lingua.LoadFromText(broken);
        ASSERT_EQ(u"%d is no log book %n", Lingua.GetText(1711));
      }
      WriteFile(dir / f.name, f.bytes);
      const std::u16string file = (dir / f.name).u16string();
      const std::u16string refused = broken_row ? FormatText(EnglishFormatText(1711), {file})
                                                : FormatText(Lingua.GetText(1711), {file});
      ASSERT_NE(u"", refused);
      MessageBoxRecorder boxes;
      // Opened over an open log: the box, and the open log stays.
      EXPECT_FALSE(w->OpenLog((dir / f.name).wstring()));
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_EQ(refused, U16FromWide(boxes.boxes[0].text));
      EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), boxes.boxes[0].flags);
      EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
      EXPECT_EQ(3, w->RecordCount());
      // Remembered from the last time: the box, and no log is open to write to.
      auto again = std::make_unique<L>(owner.get());
      again->SetValue(0, (dir / f.name).wstring());
      again->AfterLoadState();
      ASSERT_EQ(2u, boxes.boxes.size());
      EXPECT_EQ(refused, U16FromWide(boxes.boxes[1].text));
      EXPECT_FALSE(again->Log().IsOpen());
      Answer({L"GC9"});
      again->AddCacheClick(nullptr);
      EXPECT_EQ(f.bytes, ReadFile(dir / f.name));
      EXPECT_EQ(trip, ReadFile(dir / "trip.kvlg"));
    }
  }
}

TEST_F(LoggerWindowTest, AddingACacheFillsItFromTheCacheList) {
  WriteFile(dir / "cachepool.cpol", "[FILE]\r\nFileName=export.csv\r\n");
  char row[80];
  std::snprintf(row, sizeof row, "%-10s %-30s %12.6f %12.6f\r\n", "GC1A2B4", "Br\xC3\xBC" "cke", 47.25, 8.5);
  WriteFile(dir / "export.csv", row);
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "trip.kvlg");
  // A code the cache list does not know has no position (0, 0 in the
  // record): it is shown as unknown, once as N0°0.000 E0°0.000, and the map
  // program is not sent there.
  const std::wstring known = WideFromAnsi(FormatLatitudeCompact(47.25) + " " + FormatLongitudeCompact(8.5));
  const std::wstring unknown = LanguageText(1600);
  const struct {
    std::wstring typed;
    int32_t index;
    std::u16string code, name;
    size_t warnings;
    const std::wstring& position;
  } cases[] = {
      {L"  gc1a2b4 ", 3, u"GC1A2B4", u"Br\u00FCcke", 0, known},
      {L"GC1A2B4", 3, u"GC1A2B4", u"Br\u00FCcke", 1, known},     // exists: warning, shown
      {L"gcabcdefghijkl", 4, u"GCABCDEFGH", u"", 1, unknown},     // the record holds 10 characters
      // Another cache of the same first 10 characters: the log book keeps
      // both whole codes and compares them whole.
      {L"GCABCDEFGHXX", 5, u"GCABCDEFGH", u"", 1, unknown},
  };
  for (const auto& c : cases) {
    w->Item(L::NameLabel)->SetText(L"");
    Answer({c.typed});
    w->AddCacheClick(nullptr);
    EXPECT_EQ(c.index, w->CurrentIndex()) << AnsiFromWide(c.typed);
    EXPECT_EQ(c.warnings, boxes.boxes.size()) << AnsiFromWide(c.typed);
    EXPECT_EQ(c.position, TextOf(*w, L::PositionLabel)) << AnsiFromWide(c.typed);
    const TPDALogRecord r = ReadRecordOf(dir / "trip.kvlg", c.index);
    EXPECT_EQ(c.code, FieldText(r.CacheCode));
    EXPECT_EQ(c.name, FieldText(r.CacheName));
    EXPECT_EQ(c.index, r.RecordNo);
  }
  EXPECT_EQ(6, w->RecordCount());
  EXPECT_EQ(47.25, ReadRecordOf(dir / "trip.kvlg", 3).Latitude);
  EXPECT_EQ(boxes.boxes[0].text, LanguageText(494));
  ASSERT_FALSE(unknown.empty());
  w->MapClick(nullptr);
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ(boxes.boxes[1].text, LanguageText(1601));
}

TEST_F(LoggerWindowTest, ChangingCodeOrNameRefusesAnotherCachesOwn) {
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "trip.kvlg");
  const struct {
    void (L::*command)(TMiniAppObject*);
    std::wstring typed;
    std::u16string code, name;
    size_t boxes;
  } cases[] = {
      {&L::ChangeCodeClick, L"gc22", u"GC1A2B3", u"M\u00FChle am Bach", 1},            // record 1's code
      {&L::ChangeCodeClick, L"gc1a2b3xyzw", u"GC1A2B3XYZ", u"M\u00FChle am Bach", 1},  // new, 10 kept
      {&L::ChangeNameClick, L"alte stra\u00DFe", u"GC1A2B3XYZ", u"M\u00FChle am Bach", 2},  // record 1's name
      {&L::ChangeNameClick, L"M\u00FChle am Bach", u"GC1A2B3XYZ", u"M\u00FChle am Bach", 2},  // its own
      {&L::ChangeNameClick, L"M\u00FChle am Fluss", u"GC1A2B3XYZ", u"M\u00FChle am Fluss", 2},
  };
  for (const auto& c : cases) {
    Answer({c.typed});
    (w.get()->*c.command)(nullptr);
    const TPDALogRecord r = ReadRecordOf(dir / "trip.kvlg", 0);
    EXPECT_EQ(c.code, FieldText(r.CacheCode)) << AnsiFromWide(c.typed);
    EXPECT_EQ(c.name, FieldText(r.CacheName)) << AnsiFromWide(c.typed);
    EXPECT_EQ(c.boxes, boxes.boxes.size()) << AnsiFromWide(c.typed);
  }
  EXPECT_EQ(LanguageText(494), boxes.boxes[0].text);
  EXPECT_EQ(LanguageText(499), boxes.boxes[1].text);
  EXPECT_EQ(L"M\u00FChle am Fluss", TextOf(*w, L::NameLabel));
}

TEST_F(LoggerWindowTest, WebPagesAreHttpsWithTheCodeEncoded) {
  WriteLog(dir / "codes.kvlg", {Record(0, u"gc1a2b3", u"a", 0, 0), Record(1, u"tc1&x=2", u"b", 0, 0),
                                Record(2, u"OC1", u"c", 0, 0)});
  auto w = Opened(dir / "codes.kvlg");
  for (int i = 0; i < 3; ++i) {
    w->WebPageClick(nullptr);
    Click(*w, w->Item(L::NextButton));
  }
  ASSERT_EQ(2u, opened.size());
  EXPECT_EQ(L"https://www.geocaching.com/seek/cache_details.aspx?wp=GC1A2B3", opened[0]);
  EXPECT_EQ(L"https://www.terracaching.com/viewcache.cgi?C=tc1%26x%3D2", opened[1]);
}

// Without a log book the form shows no cache: no made-up name, code,
// number or position, before and after the commands.
TEST_F(LoggerWindowTest, CommandsWithoutALogNeverFail) {
  MessageBoxRecorder boxes;
  auto w = std::make_unique<L>(owner.get());
  const auto expect_empty_form = [&] {
    for (L::Control c : {L::NameLabel, L::NumberLabel, L::ReservedLabel, L::CodeLabel, L::PositionLabel})
      EXPECT_EQ(L"", TextOf(*w, c)) << c;
  };
  expect_empty_form();
  for (L::Control c : {L::PreviousButton, L::NextButton, L::StoreButton, L::DescriptionButton, L::MapButton})
    Click(*w, w->Item(c));
  Answer({L"GC1"});
  w->AddCacheClick(nullptr);
  w->ImportFieldNotes((dir / "none.txt").wstring());
  // "S", adding a cache and the import each say that no log book is open.
  ASSERT_EQ(3u, boxes.boxes.size());
  for (const auto& box : boxes.boxes) EXPECT_EQ(LanguageText(673), box.text);
  EXPECT_EQ(-1, w->CurrentIndex());
  expect_empty_form();
}

}  // namespace
}  // namespace zelkor::test
