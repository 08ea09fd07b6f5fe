#include "platform/ce_shell.h"

#include "platform/device_screen.h"

namespace zelkor::platform {
namespace {

std::optional<int> g_sipHeight;  // a simulated input panel; none on a desktop
bool g_sipOn = false;

// Full-screen windows sit over their owner, so a tool covers the window it was
// opened from, as it does on the device; the first one sits at the corner of
// the work area.
POINT FullScreenOrigin(HWND window) {
  if (HWND owner = GetWindow(window, GW_OWNER)) {
    RECT r;
    if (GetWindowRect(owner, &r)) return {r.left, r.top};
  }
  RECT work;
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return {work.left, work.top};
  return {0, 0};
}

}  // namespace

BOOL SHInitDialog(const SHINITDLGINFO* info) {
  if (!info || !IsWindow(info->hDlg)) return FALSE;
  if ((info->dwMask & SHIDIM_FLAGS) && (info->dwFlags & SHIDIF_SIZEDLGFULLSCREEN)) {
    DeviceScreenSize screen = GetDeviceScreen();
    RECT r;
    GetWindowRect(info->hDlg, &r);
    // Called on every activation: only move when the size is not yet right.
    if (r.right - r.left != screen.width || r.bottom - r.top != screen.height) {
      POINT origin = FullScreenOrigin(info->hDlg);
      SetWindowPos(info->hDlg, nullptr, origin.x, origin.y, screen.width, screen.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return TRUE;
}

BOOL SHFullScreen(HWND window, DWORD) { return IsWindow(window); }

BOOL SHDoneButton(HWND window, DWORD) { return IsWindow(window); }

BOOL SHSetNavBarText(HWND window, const wchar_t* text) {
  return SetWindowTextW(window, text ? text : L"");
}

BOOL SHInitExtraControls() { return TRUE; }

BOOL SHHandleWMActivate(HWND, WPARAM, LPARAM, SHACTIVATEINFO*, DWORD) { return TRUE; }

BOOL SHHandleWMSettingChange(HWND, WPARAM, LPARAM, SHACTIVATEINFO*) { return TRUE; }

BOOL AttachMenuBar(HWND window, HMENU menu) {
  if (!IsWindow(window) || !menu) return FALSE;
  if (GetMenu(window) != menu && !SetMenu(window, menu)) return FALSE;
  return DrawMenuBar(window);
}

BOOL SHSipInfo(UINT action, UINT, SIPINFO* info, UINT) {
  if (!g_sipHeight || !info) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (action == SPI_GETSIPINFO) {
    DeviceScreenSize screen = GetDeviceScreen();
    info->fdwFlags = g_sipOn ? SIPF_ON : 0;
    info->rcVisibleDesktop = {0, 0, screen.width, screen.height - (g_sipOn ? *g_sipHeight : 0)};
    info->rcSipRect = {0, screen.height - *g_sipHeight, screen.width, screen.height};
    return TRUE;
  }
  if (action == SPI_SETSIPINFO) {
    g_sipOn = (info->fdwFlags & SIPF_ON) != 0;
    return TRUE;
  }
  return FALSE;
}

void SimulateInputPanel(std::optional<int> height) {
  g_sipHeight = height;
  g_sipOn = false;
}

bool IsSimulatedInputPanelOn() { return g_sipHeight && g_sipOn; }

HWND FindTaskBar() { return FindWindowW(L"HHTaskBar", nullptr); }

DWORD MaskDeviceOnlyExStyle(DWORD exStyle) {
  return exStyle & ~(WS_EX_NOANIMATION | WS_EX_NODRAG | WS_EX_CAPTIONOKBTN);
}

}  // namespace zelkor::platform
