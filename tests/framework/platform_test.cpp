// The device-shell layer: the simulated screen and its command-line switch.
#include <gtest/gtest.h>

#include "platform/ce_shell.h"
#include "platform/device_screen.h"

namespace zelkor::platform {
namespace {

TEST(DeviceScreen, ScreenSwitch) {
  const struct {
    const wchar_t* arg;
    std::optional<DeviceScreenSize> size;
  } cases[] = {
      {L"--screen=240x320", DeviceScreenSize{240, 320}},
      {L"--screen=640X480", DeviceScreenSize{640, 480}},
      {L"--screen=480x640", DeviceScreenSize{480, 640}},
      {L"--screen=240", std::nullopt},
      {L"--screen=x320", std::nullopt},
      {L"--screen=-240x320", std::nullopt},
      {L"--screen=10x10", std::nullopt},
      {L"--screen=99999x320", std::nullopt},
      {L"--screen=240x320x1", std::nullopt},
      {L"--screens=240x320", std::nullopt},
      {L"240x320", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseScreenSwitch(c.arg), c.size) << c.arg;
}

TEST(DeviceScreen, DefaultIsTheLargeDevice) {
  EXPECT_EQ(GetDeviceScreen(), (DeviceScreenSize{480, 640}));
}

TEST(CeShell, DeviceOnlyStyleBitsAreRemovedOthersKept) {
  const DWORD kept = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_APPWINDOW;
  EXPECT_EQ(MaskDeviceOnlyExStyle(kept | WS_EX_NOANIMATION | WS_EX_NODRAG | WS_EX_CAPTIONOKBTN), kept);
}

TEST(CeShell, NoTaskBarAndNoInputPanelOnADesktop) {
  SimulateInputPanel(std::nullopt);
  EXPECT_EQ(FindTaskBar(), nullptr);
  SIPINFO info{};
  info.cbSize = sizeof(info);
  EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
}

}  // namespace
}  // namespace zelkor::platform
