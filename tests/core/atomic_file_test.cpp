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
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zelkor {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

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
    EXPECT_EQ(FolderNames(folder_.path()), std::vector<std::string>{c.name}) << c.what;
    fs::remove(folder_ / c.name);
  }
}

TEST_F(AtomicFileTest, AFileNamedLikeATemporaryIsNeverTouched) {
  folder_.Write("Zelkor.ini", "[a]\r\n");
  folder_.Write("Zelkor.ini.tmp", "someone else's file");
  WriteFileBytes(folder_ / "Zelkor.ini", "[b]\r\n");
  EXPECT_EQ(folder_.Read("Zelkor.ini"), "[b]\r\n");
  EXPECT_EQ(folder_.Read("Zelkor.ini.tmp"), "someone else's file");
  EXPECT_EQ(FolderNames(folder_.path()), (std::vector<std::string>{"Zelkor.ini", "Zelkor.ini.tmp"}));
}

TEST_F(AtomicFileTest, TheOldFileStaysWholeUntilTheCommit) {
  folder_.Write("log.txt", "old text");
  {
    TAtomicFileWriter writer(folder_ / "log.txt");
    EXPECT_EQ(writer.TemporaryPath().parent_path(), folder_.path());
    writer.Write("new ");
    writer.Write("text");
    EXPECT_EQ(folder_.Read("log.txt"), "old text");
    EXPECT_EQ(FolderNames(folder_.path()).size(), 2u);
    writer.Commit();
  }
  EXPECT_EQ(folder_.Read("log.txt"), "new text");

  {
    TAtomicFileWriter abandoned(folder_ / "log.txt");
    abandoned.Write("half a file");
  }  // a failed import drops its writer
  EXPECT_EQ(folder_.Read("log.txt"), "new text");
  EXPECT_EQ(FolderNames(folder_.path()), std::vector<std::string>{"log.txt"});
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
  EXPECT_EQ(FolderNames(folder_.path()), std::vector<std::string>{"taken"});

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
