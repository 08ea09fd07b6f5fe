// Asks the desktop of the test's display about its windows, for the waits of
// the end-to-end tests (tests/e2e/e2e_lib.sh), which cannot see inside a
// Windows program with X tools alone:
//   window_probe                 the title of the foreground window
//   window_probe --close TITLE   asks the top-level window of that title to close
//   window_probe --focus-text    the text of the control that has the keyboard
//                                focus (in the foreground window's thread)
//   window_probe --menu          "open" while a popup menu is shown, else "closed"
//   window_probe --watch-hold    prints "watching", then "held" once the
//                                foreground window's thread has taken the mouse
//                                capture and let it go again (a press held until
//                                the program counted it as a hold)
//   window_probe --texts [TITLE] the texts of the controls of the top-level window
//                                of that title (else of the foreground window), one
//                                a line (a line end within a text is written as
//                                "\n", those at its end are left out)
// Texts are printed in UTF-8 with a line end; exit code 1 where there is
// nothing to report (no such window, no focus).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

void PrintUtf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size > 0 ? size : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
}

// WM_GETTEXT crosses into the other process; a program that does not answer
// within the limit reports nothing rather than hanging the probe.
bool WindowText(HWND window, std::wstring& text) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return false;
  std::vector<wchar_t> buffer(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, 5000, &copied)) {
    return false;
  }
  text.assign(buffer.data(), copied);
  return true;
}

int FocusText() {
  HWND front = GetForegroundWindow();
  if (!front) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &info) || !info.hwndFocus) return 1;
  std::wstring text;
  if (!WindowText(info.hwndFocus, text)) return 1;
  PrintUtf8(text);
  return 0;
}

BOOL CALLBACK FindShownMenu(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wcscmp(name, L"#32768") == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK PrintChildText(HWND child, LPARAM) {
  std::wstring text, line;
  if (!WindowText(child, text)) return TRUE;
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r') continue;
    if (text[i] == L'\n') {
      line += L"\\n";
    } else {
      line += text[i];
    }
  }
  PrintUtf8(line);
  return TRUE;
}

int ControlTexts(const wchar_t* title) {
  HWND window = title ? FindWindowW(nullptr, title) : GetForegroundWindow();
  if (!window) return 1;
  EnumChildWindows(window, PrintChildText, 0);
  return 0;
}

// Polled often: the program holds the capture for the hold time only.
int WatchHold() {
  std::printf("watching\n");
  std::fflush(stdout);
  bool taken = false;
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 600000;) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND front = GetForegroundWindow();
    const bool captured =
        front && GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &info) && info.hwndCapture;
    if (captured) {
      taken = true;
    } else if (taken) {
      std::printf("held\n");
      return 0;
    }
    Sleep(1);
  }
  return 1;
}

int MenuState() {
  bool open = false;
  EnumWindows(FindShownMenu, reinterpret_cast<LPARAM>(&open));
  std::printf("%s\n", open ? "open" : "closed");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc > 2 && std::wcscmp(argv[1], L"--close") == 0) {
    HWND w = FindWindowW(nullptr, argv[2]);
    if (w) PostMessageW(w, WM_CLOSE, 0, 0);
    return w ? 0 : 1;
  }
  if (argc > 1 && std::wcscmp(argv[1], L"--texts") == 0) return ControlTexts(argc > 2 ? argv[2] : nullptr);
  if (argc > 1 && std::wcscmp(argv[1], L"--focus-text") == 0) return FocusText();
  if (argc > 1 && std::wcscmp(argv[1], L"--menu") == 0) return MenuState();
  if (argc > 1 && std::wcscmp(argv[1], L"--watch-hold") == 0) return WatchHold();
  wchar_t title[256] = {};
  GetWindowTextW(GetForegroundWindow(), title, 256);
  PrintUtf8(title);
  return 0;
}
