// Opens and closes every tool window of the launcher's table under Wine, as
// the launcher makes it (its canvas fitted, its messages handled), and prints
// per tool "<base> <controls> <ms made> <ms laid out> <ms closed> <ms in all>"
// and then "total <ms>": how long a user waits for each window, and where the
// time goes. Each tool is opened ROUNDS times (default 3); the round with the
// median time in all is shown.
// Usage (under Wine): tool_open_bench.exe [ROUNDS] [BASE...]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/app_text.h"
#include "app/ui/main_dlg.h"
#include "app/ui/tool_table.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"

using namespace zelkor;

namespace {

void HandleMessages() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

int ChildCount(HWND window) {
  int n = 0;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
  return n;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  std::vector<std::wstring> only(argv + std::min(argc, 2), argv + argc);
  InitMiniApp();
  platform::SetDeviceScreen({480, 640});
  Settings.AppDir = Settings.DataDir = U(std::wstring(ZELKOR_BIN_DIR) + L"\\");
  CreateLingua();
  Lingua.LoadFromFile(std::filesystem::path(ZELKOR_BIN_DIR) / "english.lng");
  // Tools that say at once what they lack answer here, not in a box.
  SetMessageBoxHook([](HWND, const std::wstring&, const std::wstring&, UINT) { return IDOK; });
  TMainDlg main(nullptr);
  main.SlidePauseMs = 0;
  ShowWindow(main.Handle, SW_SHOW);
  HandleMessages();
  double total = 0;
  for (const TToolRow& row : ToolTable()) {
    if (!row.factory) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), row.base) == only.end()) continue;
    struct Round {
      double made, laidOut, closed, all;
    };
    std::vector<Round> times;
    int controls = 0;
    for (int r = 0; r < rounds; ++r) {
      using Clock = std::chrono::steady_clock;
      const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
      };
      const Clock::time_point start = Clock::now();
      std::unique_ptr<TMiniAppWindow> w = row.factory(&main);
      const Clock::time_point made = Clock::now();
      HandleMessages();
      const Clock::time_point laidOut = Clock::now();
      if (w && w->Handle) controls = ChildCount(w->Handle);
      w.reset();
      HandleMessages();
      const Clock::time_point closed = Clock::now();
      times.push_back({ms(start, made), ms(made, laidOut), ms(laidOut, closed), ms(start, closed)});
    }
    std::sort(times.begin(), times.end(), [](const Round& a, const Round& b) { return a.all < b.all; });
    const Round& median = times[times.size() / 2];
    total += median.all;
    std::printf("%-16ls %3d %8.1f %8.1f %8.1f %8.1f\n", row.base.c_str(), controls, median.made, median.laidOut,
                median.closed, median.all);
  }
  std::printf("total %.1f\n", total);
  return 0;
}
