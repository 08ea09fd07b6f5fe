#include "framework/ui/window.h"

#include <algorithm>

#include "framework/ui/dialogs_text.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/menus.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/text_conversion.h"
#include "platform/ce_shell.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

constexpr DWORD kBaseStyle = WS_VISIBLE | WS_SYSMENU;

// Undoes the modal state however the modal loop is left (an exception from
// OnShow or OnClose included): the window leaves the window map and the owner
// is usable again and in front.
class ModalGuard {
 public:
  ModalGuard(TMiniAppWindow* window, TMiniAppControl* owner) : window_(window), owner_(owner) {}
  ~ModalGuard() {
    UnregisterWindow(window_);
    if (owner_) {
      owner_->ModalChild = nullptr;
      EnableWindow(owner_->Handle, TRUE);
      SetForegroundWindow(owner_->Handle);
      SetActiveWindow(owner_->Handle);
    }
  }

 private:
  TMiniAppWindow* window_;
  TMiniAppControl* owner_;
};

// The loop of a window: every message of the thread until WM_QUIT.
void RunLoop(HWND modalWindow) {
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    // Esc in a modal window cancels it, as the device's cancel key does.
    if (modalWindow && m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE &&
        (m.hwnd == modalWindow || IsChild(modalWindow, m.hwnd))) {
      PostMessageW(modalWindow, WM_COMMAND, IDCANCEL, 0);
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
    ReportParkedErrors();
  }
  ClearQuitPending();
}

// Ends the wait of a window that draws nothing while it makes its controls:
// it and all of them are drawn afresh.
void ReleaseDrawing(HWND window, bool& held) {
  if (!held) return;
  held = false;
  SendMessageW(window, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace

TMiniAppWindow::TMiniAppWindow(TMiniAppWindow* owner, bool scrollable)
    : TMiniAppControl(owner, L"", 0, 0, 0, 0) {
  Scrollable = scrollable;
  WindowKind = kWindowFullScreen;
  style_ = kBaseStyle | (Scrollable ? WS_VSCROLL : 0);
  Left = Top = Width = Height = static_cast<int32_t>(CW_USEDEFAULT);
}

TMiniAppWindow::~TMiniAppWindow() {
  byHandle_.clear();
  byId_.clear();
  mainMenu_.reset();
  ControlsPos.reset();
  DestroyHandle();
  helpers_.clear();
  UnregisterWindow(this);
  // The menu bar goes with the window; a menu never attached is ours to free.
  if (menu_ && IsMenu(menu_)) DestroyMenu(menu_);
}

void TMiniAppWindow::DestroyHandle() {
  if (Handle && IsWindow(Handle)) DestroyWindow(Handle);
}

void TMiniAppWindow::CreateWnd(const std::wstring& className, int fontPoints, bool fixedPitch, bool doneButton) {
  className_ = className;
  Font = FindOrCreateFont(fixedPitch ? L"Courier New" : L"Tahoma", fontPoints, false, false, false, false);
  SetDefaultFont(Font);

  HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.hInstance = module;
  wc.hIcon = LoadIconW(module, L"MAINICON");
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpfnWndProc = MiniAppWndProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className_.c_str();
  // A second window of the same class reuses the registration.
  RegisterClassW(&wc);
  doneButton_ = doneButton;

  DWORD exStyle = platform::WS_EX_NOANIMATION | platform::WS_EX_CAPTIONOKBTN;
  exStyle |= WindowKind == kWindowFullScreen ? platform::WS_EX_NODRAG : WS_EX_DLGMODALFRAME;
  exStyle |= OwnerWindow ? (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW) : WS_EX_APPWINDOW;
  exStyle = platform::MaskDeviceOnlyExStyle(exStyle);

  menu_ = CreateMenu();
  if (Scrollable) style_ |= WS_VSCROLL;

  if (WindowKind == kWindowFullScreen) {
    Left = Top = Width = Height = static_cast<int32_t>(CW_USEDEFAULT);
  } else if (WindowKind == kWindowCentredDialog && Parent) {
    Left = Parent->Left + (Parent->Width - Width) / 2;
    Top = Parent->Top + (Parent->Height - Height) / 2;
  }

  // A tool window's system owner is its owner's window: the system then keeps
  // it above the owner and gives the activation back when it closes.
  HWND systemOwner = OwnerWindow ? OwnerWindow->Handle : nullptr;
  HWND h = CreateWindowExW(exStyle, className_.c_str(), caption_.c_str(), style_, Left, Top, Width, Height,
                           systemOwner, menu_, module, this);
  if (!h) {
    Handle = nullptr;
    ReportError(LanguageMessageText(1465, u"Could not create application window!"));
    UnregisterClassW(className_.c_str(), module);
    return;
  }
  Handle = h;
  RegisterWindowHandle(h, this);
  ApplyDefaultFont(h);
  ApplyShellStyle();
  if (OwnerWindow) {
    // The constructor goes on to make the controls: they are drawn once, all
    // made and fitted to the canvas (FitCanvasNow), not one by one.
    SendMessageW(h, WM_SETREDRAW, FALSE, 0);
    drawingHeld_ = true;
    RequestCanvasFit();
  }
  RECT r;
  GetWindowRect(h, &r);
  Left = r.left;
  Top = r.top;
  Width = r.right - r.left;
  Height = r.bottom - r.top;
}

void TMiniAppWindow::ApplyShellStyle() {
  if (!Handle) return;
  platform::SHINITDLGINFO info{platform::SHIDIM_FLAGS, Handle, platform::SHIDIF_DONEBUTTON};
  if (WindowKind == kWindowFullScreen) info.dwFlags |= platform::SHIDIF_SIZEDLGFULLSCREEN;
  platform::SHInitDialog(&info);
  DWORD flags = (ShowTaskBar ? platform::SHFS_SHOWTASKBAR : platform::SHFS_HIDETASKBAR) |
                (ShowSipButton ? platform::SHFS_SHOWSIPBUTTON : platform::SHFS_HIDESIPBUTTON) |
                (ShowStartIcon ? platform::SHFS_SHOWSTARTICON : platform::SHFS_HIDESTARTICON);
  if (!platform::SHFullScreen(Handle, flags)) MessageBeep(0);
  if (doneButton_) platform::SHDoneButton(Handle, 4);
  if (HWND bar = platform::FindTaskBar()) ShowWindow(bar, SW_SHOW);
}

void TMiniAppWindow::RunMainLoop() {
  if (!Handle) return;  // nothing to run: the failure has been reported
  ShowWindow(Handle, SW_SHOW);
  ApplyShellStyle();
  platform::SHSetNavBarText(Handle, caption_.c_str());
  RunLoop(nullptr);
  HideSIP();
  UnregisterWindow(this);
}

int TMiniAppWindow::ShowModal() {
  ModalResult = 1;
  // Without a system window no close can ever come: do not disable the owner
  // and wait for it, answer "cancelled" at once.
  if (!Handle) return ModalResult;
  TMiniAppControl* owner = Parent;
  if (owner) {
    HideSIP();
    EnableWindow(owner->Handle, FALSE);
    owner->ModalChild = Handle;
  }
  FitCanvasNow();
  {
    ModalGuard guard(this, owner);
    if (OnShow) OnShow(this);
    ShowWindow(Handle, SW_SHOW);
    ApplyShellStyle();
    platform::SHSetNavBarText(Handle, caption_.c_str());
    RunLoop(Handle);
    HideSIP();
    if (OnClose) OnClose(this);
  }
  return ModalResult;
}

void TMiniAppWindow::SetCaption(const std::wstring& text) {
  if (text == caption_) return;
  caption_ = text;
  Text = text;
  if (Handle) platform::SHSetNavBarText(Handle, caption_.c_str());
}

void TMiniAppWindow::SetCaptionText(const std::wstring& text) {
  size_t bar = text.find(L'|');
  // No bar, or the bar first: the whole text.
  if (bar == std::wstring::npos || bar == 0) {
    SetCaption(text);
  } else {
    SetCaption(text.substr(bar + 1));
  }
}

int TMiniAppWindow::MessageBox(const std::wstring& text, UINT flags) {
  return ShowMessageBox(Handle, text, caption_, flags);
}

void TMiniAppWindow::ReportError(const std::wstring& text) {
  DWORD code = GetLastError();
  if (OnError) {
    OnError(code, AnsiFromWide(text), this);
  } else {
    ErrorBox(text);
  }
}

TMiniAppMainMenu* TMiniAppWindow::GetMainMenu() {
  if (!mainMenu_) mainMenu_ = std::make_unique<TMiniAppMainMenu>(this);
  return mainMenu_.get();
}

void TMiniAppWindow::CreateMenuBar() { GetMainMenu()->CreateMenuBar(); }

SIZE TMiniAppWindow::GetScreenSize() {
  platform::DeviceScreenSize s = platform::GetDeviceScreen();
  return {s.width, s.height};
}

bool TMiniAppWindow::IsLargeScreen() {
  SIZE s = GetScreenSize();
  return static_cast<int64_t>(s.cx) * s.cy > 307199;
}

void TMiniAppWindow::AddCommandByHandle(TMiniAppObject* sender, HWND handle, const TMiniAppNotifyEvent& handler) {
  byHandle_.push_back({sender, reinterpret_cast<UINT_PTR>(handle), handler});
}

void TMiniAppWindow::AddCommandById(TMiniAppObject* sender, uint16_t id, const TMiniAppNotifyEvent& handler) {
  byId_.push_back({sender, id, handler});
}

const TCommandEntry* TMiniAppWindow::FindCommandByHandle(HWND handle) const {
  for (auto it = byHandle_.rbegin(); it != byHandle_.rend(); ++it) {
    if (it->key == reinterpret_cast<UINT_PTR>(handle)) return &*it;
  }
  return nullptr;
}

const TCommandEntry* TMiniAppWindow::FindCommandById(uint16_t id) const {
  for (auto it = byId_.rbegin(); it != byId_.rend(); ++it) {
    if (it->key == id) return &*it;
  }
  return nullptr;
}

bool TMiniAppWindow::DoMenuCommand(uint16_t id) {
  const TCommandEntry* e = FindCommandById(id);
  if (!e || !e->handler) return false;
  TCommandEntry copy = *e;  // the handler may register further commands
  copy.handler(copy.sender);
  return true;
}

bool TMiniAppWindow::DoControlCommand(HWND handle) {
  const TCommandEntry* e = FindCommandByHandle(handle);
  if (!e || !e->handler) return false;
  TCommandEntry copy = *e;
  copy.handler(copy.sender);
  return true;
}

void TMiniAppWindow::WMSize(int width, int height) {
  ++layoutsStarted_;
  // The main window lays out its own pages; a bar shown or hidden below sizes
  // the client again, which lays the window out once more (not endlessly).
  if (!OwnerWindow || !Handle || layoutDepth_ > 2) {
    Resize(width, height);
    if (OnResize) OnResize(this, width, height);
    return;
  }
  ++layoutDepth_;
  const int started = layoutsStarted_;
  const int canvas = LayOutOnCanvas(width, height);
  FitScrollBars(canvas, width, height);
  --layoutDepth_;
  if (layoutsStarted_ != started) return;  // a bar came or went: the nested call laid out
  if (OnResize) OnResize(this, width, height);
}

void TMiniAppWindow::RequestCanvasFit() {
  if (canvasFitPending_ || !OwnerWindow || !Handle) return;
  canvasFitPending_ = true;
  PostMessageW(Handle, WM_MINIAPP_FIT_CANVAS, 0, 0);
}

void TMiniAppWindow::FitCanvasNow() {
  if (!canvasFitPending_ || !Handle) return;
  canvasFitPending_ = false;
  RECT client{};
  ::GetClientRect(Handle, &client);
  WMSize(client.right, client.bottom);
  ReleaseDrawing(Handle, drawingHeld_);
}

void TMiniAppWindow::ScrollTo(int bar, int target) {
  FitCanvasNow();
  TMiniAppControl::ScrollTo(bar, target);
}

void TMiniAppWindow::WMActivate(WPARAM wParam, LPARAM lParam) {
  WORD state = LOWORD(wParam);
  if (state != WA_ACTIVE && state != WA_CLICKACTIVE) return;
  try {
    platform::SHHandleWMActivate(Handle, wParam, lParam, &ShellActivateInfo(), 1);
    platform::SHSetNavBarText(Handle, caption_.c_str());
    if (ModalChild) {
      SetForegroundWindow(ModalChild);
    } else {
      ApplyShellStyle();
    }
  } catch (...) {
    // Activation is cosmetic; nothing here may disturb the window.
  }
}

void TMiniAppWindow::WMNotify(const NMHDR& header) {
  if (TMiniAppControl* child = FindChildByHandle(header.hwndFrom)) child->Notify(header);
}

}  // namespace zelkor
