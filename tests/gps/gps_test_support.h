// What the GPS window tests share: waiting for the reader thread's
// notifications and reading back files.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "framework/ui/registries.h"
#include "tests/support/read_file.h"

namespace zelkor::test {

// Handles messages until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 3000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(limitMs)) return false;
    ProcessMessages();
    Sleep(2);
  }
  return true;
}

}  // namespace zelkor::test
