// Names that are no ordinary file where the log book and the phone list
// look for their files: a named pipe without a writer (whose open would
// wait for one for good) and a device. Each reader refuses it at once,
// naming it, and a log book beside such a name opens and keeps it as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <string>

#include "field/messaging/phone_list_file.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/file_lines.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};

// Runs the step; when it has not ended within a minute (it waits in the
// pipe's open), a writer opens the pipe so that it ends, and the test fails.
std::string WithoutWaiting(const fs::path& pipe, const std::function<std::string()>& step) {
  auto run = std::async(std::launch::async, step);
  if (run.wait_for(std::chrono::minutes(1)) == std::future_status::ready) return run.get();
  const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  run.wait();
  if (fd >= 0) close(fd);
  ADD_FAILURE() << "waited for a writer of " << pipe;
  return {};
}

std::string RefusalOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const FileException& e) {
    return e.what();
  }
  return {};
}

TEST(NonFileReaders, ThePhoneListRefusesAPipeAndADeviceNamingThem) {
  test::TempFolder folder;
  const fs::path pipe = folder / "telefon.csv";
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  for (const fs::path& file : {pipe, fs::path("/dev/zero"), folder.path()}) {
    SCOPED_TRACE(file.string());
    const std::string message =
        WithoutWaiting(pipe, [&] { return RefusalOf([&] { TFileLines lines(file, kPhoneListCap); }); });
    EXPECT_EQ(file.string() + " is no ordinary file (a pipe, a device or a folder) and is not read.", message);
  }
}

// The one-open read that the log book's side files go through: a name that
// is no ordinary file is never read nor waited for, a file gives back every
// byte it holds, and one over the cap is refused before it is read.
TEST(NonFileReaders, AFileReadInOneOpenGivesItsBytesAndNothingForOtherNames) {
  test::TempFolder folder;
  const TFileCap cap{64 << 10, "text file"};
  const fs::path pipe = folder / "pipe.txt";
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  fs::create_directories(folder / "folder.txt");
  struct {
    const char* what;
    fs::path name;
  } const none[] = {
      {"a missing file", folder / "missing.txt"},
      {"a file in a missing folder", folder / "missing" / "x.txt"},
      {"a folder", folder / "folder.txt"},
      {"a pipe without a writer", pipe},
      {"a device that never ends", "/dev/zero"},
  };
  for (const auto& row : none) {
    const std::string read = WithoutWaiting(pipe, [&] {
      const std::optional<std::string> bytes = ReadIfOrdinaryFile(row.name, cap);
      return bytes ? "read " + std::to_string(bytes->size()) + " bytes" : std::string("nothing");
    });
    EXPECT_EQ("nothing", read) << row.what;
  }

  // Every byte value, at sizes around the buffer's first guess, up to the cap.
  std::mt19937 random(89);
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4097}, size_t{64 << 10}}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    const fs::path file = folder / ("bytes" + std::to_string(size));
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(std::optional<std::string>(bytes), ReadIfOrdinaryFile(file, cap)) << size;
  }
  const fs::path large = folder / "large.txt";
  std::ofstream(large, std::ios::binary) << std::string((64 << 10) + 1, 'x');
  EXPECT_EQ(FileTooLargeMessage(large, cap), RefusalOf([&] { ReadIfOrdinaryFile(large, cap); }));
}

// trip.kvlg of two records of one cut code and a short one, with its
// whole-codes file as the log book wrote it.
void WriteBook(const fs::path& log_file) {
  TPDALogFile log;
  log.CreateFile(log_file);
  for (const char16_t* code : {u"GCLONGCODE1A", u"GCLONGCODE1B", u"GC1"}) log.AppendRecord(code, kNow);
}

TEST(NonFileReaders, APipeBesideTheLogBookNeverStopsIt) {
  test::TempFolder folder;
  const fs::path log_file = folder / "trip.kvlg";
  WriteBook(log_file);
  // The whole-codes file: refused as no ordinary file, and never replaced.
  const fs::path codes = FullCodesFileName(log_file);
  fs::remove(codes);
  ASSERT_EQ(0, mkfifo(codes.c_str(), 0600));
  TPDALogFile log;
  const std::string refusal = WithoutWaiting(codes, [&] {
    if (!log.Open(log_file)) return std::string("not opened");
    return Utf16ToUtf8(log.FullCodesRefusal());
  });
  EXPECT_EQ(codes.string() + " is no ordinary file (a pipe, a device or a folder) and is not read.", refusal);
  EXPECT_FALSE(log.FullCode(0));
  EXPECT_EQ(u"GC1", log.FullCode(2).value_or(u"?"));
  const std::string added = WithoutWaiting(codes, [&] { return RefusalOf([&] { log.AppendRecord(u"GCLONGCODE1C", kNow); }); });
  EXPECT_NE(std::string::npos, added.find("is no ordinary file")) << added;
  EXPECT_NE(std::string::npos, added.find("would replace")) << added;
  EXPECT_TRUE(fs::is_fifo(codes));
  EXPECT_EQ(3, log.Count());

  // A side file's name: a long text stored there is refused, naming it.
  fs::remove(codes);
  WriteBook(log_file);
  ASSERT_TRUE(log.Open(log_file));
  const fs::path side = log.LongTextFileName(u"GC1", 2);
  ASSERT_EQ(0, mkfifo(side.c_str(), 0600));
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(2, r));
  const std::string stored = WithoutWaiting(side, [&] {
    return RefusalOf([&] { log.StoreRecord(2, r, std::u16string(200, u'x')); });
  });
  EXPECT_EQ(side.string() + " is no ordinary file (a pipe, a device or a folder) and is not read.", stored);
  EXPECT_EQ(u"", log.FullLogText(r, 2));

  // The record file itself: refused at the open, naming it.
  const fs::path other = folder / "other.kvlg";
  ASSERT_EQ(0, mkfifo(other.c_str(), 0600));
  const std::string opened = WithoutWaiting(other, [&] { return RefusalOf([&] { log.Open(other); }); });
  EXPECT_EQ(other.string() + " is no ordinary file (a pipe, a device or a folder) and is not read.", opened);
  EXPECT_EQ(log_file, log.FileName());
}

}  // namespace
}  // namespace zelkor
