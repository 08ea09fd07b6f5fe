#include "framework/ui/picker_size.h"

#include <algorithm>
#include <map>
#include <utility>

#include "framework/ui/control.h"

namespace zelkor {
namespace {

int TextWidthIn(HDC dc, const wchar_t* text, int length) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  return size.cx;
}

// The widest text the picker shows: every month (its name in forms that
// spell it), every hour (and with it morning and afternoon), at days,
// minutes and seconds of two digits.
int WidestShownText(HWND picker, HFONT font) {
  const bool time = (GetWindowLongW(picker, GWL_STYLE) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
  HDC dc = GetDC(picker);
  HGDIOBJ old = SelectObject(dc, font);
  int widest = TextWidthIn(dc, L" ", 1);  // a picker that shows nothing still takes a blank
  for (int i = 0; i < (time ? 24 : 12); ++i) {
    SYSTEMTIME st{};
    st.wYear = 2088;
    st.wMonth = static_cast<WORD>(time ? 12 : i + 1);
    st.wDay = 28;
    st.wHour = static_cast<WORD>(time ? i : 22);
    st.wMinute = 58;
    st.wSecond = 58;
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    wchar_t shown[128] = {};
    const int length = static_cast<int>(SendMessageW(picker, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(shown)));
    widest = std::max(widest, TextWidthIn(dc, shown, std::clamp(length, 0, 127)));
  }
  const int blank = TextWidthIn(dc, L" ", 1);
  SelectObject(dc, old);
  ReleaseDC(picker, dc);
  return widest + 2 * blank;
}

// The width beside the text: the edge around the client area, and the
// up-down arrows (a child window of the picker) or the drop-down button.
int PickerFrameWidth(HWND picker) {
  RECT outer{}, client{};
  GetWindowRect(picker, &outer);
  GetClientRect(picker, &client);
  int frame = (outer.right - outer.left) - client.right;
  if (HWND arrows = GetWindow(picker, GW_CHILD)) {
    RECT r{};
    GetWindowRect(arrows, &r);
    frame += r.right - r.left;
  } else {
    frame += GetSystemMetrics(SM_CXVSCROLL);
  }
  return frame;
}

}  // namespace

int PickerHeight(TMiniAppControl* window, int rowHeight) {
  const int edges = 2 * (GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYBORDER));
  return std::max(rowHeight, static_cast<int>(window->TextExtent(L"H").cy) + edges);
}

int PickerWidth(HFONT font, DWORD style) {
  // Fonts live as long as the program (the font cache keeps them), and the
  // locale's forms with them.
  static std::map<std::pair<HFONT, DWORD>, int> measured;
  const DWORD kind = style & (DTS_SHORTDATEFORMAT | DTS_LONGDATEFORMAT | DTS_TIMEFORMAT | DTS_UPDOWN | DTS_SHOWNONE);
  const auto key = std::make_pair(font, kind);
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  HWND picker = CreateWindowExW(kPickerExStyle, DATETIMEPICK_CLASSW, L"", WS_POPUP | kind, 0, 0, 400, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!picker) return 0;
  SendMessageW(picker, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const int width = WidestShownText(picker, font) + PickerFrameWidth(picker);
  DestroyWindow(picker);
  measured[key] = width;
  return width;
}

int DatePickerWidth(TMiniAppControl* window) { return PickerWidth(window->WindowFont(), kDatePickerStyle); }
int TimePickerWidth(TMiniAppControl* window) { return PickerWidth(window->WindowFont(), kTimePickerStyle); }

}  // namespace zelkor
