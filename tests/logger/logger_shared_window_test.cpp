// The logger's window on a log book that another program changes while it is
// open (a second device or user on the same card or folder), in either
// language: a cache the other adds is found by a search, a visit typed for
// it goes into its record and no other, a record the other moved takes the
// visit in its new place, and a record the other replaced, or whose code it
// gave another record too, takes nothing: a box says why, and the visit
// stays in the form.
#include "tests/logger/logger_shared_fixture.h"

namespace zelkor::test {
namespace {

// The trial's finding: the other adds GCNEWBYONE; the window finds it, and
// the visit typed for it goes into its record, GCL0000000LONG keeping its own.
TEST_F(LoggerSharedTest, ACacheAddedOutsideIsFoundAndTakesTheVisitTypedForIt) {
  InEachLanguage([&](const TLanguage& language) {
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
  });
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
  InEachLanguage([&](const TLanguage& language) {
    for (const auto& change : changes) {
      SCOPED_TRACE(change.change);
      auto w = ShowingAfterTheOtherAddedACache(change.shown);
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
        ExpectOnlyTheRecordChanged(before, fresh.FindCode(shown, -1));
      } else {
        EXPECT_EQ(std::vector<std::wstring>{shown == u"GC22" ? language.several : language.gone}, Texts(boxes));
        EXPECT_EQ(before, ReadFile(log()));
        EXPECT_EQ(L"Typed for the record shown", TextOf(*w, L::LogTextEdit));
      }
      EXPECT_EQ(u"Its own visit", FieldText(RecordOfCode(u"GCL0000000LONG").value().LogText));
      // The visit not stored is asked about before the window closes.
      if (!change.stored) {
        CloseLettingTheVisitGo(*w);
      }
      w.reset();
    }
  });
}

// The other stores a visit into the record shown; the window, its form
// untouched, then changes the record's name or its code: only the name or the
// code changes, the other's visit stays, and the form shows it.
TEST_F(LoggerSharedTest, ChangingTheNameOrCodeKeepsTheVisitTheOtherStored) {
  const struct {
    const char* command;
    void (L::*click)(TMiniAppObject*);
    std::wstring typed;
    std::u16string code, name;
  } commands[] = {
      {"Change name", &L::ChangeNameClick, L"Neue M\u00FChle", u"GC22", u"Neue M\u00FChle"},
      {"Change code", &L::ChangeCodeClick, L"GC22NEW", u"GC22NEW", u"Alte Stra\u00DFe"},
  };
  InEachLanguage([&](const TLanguage& language) {
    for (const auto& command : commands) {
      SCOPED_TRACE(command.command);
      auto w = OpenedAtTheLongCode();
      Search(*w, L"GC22");
      ASSERT_EQ(L"GC22", TextOf(*w, L::CodeLabel));
      const int32_t at = outside->FindCode(u"GC22", -1);
      TPDALogRecord other;
      ASSERT_TRUE(outside->ReadRecord(at, other));
      other.LogType = 2;
      other.Rating = 0;
      other.Flag = 1;
      SetFieldText(other.Remark, u"remark of the other");
      const std::u16string text = u"Stored by the other " + std::u16string(150, u'o');
      SetFieldText(other.LogText, text);
      outside->StoreRecord(at, other, text);
      MessageBoxRecorder boxes;
      Answer({command.typed});
      (w.get()->*command.click)(nullptr);
      EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
      const TPDALogRecord stored = RecordOfCode(command.code).value();
      EXPECT_EQ(command.name, FieldText(stored.CacheName));
      EXPECT_EQ(2, stored.LogType);
      EXPECT_EQ(0, stored.Rating);
      EXPECT_EQ(1, stored.Flag);
      EXPECT_EQ(u"remark of the other", FieldText(stored.Remark));
      EXPECT_EQ(text, outside->FullLogText(stored, outside->FindCode(command.code, -1)));
      EXPECT_EQ(WideFromU16(text), TextOf(*w, L::LogTextEdit));
      w.reset();
    }
  });
}

// The files changed under the window by another program, or by the user
// (a copy restored that keeps the write time of the copy, the record file
// cut shorter), then "S": the visit goes into the record of the code shown as
// the files hold it now, or a box says that the cache is no longer in the log
// book; never "no cache yet" for a log that holds caches.
TEST_F(LoggerSharedTest, StoreAfterTheFilesWereReplacedFindsTheCodeAsTheyAreNow) {
  const struct {
    const char* change;
    const wchar_t* shown;
    bool stored;
  } changes[] = {
      {"another log's records of the same size, its write time set back", L"GC22", true},
      {"the record file cut before the record shown", L"GCNEWBYONE", false},
  };
  InEachLanguage([&](const TLanguage& language) {
    for (const auto& change : changes) {
      SCOPED_TRACE(change.change);
      auto w = ShowingAfterTheOtherAddedACache(change.shown);
      outside.reset();
      const auto written = fs::last_write_time(log());
      if (change.stored) {
        // GC22 moves from the second place to the third; the file keeps its size.
        const fs::path other = dir / "other.kvlg";
        WriteLog(other, {Record(0, u"GC1A2B3", u"M\u00FChle am Bach", 50.00125, -8.563583),
                         Record(1, u"TC77", u"Tom & Jerry", -33.5, 151.25),
                         Record(2, u"GC22", u"Alte Stra\u00DFe", 48.5, 9.25), Record(3, u"GC5", u"F\u00FCnf", 1, 1),
                         Record(4, u"GC6", u"Sechs", 2, 2)});
        std::ofstream(log(), std::ios::binary | std::ios::trunc) << ReadFile(other);
        // The other log's codes are short: it has no whole-codes file.
        fs::remove(other);
        fs::remove(dir / "trip.kvlg.codes");
      } else {
        fs::resize_file(log(), 4 * kLogRecordSize);
      }
      fs::last_write_time(log(), written);
      const auto before = ReadFile(log());
      TypeAVisit(*w, L"Typed for the record shown");
      MessageBoxRecorder boxes;
      Click(*w, w->Item(L::StoreButton));
      if (change.stored) {
        EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
        TPDALogFile fresh;
        ASSERT_TRUE(fresh.Open(log()));
        ASSERT_EQ(2, fresh.FindCode(u"GC22", -1));
        EXPECT_EQ(u"Typed for the record shown", FieldText(RecordOfCode(u"GC22").value().LogText));
        ExpectOnlyTheRecordChanged(before, 2);
      } else {
        EXPECT_EQ(std::vector<std::wstring>{language.gone}, Texts(boxes));
        EXPECT_EQ(before, ReadFile(log()));
        EXPECT_EQ(L"Typed for the record shown", TextOf(*w, L::LogTextEdit));
        CloseLettingTheVisitGo(*w);
      }
      w.reset();
    }
  });
}

// Another program cut the record file while the whole-codes file still names
// the records cut off: the lines of the records that are left still agree and
// are used, so the export writes their whole codes; the box names the file
// and only the line that no longer has a record, in either language.
TEST_F(LoggerSharedTest, AnExportWithAWholeCodesFileThatNoLongerAgreesUsesTheLinesThatDo) {
  InEachLanguage([&](const TLanguage&) {
    auto w = OpenedAtTheLongCode();
    const int32_t at = outside->FindCode(u"GCL0000000LONG", -1);
    TPDALogRecord record;
    ASSERT_TRUE(outside->ReadRecord(at, record));
    record.LogType = 1;
    outside->StoreRecord(at, record, u"Its own visit");
    ASSERT_EQ(4, outside->AppendRecord(u"GCM0000000LONG", kNow));
    outside.reset();
    fs::resize_file(log(), 4 * kLogRecordSize);
    MessageBoxRecorder boxes;
    Answer({L"notes.txt", L"0"});
    w->ExportFieldNotesClick(nullptr);
    const std::string notes = ReadFile(dir / "notes.txt");
    EXPECT_NE(std::string::npos, notes.find("GCL0000000LONG,")) << notes;
    const std::vector<std::wstring> texts = Texts(boxes);
    // Header line 1, the records' lines 2 to 6: the fifth record's is cut off.
    const fs::path codes = dir / "trip.kvlg.codes";
    EXPECT_EQ(std::vector<std::wstring>{WideFromU16(LanguageFormat(2528, {codes.u16string(), u"6"}))}, texts);
    for (const auto& box : boxes.boxes) EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), box.flags & MB_ICONMASK);
    fs::remove(dir / "notes.txt");
    w.reset();
  });
}

// Another program is writing the record file (a visit half written at its
// end): an import of field notes that adds a cache says so, naming the file,
// in the same words as adding a cache by hand, in either language; nothing
// changes.
TEST_F(LoggerSharedTest, AnImportOntoAHalfWrittenVisitNamesItAsAddingACacheDoes) {
  InEachLanguage([&](const TLanguage& language) {
    auto w = OpenedAtTheLongCode();
    outside.reset();
    WriteFile(dir / "in.txt", "GCNEWBYNOTE,2011-11-28T10:05:00Z,Found it,\"new\"\r\n");
    {
      std::ofstream tail(log(), std::ios::binary | std::ios::app);
      tail << std::string(100, 'Z');
    }
    const auto before = test::FolderFiles(dir);
    MessageBoxRecorder boxes;
    w->ImportFieldNotes((dir / "in.txt").wstring());
    Answer({L"GCNEWBYHAND"});
    w->AddCacheClick(nullptr);
    ASSERT_EQ(2u, boxes.boxes.size());
    EXPECT_NE(std::wstring::npos, boxes.boxes[0].text.find(language.partial)) << AnsiFromWide(boxes.boxes[0].text);
    EXPECT_NE(std::wstring::npos, boxes.boxes[0].text.find(log().wstring()));
    EXPECT_EQ(boxes.boxes[1].text, boxes.boxes[0].text);
    EXPECT_EQ(before, test::FolderFiles(dir));
    w.reset();
  });
}

// While another program is in the middle of a command on the log book, "S"
// waits for it a moment, then says that the log book is busy: nothing is
// written and the visit stays in the form; once the other let go, "S" stores.
TEST_F(LoggerSharedTest, StoreWhileAnotherProgramChangesTheLogBookSaysItIsBusy) {
  InEachLanguage([&](const TLanguage& language) {
    auto w = OpenedAtTheLongCode();
    outside.reset();
    Search(*w, L"GC22");
    TypeAVisit(*w, L"Typed while the other writes");
    TChildProgram other("hold-the-log-book", log().string());
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(WaitForFile(dir / "held")) << "the other program never held the log book";
    const auto before = ReadFile(log());
    {
      MessageBoxRecorder boxes;
      Click(*w, w->Item(L::StoreButton));
      EXPECT_EQ(std::vector<std::wstring>{WideFromU16(LanguageFormat(2395, {log().u16string()}))}, Texts(boxes));
      EXPECT_NE(std::wstring::npos, Texts(boxes).at(0).find(language.busy));
    }
    EXPECT_EQ(before, ReadFile(log()));
    EXPECT_EQ(L"Typed while the other writes", TextOf(*w, L::LogTextEdit));
    MakeSignalFile(dir / "release");
    EXPECT_EQ(0, other.Wait());
    fs::remove(dir / "held");
    fs::remove(dir / "release");
    MessageBoxRecorder boxes;
    Click(*w, w->Item(L::StoreButton));
    EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
    EXPECT_EQ(u"Typed while the other writes", FieldText(RecordOfCode(u"GC22").value().LogText));
    w.reset();
  });
}

}  // namespace
}  // namespace zelkor::test
