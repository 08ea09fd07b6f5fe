// A small framework program for the end-to-end test: a main window with a
// button that opens a modal tool window (an edit field, a check box and a
// Save button). What the user did is appended to "result.txt", and the screen
// positions of the places to click are written to "targets.txt", both in the
// folder given as --out=<folder>.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

std::wstring g_outDir;

void Append(const std::wstring& file, const std::wstring& line) {
  FILE* f = _wfopen((g_outDir + L"\\" + file).c_str(), L"ab");
  if (!f) return;
  std::string text = AnsiFromWide(line) + "\n";
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

void WriteTarget(const std::wstring& name, HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  Append(L"targets.txt", name + L" " + std::to_wstring((r.left + r.right) / 2) + L" " +
                             std::to_wstring((r.top + r.bottom) / 2));
}

class TToolWindow : public TMiniAppWindow {
 public:
  explicit TToolWindow(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
    SetCaption(L"E2E Tool");
    CreateWnd(L"E2EToolDlg", 10, false, false);
    edit_ = AddEdit(new TMiniAppEdit(this, L"", 10, 10, 300, 26, false, false));
    check_ = AddCheckBox(new TMiniAppCheckBox(this, L"Remember", 10, 45, 200, 24));
    save_ = AddButton(new TMiniAppButton(this, L"Save", 10, 80, 100, 28));
    save_->SetOnCommand(TMiniAppNotifyEvent::Of<&TToolWindow::Save>(this));
    OnShow = TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
      WriteTarget(L"edit", edit_->Handle);
      WriteTarget(L"check", check_->Handle);
      WriteTarget(L"save", save_->Handle);
      Append(L"targets.txt", L"tool-ready 0 0");
    });
  }

 private:
  void Save(TMiniAppObject*) {
    Append(L"result.txt", L"saved:" + edit_->GetText() + L":" + (check_->GetChecked() ? L"1" : L"0"));
  }
  TMiniAppEdit* edit_;
  TMiniAppCheckBox* check_;
  TMiniAppButton* save_;
};

class TDemoWindow : public TMiniAppWindow {
 public:
  TDemoWindow() : TMiniAppWindow(nullptr) {
    SetCaption(L"E2E Main");
    CreateWnd(L"E2EMainDlg", 10, false, false);
    TMiniAppMainMenu* menu = GetMainMenu();
    AddMenuItem(this, menu, L"Close", TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
                  PostMessageW(Handle, WM_CLOSE, 0, 0);
                }));
    menu->CreateMenuBar();
    tool_ = AddButton(new TMiniAppButton(this, L"Tool", 10, 10, 100, 28));
    tool_->SetOnCommand(TMiniAppNotifyEvent::Of<&TDemoWindow::OpenTool>(this));
    OnCloseQuery = TMiniAppCloseQueryEvent::Fn([](TMiniAppControl*) {
      Append(L"result.txt", L"main closed");
      return true;
    });
    WriteTarget(L"tool", tool_->Handle);
    RECT item;
    GetMenuItemRect(Handle, MenuHandle(), 0, &item);
    Append(L"targets.txt", L"close " + std::to_wstring((item.left + item.right) / 2) + L" " +
                               std::to_wstring((item.top + item.bottom) / 2));
    Append(L"targets.txt", L"main-ready 0 0");
  }

 private:
  void OpenTool(TMiniAppObject*) {
    TToolWindow tool(this);
    int result = tool.ShowModal();
    Append(L"result.txt", L"tool closed:" + std::to_wstring(result));
    tool.DestroyHandle();
  }
  TMiniAppButton* tool_;
};

}  // namespace
}  // namespace zelkor

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; i < count; ++i) {
    std::wstring a = args[i];
    if (a.rfind(L"--out=", 0) == 0) zelkor::g_outDir = a.substr(6);
  }
  LocalFree(args);
  zelkor::platform::ApplyScreenSwitchFromCommandLine();
  zelkor::InitMiniApp();
  zelkor::TDemoWindow window;
  window.RunMainLoop();
  return 0;
}
