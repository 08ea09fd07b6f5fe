// What the calculator and unit conversion windows' tests share under Wine:
// the fixture and a key press by caption.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/edit_menu.h"
#include "framework/ui/text_conversion.h"
#include "science/ui/calculator_dlg.h"
#include "science/ui/units_dlg.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

namespace fs = std::filesystem;

// Presses the calculator key with that caption.
inline void Press(TGC_Calculator& w, const std::wstring& caption) {
  for (int i = 0; i < TGC_Calculator::kKeyCount; ++i) {
    if (w.Key(i)->GetText() == caption) {
      Click(w, w.Key(i));
      return;
    }
  }
  ADD_FAILURE() << "no key " << AnsiFromWide(caption);
}

class ScienceWindowTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    Settings.DialogIniFile = (dir / "Zelkor_dlg.ini").u16string();
  }
  void TearDown() override {
    CalcHook = nullptr;
    CalcTarget = nullptr;
    SetEditMenuTracker(nullptr);
    ToolWindowTest::TearDown();
  }
};

}  // namespace zelkor::test
