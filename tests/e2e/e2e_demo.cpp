// A small framework program for the end-to-end test: a main window with a
// button that opens a modal tool window (an edit field, a check box and a
// Save button). What the user did is appended to "result.txt", and the screen
// positions of the places to click are written to "targets.txt", both in the
// folder given as --out=<folder>.
#include <windows.h>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "platform/device_screen.h"
#include "tests/e2e/demo_output.h"

namespace zelkor {
namespace {

using demo::Append;
using demo::WriteTarget;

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
    demo::WriteMenuBarTarget(L"close", Handle, MenuHandle());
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
  zelkor::demo::ReadOutDir();
  zelkor::platform::ApplyScreenSwitchFromCommandLine();
  zelkor::InitMiniApp();
  zelkor::TDemoWindow window;
  window.RunMainLoop();
  return 0;
}
