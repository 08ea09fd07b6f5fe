// What the Brainfuck, Turing and Sudoku window tests share: waiting for a
// run while messages are handled, field texts and selections read back, and
// the fixture with the data folder as the program's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "app/ui/tool_table.h"
#include "codes/ui/brainfuck_dlg.h"
#include "codes/ui/sudoku_dlg.h"
#include "codes/ui/turing_dlg.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/random_service.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"
#include "tests/support/tool_window_checks.h"

namespace zelkor::test {

namespace fs = std::filesystem;

inline const fs::path kData = ZELKOR_DATA_DIR;

// Handles messages until the condition holds or 20 seconds have passed.
inline bool WaitFor(const std::function<bool()>& done) { return WaitUntil(done, 20000); }

inline std::wstring WithoutLineBreaks(std::wstring text) {
  std::erase(text, L'\r');
  std::erase(text, L'\n');
  return text;
}

inline DWORD Selection(TMiniAppEdit* edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit->Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return MAKELONG(start, end);
}

class MachinesWindowTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    Settings.AppDir = Settings.DataDir = U16FromWide(kData.wstring());
  }
  void TearDown() override {
    SetRandomService(nullptr);
    ToolWindowTest::TearDown();
  }
};

// Presses Run and lets the run and the filling of the field end.
inline void RunAndWait(TGC_BrainFuck& w) {
  Click(w, w.RunButton());
  ASSERT_TRUE(WaitFor([&] { return !w.Running(); }));
}

}  // namespace zelkor::test
