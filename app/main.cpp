// Entry point of Zelkor.exe. Until the main window with its tool menu exists,
// the program opens a plain framework window of the device's screen size.
#include <windows.h>

#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

class TStartWindow : public TMiniAppWindow {
 public:
  TStartWindow() : TMiniAppWindow(nullptr) {
    SetCaption(L"Zelkor");
    CreateWnd(L"ZelkorClassName", 8, false, false);
    TMiniAppMainMenu* menu = GetMainMenu();
    AddMenuItem(this, menu, L"Close", TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
                  PostMessageW(Handle, WM_CLOSE, 0, 0);
                }));
    menu->CreateMenuBar();
    AddLabel(new TMiniAppLabel(this, L"Zelkor", 8, 8, 200, -1));
  }
};

int Run() {
  platform::ApplyScreenSwitchFromCommandLine();
  InitMiniApp();
  TStartWindow window;
  window.RunMainLoop();
  return 0;
}

}  // namespace
}  // namespace zelkor

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return zelkor::Run();
  } catch (...) {
    zelkor::ShowMessageBox(nullptr, zelkor::ErrorText(std::current_exception()), L"Zelkor", MB_ICONHAND);
    return 0;
  }
}
