#include "framework/ui/message_box_fit.h"

#include <algorithm>
#include <climits>

#include "framework/ui/box_shown_text.h"
#include "framework/ui/child_window_query.h"
#include "framework/ui/message_text_pane.h"
#include "framework/ui/screen_fit.h"

namespace zelkor {
namespace {

void MoveBoxChild(HWND child, int left, int top, int width, int height) {
  SetWindowPos(child, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The control that shows the box's text with its too-wide words broken, in
// place of the system's text control, which is hidden and keeps the text as
// given for whatever reads it from there (the box's Ctrl+C, a screen reader).
HWND ShowBrokenText(HWND box, HWND text, const std::wstring& shown) {
  const RECT t = ChildRectIn(box, text);
  HWND broken = CreateWindowExW(0, L"STATIC", shown.c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, t.left, t.top,
                                t.right - t.left, t.bottom - t.top, box,
                                reinterpret_cast<HMENU>(INT_PTR{kMessageShownTextId}),
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(box, GWLP_HINSTANCE)), nullptr);
  // Where it cannot be made, the system's control shows the text, cut.
  if (!broken) return text;
  SendMessageW(broken, WM_SETFONT, SendMessageW(text, WM_GETFONT, 0, 0), FALSE);
  ShowWindow(text, SW_HIDE);
  ShowWindow(broken, SW_SHOWNA);
  return broken;
}

// Narrows the box by `less` pixels (none: keeps its width) and breaks the
// words of its text too wide for the text's width: the text wraps again,
// taller, and the buttons below it move down (and, narrowed, share the
// narrower row). A text whose words all fit a box not narrowed stays as the
// system shows it.
void ReflowMessageBox(HWND box, int less, const std::wstring& text) {
  const TMessageBoxParts parts = MessageBoxParts(box);
  if (!parts.text) return;
  const RECT t = ChildRectIn(box, parts.text);
  const int width = std::max<int>(t.right - t.left - less, 40);
  const std::wstring shown = BoxShownText(parts.text, text, width);
  if (less == 0 && shown == text) return;
  HWND control = shown == text ? parts.text : ShowBrokenText(box, parts.text, shown);
  const int height = std::max<int>(WrappedHeight(control, width), t.bottom - t.top);
  const int taller = height - (t.bottom - t.top);
  MoveBoxChild(parts.text, t.left, t.top, width, height);
  if (control != parts.text) MoveBoxChild(control, t.left, t.top, width, height);
  RECT client{};
  GetClientRect(box, &client);
  const int clientWidth = client.right - less;
  const std::vector<HWND>& buttons = parts.buttons;
  if (!buttons.empty() && less == 0) {
    for (HWND b : buttons) {
      const RECT r = ChildRectIn(box, b);
      MoveBoxChild(b, r.left, r.top + taller, r.right - r.left, r.bottom - r.top);
    }
  } else if (!buttons.empty()) {
    // When the box is activated the system may not yet have placed every
    // button (a Cancel button can still lie far right, outside the box), so
    // the gap is the smallest one between neighbours.
    const RECT first = ChildRectIn(box, buttons.front());
    const int n = static_cast<int>(buttons.size());
    const int buttonWidth = first.right - first.left;
    int gap = n > 1 ? INT_MAX : 0;
    for (int i = 1; i < n; ++i) {
      const int between = ChildRectIn(box, buttons[i]).left - ChildRectIn(box, buttons[i - 1]).right;
      if (between >= 0) gap = std::min(gap, between);
    }
    if (gap == INT_MAX) gap = 8;
    // The row keeps its buttons' width where it can, else they share it.
    const int room = clientWidth - 8;
    const int each = std::min(buttonWidth, (room - (n - 1) * gap) / n);
    const int row = n * each + (n - 1) * gap;
    int x = (clientWidth - row) / 2;
    for (HWND b : buttons) {
      const RECT r = ChildRectIn(box, b);
      MoveBoxChild(b, x, r.top + taller, each, r.bottom - r.top);
      x += each + gap;
    }
  }
  RECT outer{};
  GetWindowRect(box, &outer);
  SetWindowPos(box, nullptr, 0, 0, outer.right - outer.left - less, outer.bottom - outer.top + taller,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TMessageBoxParts MessageBoxParts(HWND box) {
  TMessageBoxParts parts;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The box's template holds every button; those it does not use stay hidden.
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const std::wstring kind = WindowClassOf(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
      parts.buttons.push_back(child);
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0 &&
               (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      parts.text = child;
    }
  }
  std::sort(parts.buttons.begin(), parts.buttons.end(),
            [&](HWND a, HWND b) { return ChildRectIn(box, a).left < ChildRectIn(box, b).left; });
  return parts;
}

void FitMessageBox(HWND box, const RECT& screen, const std::wstring& text) {
  RECT r{};
  GetWindowRect(box, &r);
  const int screenWidth = screen.right - screen.left, screenHeight = screen.bottom - screen.top;
  ReflowMessageBox(box, std::max<int>(r.right - r.left - screenWidth, 0), text);
  GetWindowRect(box, &r);
  if (r.bottom - r.top > screenHeight) {
    ShowMessageTextInPane(box, r.bottom - r.top - screenHeight, text);
    GetWindowRect(box, &r);
  }
  const int width = r.right - r.left, height = r.bottom - r.top;
  const int x = KeptWithin(screen.left + (screenWidth - width) / 2, width, screen.left, screen.right);
  const int y = KeptWithin(screen.top + (screenHeight - height) / 2, height, screen.top, screen.bottom);
  SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zelkor
