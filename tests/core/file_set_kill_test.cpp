// Saves killed for real: a child process saves and is ended by SIGKILL just
// before its k-th rename (this program's own rename stands in front of the C
// library's), for every k until the save completes. Afterwards a single
// file is whole, old or new, with its temporary left until the next save of
// it removes it; files saved together are all old or, once the interrupted
// save is finished as the next load finishes it, all new, never mixed; and
// the next save leaves nothing but the files.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/file_error.h"
#include "framework/file_set_save.h"
#include "temp_folder.h"

namespace {

// 0: renames go through; k: the process ends at its k-th rename.
int g_kill_at_rename = 0;
int g_renames = 0;

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  if (g_kill_at_rename > 0 && ++g_renames == g_kill_at_rename) ::kill(::getpid(), SIGKILL);
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// True when the child was killed at its k-th rename, false when it completed.
bool KilledAtRename(int k, const std::function<void()>& save) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    g_kill_at_rename = k;
    int code = 0;
    try {
      save();
    } catch (const std::exception&) {
      code = 2;
    }
    ::_exit(code);
  }
  int status = 0;
  EXPECT_EQ(child, ::waitpid(child, &status, 0));
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed at rename " << k;
  return false;
}

class FileSetKillTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
};

TEST_F(FileSetKillTest, AFileKilledBeforeItsRenameIsWholeAndItsTemporaryGoesWithTheNextSave) {
  folder_.Write("Zelkor.ini", "[old]\r\n");
  ASSERT_TRUE(KilledAtRename(1, [&] { WriteFileBytes(folder_ / "Zelkor.ini", "[new]\r\n"); }));
  EXPECT_EQ(folder_.Read("Zelkor.ini"), "[old]\r\n");
  EXPECT_EQ(folder_.Names().size(), 2u);  // the file and what the kill left
  WriteFileBytes(folder_ / "Zelkor.ini", "[next]\r\n");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Zelkor.ini"});
  EXPECT_EQ(folder_.Read("Zelkor.ini"), "[next]\r\n");
}

TEST_F(FileSetKillTest, FilesSavedTogetherAreAllOldOrAllNewAfterAKillAtAnyStep) {
  const std::vector<std::string> names = {"walk.inp", "walk.res", "walk.val"};
  const std::vector<std::string> old = {"PROGRAM OLD;", "old result", "X=1"};
  const std::vector<std::string> fresh = {"PROGRAM NEW; BEGIN END.", "new result\r\n", "X=2\r\nY=3"};
  const fs::path journal = folder_ / "walk.inp-journal";
  const auto files = [&](const std::vector<std::string>& bytes) {
    std::vector<TFileToSave> set;
    for (size_t i = 0; i < names.size(); ++i) set.push_back({folder_ / names[i], bytes[i]});
    return set;
  };
  const auto contents = [&] {
    std::vector<std::string> now;
    for (const std::string& name : names) now.push_back(folder_.Read(name));
    return now;
  };
  bool completed = false;
  for (int k = 1; !completed; ++k) {
    SCOPED_TRACE(testing::Message() << "killed at rename " << k);
    ASSERT_LT(k, 10);
    for (size_t i = 0; i < names.size(); ++i) folder_.Write(names[i], old[i]);
    completed = !KilledAtRename(k, [&] { SaveFileSet(files(fresh), journal); });
    // The kill before the journal stands leaves the files old; any later one
    // leaves them new once the save is finished.
    FinishFileSetSave(journal);
    const std::vector<std::string> now = contents();
    EXPECT_TRUE(now == (k == 1 && !completed ? old : fresh));
    EXPECT_FALSE(fs::exists(journal));
    // The next save of the set leaves nothing but its files.
    SaveFileSet(files(old), journal);
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(folder_.Names(), names);
  }
}

}  // namespace
}  // namespace zelkor
