// The recovery boxes from the system's own errors, met by the real file steps
// (no double in between): an undo stopped by a full card, by a
// write-protected folder and by a read-only file names that cause and what
// frees it, never "another program"; once it is freed, the next open undoes
// the edit. Natively the undo runs in a child process: one whose files the
// system may not grow (a file size limit: it refuses the write as too large,
// as a full card does), or one without an administrator's right to pass over
// file permissions (the tests may run as root), so that a protection holds
// for it as for a user. Under Wine a read-only file (one the undo must
// remove) is the one cause the test can make: Windows ignores the read-only
// mark of a folder, and a full disk would take a disk of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "field/log_book/log_book_journal.h"
#include "field/log_book/visit_log_file.h"
#include "framework/file_error.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/journal_test_log.h"

#ifndef _WIN32
#include <csignal>
#include <linux/capability.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using namespace test::journal_test_log;

// What the open of the log said: the file its refusal names and its message,
// or nothing when it opened.
struct TOpenSaid {
  std::optional<std::string> file, message;
};

TOpenSaid OpenOnce(const fs::path& log) {
  try {
    TPDALogFile opened;
    opened.Open(log);
    return {};
  } catch (const FileException& e) {
    return {e.path().string(), e.what()};
  }
}

#ifndef _WIN32
// The writes of this process that would grow a file are refused as too
// large (EFBIG, not a signal that ends it).
void NoFileMayGrow() {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit none{0, 0};
  if (::setrlimit(RLIMIT_FSIZE, &none) != 0) std::_Exit(3);
}

// This process gives up the rights that pass over file permissions.
void NoAdministratorRights() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) std::_Exit(4);
  for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    data[right / 32].effective &= ~(1u << (right % 32));
  if (::syscall(SYS_capset, &header, data) != 0) std::_Exit(5);
}

// The open in a child process readied by `ready`: what it said, sent back
// through a pipe. Waits for the child's end, five minutes at most.
TOpenSaid OpenInAChild(const fs::path& log, const std::function<void()>& ready) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    ready();
    const TOpenSaid said = OpenOnce(log);
    const std::string sent = said.file ? *said.file + '\n' + *said.message : "";
    if (::write(pipe_ends[1], sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) std::_Exit(6);
    std::_Exit(0);
  }
  ::close(pipe_ends[1]);
  // The pipe's end is the child's end.
  std::string sent;
  pollfd wait_for{pipe_ends[0], POLLIN, 0};
  char buffer[4096];
  bool ended = false;
  while (!ended && ::poll(&wait_for, 1, 5 * 60 * 1000) > 0) {
    const ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (n > 0) sent.append(buffer, static_cast<size_t>(n));
    ended = n <= 0;
  }
  ::close(pipe_ends[0]);
  if (!ended) {
    ADD_FAILURE() << "the child did not end within five minutes";
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
  const size_t line = sent.find('\n');
  if (line == std::string::npos) return {};
  return {sent.substr(0, line), sent.substr(line + 1)};
}
#endif

void SetReadOnly(const fs::path& file, bool read_only) {
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(file, read_only ? write : fs::perms::owner_write,
                  read_only ? fs::perm_options::remove : fs::perm_options::add);
}

// A file of the edit that a read-only mark stops the undo at: natively the
// one it writes into where it stands (the patch of the record file: a rename
// or a removal pays no heed to the mark there), on Windows one it removes
// (the new side file), as Windows removes no read-only file.
fs::path FileTheMarkStops(const fs::path& log) {
  const std::optional<TJournal> journal = DecodeJournal(log, ReadFileBytes(JournalFileName(log)));
#ifdef _WIN32
  const TJournalEntry::Kind kind = TJournalEntry::Absent;
#else
  const TJournalEntry::Kind kind = TJournalEntry::Patch;
#endif
  if (journal)
    for (const TJournalEntry& entry : journal->entries)
      if (entry.kind == kind && fs::exists(entry.file)) return entry.file;
  ADD_FAILURE() << "no such file in the journal";
  return log;
}

// The box's words after "because", for the file it names.
std::string FullWords(const std::string& file) {
  return "the disk or card that holds " + file +
         " is full. Free some space on it, then open the log book again: the edit is undone then.";
}
std::string ProtectedWords(const std::string& file) {
  return file +
         " cannot be changed: the card, the folder or the file is write-protected. Remove the write protection (the "
         "card's lock switch, or the read-only mark of the folder or the file), then open the log book again: the "
         "edit is undone then.";
}

#ifdef _WIN32
// The open is made in this process.
constexpr void (*kNoFileMayGrow)() = nullptr;
constexpr void (*kNoAdministratorRights)() = nullptr;
TOpenSaid OpenWith(const fs::path& log, void (*)()) { return OpenOnce(log); }
#else
constexpr void (*kNoFileMayGrow)() = NoFileMayGrow;
constexpr void (*kNoAdministratorRights)() = NoAdministratorRights;
TOpenSaid OpenWith(const fs::path& log, void (*ready)()) { return OpenInAChild(log, ready); }
#endif

TEST(LogBookSystemFaults, AnUndoStoppedByTheSystemSaysWhatFreesIt) {
  const struct {
    const char* what;
    // Puts the fault in place (true) or frees it (false), given the file a
    // read-only mark stops the undo at.
    std::function<void(const fs::path& log, const fs::path& file, bool)> fault;
    void (*ready)();  // the process that opens the log
    std::string (*words)(const std::string& file);
    bool names_the_marked_file;
  } cases[] = {
#ifndef _WIN32
      {"a full card", [](const fs::path&, const fs::path&, bool) {}, kNoFileMayGrow, FullWords, false},
      {"a write-protected folder",
       [](const fs::path& log, const fs::path&, bool on) {
         fs::permissions(log.parent_path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         on ? fs::perm_options::remove : fs::perm_options::add);
       },
       kNoAdministratorRights, ProtectedWords, false},
#endif
      {"a read-only file", [](const fs::path&, const fs::path& file, bool on) { SetReadOnly(file, on); },
       kNoAdministratorRights, ProtectedWords, true},
  };
  const std::vector<int> steps = StepsLeavingAJournal();
  ASSERT_FALSE(steps.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const fs::path file = MakeLog(folder);
    const auto before = Snapshot(folder);
    Interrupted(file, steps.back());
    const fs::path marked = FileTheMarkStops(file);
    c.fault(file, marked, true);
    const TOpenSaid said = OpenWith(file, c.ready);
    c.fault(file, marked, false);
    ASSERT_TRUE(said.file.has_value()) << "opened";
    EXPECT_EQ(folder.path(), fs::path(*said.file).parent_path());
    if (c.names_the_marked_file) EXPECT_EQ(marked.string(), *said.file);
    EXPECT_EQ("The log book " + file.string() + " is not opened: an interrupted edit cannot be undone now, because " +
                  c.words(*said.file),
              *said.message);
    EXPECT_TRUE(fs::exists(JournalFileName(file)));
    // Freed, the next open undoes the edit.
    TPDALogFile log;
    ASSERT_TRUE(log.Open(file));
    EXPECT_EQ(before, Snapshot(folder));
  }
}

}  // namespace
}  // namespace zelkor
