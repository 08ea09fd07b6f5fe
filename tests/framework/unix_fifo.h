// A named pipe (FIFO) in a folder of the Windows test, made by the host's
// mkfifo: Wine starts a Unix program that CreateProcess is given, and names
// the Unix path of a Windows one through wine_get_unix_file_name. Wine
// hides such a pipe from the file-status calls (GetFileAttributes says it
// is not there), lists it in its folder as a file and opens it without
// waiting; GetFileType calls it a pipe.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace zelkor::test {

// False when the pipe could not be made (not under Wine, no mkfifo).
inline bool MakeUnixFifo(const std::filesystem::path& file) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unix_name =
      reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  if (!unix_name) return false;
  char* name = unix_name(file.c_str());
  if (!name) return false;
  std::wstring command = L"Z:\\usr\\bin\\mkfifo \"";
  for (const char* c = name; *c; ++c) command += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  command += L"\"";
  HeapFree(GetProcessHeap(), 0, name);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0;
}

}  // namespace zelkor::test
