// The fixture every framework window test starts from: empty registries and
// an empty message queue.
#pragma once

#include <gtest/gtest.h>

#include "framework/ui/registries.h"
#include "platform/ce_shell.h"
#include "platform/device_screen.h"

namespace zelkor::test {

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitMiniApp();
    platform::SetDeviceScreen({480, 640});
    platform::SimulateInputPanel(std::nullopt);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    ClearQuitPending();
  }
};

}  // namespace zelkor::test
