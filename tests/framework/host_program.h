// Programs of the host run beside a Windows test under Wine: Wine starts a
// Unix program that CreateProcess is given by its Windows path (Z:\...), and
// names the Unix path of a Windows one through wine_get_unix_file_name. So a
// test can change a file as another program on the host would, or make one
// that Windows cannot: a named pipe (FIFO). Wine hides such a pipe from the
// file-status calls (GetFileAttributes says it is not there), lists it in its
// folder as a file and opens it without waiting; GetFileType calls it a pipe.
//
// Wine starts a Unix program detached: CreateProcess succeeds with a null
// process handle, so neither the program's end nor its exit code reaches the
// caller (the wait fails at once, GetExitCodeProcess reads nothing). The
// program therefore runs under the host's sh, which writes the exit code into
// a status file once the program has ended, and the caller waits for that.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace zelkor::test {

// The file's Unix path; empty when not under Wine.
inline std::wstring UnixPath(const std::filesystem::path& file) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unix_name = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unix_name) return {};
  char* name = unix_name(file.c_str());
  if (!name) return {};
  // The host's names are UTF-8; Wine hands the command line on so.
  const int n = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
  std::wstring wide(n > 0 ? n : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), n);
  HeapFree(GetProcessHeap(), 0, name);
  if (!wide.empty()) wide.pop_back();  // the terminating zero
  return wide;
}

// One argument of a command line, quoted so that it is split back as it
// stands (Wine splits a Unix program's command line by Windows' rules):
// backslashes count only before a quote, where each is doubled.
inline std::wstring QuotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// Runs the host's program (its Unix path, "/usr/bin/...") with the
// arguments; true when it ended with 0 within two minutes.
inline bool RunHostProgram(const std::wstring& program, std::initializer_list<std::wstring> arguments) {
  static unsigned runs = 0;
  wchar_t temp[MAX_PATH + 1];
  if (!GetTempPathW(MAX_PATH + 1, temp)) return false;
  const std::filesystem::path status = std::filesystem::path(temp) / (L"zelkor-host-" + std::to_wstring(GetCurrentProcessId()) +
                                                                      L"-" + std::to_wstring(++runs) + L".status");
  const std::wstring unix_status = UnixPath(status);
  if (unix_status.empty()) return false;
  // The status file is renamed into place, so it is never seen half written.
  std::wstring command = QuotedArgument(L"/bin/sh") + L" -c " +
                         QuotedArgument(L"\"$@\"; echo $? >\"$0.part\" && mv \"$0.part\" \"$0\"") + L" " +
                         QuotedArgument(unix_status) + L" " + QuotedArgument(program);
  for (const std::wstring& argument : arguments) command += L" " + QuotedArgument(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  for (DWORD start = GetTickCount(); GetFileAttributesW(status.c_str()) == INVALID_FILE_ATTRIBUTES;) {
    if (GetTickCount() - start > 120000) return false;
    Sleep(10);
  }
  int code = -1;
  std::ifstream(status) >> code;
  DeleteFileW(status.c_str());
  return code == 0;
}

// A named pipe of the name, made by the host's mkfifo and removed by its rm
// when this ends: Windows cannot remove it (DeleteFile fails,
// std::filesystem::remove says it is not there, and remove_all of its folder
// never returns), so a test that left it behind would hang in its clean-up.
class HostFifo {
 public:
  explicit HostFifo(const std::filesystem::path& file)
      : unix_path_(UnixPath(file)), made_(!unix_path_.empty() && RunHostProgram(L"/usr/bin/mkfifo", {unix_path_})) {}
  ~HostFifo() {
    if (!unix_path_.empty()) RunHostProgram(L"/usr/bin/rm", {L"-f", unix_path_});
  }
  HostFifo(const HostFifo&) = delete;
  HostFifo& operator=(const HostFifo&) = delete;

  // False when it could not be made (not under Wine, or the name is taken).
  bool Made() const { return made_; }

 private:
  std::wstring unix_path_;
  bool made_;
};

}  // namespace zelkor::test
