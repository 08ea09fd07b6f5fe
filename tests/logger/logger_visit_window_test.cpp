// The logger's window storing a visit while another program changes the
// same log book (a second program on the same folder, in either language):
// the form's visit goes whole into the record shown; a visit the other
// stored there since the form showed it is never replaced without asking, and
// each answer does what it says; Change name writes the name alone; a
// command that fails because the other holds the log book says so once.
#include "field/visit_store.h"
#include "framework/ui/date_time.h"
#include "framework/ui/tool_window.h"
#include "tests/logger/logger_shared_fixture.h"

namespace zelkor::test {
namespace {

class LoggerVisitTest : public LoggerSharedTest {
 protected:
  // The window showing GC22 with a visit (Found it, a text) stored before it
  // was shown; the other program no longer holds the log open.
  std::unique_ptr<L> ShowingGC22WithAVisit() {
    auto w = OpenedAtTheLongCode();
    const int32_t at = outside->FindCode(u"GC22", -1);
    TPDALogRecord record;
    EXPECT_TRUE(outside->ReadRecord(at, record));
    record.LogType = 1;
    SetFieldText(record.LogText, u"Shown before");
    outside->StoreRecord(at, record, u"Shown before");
    outside.reset();
    Search(*w, L"GC22");
    EXPECT_EQ(L"Shown before", TextOf(*w, L::LogTextEdit));
    return w;
  }
  // A second program stores its own visit into GC22 and ends.
  void OtherProgramStoresItsVisit() {
    TChildProgram other("store-their-visit", log().string());
    ASSERT_TRUE(other.Started());
    ASSERT_EQ(0, other.Wait()) << "the other program did not store its visit";
  }
};

// The other program's job: it stores a visit of its own into GC22 and ends.
const TSystemTime kTheirTime = {2012, 3, 4, 1, 9, 30, 15, 0};
const std::u16string kTheirText = u"Their visit " + std::u16string(150, u'n');
int StoreTheirVisit(const std::string& log) {
  TPDALogFile book;
  if (!book.Open(fs::path(log))) return 2;
  TPDALogRecord record;
  std::u16string refusal;
  const int32_t at = FindRecordOfCode(book, u"GC22", -1, record, refusal);
  if (at < 0) return 3;
  TLoggedVisit theirs;
  theirs.Kind = 2;  // Didn't find it
  theirs.Time = kTheirTime;
  theirs.Text = kTheirText;
  theirs.Remark = u"muggles";
  theirs.Rating = 1;
  theirs.Choice2 = 3;
  theirs.Flag = 1;
  PutVisit(record, theirs);
  book.StoreRecord(at, record, theirs.Text);
  return 0;
}
[[maybe_unused]] const bool kStoreRegistered = (ChildJobs()["store-their-visit"] = StoreTheirVisit, true);

// The record file's bytes with record `at` replaced.
std::string WithRecord(std::string bytes, int32_t at, const TPDALogRecord& record) {
  const TLogRecordBytes encoded = EncodeLogRecord(record);
  bytes.replace(static_cast<size_t>(at) * kLogRecordSize, kLogRecordSize, std::string(encoded.begin(), encoded.end()));
  return bytes;
}

TPDALogRecord RecordIn(const std::string& bytes, int32_t at) {
  return DecodeLogRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + static_cast<size_t>(at) * kLogRecordSize);
}

// What the user types over the visit shown: a text and another date; the
// kind, rating, remark and mark stay as shown.
void TypeTextAndDate(L& w) {
  w.Item(L::LogTextEdit)->SetText(L"Typed after it was shown");
  const SYSTEMTIME typed = {2012, 5, 1, 7, 8, 9, 10, 0};
  static_cast<TMiniDate*>(w.Item(L::DatePicker))->SetDate(DateTimeFromSystemTime(typed));
  static_cast<TMiniTime*>(w.Item(L::TimePicker))->SetTime(DateTimeFromSystemTime(typed));
}

// GC22 (record 1) with the visit the form showed (Found it, its text), the
// kind shown and the typed text and date over it: the whole visit the form
// shows.
TPDALogRecord WithTheTypedVisit(TPDALogRecord record) {
  record.LogType = 1;
  record.VisitTime = {2012, 5, 1, 7, 8, 9, 10, 0};  // 7 May 2012 was a Monday
  SetFieldText(record.LogText, u"Typed after it was shown");
  SetFieldText(record.Remark, u"");
  record.Rating = kDefaultRating;
  record.Choice2 = record.Choice3 = record.Choice4 = 0;
  record.Flag = 0;
  return record;
}

// The trial's finding, with two programs on one folder: the window shows GC22
// as "Found it"; the other program stores "Didn't find it" into it; the user
// types a text and a date, leaves the kind and presses S. The question names
// the other's visit before anything is stored. Yes puts the form's whole
// visit in place of it (Found it included); No keeps the other's byte for
// byte and shows it whole, the form keeping the typed visit, which the next S
// stores without asking again; Cancel changes nothing, and S asks again.
TEST_F(LoggerVisitTest, AVisitAnotherProgramStoredIsAskedAboutAndEachAnswerDoesWhatItSays) {
  const struct {
    const char* answer;
    int button;
  } answers[] = {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
  InEachLanguage([&](const TLanguage& language) {
    for (const auto& answer : answers) {
      SCOPED_TRACE(answer.answer);
      auto w = ShowingGC22WithAVisit();
      ASSERT_EQ(1, w->Box(L::KindBox)->GetItemIndex());
      OtherProgramStoresItsVisit();
      const std::string theirs = ReadFile(log());
      const std::string mine = WithRecord(theirs, 1, WithTheTypedVisit(RecordIn(theirs, 1)));
      TypeTextAndDate(*w);
      {
        MessageBoxRecorder boxes({answer.button});
        Click(*w, w->Item(L::StoreButton));
        ASSERT_FALSE(boxes.boxes.empty());
        const auto& question = boxes.boxes[0];
        EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION | MB_YESNOCANCEL), question.flags & (MB_ICONMASK | MB_TYPEMASK));
        for (const wchar_t* part : {language.notFound, L"GC22", L"2012"})
          EXPECT_NE(std::wstring::npos, question.text.find(part)) << AnsiFromWide(question.text);
        if (answer.button == IDYES) {
          EXPECT_EQ(1u, boxes.boxes.size());
          EXPECT_EQ(mine, ReadFile(log()));
          EXPECT_FALSE(fs::exists(dir / "trip.kvlg.GC22.txt")) << "their long text outlived their visit";
          EXPECT_EQ(L"Typed after it was shown", TextOf(*w, L::LogTextEdit));
          EXPECT_EQ(1, w->Box(L::KindBox)->GetItemIndex());
          w.reset();
          continue;
        }
        EXPECT_EQ(theirs, ReadFile(log()));
        EXPECT_EQ(L"Typed after it was shown", TextOf(*w, L::LogTextEdit));
        EXPECT_EQ(1, w->Box(L::KindBox)->GetItemIndex());
        if (answer.button == IDNO) {
          ASSERT_EQ(2u, boxes.boxes.size());
          const auto& shown = boxes.boxes[1];
          EXPECT_EQ(static_cast<UINT>(MB_ICONASTERISK), shown.flags & MB_ICONMASK);
          for (const std::wstring& part : {std::wstring(language.notFound), std::wstring(L"Their visit nnn"),
                                           std::wstring(L"muggles"), WideFromU16(Lingua.GetText(2524))})
            EXPECT_NE(std::wstring::npos, shown.text.find(part)) << AnsiFromWide(shown.text);
        } else {
          EXPECT_EQ(1u, boxes.boxes.size());
        }
      }
      // S again: after No the form's visit replaces theirs without a second
      // question; after Cancel the question comes again.
      MessageBoxRecorder again({IDCANCEL});
      Click(*w, w->Item(L::StoreButton));
      if (answer.button == IDNO) {
        EXPECT_EQ(std::vector<std::wstring>{}, Texts(again));
        EXPECT_EQ(mine, ReadFile(log()));
        w.reset();
      } else {
        ASSERT_EQ(1u, again.boxes.size());
        EXPECT_NE(std::wstring::npos, again.boxes[0].text.find(language.notFound));
        EXPECT_EQ(theirs, ReadFile(log()));
        CloseLettingTheVisitGo(*w);
        w.reset();
      }
    }
  });
}

// Another program put another log in the files' place that holds the code
// shown without a visit: the visit typed (a text; the kind and date left as
// shown) is stored whole, without a question, its kind included, and the next
// field-notes export writes it.
TEST_F(LoggerVisitTest, AVisitTypedOverALogWithoutItIsStoredWholeAndExported) {
  InEachLanguage([&](const TLanguage&) {
    auto w = ShowingGC22WithAVisit();
    WriteLog(dir / "other.kvlg", {Record(0, u"GC5", u"F\u00FCnf", 1, 1), Record(1, u"GC22", u"Alte Stra\u00DFe", 48.5, 9.25),
                                  Record(2, u"GC6", u"Sechs", 2, 2), Record(3, u"GC7", u"Sieben", 3, 3)});
    std::ofstream(log(), std::ios::binary | std::ios::trunc) << ReadFile(dir / "other.kvlg");
    fs::remove(dir / "other.kvlg");
    fs::remove(dir / "trip.kvlg.codes");
    const std::string before = ReadFile(log());
    w->Item(L::LogTextEdit)->SetText(L"Typed over the other log");
    MessageBoxRecorder boxes;
    Click(*w, w->Item(L::StoreButton));
    EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
    TPDALogRecord expected = RecordIn(before, 1);
    expected.LogType = 1;
    SetFieldText(expected.LogText, u"Typed over the other log");
    EXPECT_EQ(WithRecord(before, 1, expected), ReadFile(log()));
    Answer({L"notes.txt", L"0"});
    w->ExportFieldNotesClick(nullptr);
    const std::string notes = ReadFile(dir / "notes.txt");
    EXPECT_NE(std::string::npos, notes.find(",Found it,\"Typed over the other log\"")) << notes;
    EXPECT_TRUE(notes.find("GC22,") != std::string::npos) << notes;
    fs::remove(dir / "notes.txt");
    w.reset();
  });
}

// Change name while the form holds a typed visit and the other program stored
// its own: only the name changes in the file (their visit stays byte for
// byte), the form keeps the typed visit, and S then asks about theirs.
TEST_F(LoggerVisitTest, ChangeNameWritesOnlyTheNameAndTheTypedVisitStaysInTheForm) {
  InEachLanguage([&](const TLanguage& language) {
    auto w = ShowingGC22WithAVisit();
    TypeTextAndDate(*w);
    OtherProgramStoresItsVisit();
    const std::string theirs = ReadFile(log());
    {
      MessageBoxRecorder boxes;
      Answer({L"Neue M\u00FChle"});
      w->ChangeNameClick(nullptr);
      EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
    }
    TPDALogRecord renamed = RecordIn(theirs, 1);
    SetFieldText(renamed.CacheName, u"Neue M\u00FChle");
    EXPECT_EQ(WithRecord(theirs, 1, renamed), ReadFile(log()));
    EXPECT_EQ(L"Neue M\u00FChle", TextOf(*w, L::NameLabel));
    EXPECT_EQ(L"Typed after it was shown", TextOf(*w, L::LogTextEdit));
    MessageBoxRecorder question({IDCANCEL});
    Click(*w, w->Item(L::StoreButton));
    ASSERT_EQ(1u, question.boxes.size());
    EXPECT_NE(std::wstring::npos, question.boxes[0].text.find(language.notFound));
    CloseLettingTheVisitGo(*w);
    w.reset();
  });
}

// Runs the command of the window's menu item of that caption, as a tap on it
// does (through the window's own command handling).
void MenuCommand(L& w, const std::wstring& caption) {
  const std::function<UINT(HMENU)> find = [&](HMENU menu) -> UINT {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (HMENU sub = GetSubMenu(menu, i)) {
        if (const UINT id = find(sub)) return id;
        continue;
      }
      wchar_t text[256] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
      if (caption == text) return GetMenuItemID(menu, i);
    }
    return 0;
  };
  const UINT id = find(GetMenu(w.Handle));
  ASSERT_NE(0u, id) << "no menu item " << AnsiFromWide(caption);
  SendMessageW(w.Handle, WM_COMMAND, id, 0);
}

// Another program starts changing the log book while the user chooses the
// field-notes file to import: the import's edit waits, then fails, and what
// the window reads next fails the same way; the box says so once, in either
// language, and nothing changes.
TEST_F(LoggerVisitTest, AnImportWhileAnotherProgramChangesTheLogBookSaysSoOnce) {
  InEachLanguage([&](const TLanguage& language) {
    auto w = OpenedAtTheLongCode();
    outside.reset();
    WriteFile(dir / "in.txt", "GC22,2011-11-28T10:05:00Z,Found it,\"new\"\r\n");
    const auto before = ReadFile(log());
    std::unique_ptr<TChildProgram> other;
    SetDialogShownHook([&](TMiniAppWindow* dialog) {
      RunLater(10, [&, dialog] {
        auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog);
        if (!chooser) return;
        other = std::make_unique<TChildProgram>("hold-the-log-book", log().string());
        EXPECT_TRUE(WaitForFile(dir / "held")) << "the other program never held the log book";
        chooser->SetFileName((dir / "in.txt").wstring());
        chooser->Accept();
      });
    });
    {
      MessageBoxRecorder boxes;
      MenuCommand(*w, ToolText(577));
      EXPECT_EQ(std::vector<std::wstring>{WideFromU16(LanguageFormat(2395, {log().u16string()}))}, Texts(boxes));
      EXPECT_NE(std::wstring::npos, Texts(boxes).at(0).find(language.busy));
    }
    SetDialogShownHook(nullptr);
    EXPECT_EQ(before, ReadFile(log()));
    MakeSignalFile(dir / "release");
    ASSERT_TRUE(other);
    EXPECT_EQ(0, other->Wait());
    fs::remove(dir / "held");
    fs::remove(dir / "release");
    w.reset();
  });
}

}  // namespace
}  // namespace zelkor::test
