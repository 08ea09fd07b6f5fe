// The device-shell layer: the simulated screen and its command-line switch.
#include <gtest/gtest.h>

#include "platform/ce_shell.h"
#include "platform/device_screen.h"

namespace zelkor::platform {
namespace {

TEST(DeviceScreen, ScreenSwitch) {
  // Either case of the "x" is taken. 10x10 and 99999x320 are well formed and still refused, so the
  // size itself is checked too.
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

// Reads the size without setting one, so a test that changes it in the same process has to put
// 480x640 back.
TEST(DeviceScreen, DefaultIsTheLargeDevice) {
  EXPECT_EQ(GetDeviceScreen(), (DeviceScreenSize{480, 640}));
}

TEST(CeShell, DeviceOnlyStyleBitsAreRemovedOthersKept) {
  const DWORD kept = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_APPWINDOW;
  // Compares the whole value: a device bit left in fails as much as a kept bit lost.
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

#include "platform/gesture.h"

namespace zelkor::platform {
namespace {

// Tap-and-hold with a held left button: the gesture sees the mouse messages
// waiting for the window and leaves them there for the normal handling.
TEST(Gesture, HoldTapAndDrag) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"GestureTestWindow";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr,
                           wc.hInstance, nullptr);
  ASSERT_NE(w, nullptr);
  // A short hold keeps the cases that wait it out quick. It outlasts this test, hence the second
  // call at the end.
  SetHoldTime(60);
  const struct {
    const char* name;
    UINT queued;
    LPARAM at;
    DWORD result;
  } cases[] = {
      {"held still", 0, 0, GN_CONTEXTMENU},
      {"released", WM_LBUTTONUP, MAKELPARAM(50, 50), 0},
      {"dragged away", WM_MOUSEMOVE, MAKELPARAM(120, 50), 0},
      {"a jitter", WM_MOUSEMOVE, MAKELPARAM(51, 50), GN_CONTEXTMENU},
  };
  for (const auto& c : cases) {
    MSG m;
    // The gesture leaves messages in the queue, so without this the button-up of "released" would
    // still be waiting in the next case.
    while (PeekMessageW(&m, w, 0, 0, PM_REMOVE)) {
    }
    // Posted before the call, because the gesture runs on this same thread and nothing could post
    // during it. From the press at 50,50 a move to 51 still counts as holding, one to 120 as a
    // drag.
    if (c.queued) PostMessageW(w, c.queued, 0, c.at);
    SHRGINFO info{sizeof(info), w, {50, 50}, SHRG_RETURNCMD};
    EXPECT_EQ(SHRecognizeGesture(&info), c.result) << c.name;
    if (c.queued == WM_LBUTTONUP) {
      // PM_NOREMOVE only looks; the message stays until the next case empties the queue.
      EXPECT_TRUE(PeekMessageW(&m, w, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) << "left for the caller";
    }
  }
  SetHoldTime(600);
  DestroyWindow(w);
}

}  // namespace
}  // namespace zelkor::platform
