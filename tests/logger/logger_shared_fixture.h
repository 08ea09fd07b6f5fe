// The logger window tests of a log book that another program changes while
// the window is open (a second device or user on the same card or folder):
// the texts each language shows, the other program's log book on the same
// file, and a second program that holds the log book.
#pragma once

#include "tests/logger/child_program.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {


struct TLanguage {
  const char* name;
  const wchar_t* gone;     // the record of GCNEWBYONE no longer in the log book
  const wchar_t* several;  // two records of GC22
  const wchar_t* busy;     // the log book held by another program
  const wchar_t* partial;  // the record file ends on a half-written visit
  const wchar_t* notFound;  // the kind "Didn't find it" in the form's box
};
inline const TLanguage kLanguages[] = {
    {"english",
     L"The visit was not stored: another program changed the log book, and the cache GCNEWBYONE this form shows is no "
     L"longer in it. The visit stays in the form.",
     L"The visit was not stored: another program changed the log book, which now holds 2 records of the cache GC22; "
     L"which of them this form shows cannot be told. The visit stays in the form.",
     L"is being changed by another program just now. Please try again in a moment: nothing was changed.",
     L"does not end on a whole visit now: another program may be writing it just now, or it is damaged.",
     L"Didn't find it"},
    {"germany",
     L"Der Besuch wurde nicht gespeichert: Ein anderes Programm hat das Logbuch ge\u00E4ndert, und der Cache "
     L"GCNEWBYONE, den dieses Formular zeigt, ist nicht mehr darin. Der Besuch bleibt im Formular.",
     L"Der Besuch wurde nicht gespeichert: Ein anderes Programm hat das Logbuch ge\u00E4ndert, das jetzt 2 Eintr\u00E4ge "
     L"des Caches GC22 enth\u00E4lt; welchen davon dieses Formular zeigt, l\u00E4sst sich nicht sagen. Der Besuch bleibt im "
     L"Formular.",
     L"wird gerade von einem anderen Programm ge\u00E4ndert. Bitte in einem Moment noch einmal versuchen: Es wurde "
     L"nichts ge\u00E4ndert.",
     L"endet gerade nicht auf einem ganzen Besuch: Vielleicht schreibt ein anderes Programm gerade hinein, oder die "
     L"Datei ist besch\u00E4digt.",
     L"Nicht gefunden"},
};

inline const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};

// A typed visit: Found it, a log text, the best rating.
inline void TypeAVisit(L& w, const std::wstring& text) {
  Select(w, w.Box(L::KindBox), 1);
  Select(w, w.Box(L::RatingBox), 4);
  w.Item(L::LogTextEdit)->SetText(text);
}

inline std::vector<std::wstring> Texts(const MessageBoxRecorder& boxes) {
  std::vector<std::wstring> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  return texts;
}

class LoggerSharedTest : public LoggerWindowTest {
 protected:
  void TearDown() override {
    // The other program lets go of the log before the folder goes.
    outside.reset();
    LoggerWindowTest::TearDown();
  }
  // The trip's log with GCL0000000LONG and its own visit, the window showing
  // it, and the other program's log book on the same file.
  std::unique_ptr<L> OpenedAtTheLongCode() {
    outside.reset();
    WriteLog(log(), {Record(0, u"GC1A2B3", u"M\u00FChle am Bach", 50.00125, -8.563583),
                     Record(1, u"GC22", u"Alte Stra\u00DFe", 48.5, 9.25), Record(2, u"TC77", u"Tom & Jerry", -33.5, 151.25)});
    fs::remove(dir / "trip.kvlg.codes");
    outside = std::make_unique<TPDALogFile>();
    EXPECT_TRUE(outside->Open(log()));
    const int32_t at = outside->AppendRecord(u"GCL0000000LONG", kNow);
    TPDALogRecord record;
    EXPECT_TRUE(outside->ReadRecord(at, record));
    record.Rating = 0;
    SetFieldText(record.LogText, u"Its own visit");
    outside->StoreRecord(at, record, u"Its own visit");
    auto w = Opened(log());
    Search(*w, L"GCL0000000LONG");
    EXPECT_EQ(L"GCL0000000", TextOf(*w, L::CodeLabel));
    return w;
  }
  void Search(L& w, const std::wstring& code) {
    Answer({code});
    Click(w, w.Item(L::CodeLabel));
  }
  fs::path log() const { return dir / "trip.kvlg"; }
  // The window showing the code, after the other program added GCNEWBYONE.
  std::unique_ptr<L> ShowingAfterTheOtherAddedACache(const wchar_t* code) {
    auto w = OpenedAtTheLongCode();
    EXPECT_EQ(4, outside->AppendRecord(u"GCNEWBYONE", kNow));
    Search(*w, code);
    EXPECT_EQ(code, TextOf(*w, L::CodeLabel));
    return w;
  }
  // The record file now differs from `before` in the record at `at` alone.
  void ExpectOnlyTheRecordChanged(const std::string& before, int32_t at) {
    const std::string after = ReadFile(log());
    ASSERT_EQ(before.size(), after.size());
    const size_t from = static_cast<size_t>(at) * kLogRecordSize, to = from + kLogRecordSize;
    EXPECT_EQ(before.substr(0, from), after.substr(0, from));
    EXPECT_EQ(before.substr(to), after.substr(to));
  }
  // The test's steps in each language, the English texts loaded again after.
  void InEachLanguage(const std::function<void(const TLanguage&)>& steps) {
    for (const TLanguage& language : kLanguages) {
      SCOPED_TRACE(language.name);
      LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
      steps(language);
    }
    LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
  }
  // The window closed with the visit in its form let go: the question is asked once.
  static void CloseLettingTheVisitGo(L& w) {
    MessageBoxRecorder no({IDNO});
    SendMessageW(w.Handle, WM_CLOSE, 0, 0);
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    EXPECT_EQ(1u, no.boxes.size());
  }
  // The record of the whole code as the file holds it, read by a log book
  // opened anew.
  std::optional<TPDALogRecord> RecordOfCode(std::u16string_view code) {
    TPDALogFile fresh;
    EXPECT_TRUE(fresh.Open(log()));
    const int32_t at = fresh.FindCode(code, -1);
    TPDALogRecord record;
    if (at < 0 || !fresh.ReadRecord(at, record)) return std::nullopt;
    return record;
  }
  std::unique_ptr<TPDALogFile> outside;
};

// The other program's job: it holds the log book (a command under way) until
// the test lets it go.
inline int HoldTheLogBook(const std::string& log) {
  TPDALogFile book;
  if (!book.Open(fs::path(log))) return 2;
  const TPDALogFile::TCommand command(book);
  const fs::path folder = fs::path(log).parent_path();
  MakeSignalFile(folder / "held");
  return WaitForFile(folder / "release") ? 0 : 3;
}
[[maybe_unused]] inline const bool kHoldRegistered = (ChildJobs()["hold-the-log-book"] = HoldTheLogBook, true);

}  // namespace zelkor::test
