// A small program for the edit-menu end-to-end test: a window with two edit
// fields, a multi-line one and a Report button that appends both texts (UTF-8) to
// "result.txt"; the screen positions of the places to click are written to
// "targets.txt", both in the folder given as --out=<folder>.
#include <windows.h>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "platform/device_screen.h"
#include "tests/e2e/demo_output.h"

namespace zelkor {
namespace {

using demo::Append;
using demo::WriteTarget;

class TEditMenuWindow : public TMiniAppWindow {
 public:
  TEditMenuWindow() : TMiniAppWindow(nullptr) {
    SetCaption(L"Edit menu");
    CreateWnd(L"EditMenuDemoDlg", 10, false, false);
    TMiniAppMainMenu* menu = GetMainMenu();
    AddMenuItem(this, menu, L"Close", TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
                  PostMessageW(Handle, WM_CLOSE, 0, 0);
                }));
    menu->CreateMenuBar();
    first_ = AddEdit(new TMiniAppEdit(this, L"", 10, 10, 300, 26, false, false));
    second_ = AddEdit(new TMiniAppEdit(this, L"abc straße", 10, 50, 300, 26, false, false));
    report_ = AddButton(new TMiniAppButton(this, L"Report", 10, 90, 100, 28));
    third_ = AddEdit(new TMiniAppEdit(this, L"", 10, 130, 300, 80, false, true));
    report_->SetOnCommand(TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
      Append(L"result.txt", L"first:" + first_->GetText());
      Append(L"result.txt", L"second:" + second_->GetText());
    }));
    WriteTarget(L"first", first_->Handle);
    WriteTarget(L"second", second_->Handle);
    WriteTarget(L"report", report_->Handle);
    WriteTarget(L"third", third_->Handle);
    demo::WriteMenuBarTarget(L"close", Handle, MenuHandle());
    Append(L"targets.txt", L"ready 0 0");
  }

 private:
  TMiniAppEdit *first_, *second_, *third_;
  TMiniAppButton* report_;
};

}  // namespace
}  // namespace zelkor

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  zelkor::demo::ReadOutDir();
  zelkor::platform::ApplyScreenSwitchFromCommandLine();
  zelkor::InitMiniApp();
  zelkor::TEditMenuWindow window;
  window.RunMainLoop();
  return 0;
}
