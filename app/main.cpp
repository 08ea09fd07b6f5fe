// Entry point of Zelkor.exe: one copy per device, the settings and the window
// framework prepared in a fixed order, then the main window and its loop.
#include <windows.h>

#include "app/ui/main_dlg.h"
#include "app/ui/startup.h"
#include "field/ui/gps_binding.h"
#include "framework/lingua.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "platform/device_screen.h"
#include "science/ui/calculator_dlg.h"

namespace zelkor {
namespace {

// The message of an exception that ended the program.
std::wstring TopLevelErrorText;

void ShowTopLevelError(std::exception_ptr error) {
  TopLevelErrorText = ErrorText(error);
  ShowMessageBox(nullptr, TopLevelErrorText, L"Zelkor", MB_ICONHAND);
}

int Run() {
  // A running copy is brought to the front instead.
  if (HWND running = FindWindowW(L"ZelkorClassName", nullptr)) {
    MessageBeep(0);
    SetForegroundWindow(running);
    SetActiveWindow(running);
    return 0;
  }
  platform::ApplyScreenSwitchFromCommandLine();
  std::unique_ptr<TMainDlg> main;
  try {
    InitGlobalSettings();
    // The GPS driver from the program's own folder only.
    const std::u16string folder = ProgramFolder();
    LoadGPSApiWhenFirstUsed(std::wstring(folder.begin(), folder.end()));
    InitMiniApp();
    CreateLingua();
    // Every edit field reaches the calculator through its edit menu.
    RegisterCalcHook();
    main = std::make_unique<TMainDlg>(nullptr);
  } catch (...) {
    // Start-up failed (an unreadable settings file, a missing resource...).
    ShowTopLevelError(std::current_exception());
    return 0;
  }
  MainDlg = main.get();
  try {
    main->RunMainLoop();
  } catch (...) {
    ShowTopLevelError(std::current_exception());
  }
  MainDlg = nullptr;
  main.reset();
  UnloadGPSApi();
  return 0;
}

}  // namespace
}  // namespace zelkor

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return zelkor::Run();
  } catch (...) {
    return 0;
  }
}
