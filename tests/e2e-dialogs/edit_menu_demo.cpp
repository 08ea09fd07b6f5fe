// A small program for the edit-menu end-to-end test: a window with two edit
// fields, a multi-line one and a Report button that appends both texts (UTF-8) to
// "result.txt"; the screen positions of the places to click are written to
// "targets.txt", both in the folder given as --out=<folder>.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

std::wstring g_outDir;

void Append(const std::wstring& file, const std::wstring& line) {
  FILE* f = _wfopen((g_outDir + L"\\" + file).c_str(), L"ab");
  if (!f) return;
  const std::wstring text = line + L"\n";
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), n, nullptr, nullptr);
  fwrite(utf8.data(), 1, utf8.size(), f);
  fclose(f);
}

void WriteTarget(const std::wstring& name, HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  Append(L"targets.txt", name + L" " + std::to_wstring((r.left + r.right) / 2) + L" " +
                             std::to_wstring((r.top + r.bottom) / 2));
}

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
    RECT item;
    GetMenuItemRect(Handle, MenuHandle(), 0, &item);
    Append(L"targets.txt", L"close " + std::to_wstring((item.left + item.right) / 2) + L" " +
                               std::to_wstring((item.top + item.bottom) / 2));
    Append(L"targets.txt", L"ready 0 0");
  }

 private:
  TMiniAppEdit *first_, *second_, *third_;
  TMiniAppButton* report_;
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
  zelkor::TEditMenuWindow window;
  window.RunMainLoop();
  return 0;
}
