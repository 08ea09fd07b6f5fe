// MiniAppWndProc: the one window procedure of every framework window. It ties
// the system window to its object and turns messages into the framework's
// events. Nothing thrown by a handler leaves it (see handler_errors.h).
#include "framework/ui/coloured_button.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/registries.h"
#include "framework/ui/window.h"
#include "platform/ce_shell.h"

namespace zelkor {
namespace {

LRESULT DefaultProcessing(TMiniAppWindow* window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window) {
    LRESULT result = 0;
    if (window->HandleMessage(message, wParam, lParam, result)) return result;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ControlNotification(TMiniAppControl* ctl, WORD code) {
  switch (code) {
    case CBN_SELCHANGE:
      if (ctl->OnSelChange) ctl->OnSelChange(ctl);
      break;
    case CBN_EDITCHANGE:
      if (ctl->OnEditChange) ctl->OnEditChange(ctl);
      break;
    case CBN_EDITUPDATE:
      if (ctl->OnEditUpdate) ctl->OnEditUpdate(ctl);
      break;
    case CBN_CLOSEUP:
      if (ctl->OnCloseUp) ctl->OnCloseUp(ctl);
      break;
    case EN_SETFOCUS:
      if (ctl->ShowInputPanel) {
        ShowSIP();
      } else {
        HideSIP();
      }
      break;
    case EN_KILLFOCUS:
      HideSIP();
      break;
    default:
      break;
  }
}

LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The object is known from the creation data before CreateWindowExW
    // returns, so the messages sent during creation already reach it.
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    if (auto* w = static_cast<TMiniAppWindow*>(cs->lpCreateParams)) w->Handle = hwnd;
  }

  TMiniAppWindow* window = FindWindowByHandle(hwnd);
  bool foundByControl = false;
  if (!window) {
    // A window whose loop has ended is no longer in the window map.
    TMiniAppControl* obj = FindControlByHandle(hwnd);
    while (obj && !dynamic_cast<TMiniAppWindow*>(obj) && obj->Parent) obj = obj->Parent;
    window = dynamic_cast<TMiniAppWindow*>(obj);
    foundByControl = window != nullptr;
  }
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);

  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) window->WMSize(LOWORD(lParam), HIWORD(lParam));
      break;

    case WM_ACTIVATE:
      window->WMActivate(wParam, lParam);
      break;

    case WM_MINIAPP_FIT_CANVAS:
      window->FitCanvasNow();
      return 0;

    case WM_MINIAPP_SHOW_FOCUS:
      if (GetFocus() == reinterpret_cast<HWND>(wParam)) window->ScrollIntoView(reinterpret_cast<HWND>(wParam));
      return 0;

    case WM_MINIAPP_SYNTHETIC_ACTIVATE:
      window->WMActivate(WA_ACTIVE, 0);
      return 0;

    case WM_PAINT:
    case WM_NCPAINT:
      if (window->OnPaint) window->OnPaint(window);
      if (window->PaintChild) {
        TMiniAppControl* child = FindControlByHandle(window->PaintChild);
        if (child && child->OnPaint) child->OnPaint(child);
      }
      break;

    case WM_CLOSE:
      // A window with a modal window open over it stays: accepting would end
      // the modal window's loop, not this one.
      if (window->ModalChild) return 0;
      if (window->OnCloseQuery && !window->OnCloseQuery(window)) return 0;
      PostQuitMessage(0);
      return 1;

    case WM_QUERYENDSESSION:
      // The end of the session would end the window with its work: it asks
      // first, and its Cancel keeps the session going.
      if (window->GuardsUnsavedWork && window->OnCloseQuery) return window->OnCloseQuery(window) ? TRUE : FALSE;
      break;

    case WM_ERASEBKGND:
      if (foundByControl && window->OnPaint) {
        window->OnPaint(window);
        return 1;
      }
      if (window->OnEraseBkgnd) {
        window->OnEraseBkgnd(window);
        return 1;
      }
      if (window->Transparent || window->OnPaint) return 1;
      if (window->OwnColors && window->Brush) {  // a window given its own back colour paints it
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, window->Brush);
        return 1;
      }
      break;

    case WM_SETTINGCHANGE:
      platform::SHHandleWMSettingChange(hwnd, wParam, lParam, &ShellActivateInfo());
      break;

    case WM_NOTIFY:
      if (lParam) window->WMNotify(*reinterpret_cast<const NMHDR*>(lParam));
      break;

    case WM_NCCALCSIZE:
      window->ApplyAnchors();
      break;

    case WM_COMMAND: {
      const WORD id = LOWORD(wParam);
      const WORD code = HIWORD(wParam);
      HWND from = reinterpret_cast<HWND>(lParam);
      if (TMiniAppControl* ctl = FindControlByHandle(from)) ControlNotification(ctl, code);
      if (id == IDCANCEL) {
        // Work only this window keeps is asked about, as on closing.
        if (window->GuardsUnsavedWork) {
          PostMessageW(window->Handle, WM_CLOSE, 0, 0);
        } else {
          PostQuitMessage(0);
        }
      }
      if (id == IDOK) {
        PostMessageW(window->Handle, WM_CLOSE, 0, 0);
        return 1;
      }
      if (id != 0) {
        window->DoMenuCommand(id);
        return 1;
      }
      if (from) {
        window->DoControlCommand(from);
        return 1;
      }
      break;
    }

    case WM_HSCROLL:
      // The window's own bar (a canvas wider than the screen), not a child's.
      if (!lParam) window->WMHScroll(wParam);
      break;
    case WM_VSCROLL:
      if (window->Scrollable) window->WMVScroll(wParam);
      break;
    case WM_MOUSEWHEEL:
      if (window->Scrollable) {
        window->WheelScroll(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
      }
      break;
    case WM_MOUSEHWHEEL:
      // Turned right, the wheel shows what lies to the right.
      window->WheelScroll(-GET_WHEEL_DELTA_WPARAM(wParam), SB_HORZ);
      return 0;

    case WM_DRAWITEM:
      if (DrawColouredButton(*window, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;

    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      TMiniAppControl* ctl = FindControlByHandle(reinterpret_cast<HWND>(lParam));
      HDC dc = reinterpret_cast<HDC>(wParam);
      if (ctl && ctl->Transparent) {
        SetTextColor(dc, window->TextColor);
        SetBkColor(dc, window->BackColor);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      }
      if (ctl && ctl->OwnColors) {
        SetTextColor(dc, ctl->TextColor);
        SetBkColor(dc, ctl->BackColor);
        return reinterpret_cast<LRESULT>(ctl->Brush);
      }
      break;
    }

    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      const auto& event = message == WM_MOUSEMOVE     ? window->OnMouseMove
                          : message == WM_LBUTTONDOWN ? window->OnMouseDown
                                                      : window->OnMouseUp;
      if (event) event(window, wParam, LOWORD(lParam), HIWORD(lParam));
      break;
    }

    case WM_USER + 1:
      // The activation this message stands for must not pull the keyboard
      // focus out of the field the user is typing in, so it runs the
      // framework's own activation steps, not the system's.
      if (window->ActivateOnToolNotify) PostMessageW(hwnd, WM_MINIAPP_SYNTHETIC_ACTIVATE, 0, 0);
      break;

    default:
      break;
  }
  return DefaultProcessing(window, hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK MiniAppWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardWindowProc(hwnd, 0, [&]() -> LRESULT {
    try {
      return Dispatch(hwnd, message, wParam, lParam);
    } catch (...) {
      // A paint that failed still has to validate, or WM_PAINT would come
      // back at once forever.
      if (message == WM_PAINT) ValidateRect(hwnd, nullptr);
      throw;
    }
  });
}

}  // namespace zelkor
