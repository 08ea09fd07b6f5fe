// A visit typed into the logger's form while no record stands behind it
// (no log book open at a fresh start or after a refused open, a log book of
// no records, or an edit that closed the log book), in either language: "S"
// says why nothing was stored, and every command that would put something
// else in the form's place asks first, as it asks for an edited record.
#include <functional>
#include <map>

#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {
namespace {

// The texts as a user reads them in each language.
struct TLanguage {
  const char* name;
  const wchar_t* no_log;     // "S" with no log book open
  const wchar_t* no_cache;   // "S" in a log book of no records
  const wchar_t* question;   // the form is about to be left
};
const TLanguage kLanguages[] = {
    {"english", L"No log book is open. Please open or make one first.",
     L"This log book holds no cache yet. Please add a cache first.",
     L"This log was changed and is not stored. Store it now?"},
    {"germany", L"Es ist kein Logbuch ge\u00F6ffnet. Bitte erst eines \u00F6ffnen oder anlegen.",
     L"Dieses Logbuch enth\u00E4lt noch keinen Cache. Bitte erst einen Cache hinzuf\u00FCgen.",
     L"Das Log wurde ge\u00E4ndert und ist nicht gespeichert. Jetzt speichern?"},
};

std::vector<std::wstring> Texts(const MessageBoxRecorder& boxes) {
  std::vector<std::wstring> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  return texts;
}

// A typed visit: Found it, a log text.
void TypeAVisit(L& w) {
  Select(w, w.Box(L::KindBox), 1);
  w.Item(L::LogTextEdit)->SetText(L"TFTC, found after a long search");
}

bool ShowsTheVisit(L& w) {
  return w.Box(L::KindBox)->GetItemIndex() == 1 && w.Item(L::LogTextEdit)->GetText() == L"TFTC, found after a long search";
}

// The window's values, as a close would save them.
std::vector<std::wstring> ValuesOf(L& w) {
  std::vector<std::wstring> values;
  for (int i = 0; i < w.GetValueCount(); ++i) values.push_back(w.GetValue(i));
  return values;
}

bool WindowCloses(L& w) {
  const LRESULT accepted = SendMessageW(w.Handle, WM_CLOSE, 0, 0);
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return accepted != 0;
}

// "S" with no log book open says so, in the text "Add cache" uses, and the
// visit stays; in a log book of no records it says that a cache is needed.
TEST_F(LoggerWindowTest, StoreWithNoRecordSaysWhyAndKeepsTheVisit) {
  WriteFile(dir / "broken.kvlg", "not a log");
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const bool refusedOpen : {false, true}) {
      SCOPED_TRACE(refusedOpen ? "after a refused open" : "fresh start");
      auto w = std::make_unique<L>(owner.get());
      if (refusedOpen) {
        MessageBoxRecorder refusal;
        EXPECT_FALSE(w->OpenLog((dir / "broken.kvlg").wstring()));
        EXPECT_EQ(1u, refusal.boxes.size());
      }
      TypeAVisit(*w);
      MessageBoxRecorder boxes;
      Click(*w, w->Item(L::StoreButton));
      EXPECT_EQ(std::vector<std::wstring>{language.no_log}, Texts(boxes));
      EXPECT_TRUE(ShowsTheVisit(*w));
      // Add cache refuses with the same text.
      boxes.boxes.clear();
      Answer({L"GC9"});
      w->AddCacheClick(nullptr);
      EXPECT_EQ(std::vector<std::wstring>{language.no_log}, Texts(boxes));
      EXPECT_TRUE(ShowsTheVisit(*w));
    }
    // A new log book holds no record to store into.
    auto w = std::make_unique<L>(owner.get());
    w->CreateLog((dir / "empty.kvlg").wstring());
    ASSERT_EQ(0, w->RecordCount());
    TypeAVisit(*w);
    MessageBoxRecorder boxes;
    Click(*w, w->Item(L::StoreButton));
    EXPECT_EQ(std::vector<std::wstring>{language.no_cache}, Texts(boxes));
    EXPECT_TRUE(ShowsTheVisit(*w));
    EXPECT_EQ("", ReadFile(dir / "empty.kvlg"));
    // Yes to the question before another log replaces the form: the same
    // refusal, and the form stays.
    boxes.boxes.clear();
    MessageBoxRecorder yes({IDYES});
    w->OpenLog((dir / "trip.kvlg").wstring());
    EXPECT_EQ((std::vector<std::wstring>{language.question, language.no_cache}), Texts(yes));
    EXPECT_EQ(L"empty.kvlg", TextOf(*w, L::FileLabel));
    EXPECT_TRUE(ShowsTheVisit(*w));
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// Every command that would put a log or another form in the place of the
// visit typed with no log book open asks first: Yes is "S" (refused with its
// box; the command is not done), No drops the visit and the command goes
// on, Cancel keeps the visit and does nothing. Commands that refuse for want
// of a log leave the visit without asking.
TEST_F(LoggerWindowTest, AVisitTypedWithNoLogBookIsAskedForBeforeAnythingReplacesIt) {
  WriteFile(dir / "broken.kvlg", "not a log");
  WriteFile(dir / "caches.gpx", "<gpx><wpt lat=\"50\" lon=\"8\"><name>GC6</name></wpt></gpx>");
  WriteFile(dir / "notes.txt", "GCNEW1,2011-11-29T12:00:00Z,Found it,\"Neu\"\r\n");
  const fs::path values = dir / "values.ini";
  // With searches and finds of their own, which a load the user refuses
  // leaves as they were.
  SaveDialogState(values, "LoggerDlg", {AnsiFromWide((dir / "trip.kvlg").wstring()), "0", "GCLOADED", "LOADED", "41"});
  // The log shown, by the line that names it.
  const auto logIs = [](L& w, const wchar_t* name) { return TextOf(w, L::FileLabel) == name; };
  const struct {
    const char* command;
    std::function<bool(L&)> run;  // true: the command was done
    bool asks;
  } commands[] = {
      {"open a log",
       [&](L& w) {
         w.OpenLog((dir / "trip.kvlg").wstring());
         return logIs(w, L"trip.kvlg");
       },
       true},
      {"new log",
       [&](L& w) {
         w.CreateLog((dir / "fresh.kvlg").wstring());
         return logIs(w, L"fresh.kvlg");
       },
       true},
      {"log from GPX",
       [&](L& w) {
         w.ImportGpx((dir / "caches.gpx").wstring());
         return logIs(w, L"caches.kvlg");
       },
       true},
      {"load the window's values",
       [&](L& w) {
         LoadState(w, values.wstring(), L"LoggerDlg");
         return logIs(w, L"trip.kvlg");
       },
       true},
      {"close the window", [](L& w) { return WindowCloses(w); }, true},
      {"press Esc",
       [](L& w) {
         SendMessageW(w.Handle, WM_COMMAND, IDCANCEL, 0);
         return PostedCloseEndsTheLoop(w);
       },
       true},
      {"end the session", [](L& w) { return SendMessageW(w.Handle, WM_QUERYENDSESSION, 0, 0) != 0; }, true},
      {"import field notes",
       [&](L& w) {
         w.ImportFieldNotes((dir / "notes.txt").wstring());
         return w.RecordCount() > 0;
       },
       false},
      {"add a cache",
       [&](L& w) {
         Answer({L"GC9"});
         w.AddCacheClick(nullptr);
         return w.RecordCount() > 0;
       },
       false},
  };
  const std::string trip = ReadFile(dir / "trip.kvlg");
  int n = 0;
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const auto& c : commands) {
      for (const int answer : {IDYES, IDNO, IDCANCEL}) {
        SCOPED_TRACE(testing::Message() << c.command << ", answer " << answer);
        for (const char* made : {"fresh.kvlg", "caches.kvlg"}) fs::remove(dir / made);
        auto w = std::make_unique<L>(owner.get());
        if (++n % 2 == 0) {
          MessageBoxRecorder refusal;
          EXPECT_FALSE(w->OpenLog((dir / "broken.kvlg").wstring()));
        }
        TypeAVisit(*w);
        const std::vector<std::wstring> valuesBefore = ValuesOf(*w);
        MessageBoxRecorder boxes({answer});
        const bool done = c.run(*w);
        std::vector<std::wstring> expected;
        if (!c.asks) expected = {language.no_log};
        else if (answer == IDYES) expected = {language.question, language.no_log};
        else expected = {language.question};
        EXPECT_EQ(expected, Texts(boxes));
        EXPECT_EQ(c.asks && answer == IDNO, done);
        if (!done) {
          EXPECT_TRUE(ShowsTheVisit(*w));
          EXPECT_EQ(valuesBefore, ValuesOf(*w));
          EXPECT_FALSE(fs::exists(dir / "fresh.kvlg"));
          EXPECT_FALSE(fs::exists(dir / "caches.kvlg"));
        }
        EXPECT_EQ(trip, ReadFile(dir / "trip.kvlg"));
      }
      // Nothing typed: the command goes on without a question.
      if (c.asks) {
        auto w = std::make_unique<L>(owner.get());
        MessageBoxRecorder none;
        EXPECT_TRUE(c.run(*w)) << c.command;
        EXPECT_TRUE(none.boxes.empty()) << c.command;
      }
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// An edit that closed the log book (left for its next open to undo) keeps
// the visit the user typed and had not stored: the form no longer names a
// record, and the next command that would replace it asks first.
TEST_F(LoggerWindowTest, AVisitWhoseStoreClosedTheLogBookStaysAndIsAskedFor) {
  FaultyLogBookFiles files;
  const std::wstring longText = std::wstring(150, L'a') + L" of 1A";
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    files.Clear();
    // A log of its own in each language: the one before stays for its next
    // open to undo.
    const std::string name = language.name;
    const fs::path gpx = dir / (name + ".gpx");
    WriteFile(gpx, GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B"}));
    MessageBoxRecorder boxes({IDOK, IDOK, IDCANCEL});
    auto w = std::make_unique<L>(owner.get(), files);
    w->ImportGpx(gpx.wstring());
    ASSERT_EQ(2, w->RecordCount());
    boxes.boxes.clear();
    Select(*w, w->Box(L::KindBox), 1);
    w->Item(L::LogTextEdit)->SetText(longText);
    // "S" stops once the text's new side file is placed (another program
    // takes hold of it), the record file not writable, and closes the log.
    files.held_once_placed.insert(dir / (name + ".kvlg.GCLONGCODE.txt"));
    files.unwritable.insert(dir / (name + ".kvlg"));
    Click(*w, w->Item(L::StoreButton));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(0, w->RecordCount());
    EXPECT_EQ(L"", TextOf(*w, L::CodeLabel));
    EXPECT_EQ(longText, TextOf(*w, L::LogTextEdit));
    EXPECT_EQ(1, w->Box(L::KindBox)->GetItemIndex());
    files.Clear();
    w->CreateLog((dir / "fresh.kvlg").wstring());
    ASSERT_EQ(2u, boxes.boxes.size());
    EXPECT_EQ(language.question, boxes.boxes[1].text);
    EXPECT_EQ(longText, TextOf(*w, L::LogTextEdit));
    EXPECT_FALSE(fs::exists(dir / "fresh.kvlg"));
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

}  // namespace
}  // namespace zelkor::test
