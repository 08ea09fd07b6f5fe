// The handheld's screen, simulated on a desktop: full-screen windows take its
// size, and layouts ask it whether they run on a large screen. The real screen
// of a desktop (or of Xvfb) is always "large" and is never asked.
#pragma once

#include <optional>
#include <string_view>

namespace zelkor::platform {

struct DeviceScreenSize {
  int width = 480;
  int height = 640;
  friend bool operator==(const DeviceScreenSize&, const DeviceScreenSize&) = default;
};

// 480 x 640 until the command line or a test says otherwise.
DeviceScreenSize GetDeviceScreen();
void SetDeviceScreen(DeviceScreenSize size);

// Reads one "--screen=WxH" argument (e.g. "--screen=240x320"); nothing for any
// other text or for sizes outside 64..4096.
std::optional<DeviceScreenSize> ParseScreenSwitch(std::wstring_view argument);

// Applies a "--screen=WxH" switch from the process's command line, if any.
void ApplyScreenSwitchFromCommandLine();

}  // namespace zelkor::platform
