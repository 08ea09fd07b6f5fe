// Two programs on one log book in two Wine prefixes, as two devices on one
// card: each prefix has a Wine server of its own, which knows nothing of the
// other's open files, so only the lock of the host's file keeps them apart.
// The other program (started by two_prefixes_test.sh in a second prefix)
// edits the log book this test makes and stops inside its edit; this program's
// commands wait and say the log book is busy, and the other's undo takes back
// nothing of this program's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// The other program's job: once this test made the log book, an edit that
// adds a cache, stopped once its journal stands, then failing.
int EditWhenReady(const std::string& folder) {
  if (!test::WaitForFile(fs::path(folder) / "ready")) return 4;
  return test::EditStoppedInside("AddACache,fail," + (fs::path(folder) / "trip.kvlg").string());
}
[[maybe_unused]] const bool kJobRegistered = (test::ChildJobs()["edit-when-ready"] = EditWhenReady, true);

TEST(TwoPrefixes, AnEditInAnotherWinePrefixIsWaitedForAndItsUndoTakesBackNothingOfOurs) {
  const char* shared = std::getenv("ZELKOR_SHARED_FOLDER");
  ASSERT_NE(nullptr, shared) << "run by two_prefixes_test.sh, which starts the other program";
  const fs::path folder(shared), log = folder / "trip.kvlg";
  MakeStart(folder);
  TPDALogFile mine;
  ASSERT_TRUE(mine.Open(log));
  const TFolder before = FolderFiles(folder);
  test::MakeSignalFile(folder / "ready");
  ASSERT_TRUE(test::WaitForFile(folder / "paused")) << "the other program's edit never reached its journal";
  ASSERT_TRUE(fs::exists(JournalFileName(log)));

  EXPECT_THROW(mine.AddRecord(TPDALogRecord{}, u"GCMINE"), LogBookBusyException);
  TPDALogFile fresh;
  EXPECT_THROW(fresh.Open(log), LogBookBusyException);
  EXPECT_TRUE(fs::exists(JournalFileName(log))) << "the other's edit under way was undone";

  test::MakeSignalFile(folder / "go");
  ASSERT_TRUE(test::WaitForFile(folder / "ended")) << "the other program did not end";
  std::string code;
  std::ifstream(folder / "ended") >> code;
  EXPECT_EQ("2", code) << "the other's edit fails and is undone";
  for (const char* signal : {"ready", "paused", "go", "ended"}) fs::remove(folder / signal);
  EXPECT_EQ(before, FolderFiles(folder));
  TPDALogRecord record;
  SetFieldText(record.CacheCode, u"GCMINE");
  EXPECT_EQ(4, mine.AddRecord(record, u"GCMINE"));
  TPDALogFile reread;
  ASSERT_TRUE(reread.Open(log));
  EXPECT_EQ(5, reread.Count());
}

}  // namespace
}  // namespace zelkor
