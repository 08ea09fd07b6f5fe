// The logger window's form under Wine: browsing, logging a visit into the
// record shown, edits settled before the form is left, the restored place,
// the kind box and pictures of the window.
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {
namespace {

TEST_F(LoggerWindowTest, BrowseAndLogAVisitIntoTheRecordShown) {
  auto w = Opened(dir / "trip.kvlg");
  EXPECT_EQ(L"trip.kvlg", TextOf(*w, L::FileLabel));
  ASSERT_EQ(3, w->RecordCount());
  EXPECT_EQ(0, w->CurrentIndex());
  EXPECT_EQ(L"M\u00FChle am Bach", TextOf(*w, L::NameLabel));
  EXPECT_EQ(L"1", TextOf(*w, L::NumberLabel));
  EXPECT_EQ(L"GC1A2B3", TextOf(*w, L::CodeLabel));
  EXPECT_EQ(WideFromAnsi(FormatLatitudeCompact(50.00125) + " " + FormatLongitudeCompact(-8.563583)),
            TextOf(*w, L::PositionLabel));

  // ">" to the last record, where it does nothing more; "<" back one.
  for (int i = 0; i < 3; ++i) Click(*w, w->Item(L::NextButton));
  EXPECT_EQ(2, w->CurrentIndex());
  EXPECT_EQ(L"TC77", TextOf(*w, L::CodeLabel));
  Click(*w, w->Item(L::PreviousButton));
  EXPECT_EQ(1, w->CurrentIndex());
  EXPECT_EQ(1, w->SearchStart());

  // A found visit with a long text (kept whole in the side file), a remark,
  // rating 4 and the mark.
  const std::wstring longText(150, L'x');
  Select(*w, w->Box(L::KindBox), 1);
  w->Item(L::LogTextEdit)->SetText(longText);
  w->Item(L::RemarkEdit)->SetText(L"Stift mitnehmen");
  Select(*w, w->Box(L::RatingBox), 4);
  Select(*w, w->Box(L::Choice3Box), 2);
  static_cast<TMiniAppCheckBox*>(w->Item(L::FlagBox))->SetChecked(true);
  Click(*w, w->Item(L::StoreButton));

  const TPDALogRecord r = ReadRecordOf(dir / "trip.kvlg", 1);
  EXPECT_EQ(u"GC22", FieldText(r.CacheCode));
  EXPECT_EQ(u"Alte Stra\u00DFe", FieldText(r.CacheName));
  EXPECT_EQ(1, r.LogType);
  EXPECT_EQ(std::u16string(128, u'x'), FieldText(r.LogText));
  EXPECT_EQ(u"Stift mitnehmen", FieldText(r.Remark));
  EXPECT_EQ(4, r.Rating);
  EXPECT_EQ(2, r.Choice3);
  EXPECT_EQ(1, r.Flag);
  EXPECT_TRUE(IsValidVisitTime(r.VisitTime));
  EXPECT_EQ(std::string(150, 'x') + "\r\n", ReadFile(dir / "trip.kvlg.GC22.txt"));
  // The other records are untouched.
  EXPECT_EQ(u"GC1A2B3", FieldText(ReadRecordOf(dir / "trip.kvlg", 0).CacheCode));
  // Shown again, the whole text comes back from the side file as it was
  // typed; stored again, the side file stays the same.
  Click(*w, w->Item(L::NextButton));
  Click(*w, w->Item(L::PreviousButton));
  EXPECT_EQ(longText, TextOf(*w, L::LogTextEdit));
  Click(*w, w->Item(L::StoreButton));
  EXPECT_EQ(std::string(150, 'x') + "\r\n", ReadFile(dir / "trip.kvlg.GC22.txt"));
  // A new code takes the text along; a cache added later under the old
  // code starts with an empty text, not with this one.
  Answer({L"GC98"});
  w->ChangeCodeClick(nullptr);
  EXPECT_EQ(longText, TextOf(*w, L::LogTextEdit));
  EXPECT_EQ(std::string(150, 'x') + "\r\n", ReadFile(dir / "trip.kvlg.GC98.txt"));
  EXPECT_FALSE(fs::exists(dir / "trip.kvlg.GC22.txt"));
  Answer({L"GC22"});
  w->AddCacheClick(nullptr);
  EXPECT_EQ(u"GC22", FieldText(ReadRecordOf(dir / "trip.kvlg", 3).CacheCode));
  EXPECT_EQ(L"", TextOf(*w, L::LogTextEdit));
}

// Closing with a changed form asks: Cancel stays with the text, No lets it
// go, Yes stores it; an unchanged or just stored form closes without asking.
// Searches read what was typed: a character outside Windows-1252 finds the
// name that holds it, never a "?" or another such character, and the search
// text comes back as typed next time.
TEST_F(LoggerWindowTest, SearchesFindCharactersOutsideWindows1252AsTyped) {
  WriteLog(dir / "names.kvlg", {Record(0, u"GC1", u"\u041C\u043E\u0441\u043A\u0432\u0430", 50, 8),  // Москва
                                Record(1, u"GC?2", u"Why?", 50, 8),
                                Record(2, u"GC3", u"\u0416mega \u03A9", 50, 8)});                      // Жmega Ω
  auto w = Opened(dir / "names.kvlg");
  ASSERT_EQ(3, w->RecordCount());
  auto proposed = std::make_shared<std::vector<std::wstring>>();
  Answer({L"\u03a9"}, proposed);
  w->NameSearchClick(nullptr);
  EXPECT_EQ(2, w->CurrentIndex());
  Answer({L"mega \u0416"});  // not in any name
  w->NameSearchClick(nullptr);
  EXPECT_EQ(2, w->CurrentIndex());
  Answer({L"\u0441\u043A"}, proposed);
  w->NameSearchClick(nullptr);
  EXPECT_EQ(0, w->CurrentIndex());
  // A code typed with Ω finds no code with "?" in it.
  Answer({L"gc\u03a92"});
  w->CodeSearchClick(nullptr);
  EXPECT_EQ(0, w->CurrentIndex());
  Answer({L"gc?2"}, proposed);
  w->CodeSearchClick(nullptr);
  EXPECT_EQ(1, w->CurrentIndex());
  Answer({L"x"}, proposed);
  w->NameSearchClick(nullptr);
  ASSERT_EQ(4u, proposed->size());
  EXPECT_EQ(L"", (*proposed)[0]);
  EXPECT_EQ(L"MEGA \u0416", (*proposed)[1]);  // upper-cased as searched, Ж as typed
  EXPECT_EQ(L"GC\u03A92", (*proposed)[2]);
  EXPECT_EQ(L"\u0441\u043A", (*proposed)[3]);
}

TEST_F(LoggerWindowTest, ClosingAnEditedFormAsksToStoreDiscardOrStay) {
  MessageBoxRecorder boxes({IDCANCEL, IDNO, IDYES});
  auto w = Opened(dir / "trip.kvlg");
  const auto closes = [&] {
    const LRESULT accepted = SendMessageW(w->Handle, WM_CLOSE, 0, 0);
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    return accepted != 0;
  };
  const auto storedText = [&] { return FieldText(ReadRecordOf(dir / "trip.kvlg", 0).LogText); };
  EXPECT_TRUE(closes());
  EXPECT_TRUE(boxes.boxes.empty());

  w->Item(L::LogTextEdit)->SetText(L"TFTC");
  EXPECT_FALSE(closes());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"This log was changed and is not stored. Store it now?");
  EXPECT_EQ(boxes.boxes[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_EQ(TextOf(*w, L::LogTextEdit), L"TFTC");
  EXPECT_EQ(storedText(), u"");
  EXPECT_TRUE(closes());  // No
  EXPECT_EQ(storedText(), u"");
  EXPECT_TRUE(closes());  // Yes
  EXPECT_EQ(storedText(), u"TFTC");
  EXPECT_EQ(boxes.boxes.size(), 3u);
  EXPECT_TRUE(closes());
  EXPECT_EQ(boxes.boxes.size(), 3u);
  // A changed choice counts too.
  Select(*w, w->Box(L::RatingBox), w->Box(L::RatingBox)->GetItemIndex() == 1 ? 2 : 1);
  boxes.boxes.clear();
  EXPECT_FALSE(closes());  // answers ran out: OK is neither Yes nor No
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Every command that puts another record or log in the form's place asks
// first when the form was edited, as closing does: Yes stores the edits into
// the record shown (record 1) and goes on, No drops them and goes on, Cancel
// leaves the form, the log and the window's values as they were. An
// unedited form is left without asking.
TEST_F(LoggerWindowTest, LeavingAnEditedRecordAsksToStoreDiscardOrStay) {
  WriteLog(dir / "other.kvlg", {Record(0, u"GC5", u"Other", 1, 2)});
  WriteFile(dir / "caches.gpx", "<gpx><wpt lat=\"50\" lon=\"8\"><name>GC6</name></wpt></gpx>");
  WriteFile(dir / "notes.txt", "GCNEW1,2011-11-29T12:00:00Z,Write Note,\"Neu\"\r\n");
  const fs::path values = dir / "values.ini";
  SaveDialogState(values, "LoggerDlg", {AnsiFromWide((dir / "other.kvlg").wstring()), "0"});
  const std::string trip = ReadFile(dir / "trip.kvlg");
  // One window for every case (making one takes long under Wine), each case
  // on a fresh copy of the fixture's log.
  auto window = std::make_unique<L>(owner.get());
  int n = 0;
  const auto logIs = [](L& w, const wchar_t* name) { return fs::path(w.LogFileName()).filename() == name; };
  const struct {
    const char* command;
    std::function<void(L&)> run;
    std::function<bool(L&)> done;
  } commands[] = {
      {"<", [](L& w) { Click(w, w.Item(L::PreviousButton)); }, [](L& w) { return w.CurrentIndex() == 0; }},
      {">", [](L& w) { Click(w, w.Item(L::NextButton)); }, [](L& w) { return w.CurrentIndex() == 2; }},
      {"code search",
       [&](L& w) {
         Answer({L"tc77"});
         Click(w, w.Item(L::CodeLabel));
       },
       [](L& w) { return w.CurrentIndex() == 2; }},
      {"name search",
       [&](L& w) {
         Answer({L"m\u00FChle"});
         Click(w, w.Item(L::NameLabel));
       },
       [](L& w) { return w.CurrentIndex() == 0; }},
      {"add a new cache",
       [&](L& w) {
         Answer({L"GC9"});
         w.AddCacheClick(nullptr);
       },
       [](L& w) { return w.RecordCount() == 4 && w.CurrentIndex() == 3; }},
      {"add a listed cache",
       [&](L& w) {
         Answer({L"TC77"});
         w.AddCacheClick(nullptr);
       },
       [](L& w) { return w.CurrentIndex() == 2; }},
      // The file commands once their file was chosen.
      {"open a log", [&](L& w) { w.OpenLog((dir / "other.kvlg").wstring()); },
       [&](L& w) { return logIs(w, L"other.kvlg"); }},
      {"new log", [&](L& w) { w.CreateLog((dir / "fresh.kvlg").wstring()); },
       [&](L& w) { return logIs(w, L"fresh.kvlg"); }},
      {"log from GPX", [&](L& w) { w.ImportGpx((dir / "caches.gpx").wstring()); },
       [&](L& w) { return logIs(w, L"caches.kvlg") && w.RecordCount() == 1; }},
      {"import field notes", [&](L& w) { w.ImportFieldNotes((dir / "notes.txt").wstring()); },
       [](L& w) { return w.RecordCount() == 4 && w.CurrentIndex() == 0; }},
      {"load the window's values", [&](L& w) { LoadState(w, values.wstring(), L"LoggerDlg"); },
       [&](L& w) { return logIs(w, L"other.kvlg"); }},
  };
  const auto windowValues = [](L& w) {
    std::vector<std::wstring> v;
    for (int i = 0; i < w.GetValueCount(); ++i) v.push_back(w.GetValue(i));
    return v;
  };
  // 0: the form is not edited.
  for (const int answer : {IDYES, IDNO, IDCANCEL, 0}) {
    for (const auto& c : commands) {
      SCOPED_TRACE(testing::Message() << c.command << ", answer " << answer);
      const fs::path log = dir / ("case" + std::to_string(++n) + ".kvlg");
      WriteFile(log, trip);
      {
        // On record 1 as a reopened window is; what the case before left
        // edited is dropped.
        MessageBoxRecorder dropLastCase({IDNO});
        window->SetValue(0, log.wstring());
        window->SetValue(1, L"1");
        window->AfterLoadState();
      }
      for (const char* made : {"fresh.kvlg", "caches.kvlg"}) fs::remove(dir / made);
      ASSERT_EQ(1, window->CurrentIndex());
      ASSERT_EQ(log.wstring(), window->LogFileName());
      if (answer != 0) window->Item(L::LogTextEdit)->SetText(L"TFTC");
      const std::vector<std::wstring> before = windowValues(*window);
      const int32_t searchStart = window->SearchStart();

      MessageBoxRecorder boxes({answer == 0 ? IDOK : answer});
      c.run(*window);
      const size_t asked = std::count_if(boxes.boxes.begin(), boxes.boxes.end(),
                                         [](const auto& b) { return b.text == LanguageText(1300); });
      EXPECT_EQ(answer == 0 ? 0u : 1u, asked);
      if (asked > 0) {
        EXPECT_EQ(LanguageText(1300), boxes.boxes[0].text) << "asked after the command began";
      }
      EXPECT_EQ(answer == IDYES ? u"TFTC" : u"", FieldText(ReadRecordOf(log, 1).LogText));
      if (answer != IDCANCEL) {
        EXPECT_TRUE(c.done(*window));
        continue;
      }
      EXPECT_FALSE(c.done(*window));
      EXPECT_EQ(1, window->CurrentIndex());
      EXPECT_EQ(3, window->RecordCount());
      EXPECT_EQ(searchStart, window->SearchStart());
      EXPECT_EQ(before, windowValues(*window));
      EXPECT_EQ(L"GC22", TextOf(*window, L::CodeLabel));
      EXPECT_EQ(L"TFTC", TextOf(*window, L::LogTextEdit));
      EXPECT_EQ(trip, ReadFile(log));
      EXPECT_FALSE(fs::exists(dir / "fresh.kvlg"));
      EXPECT_FALSE(fs::exists(dir / "caches.kvlg"));
    }
  }
}

TEST_F(LoggerWindowTest, ARestoredPlaceBeyondTheEndShowsTheLastRecordAndStoreKeepsRecordZero) {
  const std::string before = ReadFile(dir / "trip.kvlg");
  auto w = std::make_unique<L>(owner.get());
  w->SetValue(0, (dir / "trip.kvlg").wstring());
  w->SetValue(1, L"99");
  w->AfterLoadState();
  EXPECT_EQ(2, w->CurrentIndex());
  EXPECT_EQ(2, w->SearchStart());
  EXPECT_EQ(L"TC77", TextOf(*w, L::CodeLabel));
  Click(*w, w->Item(L::StoreButton));
  const std::string after = ReadFile(dir / "trip.kvlg");
  EXPECT_EQ(before.substr(0, 2 * kLogRecordSize), after.substr(0, 2 * kLogRecordSize));
  EXPECT_EQ(u"TC77", FieldText(ReadRecordOf(dir / "trip.kvlg", 2).CacheCode));
  EXPECT_EQ(u"Tom & Jerry", FieldText(ReadRecordOf(dir / "trip.kvlg", 2).CacheName));
}

// Every item of the kind box shows whole in the closed box: its text in the
// box's font beside the arrow button, margins and border.
void ExpectKindBoxShowsEveryItem(L& w) {
  HWND box = w.Box(L::KindBox)->Handle;
  RECT r{};
  GetWindowRect(box, &r);
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  for (int i = 0; i < w.Box(L::KindBox)->GetCount(); ++i) {
    wchar_t item[128] = {};
    SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
    SIZE size{};
    GetTextExtentPoint32W(dc, item, static_cast<int>(wcslen(item)), &size);
    EXPECT_LE(size.cx + GetSystemMetrics(SM_CXVSCROLL) + 6, r.right - r.left) << "the closed box cuts \""
                                                                            << AnsiFromWide(item) << "\"";
  }
  SelectObject(dc, old);
  ReleaseDC(box, dc);
}

TEST_F(LoggerWindowTest, Screenshots) {
  for (const platform::DeviceScreenSize screen : {platform::DeviceScreenSize{480, 640}, platform::DeviceScreenSize{240, 320}}) {
    platform::SetDeviceScreen(screen);
    for (const wchar_t* language : {L"germany", L"english"}) {
      CreateLingua();
      Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(language) + L".lng"));
      auto w = Opened(dir / "trip.kvlg");
      // What the picture shows: the log's name and its first cache.
      EXPECT_EQ(L"trip.kvlg", TextOf(*w, L::FileLabel));
      EXPECT_EQ(L"M\u00FChle am Bach", TextOf(*w, L::NameLabel)) << language << " " << screen.width;
      {
        SCOPED_TRACE(testing::Message() << AnsiFromWide(language) << " " << screen.width);
        ExpectKindBoxShowsEveryItem(*w);
      }
      Snapshot(*w, L"logger_" + std::wstring(language) + L"_" + std::to_wstring(screen.width) + L".png");
    }
  }
}

}  // namespace
}  // namespace zelkor::test
