// What the prime, pi and word-grid window tests share: hit positions read
// from a field, waiting for a search while messages are handled, and the
// fixture with the folder of the digit files as the program's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <random>
#include <sstream>

#include "app/ui/tool_table.h"
#include "codes/ui/pi_dlg.h"
#include "codes/ui/prime_dlg.h"
#include "codes/ui/word_grid_dlg.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/text_utils.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"
#include "tests/support/tool_window_checks.h"

namespace zelkor::test {

namespace fs = std::filesystem;

inline const fs::path kCodeData = ZELKOR_CODE_DATA_DIR;
inline const fs::path kHelpDir = fs::path(ZELKOR_DATA_DIR) / "help";

// Hit positions in a result field: the numbers between blanks and line breaks.
inline std::vector<int64_t> Positions(const std::wstring& text) {
  std::wistringstream in(text);
  std::vector<int64_t> positions;
  int64_t p;
  while (in >> p) positions.push_back(p);
  return positions;
}

// The field's text up to its last line, and that line.
inline std::pair<std::wstring, std::wstring> SplitLastLine(const std::wstring& text) {
  const std::size_t end = text.rfind(L"\r\n");
  if (end == std::wstring::npos) return {L"", text};
  return {text.substr(0, end + 2), text.substr(end + 2)};
}

// Handles messages until the condition holds or 60 seconds have passed.
inline bool WaitFor(const std::function<bool()>& done) { return WaitUntil(done, 60000); }

// Presses Find and lets the search and the filling of the field end.
inline void SearchAndWait(TGC_PI& w) {
  Click(w, w.SearchButton());
  ASSERT_TRUE(WaitFor([&] { return !w.Searching(); }));
}

class CodeToolsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    UseAppDir(kCodeData);
  }
  void TearDown() override {
    ToolWindowTest::TearDown();
  }
  void UseAppDir(const fs::path& folder) {
    Settings = TSettings{};
    Settings.AppDir = Settings.DataDir = U16FromWide(folder.wstring() + L"\\");
    Settings.WorkDir = U16FromWide(dir.wstring() + L"\\");
  }
  void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
};

// A tool window opened in the test folder, where its data file is missing:
// one box names the file, and the boxes of what the test does next are
// recorded too.
template <class Window>
struct TOpenedWithoutItsFile {
  MessageBoxRecorder boxes;
  Window window;
  TOpenedWithoutItsFile(TMiniAppWindow* owner, const wchar_t* file) : window(owner) { ExpectOneBoxNaming(boxes, file); }
};

}  // namespace zelkor::test
