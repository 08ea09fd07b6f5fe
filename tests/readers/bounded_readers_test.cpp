// Every reader of a file from outside stops at its cap, also where the size
// is not known first: a pipe whose writer sends more than the cap, and
// /dev/zero, which never ends. The refusal names the file and the cap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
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
       TWaypointFileError error;
       if (LoadWaypointsOzi(list, p, &error) != 0) throw std::runtime_error(error.message);
     }},
    {"replay log", kMaxReplayFileBytes, "64 MB", [](const auto& p) { LoadNmeaReplay(p, [] { return false; }); }},
};
// The phone list refuses a pipe or a device as no ordinary file instead
// (non_file_readers_test.cpp).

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

// Writes `size` bytes (made by `fill`) into a named pipe from a thread of its
// own, and can always be stopped: it opens and writes without blocking and
// waits at most a tenth of a second at a time, so Stop() ends it whatever
// the reader did (never opened the pipe, stopped reading with it open, or a
// second opener keeps it open). A writer that has not ended within the
// bound ends the program with a message, never waited for without end.
class PipeWriter {
 public:
  PipeWriter(const std::filesystem::path& path, std::uintmax_t size, std::function<char(std::uintmax_t)> fill)
      : thread_([this, path, size, fill = std::move(fill)] {
          Write(path, size, fill);
          std::lock_guard<std::mutex> lock(mutex_);
          done_ = true;
          ended_.notify_all();
        }) {}
  ~PipeWriter() {
    if (thread_.joinable()) Stop();
  }
  // Stops the writer and waits for it, at most the bound.
  void Stop() {
    stop_ = true;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!ended_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
      std::fprintf(stderr, "the pipe's writer did not end within 30 s of being stopped\n");
      std::abort();
    }
    lock.unlock();
    thread_.join();
  }
  std::uintmax_t Written() const { return written_; }

 private:
  void Write(const std::filesystem::path& path, std::uintmax_t size, const std::function<char(std::uintmax_t)>& fill) {
    int fd = -1;
    while (fd < 0 && !stop_) {
      fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // ENXIO until a reader opens
      if (fd < 0) poll(nullptr, 0, 1);
    }
    if (fd < 0) return;
    std::string chunk(1 << 16, '\0');
    while (written_ < size && !stop_) {
      pollfd ready{fd, POLLOUT, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      if (ready.revents & (POLLERR | POLLHUP)) break;  // the reader has closed its end
      const size_t length = static_cast<size_t>(std::min<std::uintmax_t>(chunk.size(), size - written_));
      for (size_t i = 0; i < length; ++i) chunk[i] = fill(written_ + i);
      const ssize_t n = write(fd, chunk.data(), length);
      if (n < 0 && errno == EAGAIN) continue;
      if (n <= 0) break;
      written_ += static_cast<std::uintmax_t>(n);
    }
    close(fd);
  }

  std::atomic<bool> stop_{false};
  std::atomic<std::uintmax_t> written_{0};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

// A writer that offers twice the cap and more: a reader that reads the pipe
// whole takes all of it, a bounded one at most the cap, one byte and what
// the pipe itself holds.
TEST_F(BoundedReadersTest, APipeIsReadOnlyUpToTheCap) {
  for (const Reader& reader : kReaders) {
    const auto path = folder_ / (std::string(reader.name) + ".fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << reader.name;
    PipeWriter writer(path, 2 * reader.cap + (8u << 20), [](std::uintmax_t) { return 'x'; });
    const std::string message = Refusal(reader, path);
    // What the reader let through, before anything else may touch the pipe.
    const std::uintmax_t written = writer.Written();
    writer.Stop();
    EXPECT_NE(message.find(path.filename().string()), std::string::npos) << reader.name << ": " << message;
    EXPECT_NE(message.find(reader.cap_text), std::string::npos) << reader.name << ": " << message;
    const std::uintmax_t pipe_room = 1u << 20;  // the most a pipe buffers here, and then one chunk
    EXPECT_LE(written, reader.cap + 1 + pipe_room + (1u << 16)) << reader.name;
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
    // Lines of 100 bytes: a language file within its cap.
    PipeWriter writer(path, size, [](std::uintmax_t i) { return i % 100 == 99 ? '\n' : 'a'; });
    const std::string message = Refusal(kReaders[3], path);
    writer.Stop();
    EXPECT_EQ(message.empty(), extra == 0) << extra << ": " << message;
  }
}

}  // namespace
}  // namespace zelkor
