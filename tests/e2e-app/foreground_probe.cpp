// Prints the title of the desktop's foreground window (end-to-end tests ask
// it which program is in front); with "--close TITLE", asks the top-level
// window of that title to close.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc > 2 && std::wcscmp(argv[1], L"--close") == 0) {
    HWND w = FindWindowW(nullptr, argv[2]);
    if (w) PostMessageW(w, WM_CLOSE, 0, 0);
    return w ? 0 : 1;
  }
  wchar_t title[256] = {};
  GetWindowTextW(GetForegroundWindow(), title, 256);
  char utf8[1024] = {};
  WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("%s\n", utf8);
  return 0;
}
