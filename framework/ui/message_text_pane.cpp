#include "framework/ui/message_text_pane.h"

#include <algorithm>

#include "framework/ui/box_shown_text.h"
#include "framework/ui/canvas_fit.h"
#include "framework/ui/child_window_query.h"
#include "framework/ui/message_box_fit.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_subclass.h"

namespace zelkor {
namespace {

const wchar_t kPaneSubclass[] = L"ZelkorMessagePane";
const wchar_t kButtonSubclass[] = L"ZelkorMessageButton";
const wchar_t kPaneBoxSubclass[] = L"ZelkorMessagePaneBox";

// The box's button that keeps the focus when the pane would take it: the
// one that had it, else the default button.
HWND FocusKeeper(HWND box, HWND had) {
  if (had && GetParent(had) == box && had != GetDlgItem(box, kMessageTextPaneId)) return had;
  const LRESULT defaultId = SendMessageW(box, DM_GETDEFID, 0, 0);
  if (HIWORD(defaultId) == DC_HASDEFID) {
    if (HWND button = GetDlgItem(box, LOWORD(defaultId))) return button;
  }
  const TMessageBoxParts parts = MessageBoxParts(box);
  return parts.buttons.empty() ? box : parts.buttons.front();
}

LRESULT CALLBACK PaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      SetFocus(FocusKeeper(GetParent(pane), reinterpret_cast<HWND>(wParam)));
      return 0;
    case WM_KILLFOCUS:
      return 0;  // it never had it
    // No caret, no selection, no menu of the edit field's own: the text is
    // read, and copied with the box.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      return 0;
    default:
      return CallReplacedProc(kPaneSubclass, pane, message, wParam, lParam);
  }
}

// The wheel turned over the box (its caption, its icon, the room between its
// buttons) scrolls the pane: the system gives the wheel to the window under
// the pointer or to the one with the focus.
LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) {
    if (HWND pane = GetDlgItem(box, kMessageTextPaneId)) return SendMessageW(pane, message, wParam, lParam);
  }
  return CallReplacedProc(kPaneBoxSubclass, box, message, wParam, lParam);
}

// The button with the focus or under the pointer hands the pane the keys and
// the wheel that scroll it.
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HWND pane = GetDlgItem(GetParent(button), kMessageTextPaneId)) {
    if (message == WM_MOUSEWHEEL) return SendMessageW(pane, message, wParam, lParam);
    if (message == WM_KEYDOWN) {
      const LRESULT lines = SendMessageW(pane, EM_GETLINECOUNT, 0, 0);
      switch (wParam) {
        case VK_PRIOR:
          SendMessageW(pane, WM_VSCROLL, SB_PAGEUP, 0);
          return 0;
        case VK_NEXT:
          SendMessageW(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
          return 0;
        case VK_HOME:
          SendMessageW(pane, EM_LINESCROLL, 0, -lines);
          return 0;
        case VK_END:
          SendMessageW(pane, EM_LINESCROLL, 0, lines);
          return 0;
        default:
          break;
      }
    }
  }
  return CallReplacedProc(kButtonSubclass, button, message, wParam, lParam);
}

void MoveChild(HWND child, int left, int top, int width, int height) {
  SetWindowPos(child, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void ShowMessageTextInPane(HWND box, int less, const std::wstring& text) {
  const TMessageBoxParts parts = MessageBoxParts(box);
  if (!parts.text || GetDlgItem(box, kMessageTextPaneId)) return;
  const RECT t = ChildRectIn(box, parts.text);
  const int textHeight = t.bottom - t.top;
  const auto font = reinterpret_cast<HFONT>(SendMessageW(parts.text, WM_GETFONT, 0, 0));
  const int height = std::max(textHeight - less, std::min(textHeight, kPaneLines * FontLineHeight(parts.text)));
  const int shorter = textHeight - height;
  // Where the pane cannot be made, the box keeps its whole text, taller than
  // the screen: better a box past the screen's edge than a text cut short.
  HWND pane = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY, t.left, t.top,
                              t.right - t.left, height, box, reinterpret_cast<HMENU>(INT_PTR{kMessageTextPaneId}),
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(box, GWLP_HINSTANCE)), nullptr);
  if (!pane) return;
  SendMessageW(pane, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(pane, EM_SETLIMITTEXT, 0, 0);
  RECT format{};
  SendMessageW(pane, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  SetWindowTextW(pane, WithCrLfLineEnds(BoxShownText(pane, text, format.right - format.left)).c_str());
  SubclassWindow(pane, &PaneProc, kPaneSubclass);
  // Last in the box's tab order, behind its buttons.
  SetWindowPos(pane, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(parts.text, SW_HIDE);
  MoveChild(parts.text, t.left, t.top, t.right - t.left, height);
  ShowWindow(pane, SW_SHOWNA);
  for (HWND button : parts.buttons) {
    const RECT r = ChildRectIn(box, button);
    MoveChild(button, r.left, r.top - shorter, r.right - r.left, r.bottom - r.top);
    SubclassWindow(button, &ButtonProc, kButtonSubclass);
  }
  SubclassWindow(box, &BoxProc, kPaneBoxSubclass);
  RECT outer{};
  GetWindowRect(box, &outer);
  SetWindowPos(box, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top - shorter,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zelkor
