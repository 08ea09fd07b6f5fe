// The fixture most tool window tests start from: the English language texts
// shipped in ZELKOR_DATA_DIR, default settings with the program folder there,
// a scratch folder of the test program's own and an owner window; all of it
// undone afterwards. A test sets up and resets its own hooks.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "tests/framework/fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

class ToolWindowTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    LoadEnglishTexts(ZELKOR_DATA_DIR);
    Settings = TSettings{};
    Settings.AppDir = U16FromWide(ZELKOR_DATA_DIR);
    const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    dir = std::filesystem::temp_directory_path() / ("zelkor_" + suite + "_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    owner = std::make_unique<TTestWindow>(nullptr, L"ToolOwner");
  }
  void TearDown() override {
    owner.reset();
    std::filesystem::remove_all(dir);
    Settings = TSettings{};
  }

  std::filesystem::path dir;
  std::unique_ptr<TTestWindow> owner;
};

}  // namespace zelkor::test
