// What the small end-to-end demo programs tell their test scripts: result
// lines (UTF-8) and the screen points of the places to click ("name x y"
// lines of targets.txt), both in the folder given as --out=<folder>.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace zelkor::demo {

inline std::wstring& OutDir() {
  static std::wstring dir;
  return dir;
}

// Takes --out=<folder> from the command line.
inline void ReadOutDir() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; i < count; ++i) {
    std::wstring a = args[i];
    if (a.rfind(L"--out=", 0) == 0) OutDir() = a.substr(6);
  }
  LocalFree(args);
}

inline void Append(const std::wstring& file, const std::wstring& line) {
  FILE* f = _wfopen((OutDir() + L"\\" + file).c_str(), L"ab");
  if (!f) return;
  const std::wstring text = line + L"\n";
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), n, nullptr, nullptr);
  fwrite(utf8.data(), 1, utf8.size(), f);
  fclose(f);
}

inline void WriteTarget(const std::wstring& name, const RECT& r) {
  Append(L"targets.txt", name + L" " + std::to_wstring((r.left + r.right) / 2) + L" " +
                             std::to_wstring((r.top + r.bottom) / 2));
}

inline void WriteTarget(const std::wstring& name, HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  WriteTarget(name, r);
}

// The first item of a window's menu bar (the left soft key).
inline void WriteMenuBarTarget(const std::wstring& name, HWND hwnd, HMENU menu) {
  RECT item;
  GetMenuItemRect(hwnd, menu, 0, &item);
  WriteTarget(name, item);
}

}  // namespace zelkor::demo
