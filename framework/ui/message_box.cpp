#include "framework/ui/message_box.h"

#include "framework/ui/screen_fit.h"

namespace zelkor {
namespace {
MessageBoxHook g_hook;

// The box being shown: fitted into the device screen once, when it first
// becomes active (laid out by then, not yet drawn).
HHOOK g_boxHook = nullptr;
RECT g_boxScreen{};

LRESULT CALLBACK BoxActivateHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (lstrcmpW(kind, L"#32770") == 0 && !GetPropW(window, L"ZelkorFitted")) {
      SetPropW(window, L"ZelkorFitted", reinterpret_cast<HANDLE>(1));
      FitMessageBox(window, g_boxScreen);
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
  const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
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
