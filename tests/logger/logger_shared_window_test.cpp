// The logger's window on a log book that another program changes while it is
// open (a second device or user on the same card or folder), in either
// language: a cache the other adds is found by a search, a visit typed for
// it goes into its record and no other, a record the other moved takes the
// visit in its new place, and a record the other replaced, or whose code it
// gave another record too, takes nothing: a box says why, and the visit
// stays in the form.
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {
namespace {

struct TLanguage {
  const char* name;
  const wchar_t* gone;     // the record of GCNEWBYONE no longer in the log book
  const wchar_t* several;  // two records of GC22
};
const TLanguage kLanguages[] = {
    {"english",
     L"The visit was not stored: another program changed the log book, and the cache GCNEWBYONE this form shows is no "
     L"longer in it. The visit stays in the form.",
     L"The visit was not stored: another program changed the log book, which now holds 2 records of the cache GC22; "
     L"which of them this form shows cannot be told. The visit stays in the form."},
    {"germany",
     L"Der Besuch wurde nicht gespeichert: Ein anderes Programm hat das Logbuch ge\u00E4ndert, und der Cache "
     L"GCNEWBYONE, den dieses Formular zeigt, ist nicht mehr darin. Der Besuch bleibt im Formular.",
     L"Der Besuch wurde nicht gespeichert: Ein anderes Programm hat das Logbuch ge\u00E4ndert, das jetzt 2 Eintr\u00E4ge "
     L"des Caches GC22 enth\u00E4lt; welchen davon dieses Formular zeigt, l\u00E4sst sich nicht sagen. Der Besuch bleibt im "
     L"Formular."},
};

const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};

// A typed visit: Found it, a log text, the best rating.
void TypeAVisit(L& w, const std::wstring& text) {
  Select(w, w.Box(L::KindBox), 1);
  Select(w, w.Box(L::RatingBox), 4);
  w.Item(L::LogTextEdit)->SetText(text);
}

std::vector<std::wstring> Texts(const MessageBoxRecorder& boxes) {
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

// The trial's finding: the other adds GCNEWBYONE; the window finds it, and
// the visit typed for it goes into its record, GCL0000000LONG keeping its own.
TEST_F(LoggerSharedTest, ACacheAddedOutsideIsFoundAndTakesTheVisitTypedForIt) {
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    auto w = OpenedAtTheLongCode();
    const TLogRecordBytes longBefore = EncodeLogRecord(RecordOfCode(u"GCL0000000LONG").value());
    ASSERT_EQ(4, outside->AppendRecord(u"GCNEWBYONE", kNow));
    MessageBoxRecorder boxes;
    Search(*w, L"GCNEWBYONE");
    EXPECT_EQ(L"GCNEWBYONE", TextOf(*w, L::CodeLabel));
    EXPECT_EQ(L"5", TextOf(*w, L::NumberLabel));
    TypeAVisit(*w, L"Found the new one");
    Click(*w, w->Item(L::StoreButton));
    EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
    const TPDALogRecord added = RecordOfCode(u"GCNEWBYONE").value();
    EXPECT_EQ(u"Found the new one", FieldText(added.LogText));
    EXPECT_EQ(1, added.LogType);
    EXPECT_EQ(4, added.Rating);
    EXPECT_EQ(longBefore, EncodeLogRecord(RecordOfCode(u"GCL0000000LONG").value()));
    EXPECT_EQ(u"Its own visit", outside->FullLogText(RecordOfCode(u"GCL0000000LONG").value()));
    w.reset();
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// What the other does to the record shown, then "S": a record moved takes the
// visit in its new place; a record whose code the other changed, or whose
// code another record now has too, takes nothing, and no file changes: a box
// says why, and the visit stays in the form for the user to keep elsewhere.
TEST_F(LoggerSharedTest, StoreFindsTheRecordShownByItsCodeOrSaysWhyItCannot) {
  const struct {
    const char* change;
    const wchar_t* shown;  // the code searched before the change
    std::function<void(TPDALogFile&)> make;
    bool stored;
  } changes[] = {
      {"moved to the front", L"GCNEWBYONE", [](TPDALogFile& log) { ASSERT_TRUE(log.MoveRecord(4, 0)); }, true},
      {"a record inserted before it", L"GCNEWBYONE",
       [](TPDALogFile& log) {
         TPDALogRecord record;
         SetFieldText(record.CacheCode, u"GC5");
         ASSERT_TRUE(log.InsertRecord(1, record));
       },
       true},
      {"its code changed", L"GCNEWBYONE",
       [](TPDALogFile& log) {
         TPDALogRecord record;
         ASSERT_TRUE(log.ReadRecord(4, record));
         SetFieldText(record.CacheCode, u"GCOTHER");
         log.StoreRecord(4, record, u"", u"GCOTHER");
       },
       false},
      {"its code given to a record before it too", L"GC22",
       [](TPDALogFile& log) {
         TPDALogRecord record;
         SetFieldText(record.CacheCode, u"GC22");
         ASSERT_TRUE(log.InsertRecord(0, record));
       },
       false},
  };
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const auto& change : changes) {
      SCOPED_TRACE(change.change);
      auto w = OpenedAtTheLongCode();
      ASSERT_EQ(4, outside->AppendRecord(u"GCNEWBYONE", kNow));
      Search(*w, change.shown);
      ASSERT_EQ(change.shown, TextOf(*w, L::CodeLabel));
      change.make(*outside);
      const auto before = ReadFile(log());
      TypeAVisit(*w, L"Typed for the record shown");
      MessageBoxRecorder boxes;
      Click(*w, w->Item(L::StoreButton));
      const std::u16string shown = U16FromWide(change.shown);
      if (change.stored) {
        EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
        EXPECT_EQ(u"Typed for the record shown", FieldText(RecordOfCode(shown).value().LogText));
        // Nothing else of the file changed: the record of the code alone.
        TPDALogFile fresh;
        ASSERT_TRUE(fresh.Open(log()));
        const int32_t at = fresh.FindCode(shown, -1);
        const std::string after = ReadFile(log());
        ASSERT_EQ(before.size(), after.size());
        EXPECT_EQ(before.substr(0, at * kLogRecordSize), after.substr(0, at * kLogRecordSize));
        EXPECT_EQ(before.substr((at + 1) * kLogRecordSize), after.substr((at + 1) * kLogRecordSize));
      } else {
        EXPECT_EQ(std::vector<std::wstring>{shown == u"GC22" ? language.several : language.gone}, Texts(boxes));
        EXPECT_EQ(before, ReadFile(log()));
        EXPECT_EQ(L"Typed for the record shown", TextOf(*w, L::LogTextEdit));
      }
      EXPECT_EQ(u"Its own visit", FieldText(RecordOfCode(u"GCL0000000LONG").value().LogText));
      // The visit not stored is asked about before the window closes.
      if (!change.stored) {
        MessageBoxRecorder no({IDNO});
        SendMessageW(w->Handle, WM_CLOSE, 0, 0);
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        EXPECT_EQ(1u, no.boxes.size());
      }
      w.reset();
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

}  // namespace
}  // namespace zelkor::test
