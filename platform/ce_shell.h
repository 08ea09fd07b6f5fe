// Desktop stand-ins for the handheld shell (aygshell) and the CE-only window
// bits. The framework calls these where a device program calls the shell; each
// does what its device counterpart means on a desktop window:
//  - full-screen dialogs take the size of the simulated device screen;
//  - the navigation-bar text is the window's title;
//  - the Done button is the caption's close box (nothing to add);
//  - the soft-key menu bar is the window's own menu bar;
//  - there is no input panel unless a test simulates one.
#pragma once

#include <windows.h>

#include <optional>

namespace zelkor::platform {

// SHInitDialog
inline constexpr DWORD SHIDIM_FLAGS = 0x0001;
inline constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
inline constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
struct SHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
};
BOOL SHInitDialog(const SHINITDLGINFO* info);

// SHFullScreen
inline constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
inline constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
inline constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
inline constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
inline constexpr DWORD SHFS_HIDESTARTICON = 0x0020;
BOOL SHFullScreen(HWND window, DWORD state);

BOOL SHDoneButton(HWND window, DWORD state);
BOOL SHSetNavBarText(HWND window, const wchar_t* text);
BOOL SHInitExtraControls();

struct SHACTIVATEINFO {
  DWORD cbSize;
  HWND hwndLastFocus;
  UINT fSipUp : 1;
  UINT fSipOnDeactivation : 1;
  UINT fActive : 1;
  UINT fReserved : 29;
};
BOOL SHHandleWMActivate(HWND window, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info, DWORD flags);
BOOL SHHandleWMSettingChange(HWND window, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info);

// The soft-key bar: the menu handed to CreateWindowExW is already the window's
// menu bar on a desktop; this makes sure it is attached and drawn.
BOOL AttachMenuBar(HWND window, HMENU menu);

// The input panel (SIP). A desktop has none: the query fails and the height is 0.
inline constexpr DWORD SPI_SETSIPINFO = 224;
inline constexpr DWORD SPI_GETSIPINFO = 225;
inline constexpr DWORD SIPF_ON = 0x0001;
struct SIPINFO {
  DWORD cbSize;
  DWORD fdwFlags;
  RECT rcVisibleDesktop;
  RECT rcSipRect;
  DWORD dwImDataSize;
  void* pvImData;
};
BOOL SHSipInfo(UINT action, UINT param, SIPINFO* info, UINT winIni);
// Tests simulate a panel of the given height (shown or not through SHSipInfo);
// nothing restores the desktop's "no panel".
void SimulateInputPanel(std::optional<int> height);
bool IsSimulatedInputPanelOn();

// The device's task bar window ("HHTaskBar") does not exist on a desktop.
HWND FindTaskBar();

// Extended style bits that mean something only on the device (no animation,
// no drag, OK button in the caption); on a desktop the same bits mean other
// things, so they are removed before CreateWindowExW.
inline constexpr DWORD WS_EX_NOANIMATION = 0x04000000;
inline constexpr DWORD WS_EX_NODRAG = 0x40000000;
inline constexpr DWORD WS_EX_CAPTIONOKBTN = 0x80000000;
DWORD MaskDeviceOnlyExStyle(DWORD exStyle);

}  // namespace zelkor::platform
