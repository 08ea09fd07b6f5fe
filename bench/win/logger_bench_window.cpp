/*
 * Brings the process into the state the logger window needs, in one call made before that window
 * is created; the given folder becomes both program and work directory.
 */
#include "bench/win/logger_bench_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "platform/device_screen.h"

namespace zelkor::bench {

void SetUpLoggerBench(const std::filesystem::path& folder) {
  InitMiniApp();
  EnsureCommonControls();
  platform::SetDeviceScreen({480, 640});
  CreateLingua();
  Lingua.LoadFromFile(std::filesystem::path(ZELKOR_DATA_DIR) / "english.lng");
  // No cache list, no templates: the code is not looked up.
  Settings.AppDir = Settings.WorkDir = folder.u16string() + u"\\";
  // exit skips the destructors of main's locals and its final clean-up.
  SetMessageBoxHook([](HWND, const std::wstring& text, const std::wstring&, UINT) {
    std::fwprintf(stderr, L"box: %ls\n", text.c_str());
    std::exit(1);
    return IDOK;
  });
}

}  // namespace zelkor::bench
