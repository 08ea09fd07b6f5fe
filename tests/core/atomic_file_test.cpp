// Saving replaces a file in one step: until the new bytes are whole on the
// disk the old file stays as it was, and nothing else in the folder is
// touched. Runs natively and under Wine.
#include "framework/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/file_error.h"
#include "framework/ini_file.h"
#include "framework/temporary_files.h"
#include "temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zelkor {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNothingElse) {
  const std::string longName(200, 'n');
  struct Case {
    const char* what;
    std::string name;
    std::string old;  // empty: no file before
    std::string bytes;
  } cases[] = {
      {"a new file", "new.txt", "", "first"},
      {"a longer file shorter", "short.txt", std::string(100000, 'o'), "x"},
      {"an empty text", "empty.txt", "old", ""},
      {"binary bytes", "zero.bin", "old", std::string("a\0\r\n\xff", 5)},
      {"a long name", longName + ".txt", "old", "long"},
  };
  for (const Case& c : cases) {
    if (!c.old.empty()) folder_.Write(c.name, c.old);
    WriteFileBytes(folder_ / c.name, c.bytes);
    EXPECT_EQ(folder_.Read(c.name), c.bytes) << c.what;
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{c.name}) << c.what;
    fs::remove(folder_ / c.name);
  }
}

TEST_F(AtomicFileTest, AFileNamedLikeATemporaryIsNeverTouched) {
  folder_.Write("Zelkor.ini", "[a]\r\n");
  folder_.Write("Zelkor.ini.tmp", "someone else's file");
  WriteFileBytes(folder_ / "Zelkor.ini", "[b]\r\n");
  EXPECT_EQ(folder_.Read("Zelkor.ini"), "[b]\r\n");
  EXPECT_EQ(folder_.Read("Zelkor.ini.tmp"), "someone else's file");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Zelkor.ini", "Zelkor.ini.tmp"}));
}

TEST_F(AtomicFileTest, TheOldFileStaysWholeUntilTheCommit) {
  folder_.Write("log.txt", "old text");
  {
    TAtomicFileWriter writer(folder_ / "log.txt");
    EXPECT_EQ(writer.TemporaryPath().parent_path(), folder_.path());
    writer.Write("new ");
    writer.Write("text");
    EXPECT_EQ(folder_.Read("log.txt"), "old text");
    EXPECT_EQ(folder_.Names().size(), 2u);
    writer.Commit();
  }
  EXPECT_EQ(folder_.Read("log.txt"), "new text");

  {
    TAtomicFileWriter abandoned(folder_ / "log.txt");
    abandoned.Write("half a file");
  }  // a failed import drops its writer
  EXPECT_EQ(folder_.Read("log.txt"), "new text");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"log.txt"});
}

TEST_F(AtomicFileTest, TwoWritersOfOneFileTakeTwoTemporaries) {
  TAtomicFileWriter first(folder_ / "same.txt");
  TAtomicFileWriter second(folder_ / "same.txt");
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  first.Write("first");
  second.Write("second");
  first.Commit();
  second.Commit();
  EXPECT_EQ(folder_.Read("same.txt"), "second");
}

TEST_F(AtomicFileTest, FailuresNameTheFileAndKeepWhatWasThere) {
  // A folder where the file should be: the rename over it fails.
  fs::create_directories(folder_ / "taken" / "inside");
  folder_.Write("taken/inside/keep.txt", "kept");
  try {
    WriteFileBytes(folder_ / "taken", "bytes");
    ADD_FAILURE() << "no failure";
  } catch (const FileException& e) {
    EXPECT_EQ(e.action(), FileAction::Write);
    EXPECT_EQ(e.path(), folder_ / "taken");
  }
  EXPECT_EQ(folder_.Read("taken/inside/keep.txt"), "kept");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"taken"});

  try {
    WriteFileBytes(folder_ / "no such folder" / "x.txt", "bytes");
    ADD_FAILURE() << "no failure";
  } catch (const FileException& e) {
    EXPECT_EQ(e.action(), FileAction::Create);
    EXPECT_NE(std::string(e.what()).find("x.txt"), std::string::npos) << e.what();
  }

  TAtomicFileWriter committed(folder_ / "once.txt");
  committed.Commit();
  EXPECT_THROW(committed.Write("late"), FileException);
}

TEST_F(AtomicFileTest, IniFilesAreSavedThroughIt) {
  folder_.Write("Zelkor.ini.tmp", "not ours");
  TIniFile ini(folder_ / "Zelkor.ini");
  ini.WriteString("Main", "Key", "value");
  ini.UpdateFile();
  EXPECT_EQ(folder_.Read("Zelkor.ini"), "[Main]\r\nKey=value\r\n");
  EXPECT_EQ(folder_.Read("Zelkor.ini.tmp"), "not ours");
}

// A process number no process has: beyond the largest Linux hands out and
// any Windows does.
constexpr unsigned long kGoneProcess = 0x7ffffff0;

std::string Hex(unsigned long number) {
  char text[20];
  std::snprintf(text, sizeof text, "%lx", number);
  return text;
}

unsigned long ThisProcess() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Another process that runs while the test looks: natively a child that
// waits for the test; under Windows one from the system's list of
// processes.
class OtherProcess {
 public:
  OtherProcess() {
#ifdef _WIN32
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
      if (entry.th32ProcessID != 0 && entry.th32ProcessID != GetCurrentProcessId()) {
        number_ = entry.th32ProcessID;
        break;
      }
    }
    CloseHandle(snapshot);
#else
    if (::pipe(pipe_) != 0) return;
    const pid_t child = ::fork();
    if (child == 0) {
      char byte;
      ::close(pipe_[1]);
      while (::read(pipe_[0], &byte, 1) < 0) {
      }
      ::_exit(0);
    }
    ::close(pipe_[0]);
    number_ = static_cast<unsigned long>(child);
#endif
  }
  ~OtherProcess() {
#ifndef _WIN32
    ::close(pipe_[1]);  // the child reads the end and leaves
    int status = 0;
    ::waitpid(static_cast<pid_t>(number_), &status, 0);
#endif
  }
  unsigned long number() const { return number_; }

 private:
  unsigned long number_ = 0;
#ifndef _WIN32
  int pipe_[2] = {-1, -1};
#endif
};

// The name a temporary of the file would have had in another process:
// "<name>.<process>-<n>-<clock>.tmp" in lower-case hexadecimal.
std::string TemporaryOf(const fs::path& target, unsigned long process) {
  return target.filename().string() + "." + Hex(process) + "-7-2a.tmp";
}

// The same for a name so long that its temporaries' names cut it.
std::string TemporaryOfLongName(const fs::path& target, unsigned long process) {
  std::string name = TemporaryFileName(target, 7, 0x2a).filename().string();
  const std::string self = "." + Hex(ThisProcess()) + "-";
  const size_t at = name.rfind(self);
  EXPECT_NE(at, std::string::npos) << name;
  return name.replace(at, self.size(), "." + Hex(process) + "-");
}

// A save cut off before its rename leaves its temporary; the next save of
// that file removes it when the process that wrote it no longer runs (or was
// an earlier process of this one's number that this one does not hold).
// Temporaries of a process that runs, of this process's writers, of other
// files, and files merely named like temporaries stay.
TEST_F(AtomicFileTest, TheNextSaveRemovesWhatAnEarlierOneLeft) {
  const OtherProcess running;
  ASSERT_NE(running.number(), 0u);
  const fs::path same = folder_ / "same.txt";
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {TemporaryOf(same, kGoneProcess), true},
      {TemporaryOf(same, ThisProcess()), true},
      {TemporaryOf(same, running.number()), false},
      {TemporaryOf(folder_ / "other.txt", kGoneProcess), false},
      {TemporaryOf(folder_ / "same", kGoneProcess), false},
      {"same.txt.tmp", false},
      {"same.txt." + Hex(kGoneProcess) + "-1.tmp", false},
      {"same.txt." + Hex(kGoneProcess) + "-x-2.tmp", false},
      {"same.txt." + Hex(kGoneProcess) + "-1-2.tmp.bak", false},
      {"same.txt.kvlg." + Hex(kGoneProcess) + "-1-2.tmp", false},
  };
  for (const Case& c : cases) folder_.Write(c.name, "left " + c.name);
  folder_.Write("same.txt", "old");
  TAtomicFileWriter live(same);  // this process's save, not yet renamed
  live.Write("live");
  WriteFileBytes(same, "new");
  for (const Case& c : cases) EXPECT_NE(fs::exists(folder_ / c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::exists(live.TemporaryPath()));
  EXPECT_EQ(folder_.Read("same.txt"), "new");
  live.Commit();
  EXPECT_EQ(folder_.Read("same.txt"), "live");
}

// A long name is cut in its temporaries' names: the removal still tells the
// files apart.
TEST_F(AtomicFileTest, TheTemporariesOfLongNamesAreToldApart) {
  const std::string longName = std::string(150, 'n') + "-first.txt", longSibling = std::string(150, 'n') + "-other.txt";
  const std::string leftOfFirst = TemporaryOfLongName(folder_ / longName, kGoneProcess),
                    leftOfSibling = TemporaryOfLongName(folder_ / longSibling, kGoneProcess);
  EXPECT_NE(leftOfFirst, leftOfSibling);
  EXPECT_LE(leftOfFirst.size(), 255u);
  folder_.Write(leftOfFirst, "left");
  folder_.Write(leftOfSibling, "left");
  WriteFileBytes(folder_ / longName, "long");
  EXPECT_FALSE(fs::exists(folder_ / leftOfFirst));
  EXPECT_TRUE(fs::exists(folder_ / leftOfSibling));
}

#ifndef _WIN32
// A program that has the old file open keeps reading the old bytes whole: the
// file is replaced, never cut and rewritten. (Windows refuses to replace a
// file that is open without delete sharing; the rename then fails cleanly.)
TEST_F(AtomicFileTest, AReaderOfTheOldFileKeepsItWhole) {
  const std::string old(70000, 'o');
  folder_.Write("map.txt", old);
  std::ifstream reader(folder_ / "map.txt", std::ios::binary);
  WriteFileBytes(folder_ / "map.txt", "new");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), old);
}

TEST_F(AtomicFileTest, TheReplacementKeepsThePermissions) {
  folder_.Write("private.ini", "old");
  ASSERT_EQ(chmod((folder_ / "private.ini").c_str(), 0600), 0);
  WriteFileBytes(folder_ / "private.ini", "new");
  struct stat after {};
  ASSERT_EQ(stat((folder_ / "private.ini").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 0777, 0600u);
}
#endif

}  // namespace
}  // namespace zelkor
