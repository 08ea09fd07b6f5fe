// Two programs on one log book (two devices on one card, two users on one
// folder): while one program's edit is under way, the other's commands wait
// and then say that the log book is busy, changing nothing; the first's edit
// then ends as it would alone (made, or undone whole), and nothing the other
// stored is ever taken back by its undo. The other program is a child
// process stopped inside its edit, after its journal is in place, or holding
// the log book for a moment. The lock file is the program's own: a file of
// the user's of its name is never written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "field/field_notes.h"
#include "field/log_book/log_book_hold.h"
#include "field/log_book/log_book_journal.h"
#include "field/log_book/visit_log_file.h"
#include "framework/file_error.h"
#include "tests/logger/child_program.h"
#include "tests/logger/log_book_edit_kinds.h"
#include "tests/logger/stopped_edit.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using namespace test::log_book_edits;
using test::EditStoppedInside;

[[maybe_unused]] const bool kJobRegistered = (test::ChildJobs()["edit-stopped-inside"] = EditStoppedInside, true);

// The other program holds the log book (a command under way) from before it
// says "held" until a moment after the test says "go".
int HoldForAMoment(const std::string& log) {
  TPDALogFile book;
  if (!book.Open(fs::path(log))) return 2;
  const TPDALogFile::TCommand command(book);
  const fs::path folder = fs::path(log).parent_path();
  test::MakeSignalFile(folder / "held");
  if (!test::WaitForFile(folder / "go")) return 3;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return 0;
}
[[maybe_unused]] const bool kHoldRegistered = (test::ChildJobs()["hold-for-a-moment"] = HoldForAMoment, true);

// The visit of the code stored into its record, found now.
void StoreVisit(TPDALogFile& log, std::u16string_view code, std::u16string_view text) {
  const int32_t index = log.FindCode(code, -1);
  ASSERT_GE(index, 0);
  TPDALogRecord record = RecordOf(log, index);
  record.LogType = 1;
  SetFieldText(record.LogText, text);
  log.StoreRecord(index, record, text);
}

std::u16string TextOf(TPDALogFile& log, std::u16string_view code) {
  const int32_t index = log.FindCode(code, -1);
  return index < 0 ? u"(not found)" : log.FullLogText(RecordOf(log, index), index);
}

// Another program stores a few visits into the record of its code once the
// test says "go": "<log>,<code>".
int StoreWhenTold(const std::string& argument) {
  const size_t comma = argument.rfind(',');
  const fs::path log = argument.substr(0, comma);
  const std::string code = argument.substr(comma + 1);
  if (!test::WaitForFile(log.parent_path() / "go")) return 3;
  try {
    TPDALogFile book;
    if (!book.Open(log)) return 2;
    for (int visit = 1; visit <= 5; ++visit)
      StoreVisit(book, std::u16string(code.begin(), code.end()), u"visit " + std::u16string(1, u'0' + visit));
  } catch (const std::exception&) {
    return 4;
  }
  return ::testing::Test::HasFailure() ? 5 : 0;
}
[[maybe_unused]] const bool kStoreRegistered = (test::ChildJobs()["store-when-told"] = StoreWhenTold, true);

// The number of edits the log book's lock file counts.
std::uint64_t EditsCounted(const fs::path& log) { return TLogBookHold(log).Edits(); }

// A file put in the lock file's place, as the user or an earlier build made it
// (removed first: Windows writes no new content over a hidden file).
void PutLockFile(const test::TempFolder& folder, const std::string& bytes) {
  fs::remove(folder / "trip.kvlg-lock");
  folder.Write("trip.kvlg-lock", bytes);
}

// The names in the folder that a lock could have made.
std::vector<std::string> LockNames(const test::TempFolder& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folder.Names())
    if (name.find("-lock") != std::string::npos) names.push_back(name);
  return names;
}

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
  // open would undo the other's edit under way: both wait, then refuse,
  // naming the log book by its whole path (the user may keep logs of one
  // name in several folders).
  try {
    mine.AddRecord(TPDALogRecord{}, u"GCMINE");
    ADD_FAILURE() << "a cache was added during the other's edit";
  } catch (const LogBookBusyException& busy) {
    EXPECT_NE(std::string::npos, std::string(busy.what()).find(PathToText(log))) << busy.what();
  }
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

// The other program lets go of the log book within the wait: the command
// waits for it and is made, not refused at its first try.
TEST_F(TwoPrograms, ACommandWaitsForAHoldLetGoWithinTheWait) {
  TPDALogFile mine;
  ASSERT_TRUE(mine.Open(log));
  test::TChildProgram other("hold-for-a-moment", log.string());
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(test::WaitForFile(folder / "held")) << "the other program never held the log book";
  test::MakeSignalFile(folder / "go");
  EXPECT_NO_THROW(StoreVisit(mine, u"GC1", u"Stored after the other let go"));
  EXPECT_EQ(0, other.Wait());
  TPDALogFile fresh;
  ASSERT_TRUE(fresh.Open(log));
  EXPECT_EQ(u"Stored after the other let go", TextOf(fresh, u"GC1"));
}

// A file of the user's named like the lock file (a note beside the log): every
// command locks it without writing a byte of it, and the log book opens and
// stores as it would with a lock file of its own. Files that only start like
// a lock file the program made, or have its size, are the user's too.
TEST(LockFile, AFileOfTheUsersOfItsNameIsLeftByteForByteAndTheLogBookStillWorks) {
  std::string made;
  {
    test::TempFolder folder;
    MakeStart(folder.path());
    made = folder.Read("trip.kvlg-lock");
  }
  ASSERT_GT(made.size(), 8u);
  std::vector<std::pair<std::string, std::string>> notes = {
      {"a note", "Meine Notizen zum Cache: die Dose liegt unter dem Stein.\r\n"},
      {"an empty file", ""},
      {"a note of eight letters", "Meine No"},
      {"a lock file of the program's with a note after it", made + "my note"},
      {"a lock file of the program's cut short", made.substr(0, made.size() - 1)},
      {"a lock file of the program's whose count was typed over",
       made.substr(0, made.size() - 6) + "four\r\n"},
  };
  for (const size_t length : {size_t{1}, size_t{7}, size_t{9}, made.size() - 1, made.size(), made.size() + 1})
    notes.emplace_back("a text of " + std::to_string(length) + " bytes", std::string(length, 'x'));
  for (const auto& [what, note] : notes) {
    SCOPED_TRACE(what);
    test::TempFolder folder;
    MakeStart(folder.path());
    const fs::path log = folder / "trip.kvlg";
    PutLockFile(folder, note);
    {
      TPDALogFile mine;
      ASSERT_TRUE(mine.Open(log));
      StoreVisit(mine, u"GC1", u"Under the stone");
      TPDALogRecord record;
      SetFieldText(record.CacheCode, u"GCMINE");
      EXPECT_EQ(4, mine.AddRecord(record, u"GCMINE"));
      EXPECT_TRUE(mine.MoveRecord(4, 0));
    }
    EXPECT_EQ(note, folder.Read("trip.kvlg-lock"));
    TPDALogFile fresh;
    ASSERT_TRUE(fresh.Open(log));
    EXPECT_EQ(5, fresh.Count());
    EXPECT_EQ(0, fresh.FindCode(u"GCMINE", -1));
    EXPECT_EQ(u"Under the stone", TextOf(fresh, u"GC1"));
    EXPECT_EQ(std::vector<std::string>{"trip.kvlg-lock"}, LockNames(folder));
  }
}

// The lock file the program makes counts every edit made under it; one of the
// earlier form (the count alone, 8 bytes with the least significant first)
// goes on counting in its own form, so that an earlier build of the program
// on the same folder goes on reading it.
TEST(LockFile, ItCountsEveryEditAndAnEarlierOneGoesOnInItsForm) {
  test::TempFolder folder;
  MakeStart(folder.path());
  const fs::path log = folder / "trip.kvlg";
  const std::uint64_t before = EditsCounted(log);
  {
    TPDALogFile mine;
    ASSERT_TRUE(mine.Open(log));
    StoreVisit(mine, u"GC1", u"One");
    StoreVisit(mine, u"GC22", u"Two");
  }
  EXPECT_EQ(before + 2, EditsCounted(log));

  PutLockFile(folder, std::string("\x29\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(41u, EditsCounted(log));
  {
    TPDALogFile mine;
    ASSERT_TRUE(mine.Open(log));
    StoreVisit(mine, u"GC1", u"Three");
  }
  EXPECT_EQ(std::string("\x2a\0\0\0\0\0\0\0", 8), folder.Read("trip.kvlg-lock"));
}

// Programs that start on a log book at once, none finding a lock file, make one
// between them: every edit of each is counted in it, and nothing else of the
// making is left in the folder.
TEST(LockFile, ProgramsMakingItAtOnceCountEveryEditInOne) {
  test::TempFolder folder;
  MakeStart(folder.path());
  const fs::path log = folder / "trip.kvlg";
  fs::remove(LockFileName(log));
  const std::vector<std::string> codes = {"GCLONGCODE1A", "GCLONGCODE1B", "GC1", "GC22"};
  std::vector<std::unique_ptr<test::TChildProgram>> others;
  for (const std::string& code : codes) {
    others.push_back(std::make_unique<test::TChildProgram>("store-when-told", log.string() + "," + code));
    ASSERT_TRUE(others.back()->Started());
  }
  test::MakeSignalFile(folder / "go");
  for (auto& other : others) EXPECT_EQ(0, other->Wait());
  EXPECT_EQ(std::vector<std::string>{"trip.kvlg-lock"}, LockNames(folder));
  EXPECT_EQ(5u * codes.size(), EditsCounted(log));
  TPDALogFile fresh;
  ASSERT_TRUE(fresh.Open(log));
  for (const std::string& code : codes) EXPECT_EQ(u"visit 5", TextOf(fresh, std::u16string(code.begin(), code.end())));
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
