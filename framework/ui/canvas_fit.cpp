#include "framework/ui/canvas_fit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/child_window_query.h"
#include "framework/ui/picker_size.h"
#include "framework/ui/window.h"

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

// Whether the child shows its whole text (or widest item, or a picker the
// widest text it shows) in the width it has.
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
  if (Is(kind, DATETIMEPICK_CLASSW)) {
    return PickerWidth(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), style) <= width;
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

int ShortPanes(HWND window) {
  int short_ = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (!(style & WS_VISIBLE) || !(style & ES_MULTILINE) || !Is(WindowClassOf(child), L"Edit")) continue;
    // The lines the pane shows: its text rectangle (inside its borders,
    // margins and bars) in lines of its font.
    RECT text{};
    SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    RECT client{};
    GetClientRect(child, &client);
    const int shown = std::min<int>(text.bottom, client.bottom) - std::max<int>(text.top, 0);
    if (shown < kPaneLines * FontLineHeight(child)) ++short_;
  }
  return short_;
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

int NextCanvasWidth(int size, int current) {
  const int next = current + std::max(current / 4, 1);
  return next > 16 * size ? 0 : next;
}

namespace {

// The client area's height as the window has it now; `fallback` where the
// system cannot say.
int ClientHeightNow(HWND window, int fallback) {
  RECT client{};
  return ::GetClientRect(window, &client) ? static_cast<int>(client.bottom) : fallback;
}

// Narrows [fails, best) down to a few pixels: the smallest size at which
// `fits` holds (it holds at best and not at fails).
template <typename Fits>
int Narrowed(int fails, int best, int step, Fits fits) {
  while (best - fails > step) {
    const int middle = fails + (best - fails) / 2;
    if (fits(middle)) {
      best = middle;
    } else {
      fails = middle;
    }
  }
  return best;
}

}  // namespace

int TMiniAppWindow::LayOutOnCanvas(int width, int height) {
  // The controls go back to their places seen from the canvas's top left
  // corner.
  SCROLLINFO start{};
  start.cbSize = sizeof start;
  start.fMask = SIF_POS;
  SetScrollInfo(Handle, SB_HORZ, &start, FALSE);
  SetScrollInfo(Handle, SB_VERT, &start, FALSE);
  Resize(width, height);
  int fewest = width > 0 ? ChildrenMisfits(Handle, width) : 0;
  int best = width;
  if (fewest > 0) {
    // The narrowest canvas with the fewest misfits: none where a width helps;
    // a fault no width mends (controls that cover each other at any width)
    // does not make the window wider for nothing.
    int fails = width, tried = width;
    for (int w = NextCanvasWidth(width, width); w && fewest > 0; w = NextCanvasWidth(width, w)) {
      Resize(w, height);
      const int misfits = ChildrenMisfits(Handle, w);
      if (misfits < fewest) {
        fewest = misfits;
        best = w;
        fails = tried;
      }
      tried = w;
    }
    if (fewest == 0) {
      // Narrowed down to a few pixels: the least to scroll.
      best = Narrowed(fails, best, std::max(width / 32, 4), [&](int w) {
        Resize(w, height);
        return ChildrenMisfits(Handle, w) == 0;
      });
    }
    Resize(best, height);
  }
  // Panes too short for their lines, or rows squeezed onto each other, at
  // this height: the lowest taller canvas that mends them, where one does;
  // the window then scrolls downwards.
  const auto faults = [&](int h) {
    Resize(best, h);
    return ChildrenMisfits(Handle, best) + ShortPanes(Handle);
  };
  int least = fewest + ShortPanes(Handle);
  if (least == 0 || height <= 0) return best;
  int tallest = height, fails = height, tried = height;
  for (int h = NextCanvasWidth(height, height); h && least > 0; h = NextCanvasWidth(height, h)) {
    const int count = faults(h);
    if (count < least) {
      least = count;
      tallest = h;
      fails = tried;
    }
    tried = h;
  }
  if (least == 0) tallest = Narrowed(fails, tallest, std::max(height / 32, 4), [&](int h) { return faults(h) == 0; });
  Resize(best, tallest);
  return best;
}

void TMiniAppWindow::FitScrollBars(int canvas, int width, int height) {
  SCROLLINFO sideways{};
  sideways.cbSize = sizeof sideways;
  sideways.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  sideways.nMax = std::max(canvas - 1, 0);
  sideways.nPage = static_cast<UINT>(std::max(width, 0));
  // The system shows the bar when the canvas is wider than the page and
  // hides it otherwise.
  SetScrollInfo(Handle, SB_HORZ, &sideways, TRUE);
  // A sideways bar that came or went took its height from the client area
  // (or gave it back): the downward page is the height left now.
  height = ClientHeightNow(Handle, height);
  if (!Scrollable && ChildrenBottom(Handle) > height) {
    Scrollable = true;
    ::SetWindowLongW(Handle, GWL_STYLE, GetWindowLongW(Handle, GWL_STYLE) | WS_VSCROLL);
    SetWindowPos(Handle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    height = ClientHeightNow(Handle, height);
  }
  if (!Scrollable) return;
  // Every control can be scrolled to, whatever range the layout set.
  const int bottom = ChildrenBottom(Handle);
  SCROLLINFO down{};
  down.cbSize = sizeof down;
  down.fMask = SIF_RANGE | SIF_PAGE;
  if (!GetScrollInfo(Handle, SB_VERT, &down)) down.nMax = 0;
  if (down.nMax < bottom + 4 || static_cast<int>(down.nPage) != height) {
    down.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    down.nMin = 0;
    down.nMax = std::max(down.nMax, bottom + 4);
    down.nPage = static_cast<UINT>(std::max(height, 0));
    SetScrollInfo(Handle, SB_VERT, &down, TRUE);
  }
}

}  // namespace zelkor
