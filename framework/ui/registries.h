// Process-wide registries of the window framework: every live control, every
// window whose message loop runs, every font made so far, and the command
// numbers of menu items. All of it lives on the one user-interface thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ce_shell.h"

namespace zelkor {

class TMiniAppControl;
class TMiniAppWindow;

struct TWindowMapEntry {
  HWND handle;
  TMiniAppWindow* window;
};

struct TFontCacheEntry {
  HFONT font;
  std::wstring name;
  int32_t points;
  uint8_t italic, underline, strikeOut, bold;
};

// The one shell activation record all windows share.
platform::SHACTIVATEINFO& ShellActivateInfo();

// Empty registries, command numbers from 500; the system's clock and time
// zone in place for every conversion of local time.
void InitMiniApp();
// Registers the common controls (list views, date pickers, trackbars...) the
// first time a child control is made: the main window has none, and loading
// the library at the start would delay it.
void EnsureCommonControls();

void RegisterControl(TMiniAppControl* control);
void UnregisterControl(TMiniAppControl* control);
TMiniAppControl* FindControlByHandle(HWND handle);

void RegisterWindowHandle(HWND handle, TMiniAppWindow* window);
void UnregisterWindow(TMiniAppWindow* window);
int IndexOfWindow(TMiniAppWindow* window);
TMiniAppWindow* FindWindowByHandle(HWND handle);

// The window that a system window belongs to: its running window, else the
// nearest window above the control that owns the handle.
TMiniAppWindow* FindOwningWindow(HWND handle);

// Fonts are made once per (name, points, style) and kept for the whole run.
HFONT GetFont(const std::wstring& name, int points, bool italic, bool underline, bool strikeOut, bool bold);
HFONT FindOrCreateFont(const std::wstring& name, int points, bool italic, bool underline, bool strikeOut,
                       bool bold);
void AddFontToCache(const TFontCacheEntry& entry);
const std::vector<TFontCacheEntry>& FontCache();
// LOGFONT height for a size in points: -(points x dpi) / 72, truncated.
int FontHeightForPoints(int points, int dpi);

// The font of the window made last; child controls take it.
HFONT GetDefaultFont();
void SetDefaultFont(HFONT font);

// Menu command numbers: from 500, never given out twice in a run. WM_COMMAND
// carries 16 bits, so the counter turns back to 500 before it reaches 0x10000
// (after that a number could read as IDOK or IDCANCEL).
uint16_t TakeCommandId();
uint32_t PeekNextCommandId();
void SetNextCommandId(uint32_t id);  // tests

// Handles every message waiting in the queue, then returns. A WM_QUIT taken
// here is posted again for the loop that waits for it, and QuitPending() tells
// long work to stop.
void ProcessMessages();
// The same, offering each message to `take` first: a message it takes (true)
// is not dispatched. Long work uses it to watch for its stop key.
void ProcessMessages(const std::function<bool(const MSG&)>& take);
bool QuitPending();
void ClearQuitPending();  // by the loop that ended on the quit

}  // namespace zelkor
