// A visit stored while another program changes the same log book (two
// devices on one card, two users on one folder): the typed visit goes whole
// over the record of its code. Where the other program stored a different
// visit there since it was shown, the question comes first, naming that
// visit, and each answer does what it says; the bytes of the record file show
// it. The other program is a child process (forked natively, a Windows
// process of this program under Wine).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "field/field_notes.h"
#include "field/log_book/log_book_hold.h"
#include "field/visit_store.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/child_program.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const TSystemTime kMade = {2011, 11, 1, 28, 10, 5, 0, 0};

// The visit the other program stores, by what the child's argument names.
TLoggedVisit OtherVisit(const std::string& which) {
  TLoggedVisit visit;
  visit.Kind = 2;  // Didn't find it
  visit.Time = {2012, 3, 4, 1, 9, 30, 15, 0};
  visit.Text = which == "third" ? u"The third program's visit" : u"Not found: " + std::u16string(150, u'n');
  visit.Remark = u"muggles";
  visit.Rating = 1;
  visit.Choice2 = 3;
  visit.Flag = 1;
  return visit;
}

// The other program's job: "<which>,<log>": stores its visit into GC22.
int StoreOtherVisit(const std::string& argument) {
  const size_t comma = argument.find(',');
  const std::string which = argument.substr(0, comma);
  TPDALogFile log;
  if (!log.Open(fs::path(argument.substr(comma + 1)))) return 2;
  TPDALogRecord record;
  std::u16string refusal;
  const int32_t at = FindRecordOfCode(log, u"GC22", -1, record, refusal);
  if (at < 0) return 3;
  const TLoggedVisit visit = OtherVisit(which);
  PutVisit(record, visit);
  log.StoreRecord(at, record, visit.Text);
  return 0;
}
[[maybe_unused]] const bool kJobRegistered = (test::ChildJobs()["store-other-visit"] = StoreOtherVisit, true);

class VisitStoreTwoPrograms : public ::testing::Test {
 public:
  void SetUp() override {
    log = folder / "trip.kvlg";
    TPDALogFile made;
    made.CreateFile(log);
    for (const char16_t* code : {u"GC1", u"GC22", u"GC333"}) made.AppendRecord(code, kMade);
    // GC22 holds the visit this program shows: Found it, a short text.
    TPDALogRecord record;
    ASSERT_TRUE(made.ReadRecord(1, record));
    shown = VisitOfRecord(record, u"Shown before");
    shown.Kind = 1;
    PutVisit(record, shown);
    made.StoreRecord(1, record, shown.Text);
  }
  // The other program stores its visit and ends.
  void OtherStores(const std::string& which) {
    test::TChildProgram other("store-other-visit", which + "," + log.string());
    ASSERT_TRUE(other.Started());
    ASSERT_EQ(0, other.Wait()) << "the other program could not store its visit";
  }
  // What the user typed over the visit shown: a text and a date; the kind
  // left at the Found it shown.
  TLoggedVisit Typed() const {
    TLoggedVisit typed = shown;
    typed.Text = u"Typed after it was shown";
    typed.Time = {2012, 5, 6, 7, 8, 9, 10, 0};
    return typed;
  }
  // The record file's bytes with GC22's record as `visit` makes it.
  std::string BytesWithVisit(const std::string& bytes, const TLoggedVisit& visit) {
    TPDALogRecord record = DecodeLogRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + kLogRecordSize);
    PutVisit(record, visit);
    const TLogRecordBytes encoded = EncodeLogRecord(record);
    std::string out = bytes;
    out.replace(kLogRecordSize, kLogRecordSize, std::string(encoded.begin(), encoded.end()));
    return out;
  }
  // The log book's files put back as `start` has them (GC22 without a long
  // text), then opened as this program's.
  void OpenFrom(const std::string& start, TPDALogFile& mine) {
    folder.Write("trip.kvlg", start);
    fs::remove(folder / "trip.kvlg.GC22.txt");
    ASSERT_TRUE(mine.Open(log));
  }
  TLoggedVisit VisitNow() {
    TPDALogFile fresh;
    EXPECT_TRUE(fresh.Open(log));
    TPDALogRecord record;
    EXPECT_TRUE(fresh.ReadRecord(1, record));
    return VisitOfRecord(record, fresh.FullLogText(record, 1));
  }
  test::TempFolder folder;
  fs::path log;
  TLoggedVisit shown;
};

// The trial's finding: the other stores "Didn't find it" while this program
// shows "Found it"; the user types a text and date and leaves the kind. S
// asks, naming the other's visit, and stores nothing before the answer:
// Yes puts the typed visit whole in its place (kind Found it included), No
// and Cancel leave the other's visit byte for byte.
TEST_F(VisitStoreTwoPrograms, AVisitTheOtherStoredIsAskedAboutAndEachAnswerDoesWhatItSays) {
  const struct {
    const char* answer;
    TOtherVisitAnswer given;
    TVisitStore::TOutcome outcome;
    bool replaced;
  } answers[] = {
      {"Yes", TOtherVisitAnswer::Replace, TVisitStore::Stored, true},
      {"No", TOtherVisitAnswer::KeepTheirs, TVisitStore::KeptTheirs, false},
      {"Cancel", TOtherVisitAnswer::Cancel, TVisitStore::Cancelled, false},
  };
  const std::string start = folder.Read("trip.kvlg");
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.answer);
    TPDALogFile mine;
    ASSERT_NO_FATAL_FAILURE(OpenFrom(start, mine));
    OtherStores("other");
    const std::string theirs = folder.Read("trip.kvlg");
    ASSERT_EQ(BytesWithVisit(start, OtherVisit("other")), theirs);
    std::vector<TLoggedVisit> asked;
    const TVisitStore store = StoreTypedVisit(mine, u"GC22", 1, shown, Typed(), [&](const TLoggedVisit& visit) {
      asked.push_back(visit);
      // Nothing is written while the question is open.
      EXPECT_EQ(theirs, folder.Read("trip.kvlg"));
      return answer.given;
    });
    EXPECT_EQ(std::vector<TLoggedVisit>{OtherVisit("other")}, asked);
    EXPECT_EQ(answer.outcome, store.Outcome);
    if (answer.replaced) {
      EXPECT_EQ(BytesWithVisit(start, Typed()), folder.Read("trip.kvlg"));
      EXPECT_EQ(1, VisitNow().Kind);
      EXPECT_FALSE(fs::exists(mine.LongTextFileName(u"GC22"))) << "the other's long text outlived its visit";
    } else {
      EXPECT_EQ(theirs, folder.Read("trip.kvlg"));
      EXPECT_EQ(OtherVisit("other"), VisitNow());
    }
    if (answer.given == TOtherVisitAnswer::KeepTheirs) {
      EXPECT_EQ(1, store.Index);
      EXPECT_EQ(OtherVisit("other"), store.Theirs);
    }
  }
}

// Yes replaces only the visit it was asked about: a third program that
// stores yet another visit while the question is open (the log book is free
// meanwhile) is asked about again, and nothing is written before.
TEST_F(VisitStoreTwoPrograms, AVisitStoredWhileTheQuestionIsOpenIsAskedAboutAgain) {
  TPDALogFile mine;
  ASSERT_TRUE(mine.Open(log));
  OtherStores("other");
  std::vector<TLoggedVisit> asked;
  const TVisitStore store = StoreTypedVisit(mine, u"GC22", 1, shown, Typed(), [&](const TLoggedVisit& visit) {
    asked.push_back(visit);
    if (asked.size() == 1) OtherStores("third");
    return asked.size() == 1 ? TOtherVisitAnswer::Replace : TOtherVisitAnswer::Cancel;
  });
  ASSERT_EQ(2u, asked.size());
  EXPECT_EQ(OtherVisit("other"), asked[0]);
  EXPECT_EQ(OtherVisit("third"), asked[1]);
  EXPECT_EQ(TVisitStore::Cancelled, store.Outcome);
  EXPECT_EQ(OtherVisit("third"), VisitNow());
}

// No question where nothing of another's would be lost: the record still
// holds the visit shown, or the visit typed, or (another log put in the
// files' place, holding the code without a visit) none at all. The typed
// visit goes in whole, kind included, and the next export writes it.
TEST_F(VisitStoreTwoPrograms, NoQuestionWhereTheRecordHoldsWhatWasShownTypedOrNothing) {
  const struct {
    const char* record;
    std::function<void(VisitStoreTwoPrograms&)> make;
  } records[] = {
      {"the visit shown", [](VisitStoreTwoPrograms&) {}},
      {"the visit typed",
       [](VisitStoreTwoPrograms& t) {
         TPDALogFile other;
         ASSERT_TRUE(other.Open(t.log));
         TPDALogRecord record;
         ASSERT_TRUE(other.ReadRecord(1, record));
         PutVisit(record, t.Typed());
         other.StoreRecord(1, record, t.Typed().Text);
       }},
      {"another log with the code and no visit",
       [](VisitStoreTwoPrograms& t) {
         const fs::path made = t.folder / "made.kvlg";
         TPDALogFile other;
         other.CreateFile(made);
         for (const char16_t* code : {u"GC4444", u"GC22"}) other.AppendRecord(code, kMade);
         other.CloseFile();
         // Written into the file's place: Windows renames no file the log
         // book holds open.
         t.folder.Write("trip.kvlg", t.folder.Read("made.kvlg"));
       }},
  };
  const std::string start = folder.Read("trip.kvlg");
  for (const auto& record : records) {
    SCOPED_TRACE(record.record);
    TPDALogFile mine;
    ASSERT_NO_FATAL_FAILURE(OpenFrom(start, mine));
    record.make(*this);
    int questions = 0;
    const TVisitStore store = StoreTypedVisit(mine, u"GC22", 1, shown, Typed(), [&](const TLoggedVisit&) {
      ++questions;
      return TOtherVisitAnswer::Cancel;
    });
    EXPECT_EQ(0, questions);
    ASSERT_EQ(TVisitStore::Stored, store.Outcome);
    TPDALogFile fresh;
    ASSERT_TRUE(fresh.Open(log));
    const int32_t at = fresh.FindCode(u"GC22", -1);
    TPDALogRecord stored;
    ASSERT_TRUE(fresh.ReadRecord(at, stored));
    EXPECT_EQ(Typed(), VisitOfRecord(stored, fresh.FullLogText(stored, at)));
    int32_t finds = 0;
    ASSERT_TRUE(ExportFieldNotes(fresh, folder / "notes.txt", folder.path(), {}, finds, ShiftByMinutes(0)).Completed);
    EXPECT_NE(std::string::npos, folder.Read("notes.txt").find("GC22,2012-05-07T08:09:10Z,Found it,\"Typed after"))
        << folder.Read("notes.txt");
  }
}

}  // namespace
}  // namespace zelkor
