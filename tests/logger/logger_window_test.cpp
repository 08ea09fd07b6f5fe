// The cache visit logger's window under Wine, driven through its controls and
// menus: dialogs answered by the test, message boxes recorded, links
// recorded instead of opened; the log file checked byte for byte afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "field/field_notes.h"
#include "field/ui/logger_dlg.h"
#include "field/visit_log_file.h"
#include "field/visit_time.h"
#include "framework/coord_text.h"
#include "framework/dialog_state.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/input_box.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "platform/device_screen.h"
#include "tests/framework/fixture.h"
#include "tests/framework/png_writer.h"
#include "tests/framework/test_support.h"
#include "tests/logger/pocket_query.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;
using L = TGC_Logger;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TPDALogRecord Record(int32_t no, std::u16string_view code, std::u16string_view name, double lat, double lon) {
  TPDALogRecord r;
  r.RecordNo = no;
  SetFieldText(r.CacheCode, code);
  SetFieldText(r.CacheName, name);
  r.Latitude = lat;
  r.Longitude = lon;
  r.VisitTime = {2011, 11, 1, 28, 10, 5, 0, 0};
  r.Rating = kDefaultRating;
  return r;
}

// A log of the records, written the way the log file writes them.
void WriteLog(const fs::path& file, const std::vector<TPDALogRecord>& records) {
  std::string bytes;
  for (const TPDALogRecord& r : records) {
    const TLogRecordBytes b = EncodeLogRecord(r);
    bytes.append(b.begin(), b.end());
  }
  WriteFile(file, bytes);
}

TPDALogRecord ReadRecordOf(const fs::path& file, int32_t index) {
  const std::string bytes = ReadFile(file);
  EXPECT_GE(bytes.size(), (index + 1) * kLogRecordSize);
  if (bytes.size() < (index + 1) * kLogRecordSize) return {};
  return DecodeLogRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + index * kLogRecordSize);
}

class LoggerWindowTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / "english.lng");
    Settings = TSettings{};
    CoordDisplayMode = cdmMinutes;
    dir = fs::temp_directory_path() / ("zelkor_logger_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Settings.AppDir = dir.u16string() + u"\\";
    Settings.WorkDir = Settings.AppDir;
    Settings.DialogIniFile = (dir / "Zelkor_dlg.ini").u16string();
    previousShell = SetShellOpenHook([this](const std::wstring& path) { opened.push_back(path); });
    owner = std::make_unique<TTestWindow>(nullptr, L"LoggerOwner");
    WriteLog(dir / "trip.kvlg", {Record(0, u"GC1A2B3", u"M\u00FChle am Bach", 50.00125, -8.563583),
                                 Record(1, u"GC22", u"Alte Stra\u00DFe", 48.5, 9.25),
                                 Record(2, u"TC77", u"Tom & Jerry", -33.5, 151.25)});
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    SetShellOpenHook(previousShell);
    owner.reset();
    fs::remove_all(dir);
  }

  // Each dialog that opens next is answered in turn: an input box gets the
  // text and OK, a file chooser the name and OK; an empty answer cancels.
  // Answers the coming dialogs in turn; an input box's proposed text goes
  // into `proposed` when given.
  void Answer(std::vector<std::wstring> answers, std::shared_ptr<std::vector<std::wstring>> proposed = nullptr) {
    auto queue = std::make_shared<std::vector<std::wstring>>(std::move(answers));
    SetDialogShownHook([queue, proposed](TMiniAppWindow* dialog) {
      if (queue->empty()) return;
      const std::wstring text = queue->front();
      queue->erase(queue->begin());
      RunLater(10, [dialog, text, proposed] {
        if (auto* box = dynamic_cast<TGC_InputBox*>(dialog)) {
          if (proposed) proposed->push_back(box->GetText());
          box->SetText(text);
          text.empty() ? box->Cancel() : box->Accept();
        } else if (auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog)) {
          chooser->SetFileName(text);
          text.empty() ? chooser->Cancel() : chooser->Accept();
        }
      });
    });
  }

  std::unique_ptr<L> Opened(const fs::path& log) {
    auto w = std::make_unique<L>(owner.get());
    w->OpenLog(log.wstring());
    return w;
  }

  static std::wstring TextOf(L& w, L::Control c) { return w.Item(c)->GetText(); }

  void Snapshot(TMiniAppWindow& w, const std::wstring& name) {
    ShowWindow(w.Handle, SW_SHOW);
    UpdateWindow(w.Handle);
    Pump(100);
    EXPECT_TRUE(WriteWindowPng(w.Handle, SnapshotPath(name)));
  }

  fs::path dir;
  std::vector<std::wstring> opened;
  ShellOpenHook previousShell;
  std::unique_ptr<TTestWindow> owner;
};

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
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    WriteFile(dir / f.name, f.bytes);
    const std::u16string refused = FormatText(Lingua.GetText(1711), {Utf8ToUtf16(f.name)});
    MessageBoxRecorder boxes;
    // Opened over an open log: the box, and the open log stays.
    auto w = Opened(dir / "trip.kvlg");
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

// A GPX file cut off inside its last cache or before its last end tag is as
// bad as any other bad GPX: a box, and the log of 500 visits stays byte for byte.
TEST_F(LoggerWindowTest, ACutOffGpxLeavesTheLogByteForByte) {
  std::vector<TPDALogRecord> visits;
  for (int32_t i = 0; i < 500; ++i) {
    TPDALogRecord r = Record(i, Utf8ToUtf16("GCV" + std::to_string(i)), u"Visited", 50, 8);
    r.LogType = 1;
    visits.push_back(r);
  }
  WriteLog(dir / "trip.kvlg", visits);
  const std::string log = ReadFile(dir / "trip.kvlg");
  std::string gpx = "<?xml version=\"1.0\"?>\r\n<gpx>\r\n";
  for (int i = 1; i <= 3; ++i) {
    gpx += "<wpt lat=\"50." + std::to_string(i) + "\" lon=\"8.5\"><name>GCNEW" + std::to_string(i) +
           "</name></wpt>\r\n";
  }
  gpx += "</gpx>\r\n";
  const std::string cuts[] = {gpx.substr(0, gpx.find("<wpt lat=\"50.3\"") + 30), gpx.substr(0, gpx.rfind("</gpx>"))};
  for (const std::string& cut : cuts) {
    WriteFile(dir / "trip.gpx", cut);
    MessageBoxRecorder boxes({IDYES});
    auto w = Opened(dir / "trip.kvlg");
    w->ImportGpx((dir / "trip.gpx").wstring());
    ASSERT_EQ(2u, boxes.boxes.size());
    EXPECT_EQ(LanguageText(672), boxes.boxes[0].text);
    EXPECT_EQ(FormatText(Lingua.GetText(1710), {std::string("trip.gpx")}), U16FromWide(boxes.boxes[1].text));
    EXPECT_TRUE(log == ReadFile(dir / "trip.kvlg"));
    EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
    EXPECT_EQ(500, w->RecordCount());
    EXPECT_EQ(L"GCV0", TextOf(*w, L::CodeLabel));
  }
  // The whole file replaces the log as asked.
  WriteFile(dir / "trip.gpx", gpx);
  MessageBoxRecorder boxes({IDYES});
  auto w = Opened(dir / "trip.kvlg");
  w->ImportGpx((dir / "trip.gpx").wstring());
  EXPECT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(3, w->RecordCount());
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
      {L"gcabcdefghijkl", 4, u"GCABCDEFGH", u"", 1, unknown},     // 10 characters kept
      {L"GCABCDEFGHXX", 4, u"GCABCDEFGH", u"", 2, unknown},       // the same code once cut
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
  EXPECT_EQ(5, w->RecordCount());
  EXPECT_EQ(47.25, ReadRecordOf(dir / "trip.kvlg", 3).Latitude);
  EXPECT_EQ(boxes.boxes[0].text, LanguageText(494));
  ASSERT_FALSE(unknown.empty());
  w->MapClick(nullptr);
  ASSERT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ(boxes.boxes[2].text, LanguageText(1601));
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

TEST_F(LoggerWindowTest, AGpxFileBecomesALogWithProgressAfterAsking) {
  const PocketQuery pq = MakePocketQuery(2000, 2, 5, GpxSpelling::kCompact);
  WriteFile(dir / "trip.gpx", pq.gpx);
  std::vector<std::wstring> progress;
  bool commandRanDuringImport = false;
  MessageBoxRecorder boxes({IDNO, IDYES});
  auto w = Opened(dir / "trip.kvlg");
  // trip.kvlg holds visits: the first answer keeps it.
  w->ImportGpx((dir / "trip.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(LanguageText(672), boxes.boxes[0].text);
  EXPECT_EQ(3, w->RecordCount());
  EXPECT_EQ(3 * kLogRecordSize, fs::file_size(dir / "trip.kvlg"));

  // The second replaces it; while the file is read the name label shows the
  // percentage and the window's commands wait.
  owner->onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message != WM_APP + 7) return false;
    progress.push_back(TextOf(*w, L::NameLabel));
    Click(*w, w->Item(L::NextButton));
    commandRanDuringImport = w->CurrentIndex() != -1;
    return true;
  };
  PostMessageW(owner->Handle, WM_APP + 7, 0, 0);
  w->ImportGpx((dir / "trip.gpx").wstring());
  ASSERT_EQ(2u, boxes.boxes.size());
  ASSERT_EQ(1u, progress.size());
  EXPECT_EQ(L" %", progress[0].substr(progress[0].size() - 2));
  EXPECT_FALSE(commandRanDuringImport);
  EXPECT_EQ(static_cast<int32_t>(pq.caches.size()), w->RecordCount());
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
  EXPECT_EQ(0, w->CurrentIndex());
  EXPECT_EQ(L"1", TextOf(*w, L::NumberLabel));
  EXPECT_EQ(WideFromU16(Utf8ToUtf16(pq.caches[0].code)), TextOf(*w, L::CodeLabel));
  const std::u16string name = Utf8ToUtf16(pq.caches[0].name);
  EXPECT_EQ(WideFromU16(name.substr(0, std::min<size_t>(name.size(), 31))), TextOf(*w, L::NameLabel));
  EXPECT_FALSE(w->Importing());
}

TEST_F(LoggerWindowTest, AFailedGpxImportShowsThePreviousLogAgain) {
  WriteFile(dir / "bad.gpx", "<gpx><wpt lat=\"50\" lon=\"8\"><name>GC1</name></wpt>"
                             "<wpt lat=\"x50\" lon=\"8\"><name>GC2</name></wpt></gpx>");
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "trip.kvlg");
  w->ImportGpx((dir / "bad.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_NE(std::wstring::npos, boxes.boxes[0].text.find(L"GC2")) << AnsiFromWide(boxes.boxes[0].text);
  // No log is made from the damaged file; the window is back on the log it had.
  EXPECT_FALSE(fs::exists(dir / "bad.kvlg"));
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
  EXPECT_EQ(3, w->RecordCount());
  EXPECT_EQ(L"GC1A2B3", TextOf(*w, L::CodeLabel));
}

TEST_F(LoggerWindowTest, AFileThatIsNoGpxIsAnErrorAndChangesNothing) {
  std::string garbage;
  uint32_t x = 99;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WriteFile(dir / "garbage.gpx", garbage);
  const std::string trip = ReadFile(dir / "trip.kvlg");
  // Also when the log of the same name holds visits and the user agrees.
  WriteFile(dir / "trip.gpx", garbage);
  MessageBoxRecorder boxes({IDOK, IDYES, IDOK});
  auto w = Opened(dir / "trip.kvlg");
  w->ImportGpx((dir / "garbage.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(FormatText(Lingua.GetText(1450), {std::string("garbage.gpx")}), U16FromWide(boxes.boxes[0].text));
  EXPECT_FALSE(fs::exists(dir / "garbage.kvlg"));
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
  w->ImportGpx((dir / "trip.gpx").wstring());
  ASSERT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ(trip, ReadFile(dir / "trip.kvlg"));
  EXPECT_EQ(3, w->RecordCount());
  EXPECT_EQ(L"GC1A2B3", TextOf(*w, L::CodeLabel));
}

TEST_F(LoggerWindowTest, ClosingDuringAGpxImportStopsItFirst) {
  const PocketQuery pq = MakePocketQuery(3000, 2, 9, GpxSpelling::kSpaced);
  WriteFile(dir / "big.gpx", pq.gpx);
  auto w = Opened(dir / "trip.kvlg");
  bool refused = false;
  RunLater(1, [&] {
    // The close arrives with the import's first progress step.
    owner->onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message != WM_APP + 8) return false;
      refused = SendMessageW(w->Handle, WM_CLOSE, 0, 0) == 0 && w->Importing();
      return true;
    };
    PostMessageW(owner->Handle, WM_APP + 8, 0, 0);
    w->ImportGpx((dir / "big.gpx").wstring());
  });
  w->ShowModal();
  EXPECT_TRUE(refused);
  EXPECT_FALSE(w->Importing());
  EXPECT_FALSE(fs::exists(dir / "big.kvlg"));
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
}

TEST_F(LoggerWindowTest, FieldNotesExportByteForByteAndADeviceFileImportsBack) {
  TPDALogRecord found = Record(0, u"GC1A2B3", u"M\u00FChle", 50, 8);
  found.LogType = 1;
  const std::u16string findPlaceholder = Lingua.GetText(531);
  SetFieldText(found.LogText, u"Danke \"f\u00FCr\" den Cache, Fund " + findPlaceholder);
  TPDALogRecord skipped = Record(1, u"GC22", u"Not logged", 50, 8);
  TPDALogRecord dnf = Record(2, u"GC33", u"Not found", 50, 8);
  dnf.LogType = 2;
  SetFieldText(dnf.LogText, u"Nix " + findPlaceholder);
  WriteLog(dir / "notes.kvlg", {found, skipped, dnf});

  MessageBoxRecorder boxes;
  auto w = Opened(dir / "notes.kvlg");
  Answer({L"notes.txt", L"41"});
  w->ExportFieldNotesClick(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(42, w->FindsSoFar());
  EXPECT_EQ(L"42", w->GetValue(4));
  auto utc = [](const TSystemTime& t) { return Utf16ToUtf8(FieldNoteTime(*LocalToUtc(t))); };
  const std::string expected = "\xEF\xBB\xBF" "GC1A2B3," + utc(found.VisitTime) +
                               ",Found it,\"Danke f\xC3\xBCr den Cache, Fund 42\"\r\n"
                               "GC33," + utc(dnf.VisitTime) + ",Didn't find it,\"Nix \"\r\n";
  EXPECT_EQ(expected, ReadFile(dir / "notes.txt"));

  // A device's file: UTF-16 LE with a byte-order mark, times without seconds
  // in UTC, a known and a new code, and a line that is no field note.
  const std::u16string device = u"GC22,2011-11-28T09:05Z,Found it,\"TFTC \u00E4\u20AC\"\r\n"
                                u"GCNEW1,2011-11-29T12:00Z,Write Note,\"Neu\"\r\n"
                                u"no field note\r\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t c : device) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  WriteFile(dir / "geocache_visits.txt", bytes);
  Answer({L"geocache_visits.txt"});
  w->ImportFieldNotesClick(nullptr);
  ASSERT_EQ(1u, boxes.boxes.size());
  // One line: the singular ("1 line skipped, at line 3."), never "1 lines".
  EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(1822), {3})), boxes.boxes[0].text);
  EXPECT_EQ(boxes.boxes[0].text.find(L"1 lines"), std::wstring::npos);
  EXPECT_EQ(boxes.boxes[0].text.find(L"1 Zeilen"), std::wstring::npos);
  EXPECT_EQ(4, w->RecordCount());
  EXPECT_EQ(0, w->CurrentIndex());
  const TPDALogRecord known = ReadRecordOf(dir / "notes.kvlg", 1);
  EXPECT_EQ(1, known.LogType);
  EXPECT_EQ(u"TFTC \u00E4\u20AC", FieldText(known.LogText));
  EXPECT_EQ(*UtcToLocal({2011, 11, 0, 28, 9, 5, 0, 0}), known.VisitTime);
  const TPDALogRecord added = ReadRecordOf(dir / "notes.kvlg", 3);
  EXPECT_EQ(u"GCNEW1", FieldText(added.CacheCode));
  EXPECT_EQ(3, added.LogType);
  // Without a cache list its position is not known, and shown so.
  for (int i = 0; i < 3; ++i) Click(*w, w->Item(L::NextButton));
  ASSERT_EQ(3, w->CurrentIndex());
  EXPECT_EQ(LanguageText(1600), TextOf(*w, L::PositionLabel));
}

// The finds so far number the exported finds: an answer that is no whole
// number from 0 to 1000000000 (no number at all, too) is refused with a box
// naming the question and asked again as typed; blanks around a number are
// ignored. Nothing is exported until a count is taken.
TEST_F(LoggerWindowTest, FindsSoFarAreAskedAgainUntilTheyAreACount) {
  TPDALogRecord found = Record(0, u"GC1A2B3", u"M\u00FChle", 50, 8);
  found.LogType = 1;
  SetFieldText(found.LogText, u"Fund " + Lingua.GetText(531));
  WriteLog(dir / "notes.kvlg", {found});
  const struct {
    std::vector<std::wstring> typed;  // answers to the boxes after the file chooser
    std::vector<std::wstring> shown;  // what each box proposed
    int errorBoxes;
    std::string exported;             // the find's number, "" for no export
  } cases[] = {
      {{L"abc", L"7"}, {L"41", L"abc"}, 1, "8"},
      {{L"nan", L"41"}, {L"41", L"nan"}, 1, "42"},
      {{L"4x", L"4,5", L" 4"}, {L"41", L"4x", L"4,5"}, 2, "5"},
      {{L"-1", L"99999999999", L"2.5", L"1e400", L"1000000001", L" 9 "},
       {L"41", L"-1", L"99999999999", L"2.5", L"1e400", L"1000000001"}, 5, "10"},
      {{L"0"}, {L"41"}, 0, "1"},
      {{L"1000000000"}, {L"41"}, 0, "1000000001"},
      {{L"-5", L""}, {L"41", L"-5"}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AnsiFromWide(c.typed.front()));
    fs::remove(dir / "notes.txt");
    auto w = Opened(dir / "notes.kvlg");
    w->SetValue(4, L"41");
    MessageBoxRecorder boxes;
    std::vector<std::wstring> answers = {L"notes.txt"};
    answers.insert(answers.end(), c.typed.begin(), c.typed.end());
    auto shown = std::make_shared<std::vector<std::wstring>>();
    Answer(answers, shown);
    w->ExportFieldNotesClick(nullptr);
    EXPECT_EQ(c.shown, *shown);
    EXPECT_EQ(static_cast<size_t>(c.errorBoxes), boxes.boxes.size());
    for (const auto& box : boxes.boxes) EXPECT_NE(box.text.find(LanguageText(578)), std::wstring::npos);
    if (c.exported.empty()) {
      EXPECT_FALSE(fs::exists(dir / "notes.txt"));
      EXPECT_EQ(41, w->FindsSoFar());
    } else {
      EXPECT_NE(ReadFile(dir / "notes.txt").find("Fund " + c.exported + "\""), std::string::npos);
      EXPECT_EQ(std::stoi(c.exported), w->FindsSoFar());
    }
  }
}

TEST_F(LoggerWindowTest, ALongTextGoesThroughImportStoreAndExportUnchanged) {
  // 150 characters: kept in the side file, shown, stored and exported again.
  const std::string text = "Lange Suche " + std::string(133, 'x') + " DfdC";
  ASSERT_EQ(150u, text.size());
  WriteLog(dir / "long.kvlg", {});
  const std::string line = "GC9,2011-11-28T09:05:00Z,Found it,\"" + text + "\"\r\n";
  WriteFile(dir / "in.txt", line);
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "long.kvlg");
  Answer({L"in.txt"});
  w->ImportFieldNotesClick(nullptr);
  ASSERT_EQ(1, w->RecordCount());
  EXPECT_EQ(WideFromAnsi(text), TextOf(*w, L::LogTextEdit));
  Click(*w, w->Item(L::StoreButton));
  Answer({L"out.txt", L"0"});
  w->ExportFieldNotesClick(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  const TPDALogRecord r = ReadRecordOf(dir / "long.kvlg", 0);
  EXPECT_EQ("\xEF\xBB\xBF" "GC9," + Utf16ToUtf8(FieldNoteTime(*LocalToUtc(r.VisitTime))) + ",Found it,\"" + text +
                "\"\r\n",
            ReadFile(dir / "out.txt"));
}

// The templates that come with the program are written with the German
// placeholders; exported in English they are filled all the same.
TEST_F(LoggerWindowTest, ShippedTemplatesAreFilledInEnglishToo) {
  const fs::path bin(ZELKOR_BIN_DIR);
  for (const char* name : {"english.lng", "germany.lng", "FieldNoteTop.txt", "FieldNoteSig.txt"}) {
    ASSERT_TRUE(fs::exists(bin / name)) << name << " does not come with the program";
    fs::copy_file(bin / name, dir / name);
  }
  auto w = Opened(dir / "trip.kvlg");
  Select(*w, w->Box(L::KindBox), 1);
  Click(*w, w->Item(L::StoreButton));
  w->ExportFieldNotes((dir / "notes.txt").wstring());
  const std::string notes = ReadFile(dir / "notes.txt");
  EXPECT_NE(notes.find("Nr. 1 "), std::string::npos) << notes;
  EXPECT_EQ(notes.find('{'), std::string::npos) << notes;
}

TEST_F(LoggerWindowTest, CommandsWithoutALogNeverFail) {
  MessageBoxRecorder boxes;
  auto w = std::make_unique<L>(owner.get());
  for (L::Control c : {L::PreviousButton, L::NextButton, L::StoreButton, L::DescriptionButton, L::MapButton})
    Click(*w, w->Item(c));
  Answer({L"GC1"});
  w->AddCacheClick(nullptr);
  w->ImportFieldNotes((dir / "none.txt").wstring());
  EXPECT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ(LanguageText(673), boxes.boxes[0].text);
  EXPECT_EQ(-1, w->CurrentIndex());
  EXPECT_EQ(L"discription 1", TextOf(*w, L::NameLabel));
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
