// Two programs on one log book (two devices on one card, two users on one
// folder): while one program's edit is under way, the other's commands wait
// and then say that the log book is busy, changing nothing; the first's edit
// then ends as it would alone (made, or undone whole), and nothing the other
// stored is ever taken back by its undo. The other program is a child
// process stopped inside its edit, after its journal is in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field/field_notes.h"
#include "field/log_book/log_book_hold.h"
#include "field/log_book/log_book_journal.h"
#include "field/log_book/visit_log_file.h"
#include "tests/logger/child_program.h"
#include "tests/logger/log_book_edit_kinds.h"
#include "tests/logger/stopped_edit.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using namespace test::log_book_edits;
using test::EditStoppedInside;

[[maybe_unused]] const bool kJobRegistered = (test::ChildJobs()["edit-stopped-inside"] = EditStoppedInside, true);

// The other program's edit of one kind ("<edit part>,<log>"), tried once: 0
// made, 5 the log book was busy, 2 another failure.
int EditOnce(const std::string& argument) {
  const size_t comma = argument.find(',');
  const std::string part = argument.substr(0, comma);
  const fs::path log = argument.substr(comma + 1);
  try {
    for (const TEdit& edit : Edits())
      if (part == edit.part) edit.run(SystemLogBookFiles(), log);
  } catch (const LogBookBusyException&) {
    return 5;
  } catch (const std::exception&) {
    return 2;
  }
  return 0;
}
[[maybe_unused]] const bool kEditOnceRegistered = (test::ChildJobs()["edit-once"] = EditOnce, true);

class TwoPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStart(folder.path());
    log = folder / "trip.kvlg";
  }
  // The other program's edit, stopped once its journal is in place.
  std::unique_ptr<test::TChildProgram> StartOtherEdit(const char* part, const char* how) {
    auto child = std::make_unique<test::TChildProgram>("edit-stopped-inside",
                                                       std::string(part) + "," + how + "," + log.string());
    EXPECT_TRUE(child->Started());
    EXPECT_TRUE(test::WaitForFile(folder / "paused")) << "the other program's edit never reached its journal";
    EXPECT_TRUE(fs::exists(JournalFileName(log)));
    return child;
  }
  // The other program's edit goes on; its exit code once it ended.
  int LetOtherGoOn(test::TChildProgram& child) {
    test::MakeSignalFile(folder / "go");
    const int code = child.Wait();
    fs::remove(folder / "paused");
    fs::remove(folder / "go");
    return code;
  }
  test::TempFolder folder;
  fs::path log;
};

TEST_F(TwoPrograms, AnUndoNeverTakesBackWhatTheOtherStored) {
  TPDALogFile mine;
  ASSERT_TRUE(mine.Open(log));
  const TFolder before = FolderFiles(folder.path());
  const auto other = StartOtherEdit("AddACache", "fail");
  const TFolder during = FolderFiles(folder.path());

  // A cache added meanwhile would be taken back by the other's undo, and an
  // open would undo the other's edit under way: both wait, then refuse.
  EXPECT_THROW(mine.AddRecord(TPDALogRecord{}, u"GCMINE"), LogBookBusyException);
  TPDALogFile fresh;
  EXPECT_THROW(fresh.Open(log), LogBookBusyException);
  EXPECT_EQ(during, FolderFiles(folder.path())) << "nothing may change while the other edits";

  EXPECT_EQ(2, LetOtherGoOn(*other)) << "the other's edit fails and is undone";
  EXPECT_EQ(before, FolderFiles(folder.path()));
  TPDALogRecord record;
  SetFieldText(record.CacheCode, u"GCMINE");
  const int32_t added = mine.AddRecord(record, u"GCMINE");
  ASSERT_EQ(4, added);
  TPDALogFile reread;
  ASSERT_TRUE(reread.Open(log));
  EXPECT_EQ(5, reread.Count());
  EXPECT_EQ(4, reread.FindCode(u"GCMINE", -1));
}

TEST_F(TwoPrograms, ACommandDuringTheOthersEditWaitsAndThenSeesItMade) {
  TPDALogFile mine;
  ASSERT_TRUE(mine.Open(log));
  ASSERT_EQ(4, mine.Count());
  const auto other = StartOtherEdit("ImportFieldNotes", "make");
  const TFolder during = FolderFiles(folder.path());
  // A read in the middle of the other's edit would see half of it.
  EXPECT_THROW(mine.Count(), LogBookBusyException);
  EXPECT_EQ(during, FolderFiles(folder.path()));

  EXPECT_EQ(0, LetOtherGoOn(*other));
  EXPECT_FALSE(fs::exists(JournalFileName(log)));
  EXPECT_EQ(5, mine.Count());
  EXPECT_EQ(4, mine.FindCode(u"GCOTHERCODE2A", -1));
  const int32_t gc1 = mine.FindCode(u"GC1", -1);
  ASSERT_GE(gc1, 0);
  EXPECT_EQ(std::u16string(200, u'n'), mine.FullLogText(RecordOf(mine, gc1), gc1));
}

// An import finds the records of its visits and stores them in one command:
// another program's edit tried in between (here from the import's progress,
// once the record of its first visit is found) waits for the import and then
// says the log book is busy, and the visit lands on the record of its code.
// Had the other program removed the first record meanwhile, the visit found
// at the third record would have gone to another cache's.
TEST_F(TwoPrograms, AnEditTriedDuringAnImportWaitsAndSaysBusy) {
  TPDALogFile mine;
  ASSERT_TRUE(mine.Open(log));
  const int32_t gc1 = mine.FindCode(u"GC1", -1);
  ASSERT_EQ(2, gc1);
  int other = -1, calls = 0;
  const TFieldNoteImportResult result =
      ImportFieldNotes(mine, folder / "in.txt", folder.path(), ShiftByMinutes(0), [&](int32_t) {
        // The second call comes after the first visit's record was found.
        if (++calls == 2) {
          test::TSeparateChildProgram child("edit-once", std::string("Delete,") + log.string());
          EXPECT_TRUE(child.Started());
          other = child.Wait();
        }
        return true;
      });
  EXPECT_EQ(5, other) << "the other program's edit did not wait and say busy";
  ASSERT_TRUE(result.Completed);
  EXPECT_EQ(1, result.Updated);
  EXPECT_EQ(1, result.Appended);
  TPDALogFile reread;
  ASSERT_TRUE(reread.Open(log));
  ASSERT_EQ(5, reread.Count());
  EXPECT_EQ(u"GCLONGCODE1A", reread.FullCode(0));
  EXPECT_EQ(gc1, reread.FindCode(u"GC1", -1));
  EXPECT_EQ(std::u16string(200, u'n'), reread.FullLogText(RecordOf(reread, gc1), gc1));
  EXPECT_EQ(kLongB, reread.FullLogText(RecordOf(reread, 1), 1));
}

}  // namespace
}  // namespace zelkor
