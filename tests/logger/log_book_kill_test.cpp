// A log book survives the program's end at any step of any edit: a child
// process runs the edit and is killed at step k (SIGKILL natively, and under
// Wine ended by TerminateProcess on the real Windows file layer), for every k
// until the edit completes; then the log is opened as the program opens it,
// and every record, whole code and long text is as before the edit or as
// after it, every file of the folder byte for byte, with no file left over.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "field/log_book/log_book_journal.h"
#include "field/log_book/visit_log_file.h"
#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/log_book_edit_kinds.h"

#ifdef _WIN32
#include <windows.h>
#undef CreateFile
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using namespace test::log_book_edits;

// Opening the log is the edit of the undo.
constexpr int kOpenOnly = -1;

// The double that ends this process for real at its step.
class KillingFiles final : public test::FaultyLogBookFiles {
 protected:
  void End() override {
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), 0xDEAD);
#else
    ::kill(::getpid(), SIGKILL);
#endif
  }
};

// What the child does: the edit (or the open) with the process ended at step k.
[[noreturn]] void RunChild(int edit, int step, const fs::path& log) {
  KillingFiles files;
  files.end_at_step = step;
  int code = 0;
  try {
    if (edit == kOpenOnly) {
      TPDALogFile book(files);
      book.Open(log);
    } else {
      Edits()[static_cast<size_t>(edit)].run(files, log);
    }
  } catch (const std::exception&) {
    code = 2;
  }
#ifdef _WIN32
  ExitProcess(static_cast<UINT>(code));
#else
  ::_exit(code);
#endif
}

enum class TEnd { Killed, Completed, Failed };

#ifdef _WIN32
constexpr wchar_t kChildArgument[] = L"--log-book-kill-child=";

// A Windows process of this test program that runs the edit and is ended at
// the step.
TEnd InChild(int edit, int step, const fs::path& log) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=*/AddACache \"" + kChildArgument +
                         std::to_wstring(edit) + L"," + std::to_wstring(step) + L"," + log.wstring() + L"\"";
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW start = {};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = start.hStdError = nul;
  PROCESS_INFORMATION child = {};
  const BOOL made = CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &child);
  CloseHandle(nul);
  if (!made) return TEnd::Failed;
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  return code == 0xDEAD ? TEnd::Killed : code == 0 ? TEnd::Completed : TEnd::Failed;
}

// The child's side: before any test runs (one is chosen, so that the
// environment is set up), every static made.
class ChildRun : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::wstring line = GetCommandLineW();
    const size_t at = line.find(kChildArgument);
    if (at == std::wstring::npos) return;
    std::wstring rest = line.substr(at + std::wcslen(kChildArgument));
    if (!rest.empty() && rest.back() == L'"') rest.pop_back();
    const size_t comma1 = rest.find(L','), comma2 = rest.find(L',', comma1 + 1);
    RunChild(std::stoi(rest.substr(0, comma1)), std::stoi(rest.substr(comma1 + 1, comma2 - comma1 - 1)),
             fs::path(rest.substr(comma2 + 1)));
  }
};
[[maybe_unused]] ::testing::Environment* const kChildRun = ::testing::AddGlobalTestEnvironment(new ChildRun);
#else
TEnd InChild(int edit, int step, const fs::path& log) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) RunChild(edit, step, log);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return TEnd::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return TEnd::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? TEnd::Completed : TEnd::Failed;
}
#endif

// The edit run whole, then killed at every step before it completes: each
// time the log opens as before it or as after it. One test per kind of edit
// (a part of its own under Wine).
class LogBookKills : public ::testing::TestWithParam<size_t> {};

TEST_P(LogBookKills, AnEditKilledAtAnyStepOpensWholeBeforeOrAfterIt) {
  const TStartFolder book(&Edits()[GetParam()]);
  const fs::path &dir = book.dir, &log = book.log;
  const TFolder &start = book.start, &before_files = book.before_files;
  const TSeen before = Seen(log);
  ASSERT_EQ(4u, before.records.size());
  {
    const size_t e = GetParam();
    Restore(dir, start);
    ASSERT_EQ(TEnd::Completed, InChild(static_cast<int>(e), 0, log));
    const auto after_files = FolderFiles(dir);
    const TSeen after = Seen(log);
    EXPECT_NE(before, after);
    int step = 1;
    for (;; ++step) {
      SCOPED_TRACE("killed at step " + std::to_string(step));
      Restore(dir, start);
      const TEnd end = InChild(static_cast<int>(e), step, log);
      if (end == TEnd::Completed) break;
      ASSERT_EQ(TEnd::Killed, end);
      const TSeen seen = Seen(log);
      EXPECT_TRUE(seen == before || seen == after);
      const auto files = FolderFiles(dir);
      EXPECT_TRUE(files == (seen == before ? before_files : after_files));
      if (files != before_files && files != after_files) {
        for (const auto& [name, bytes] : files) ADD_FAILURE() << name << " " << bytes.size();
      }
      ASSERT_LT(step, 100);
    }
    // The journal, the staged contents, the changes and their flushes.
    EXPECT_GE(step, 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, LogBookKills, ::testing::Range<size_t>(0, Edits().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return Edits()[info.param].part; });

#ifndef _WIN32

// An undo cut off by another kill is finished by the next open: the edit
// killed where it had changed files first and where it had changed most
// (natively: the undo's steps are the portable ones the Windows runs above
// take in each parent's open).
TEST(LogBookUndoKills, AnUndoKilledAtAnyStepIsFinishedByTheNextOpen) {
  const TStartFolder book;
  const fs::path &dir = book.dir, &log = book.log;
  const TFolder &start = book.start, &before_files = book.before_files;
  constexpr int kChangeCode = 1;
  // The edit's ends that leave changed files and the journal behind.
  std::vector<TFolder> stops;
  for (int step = 1;; ++step) {
    Restore(dir, start);
    const TEnd end = InChild(kChangeCode, step, log);
    if (end == TEnd::Completed) break;
    ASSERT_EQ(TEnd::Killed, end);
    const TFolder stopped = FolderFiles(dir, true);
    // A journal whose edit is made is finished, not undone: not a stop here.
    const auto journal = stopped.find(JournalFileName(log).filename());
    if (journal == stopped.end() || FolderFiles(dir) == before_files) continue;
    const auto read = DecodeJournal(log, journal->second);
    ASSERT_TRUE(read.has_value());
    if (!read->made) stops.push_back(stopped);
    ASSERT_LT(step, 100);
  }
  ASSERT_GE(stops.size(), 2u);
  int undone = 0;
  for (const TFolder& stopped : {stops.front(), stops.back()}) {
    for (int undo_step = 1;; ++undo_step) {
      SCOPED_TRACE("undo killed at step " + std::to_string(undo_step));
      Restore(dir, stopped);
      const TEnd undo = InChild(kOpenOnly, undo_step, log);
      Seen(log);
      EXPECT_EQ(before_files, FolderFiles(dir));
      if (undo == TEnd::Completed) break;
      ASSERT_EQ(TEnd::Killed, undo);
      ++undone;
      ASSERT_LT(undo_step, 100);
    }
  }
  EXPECT_GT(undone, 5);
}
#endif

}  // namespace
}  // namespace zelkor
