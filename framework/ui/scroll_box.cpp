/*
 * Builds a scroll box from a system static control with up to two scroll bar children. The
 * constructor creates the windows, places the bars and then puts ScrollBoxWndProc in front of the
 * static's own procedure. Scroll messages end in a change of the bar's position, which is reported
 * to OnHScroll or OnVScroll as a difference. Size messages place the bars again, and paint
 * messages go to OnPaint when it is set.
 */
#include "framework/ui/scroll_box.h"

#include "framework/ui/handler_errors.h"
#include "framework/ui/registries.h"
#include "framework/ui/scroll_target.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {
namespace {

constexpr int kBarWidth = 12;
constexpr int kHorzBarId = 200;
constexpr int kVertBarId = 201;
// Shared by all boxes: taken from the first one before its procedure is replaced, and called for
// whatever ScrollBoxWndProc does not finish itself.
WNDPROC g_systemStaticProc = nullptr;

}  // namespace

TMiniAppScrollBox::TMiniAppScrollBox(TMiniAppControl* parent, const std::wstring& text, int left, int top,
                                     int width, int height, int bars)
    : TMiniAppControl(parent, text, left, top, width, height) {
  CreateChildWindow(this, 0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY);
  HINSTANCE module = GetModuleHandleW(nullptr);
  if (bars & kHorizontalBar) {
    BarWidth = kBarWidth;
    HorzBar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, Handle,
                              reinterpret_cast<HMENU>(kHorzBarId), module, nullptr);
  }
  if (bars & kVerticalBar) {
    BarWidth = kBarWidth;
    VertBar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, Handle,
                              reinterpret_cast<HMENU>(kVertBarId), module, nullptr);
  }
  // The bars were created with no size and become visible only here.
  PlaceBars();
  if (Handle) {
    WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Handle, GWLP_WNDPROC));
    if (!g_systemStaticProc) g_systemStaticProc = current;
    SetWindowLongPtrW(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScrollBoxWndProc));
  }
}

TMiniAppScrollBox::TMiniAppScrollBox(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r,
                                     int bars)
    : TMiniAppScrollBox(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top, bars) {}

void TMiniAppScrollBox::PlaceBars() {
  // Uses the system's function, because the member GetClientRect leaves out the strips the bars
  // are placed in. In a client area of 200 by 100 the horizontal bar is 188 wide at y 88 and the
  // vertical one 88 high at x 188.
  RECT r{};
  ::GetClientRect(Handle, &r);
  // The bars leave the corner between them free.
  if (HorzBar) {
    MoveWindow(HorzBar, r.left, r.top + r.bottom - kBarWidth, r.right - kBarWidth, kBarWidth, TRUE);
  }
  if (VertBar) {
    MoveWindow(VertBar, r.left + r.right - kBarWidth, r.top, kBarWidth, r.bottom - kBarWidth, TRUE);
  }
}

void TMiniAppScrollBox::GetClientRect(RECT& rect) {
  TMiniAppControl::GetClientRect(rect);
  // The same width comes off both sides, even when the box has only one bar.
  rect.right -= BarWidth;
  rect.bottom -= BarWidth;
}

void TMiniAppScrollBox::SetBar(HWND bar, const TScrollValues& v) {
  // A bar with nothing to scroll stays visible, greyed.
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  si.nMin = v.min;
  si.nMax = v.max;
  // nPage is unsigned, so a negative page would turn into a huge one.
  si.nPage = static_cast<UINT>(v.page < 0 ? 0 : v.page);
  si.nPos = v.position;
  si.nTrackPos = v.trackPosition;
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
}

TScrollValues TMiniAppScrollBox::GetBar(HWND bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  if (!bar || !GetScrollInfo(bar, SB_CTL, &si)) return {};
  return {si.nMin, si.nMax, static_cast<int>(si.nPage), si.nPos, si.nTrackPos};
}

void TMiniAppScrollBox::Scroll(int bar, WPARAM code) {
  HWND h = bar == SB_VERT ? VertBar : HorzBar;
  if (!h) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(h, SB_CTL, &si)) return;
  const int old = si.nPos;
  si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  si.nPos = ScrollTarget(si, LOWORD(code));
  SetScrollInfo(h, SB_CTL, &si, TRUE);
  si.fMask = SIF_POS;
  // Reads the position back because the system limits it to the range less the page. With a
  // maximum of 320 and a page of 201, a move from 110 to 130 stops at 120, and the event gets 10.
  // At the end of the range nothing changes and no event is raised.
  GetScrollInfo(h, SB_CTL, &si);
  if (si.nPos == old) return;
  const auto& event = bar == SB_VERT ? OnVScroll : OnHScroll;
  if (event) event(this, si.nPos - old);
}

LRESULT CALLBACK ScrollBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardWindowProc(hwnd, 0, [&]() -> LRESULT {
    // Null when the handle is not registered or belongs to another kind of control; the cases
    // below then fall through to the static's procedure.
    auto* box = dynamic_cast<TMiniAppScrollBox*>(FindControlByHandle(hwnd));
    switch (message) {
      case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        TMiniAppControl* sender = FindControlByHandle(from);
        // Children of the box send their notifications to it as their parent, so they are passed
        // on to the window that owns the sender.
        if (sender && from && sender->OwnerWindow) sender->OwnerWindow->DoControlCommand(from);
        break;
      }
      case WM_HSCROLL:
      case WM_VSCROLL:
        if (box) {
          if (message == WM_HSCROLL) {
            box->WMHScroll(wParam);
          } else {
            box->WMVScroll(wParam);
          }
          return 0;
        }
        break;
      case WM_LBUTTONDOWN:
        if (box && box->OnMouseDown) box->OnMouseDown(box, wParam, LOWORD(lParam), HIWORD(lParam));
        break;
      case WM_SIZE:
        if (box) box->PlaceBars();
        break;
      case WM_ERASEBKGND:
        // The window draws the box's content; erasing would wipe it.
        if (box && box->OnPaint) return 1;
        break;
      case WM_PAINT:
        // Repainted on its own (a box closed over it): the window's drawing
        // runs again instead of the static's empty paint.
        if (box && box->OnPaint) {
          PAINTSTRUCT ps;
          BeginPaint(hwnd, &ps);
          // The empty pair marks the area as painted; without it the system would keep sending
          // WM_PAINT. It ends before OnPaint runs, so a handler that takes its own device context,
          // as TPictureView does, is not clipped to the damaged part.
          EndPaint(hwnd, &ps);
          box->OnPaint(box);
          return 0;
        }
        break;
      default:
        break;
    }
    return CallWindowProcW(g_systemStaticProc, hwnd, message, wParam, lParam);
  });
}

}  // namespace zelkor
