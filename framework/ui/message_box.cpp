#include "framework/ui/message_box.h"

#include <atomic>

#include "framework/ui/child_window_query.h"
#include "framework/ui/message_box_fit.h"
#include "framework/ui/screen_fit.h"
#include "framework/ui/window_subclass.h"

namespace zelkor {
namespace {
MessageBoxHook g_hook;

// The box being shown is fitted into the device screen once it is laid out:
// when it becomes active the system may still be placing its buttons (a
// Cancel button can lie outside the box then), so the fit is posted to the
// box and runs from its own loop, before it is first drawn.
struct TBoxToFit {
  RECT screen{};
  std::wstring text;
};
HHOOK g_boxHook = nullptr;
const TBoxToFit* g_boxToFit = nullptr;

const wchar_t kBoxSubclass[] = L"ZelkorBoxProc";
const wchar_t kBoxToFitProperty[] = L"ZelkorBoxToFit";

UINT FitMessage() {
  static const UINT message = RegisterWindowMessageW(L"ZelkorFitMessageBox");
  return message;
}

LRESULT CALLBACK BoxFitProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* toFit = static_cast<TBoxToFit*>(GetPropW(box, kBoxToFitProperty));
  if (message == FitMessage() && toFit) {
    FitMessageBox(box, toFit->screen, toFit->text);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    RemovePropW(box, kBoxToFitProperty);
    delete toFit;
  }
  return CallReplacedProc(kBoxSubclass, box, message, wParam, lParam);
}

LRESULT CALLBACK BoxActivateHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && g_boxToFit) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (WindowClassOf(window) == L"#32770" && SubclassWindow(window, &BoxFitProc, kBoxSubclass)) {
      SetPropW(window, kBoxToFitProperty, new TBoxToFit(*g_boxToFit));
      PostMessageW(window, FitMessage(), 0, 0);
    }
  }
  return CallNextHookEx(g_boxHook, code, wParam, lParam);
}

std::atomic<unsigned long long> g_errorBoxes{0};

}  // namespace

unsigned long long ErrorBoxesShown() { return g_errorBoxes; }

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
  if ((flags & MB_ICONMASK) == MB_ICONHAND) ++g_errorBoxes;
  if (g_hook) return g_hook(owner, text, caption, flags);
  // A box shown while another one is open (from a timer, say) has a hook and
  // a screen of its own; the outer box's come back when it closes.
  const HHOOK outerHook = g_boxHook;
  const TBoxToFit* const outerBox = g_boxToFit;
  const TBoxToFit box{DeviceScreenRect(), text};
  g_boxToFit = &box;
  g_boxHook = SetWindowsHookExW(WH_CBT, &BoxActivateHook, nullptr, GetCurrentThreadId());
  // The whole text: a box too tall for the screen scrolls it (FitMessageBox).
  const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
  if (g_boxHook) UnhookWindowsHookEx(g_boxHook);
  g_boxHook = outerHook;
  g_boxToFit = outerBox;
  return answer;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = std::move(g_hook);
  g_hook = std::move(hook);
  return previous;
}

}  // namespace zelkor
