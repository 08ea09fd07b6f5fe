// What the logger benchmarks set up before they open the logger window: the
// window framework, the English texts, the working folder, and a message box
// that ends the run (a box would wait for a user).
#pragma once

#include <filesystem>

#include "framework/ui/window.h"

namespace zelkor::bench {

void SetUpLoggerBench(const std::filesystem::path& folder);

// The window the logger window is shown over.
class TBenchOwnerWindow : public TMiniAppWindow {
 public:
  TBenchOwnerWindow() : TMiniAppWindow(nullptr, false) { CreateWnd(L"LoggerBenchOwner", 8, false, false); }
};

}  // namespace zelkor::bench
