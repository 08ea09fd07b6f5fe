// A second program on the same files, for the tests of two programs on one
// log book: a child process of the test program that runs one job and ends
// with its code, while the parent goes on. Natively a fork; under Wine a
// Windows process of the test program itself, started with the job's name
// and argument, which runs the job before any test (a gtest environment) and
// ends.
#pragma once

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#undef CreateFile
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zelkor::test {

using TChildJob = std::function<int(const std::string& argument)>;

// The jobs a child can run, by name (filled before the tests start).
inline std::map<std::string, TChildJob>& ChildJobs() {
  static std::map<std::string, TChildJob> jobs;
  return jobs;
}

// Waits until the file exists, up to minutes; false when it never came.
inline bool WaitForFile(const std::filesystem::path& file, std::chrono::minutes limit = std::chrono::minutes(3)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  std::error_code error;
  while (!std::filesystem::exists(file, error)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Empty: a folder listing taken while it is made sees it whole.
inline void MakeSignalFile(const std::filesystem::path& file) { std::ofstream{file}; }

#ifdef _WIN32
inline constexpr wchar_t kChildJobArgument[] = L"--zelkor-child-job=";

class TChildProgram {
 public:
  TChildProgram(const std::string& job, const std::string& argument) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring text(argument.begin(), argument.end()), name(job.begin(), job.end());
    // One test is chosen (the one running now): gtest sets up its
    // environments, where the job runs, only when a test is to run.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=" +
                           std::wstring(filter.begin(), filter.end()) + L" \"" + kChildJobArgument + name + L"," +
                           text + L"\"";
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    // Under load Wine now and then fails to start a process (as it now and
    // then ends one before it runs): the start is tried again, and a start
    // that fails every time names its errors.
    std::string errors;
    for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
      started_ = CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &child_);
      if (!started_) errors += " " + std::to_string(GetLastError());
    }
    if (!started_) ADD_FAILURE() << "the child program did not start (errors" << errors << ")";
  }
  ~TChildProgram() {
    if (!started_) return;
    CloseHandle(child_.hProcess);
    CloseHandle(child_.hThread);
  }
  bool Started() const { return started_; }
  // The child's exit code once it ended (waits up to minutes; -1: it did not end).
  int Wait() {
    if (!started_ || WaitForSingleObject(child_.hProcess, 180000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(child_.hProcess, &code);
    return static_cast<int>(code);
  }

 private:
  PROCESS_INFORMATION child_ = {};
  bool started_ = false;
};

// The child's side: before any test runs, the job its command line names.
class TChildJobRun : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::wstring line = GetCommandLineW();
    const size_t at = line.find(kChildJobArgument);
    if (at == std::wstring::npos) return;
    std::wstring rest = line.substr(at + std::wcslen(kChildJobArgument));
    if (!rest.empty() && rest.back() == L'"') rest.pop_back();
    const size_t comma = rest.find(L',');
    const std::wstring name = rest.substr(0, comma), argument = rest.substr(comma + 1);
    const auto job = ChildJobs().find(std::string(name.begin(), name.end()));
    int code = 3;
    if (job != ChildJobs().end()) code = job->second(std::string(argument.begin(), argument.end()));
    ExitProcess(static_cast<UINT>(code));
  }
};
inline ::testing::Environment* const kChildJobRun = ::testing::AddGlobalTestEnvironment(new TChildJobRun);
// A program of its own is what a child started under Wine always is.
using TSeparateChildProgram = TChildProgram;
#else
class TChildProgram {
 public:
  TChildProgram(const std::string& job, const std::string& argument) {
    std::fflush(nullptr);
    child_ = ::fork();
    if (child_ == 0) ::_exit(ChildJobs().at(job)(argument));
  }
  bool Started() const { return child_ > 0; }
  int Wait() {
    int status = 0;
    if (child_ <= 0 || ::waitpid(child_, &status, 0) != child_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 protected:
  TChildProgram() = default;
  pid_t child_ = -1;
};

inline constexpr char kChildJobArgument[] = "--zelkor-child-job=";

// A child that is a program of its own, as another program is: the test
// program started again (a fork shares what the parent holds, its locks
// among them), which runs the job before any test (a gtest environment) and
// ends.
class TSeparateChildProgram : public TChildProgram {
 public:
  TSeparateChildProgram(const std::string& job, const std::string& argument) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        "--gtest_filter=" + std::string(test->test_suite_name()) + "." + test->name();
    const std::string run = kChildJobArgument + job + "," + argument;
    std::fflush(nullptr);
    child_ = ::fork();
    if (child_ != 0) return;
    ::execl("/proc/self/exe", "child", filter.c_str(), run.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
};

// The child's side: before any test runs, the job its command line names.
class TChildJobRun : public ::testing::Environment {
 public:
  void SetUp() override {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    for (std::string word; std::getline(in, word, '\0');) {
      if (!word.starts_with(kChildJobArgument)) continue;
      const std::string rest = word.substr(std::strlen(kChildJobArgument));
      const size_t comma = rest.find(',');
      const auto job = ChildJobs().find(rest.substr(0, comma));
      ::_exit(job == ChildJobs().end() ? 3 : job->second(rest.substr(comma + 1)));
    }
  }
};
inline ::testing::Environment* const kChildJobRun = ::testing::AddGlobalTestEnvironment(new TChildJobRun);
#endif

}  // namespace zelkor::test
