// Every reader of a file from outside stops at its cap, also where the size
// is not known first: a pipe whose writer sends more than the cap, and
// /dev/zero, which never ends. The refusal names the file and the cap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "codes/word_list.h"
#include "field/field_notes.h"
#include "field/nmea_replay.h"
#include "field/ozi_waypoint_file.h"
#include "field/waypoint_file_text.h"
#include "field/waypoint_list.h"
#include "framework/file_error.h"
#include "framework/ini_file.h"
#include "framework/lingua.h"
#include "framework/text_utils.h"
#include "science/units.h"
#include "script/code_snippets.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

struct Reader {
  const char* name;
  std::uintmax_t cap;
  const char* cap_text;  // as the message gives it
  std::function<void(const std::filesystem::path&)> read;
};

const Reader kReaders[] = {
    {"text file", kMaxTextFileBytes, "16 MB", [](const auto& p) { LoadTextFile(p); }},
    {"unicode text file", kMaxTextFileBytes, "16 MB", [](const auto& p) { LoadUnicodeTextFile(p); }},
    {"ini file", kMaxIniFileBytes, "32 MB", [](const auto& p) { TIniFile ini(p); }},
    {"language file", kMaxLanguageFileBytes, "1 MB", [](const auto& p) { TLingua().LoadFromFile(p); }},
    {"word list", kMaxWordListBytes, "16 MB", [](const auto& p) { LoadWordList(p); }},
    {"snippets", kMaxSnippetFileBytes, "4 MB", [](const auto& p) { TCodeSchnipselList().LoadFromFile(p); }},
    {"unit table", 4u << 20, "4 MB", [](const auto& p) { TEinheiten().LoadFromFile(p); }},
    {"field notes", kMaxFieldNotesBytes, "4 MB",
     [](const auto& p) {
       TPDALogFile log;
       ImportFieldNotes(log, p, p.parent_path());
     }},
    {"waypoint file", kMaxWaypointFileBytes, "128 MB",
     [](const auto& p) {
       TWaypointList list;
       std::string error;
       if (LoadWaypointsOzi(list, p, &error) != 0) throw std::runtime_error(error);
     }},
    {"replay log", kMaxReplayFileBytes, "64 MB", [](const auto& p) { LoadNmeaReplay(p, [] { return false; }); }},
};

// The message of the reader's refusal; empty when it read the file.
std::string Refusal(const Reader& reader, const std::filesystem::path& path) {
  try {
    reader.read(path);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

class BoundedReadersTest : public ::testing::Test {
 protected:
  // A reader that stops early closes the pipe: its writer then gets an error
  // instead of the signal that would end the program.
  void SetUp() override { old_pipe_handler_ = std::signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { std::signal(SIGPIPE, old_pipe_handler_); }
  test::TempFolder folder_;

 private:
  void (*old_pipe_handler_)(int) = nullptr;
};

// A writer that offers twice the cap and more: a reader that reads the pipe
// whole takes all of it, a bounded one at most the cap, one byte and what
// the pipe itself holds.
TEST_F(BoundedReadersTest, APipeIsReadOnlyUpToTheCap) {
  for (const Reader& reader : kReaders) {
    const auto path = folder_ / (std::string(reader.name) + ".fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << reader.name;
    const std::uintmax_t offered = 2 * reader.cap + (8u << 20);
    std::atomic<std::uintmax_t> written{0};
    std::thread writer([&] {
      const int fd = open(path.c_str(), O_WRONLY);
      if (fd < 0) return;
      const std::string chunk(1 << 16, 'x');
      while (written < offered) {
        const ssize_t n = write(fd, chunk.data(), chunk.size());
        if (n <= 0) break;  // the reader has closed its end
        written += static_cast<std::uintmax_t>(n);
      }
      close(fd);
    });
    const std::string message = Refusal(reader, path);
    // A reader that never opened the pipe leaves the writer waiting for one.
    const int unblock = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (unblock >= 0) close(unblock);
    EXPECT_NE(message.find(path.filename().string()), std::string::npos) << reader.name << ": " << message;
    EXPECT_NE(message.find(reader.cap_text), std::string::npos) << reader.name << ": " << message;
    const std::uintmax_t pipe_room = 1u << 20;  // the most a pipe buffers here, and then one chunk
    EXPECT_LE(written.load(), reader.cap + 1 + pipe_room + (1u << 16)) << reader.name;
  }
}

TEST_F(BoundedReadersTest, ADeviceThatNeverEndsIsRefusedAtTheCap) {
  for (const Reader& reader : kReaders) {
    const std::string message = Refusal(reader, "/dev/zero");
    EXPECT_NE(message.find("/dev/zero"), std::string::npos) << reader.name << ": " << message;
    EXPECT_NE(message.find(reader.cap_text), std::string::npos) << reader.name << ": " << message;
  }
}

// The cap itself is what a file may hold: exactly that many bytes through a
// pipe are read, one more is refused.
TEST_F(BoundedReadersTest, ThePipeHoldingExactlyTheCapIsRead) {
  const auto path = folder_ / "exact.fifo";
  for (const std::uintmax_t extra : {0, 1}) {
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const std::uintmax_t size = kMaxLanguageFileBytes + extra;
    std::thread writer([&] {
      const int fd = open(path.c_str(), O_WRONLY);
      if (fd < 0) return;
      std::string bytes(size, 'a');
      for (size_t i = 99; i < bytes.size(); i += 100) bytes[i] = '\n';
      size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      close(fd);
    });
    const std::string message = Refusal(kReaders[3], path);
    writer.join();
    EXPECT_EQ(message.empty(), extra == 0) << extra << ": " << message;
  }
}

}  // namespace
}  // namespace zelkor
