// Prints what the user's locale makes of the program's dates, times and
// message boxes: the short date and the time of 15 December 2026, 17:05:00,
// then the captions of a Yes/No box's buttons (the box is answered at once).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kBoxCaption[] = L"locale probe";

std::string Utf8(const wchar_t* text) {
  char utf8[256] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  return utf8;
}

// Reads the box's buttons once it is up, then answers it.
DWORD WINAPI AnswerBox(void*) {
  for (int tries = 0; tries < 400; ++tries) {
    Sleep(25);
    HWND box = FindWindowW(L"#32770", kBoxCaption);
    if (!box) continue;
    wchar_t yes[64] = {};
    wchar_t no[64] = {};
    GetDlgItemTextW(box, IDYES, yes, 64);
    GetDlgItemTextW(box, IDNO, no, 64);
    std::printf("buttons %s %s\n", Utf8(yes).c_str(), Utf8(no).c_str());
    std::fflush(stdout);
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    return 0;
  }
  std::printf("buttons: no box appeared\n");
  std::fflush(stdout);
  ExitProcess(2);
}

}  // namespace

int wmain() {
  const SYSTEMTIME when{2026, 12, 2, 15, 17, 5, 0, 0};
  wchar_t date[80] = {};
  wchar_t time[80] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &when, nullptr, time, 80);
  std::printf("date %s\ntime %s\n", Utf8(date).c_str(), Utf8(time).c_str());
  std::fflush(stdout);
  CloseHandle(CreateThread(nullptr, 0, AnswerBox, nullptr, 0, nullptr));
  MessageBoxW(nullptr, L"?", kBoxCaption, MB_YESNO);
  return 0;
}
