// Programs of the host run beside a Windows test under Wine: Wine starts a
// Unix program that CreateProcess is given by its Windows path (Z:\...), and
// names the Unix path of a Windows one through wine_get_unix_file_name. So a
// test can change a file as another program on the host would, or make one
// that Windows cannot: a named pipe (FIFO). Wine hides such a pipe from the
// file-status calls (GetFileAttributes says it is not there), lists it in its
// folder as a file and opens it without waiting; GetFileType calls it a pipe.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace zelkor::test {

// The file's Unix path, quoted for a command line; empty when not under Wine.
inline std::wstring QuotedUnixPath(const std::filesystem::path& file) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unix_name =
      reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  if (!unix_name) return {};
  char* name = unix_name(file.c_str());
  if (!name) return {};
  // The host's names are UTF-8; Wine hands the command line on so.
  wchar_t wide[MAX_PATH * 4];
  const int n = MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, MAX_PATH * 4);
  HeapFree(GetProcessHeap(), 0, name);
  return n > 0 ? L"\"" + std::wstring(wide) + L"\"" : std::wstring();
}

// Runs the host's program (its Windows path, "Z:\usr\bin\...") with the
// arguments; true when it ended with 0 within two minutes.
inline bool RunHostProgram(const wchar_t* program, const std::wstring& arguments) {
  std::wstring command = std::wstring(L"\"") + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0;
}

// A named pipe of the name; false when it could not be made (not under Wine).
inline bool MakeUnixFifo(const std::filesystem::path& file) {
  const std::wstring path = QuotedUnixPath(file);
  return !path.empty() && RunHostProgram(L"Z:\\usr\\bin\\mkfifo", path);
}

}  // namespace zelkor::test
