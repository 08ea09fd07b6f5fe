/*
 * Keeps the framework's shared state in plain globals without locks: lists of controls and running
 * windows, the font cache, the menu command counter and the quit flag. InitMiniApp empties the
 * lists and installs the process's hooks, so it has to run before anything registers. Window
 * procedures then get from a system handle to its object through linear searches. ProcessMessages
 * drains the queue for long work and leaves a quit for the outer loop.
 */
#include "framework/ui/registries.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/ui/control.h"
#include "framework/ui/focus_follow.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/screen_fit.h"
#include "framework/ui/system_local_clock.h"
#include "framework/ui/window.h"
#include "platform/ce_shell.h"

namespace zelkor {
namespace {

// The pointers are not owned: an object has to unregister before it is freed, or a later search
// would read freed memory.
std::vector<TMiniAppControl*> g_controls;
std::vector<TWindowMapEntry> g_windows;
std::vector<TFontCacheEntry> g_fonts;
HFONT g_defaultFont = nullptr;
uint32_t g_nextCommandId = 500;
bool g_quitPending = false;
platform::SHACTIVATEINFO g_shellActivateInfo{};

constexpr uint32_t kFirstCommandId = 500;
constexpr uint32_t kLastCommandId = 0xFFFF;

}  // namespace

void InitMiniApp() {
  g_controls.clear();
  g_windows.clear();
  g_fonts.clear();
  g_nextCommandId = kFirstCommandId;
  g_quitPending = false;
  platform::SHInitExtraControls();
  InstallMenuScreenFit();
  InstallFocusFollow();
  InstallSystemLocalClock();
  g_shellActivateInfo = {};
  g_shellActivateInfo.cbSize = sizeof(g_shellActivateInfo);
}

void EnsureCommonControls() {
  // The static's initialiser runs on the first call only, and its result is kept even when it is a
  // failure, so there is no second attempt.
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES |
                                              ICC_PROGRESS_CLASS | ICC_HOTKEY_CLASS | ICC_DATE_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)initialised;
}

platform::SHACTIVATEINFO& ShellActivateInfo() { return g_shellActivateInfo; }

void RegisterControl(TMiniAppControl* control) { g_controls.push_back(control); }

void UnregisterControl(TMiniAppControl* control) {
  auto it = std::find(g_controls.begin(), g_controls.end(), control);
  if (it != g_controls.end()) g_controls.erase(it);
}

TMiniAppControl* FindControlByHandle(HWND handle) {
  // A control without a system window can have a null Handle, which a search for null would match.
  if (!handle) return nullptr;
  for (TMiniAppControl* c : g_controls) {
    if (c->Handle == handle) return c;
  }
  return nullptr;
}

void RegisterWindowHandle(HWND handle, TMiniAppWindow* window) { g_windows.push_back({handle, window}); }

void UnregisterWindow(TMiniAppWindow* window) {
  auto it = std::find_if(g_windows.begin(), g_windows.end(), [&](const auto& e) { return e.window == window; });
  if (it != g_windows.end()) g_windows.erase(it);
}

int IndexOfWindow(TMiniAppWindow* window) {
  for (size_t i = 0; i < g_windows.size(); ++i) {
    if (g_windows[i].window == window) return static_cast<int>(i);
  }
  return -1;
}

TMiniAppWindow* FindWindowByHandle(HWND handle) {
  if (!handle) return nullptr;
  for (const auto& e : g_windows) {
    if (e.handle == handle) return e.window;
  }
  return nullptr;
}

TMiniAppWindow* FindOwningWindow(HWND handle) {
  // The window map is asked first. Otherwise the walk climbs from the control through its parents
  // and stops at the first window; a chain that ends without one gives null, as does an unknown
  // handle.
  if (TMiniAppWindow* w = FindWindowByHandle(handle)) return w;
  TMiniAppControl* c = FindControlByHandle(handle);
  while (c && !dynamic_cast<TMiniAppWindow*>(c) && c->Parent) c = c->Parent;
  return dynamic_cast<TMiniAppWindow*>(c);
}

// The minus applies before the division, which truncates towards zero: 8 points at 96 dpi give
// -768 / 72 = -10. A negative height asks for the character height, without internal leading.
int FontHeightForPoints(int points, int dpi) { return -(points * dpi) / 72; }

HFONT FindOrCreateFont(const std::wstring& name, int points, bool italic, bool underline, bool strikeOut,
                       bool bold) {
  // The last matching entry wins (entries are only ever appended).
  for (auto it = g_fonts.rbegin(); it != g_fonts.rend(); ++it) {
    if (it->name == name && it->points == points && it->italic == italic && it->underline == underline &&
        it->strikeOut == strikeOut && it->bold == bold) {
      return it->font;
    }
  }
  LOGFONTW lf{};
  HDC dc = GetDC(nullptr);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  lf.lfHeight = FontHeightForPoints(points, dpi);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = 0x30;
  // Copies at most 31 characters; the zeroed structure supplies the terminator. The cache entry
  // keeps the full name, so later requests still match.
  name.copy(lf.lfFaceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&lf);
  // A failed creation is cached too: asking again would fail again.
  AddFontToCache({font, name, points, italic, underline, strikeOut, bold});
  return font;
}

HFONT GetFont(const std::wstring& name, int points, bool italic, bool underline, bool strikeOut, bool bold) {
  return FindOrCreateFont(name, points, italic, underline, strikeOut, bold);
}

void AddFontToCache(const TFontCacheEntry& entry) { g_fonts.push_back(entry); }

const std::vector<TFontCacheEntry>& FontCache() { return g_fonts; }

HFONT GetDefaultFont() { return g_defaultFont; }
void SetDefaultFont(HFONT font) { g_defaultFont = font; }

uint16_t TakeCommandId() {
  // The counter is wider than 16 bits so that it can stand at 0x10000: after 0xFFFF is handed out,
  // the next call starts again at 500.
  if (g_nextCommandId > kLastCommandId) g_nextCommandId = kFirstCommandId;
  return static_cast<uint16_t>(g_nextCommandId++);
}

// Applies the same wrap as TakeCommandId without moving the counter.
uint32_t PeekNextCommandId() { return g_nextCommandId > kLastCommandId ? kFirstCommandId : g_nextCommandId; }

void SetNextCommandId(uint32_t id) { g_nextCommandId = id; }

void ProcessMessages() { ProcessMessages({}); }

void ProcessMessages(const std::function<bool(const MSG&)>& take) {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // The loop that waits for this quit is further up; hand it on.
      PostQuitMessage(static_cast<int>(m.wParam));
      g_quitPending = true;
      // Without the break the next PeekMessageW would take the reposted quit again, and the loop
      // would not end.
      break;
    }
    // An empty function counts as false, so the overload without arguments dispatches everything.
    if (take && take(m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
    ReportParkedErrors();
  }
}

bool QuitPending() { return g_quitPending; }

void ClearQuitPending() { g_quitPending = false; }

}  // namespace zelkor
