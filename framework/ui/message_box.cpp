#include "framework/ui/message_box.h"

#include "framework/ui/screen_fit.h"

namespace zelkor {
namespace {
MessageBoxHook g_hook;

// The box being shown is fitted into the device screen once it is laid out:
// when it becomes active the system may still be placing its buttons (a
// Cancel button can lie outside the box then), so the fit is posted to the
// box and runs from its own loop, before it is first drawn.
HHOOK g_boxHook = nullptr;
RECT g_boxScreen{};

const wchar_t kScreenProperty[] = L"ZelkorBoxScreen";
const wchar_t kProcProperty[] = L"ZelkorBoxProc";

UINT FitMessage() {
  static const UINT message = RegisterWindowMessageW(L"ZelkorFitMessageBox");
  return message;
}

LRESULT CALLBACK BoxFitProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropW(box, kProcProperty));
  auto* screen = static_cast<RECT*>(GetPropW(box, kScreenProperty));
  if (message == FitMessage() && screen) {
    FitMessageBox(box, *screen);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    RemovePropW(box, kScreenProperty);
    RemovePropW(box, kProcProperty);
    delete screen;
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  return previous ? CallWindowProcW(previous, box, message, wParam, lParam)
                  : DefWindowProcW(box, message, wParam, lParam);
}

LRESULT CALLBACK BoxActivateHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (lstrcmpW(kind, L"#32770") == 0 && !GetPropW(window, kProcProperty)) {
      SetPropW(window, kScreenProperty, new RECT(g_boxScreen));
      SetPropW(window, kProcProperty,
               reinterpret_cast<HANDLE>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxFitProc))));
      PostMessageW(window, FitMessage(), 0, 0);
    }
  }
  return CallNextHookEx(g_boxHook, code, wParam, lParam);
}
}  // namespace

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
  if (g_hook) return g_hook(owner, text, caption, flags);
  const HHOOK outer = g_boxHook;
  const RECT outerScreen = g_boxScreen;
  g_boxScreen = DeviceScreenRect();
  g_boxHook = SetWindowsHookExW(WH_CBT, &BoxActivateHook, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, MessageFittedToScreen(text).c_str(), caption.c_str(), flags);
  if (g_boxHook) UnhookWindowsHookEx(g_boxHook);
  g_boxHook = outer;
  g_boxScreen = outerScreen;
  return answer;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = std::move(g_hook);
  g_hook = std::move(hook);
  return previous;
}

}  // namespace zelkor
