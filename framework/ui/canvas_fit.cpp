#include "framework/ui/canvas_fit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/child_window_query.h"

namespace zelkor {
namespace {

bool Is(const std::wstring& kind, const wchar_t* name) { return _wcsicmp(kind.c_str(), name) == 0; }

std::wstring TextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

std::wstring ItemOf(HWND combo, int i) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

SIZE ExtentIn(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

bool IsBox(LONG style) {
  const LONG kind = style & BS_TYPEMASK;
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
         kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// Whether the child shows its whole text (or widest item) in the width it has.
bool ShowsItsText(HWND child, const std::wstring& kind, const RECT& r) {
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  const int width = r.right - r.left;
  if (Is(kind, L"ComboBox")) {
    int widest = 0;
    const int count = static_cast<int>(SendMessageW(child, CB_GETCOUNT, 0, 0));
    // A long list is the user's data, not a choice of captions: its first
    // items stand for it.
    for (int i = 0; i < std::min(count, 64); ++i) widest = std::max<int>(widest, ExtentIn(child, ItemOf(child, i)).cx);
    return widest == 0 || widest + GetSystemMetrics(SM_CXVSCROLL) + 6 <= width;
  }
  const bool button = Is(kind, L"Button");
  if (!button && !Is(kind, L"Static")) return true;
  if (button && (style & BS_TYPEMASK) == BS_GROUPBOX) return true;
  if (!button && ((style & SS_TYPEMASK) > SS_RIGHT || (style & SS_ELLIPSISMASK))) return true;
  const std::wstring text = TextOf(child);
  if (text.empty() || text.find(L'\n') != std::wstring::npos) return true;
  const SIZE need = ExtentIn(child, text);
  // A label several lines high wraps its text: it shows results.
  if (!button && r.bottom - r.top >= 2 * need.cy) return true;
  const int padding = !button ? 0 : IsBox(style) ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 4;
  return need.cx + padding <= width;
}

}  // namespace

int ChildrenMisfits(HWND window, int width) {
  int misfits = 0;
  std::vector<RECT> placed;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const RECT r = ChildRectIn(window, child);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    const std::wstring kind = WindowClassOf(child);
    if (r.left < 0 || r.right > width || !ShowsItsText(child, kind, r)) ++misfits;
    const bool frame = Is(kind, L"Button") && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    if (frame) continue;
    for (const RECT& other : placed) {
      RECT both{};
      if (IntersectRect(&both, &r, &other)) ++misfits;
    }
    placed.push_back(r);
  }
  return misfits;
}

int ChildrenBottom(HWND window) {
  int bottom = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const RECT r = ChildRectIn(window, child);
    if (r.right > r.left && r.bottom > r.top) bottom = std::max<int>(bottom, r.bottom);
  }
  return bottom;
}

int NextCanvasWidth(int width, int current) {
  const int next = current + std::max(current / 4, 1);
  return next > 16 * width ? 0 : next;
}

}  // namespace zelkor
