/*
 * Takes a snapshot of a dialog of this process from its window handles alone. FindShownMessageBox
 * gives the handle, and InspectMessageBox walks the box's direct children, sorts them by window
 * class into buttons, pane and text, and measures the text again in the control's own font to tell
 * whether it is cut. The pane functions ask the live window instead, so they follow scrolling
 * while a TShownMessageBox keeps what it held when taken.
 */
#include "tests/framework/message_box_probe.h"

#include <algorithm>

#include "framework/ui/child_window_query.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

std::wstring ClassOf(HWND window) {
  wchar_t kind[32] = {};
  GetClassNameW(window, kind, 32);
  return kind;
}

std::wstring WithNewlines(std::wstring text) {
  // Erases the "\r" of each pair, so "a\r\nb" becomes "a\nb"; a "\r" without "\n" after it stays.
  for (size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.erase(at, 1);
  return text;
}

// The height and width the control's font needs for its text wrapped at the
// control's width, as a static text control draws it.
SIZE WrappedNeed(HWND control, const std::wstring& text, int width) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  // DT_CALCRECT draws nothing but sets the rectangle to the size needed: the bottom grows with the
  // lines, and the right edge moves past `width` when a single word is wider. DT_NOPREFIX measures
  // "&" as a character.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_WORDBREAK | DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right, r.bottom};
}

// The width of the text's widest word (a run without blanks and line ends,
// of more than one character) in the control's font. The system's layout
// breaks lines only at blanks and draws no more of a wider word than fits
// (Wine drops the rest of it), so such a word shows cut whatever the
// control's size.
int WidestWord(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  int widest = 0;
  size_t start = 0;
  // Runs one past the last character so that the end of the text closes the last word. In "ab c"
  // the word "ab" is measured at 2, and "c" is passed over at 4 for its length of 1.
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != L' ' && text[at] != L'\r' && text[at] != L'\n') continue;
    if (at - start > 1) {
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(at - start), &size);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
    start = at + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return widest;
}

}  // namespace

HWND FindShownMessageBox() {
  struct Search {
    HWND found = nullptr;
  } search;
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // "#32770" is the system's dialog class, so another visible dialog of this process matches
        // too; the first one met ends the search.
        if (process == GetCurrentProcessId() && IsWindowVisible(window) && ClassOf(window) == L"#32770") {
          reinterpret_cast<Search*>(data)->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TShownMessageBox InspectMessageBox(HWND box) {
  TShownMessageBox shown;
  shown.box = box;
  GetWindowRect(box, &shown.rect);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring kind = ClassOf(child);
    RECT r{};
    GetWindowRect(child, &r);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
      shown.buttons.push_back({GetDlgCtrlID(child), r});
    } else if (_wcsicmp(kind.c_str(), L"Edit") == 0) {
      shown.pane = child;
      shown.textRect = r;
      shown.text = WithNewlines(WindowText(child));
      RECT format{};
      SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      shown.cut = WidestWord(child, shown.text) > format.right - format.left;
    } else if (_wcsicmp(kind.c_str(), L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
               !shown.pane) {
      shown.textRect = r;
      shown.text = WithNewlines(WindowText(child));
      const SIZE need = WrappedNeed(child, WindowText(child), r.right - r.left);
      shown.cut = need.cy > r.bottom - r.top || need.cx > r.right - r.left ||
                  WidestWord(child, shown.text) > r.right - r.left;
    }
  }
  std::sort(shown.buttons.begin(), shown.buttons.end(),
            [](const TShownButton& a, const TShownButton& b) { return a.rect.left < b.rect.left; });
  return shown;
}

bool PaneShowsLastLine(HWND pane) {
  RECT client{};
  GetClientRect(pane, &client);
  const auto first = static_cast<int>(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0));
  const auto lines = static_cast<int>(SendMessageW(pane, EM_GETLINECOUNT, 0, 0));
  return first + client.bottom / FontLineHeight(pane) >= lines;
}

bool PaneShowsFirstLine(HWND pane) { return SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0) == 0; }

bool OnlyLineBreaksAdded(const std::wstring& shown, const std::wstring& text) {
  size_t t = 0;
  for (const wchar_t c : shown) {
    // A break that the text itself has is matched first and only a further one is skipped:
    // "a\n\nb" passes for "a\nb".
    if (t < text.size() && c == text[t]) {
      ++t;
    } else if (c != L'\n') {
      return false;
    }
  }
  // Refuses a shown text that stops early.
  return t == text.size();
}

bool RectInside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace zelkor::test
