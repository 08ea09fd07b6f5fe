/*
 * Holds one process-wide screen size, which GetDeviceScreen hands out by value and which either
 * SetDeviceScreen or a valid command-line switch replaces.
 */
#include "platform/device_screen.h"

#include <windows.h>
#include <stdlib.h>

namespace zelkor::platform {
namespace {

DeviceScreenSize g_screen;

std::optional<int> ParseDimension(std::wstring_view text) {
  // Four digits at most keep the value below 10000, so the sum below cannot overflow; a sign or
  // space fails the digit test.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  if (value < 64 || value > 4096) return std::nullopt;
  return value;
}

}  // namespace

DeviceScreenSize GetDeviceScreen() { return g_screen; }

void SetDeviceScreen(DeviceScreenSize size) { g_screen = size; }

std::optional<DeviceScreenSize> ParseScreenSwitch(std::wstring_view argument) {
  constexpr std::wstring_view kPrefix = L"--screen=";
  if (argument.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  std::wstring_view value = argument.substr(kPrefix.size());
  // For "240x320" this is 3, splitting it into "240" and "320"; a second x would land in the
  // height and be refused.
  size_t x = value.find_first_of(L"xX");
  if (x == std::wstring_view::npos) return std::nullopt;
  auto width = ParseDimension(value.substr(0, x));
  auto height = ParseDimension(value.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return DeviceScreenSize{*width, *height};
}

void ApplyScreenSwitchFromCommandLine() {
  // The C runtime has split the command line already (the shell's splitter
  // would bind the shell library at the start).
  if (!__wargv) return;
  // Argument 0 is the program itself. The last valid switch wins, and an invalid one leaves the
  // size alone.
  for (int i = 1; i < __argc; ++i) {
    if (auto size = ParseScreenSwitch(__wargv[i])) g_screen = *size;
  }
}

}  // namespace zelkor::platform
