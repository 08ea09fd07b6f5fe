// The fixture of the number and letter tool windows under Wine (the tests of
// each tool in a program of its own): a temporary work folder, the files the
// help command opens, and a window's values saved and loaded into a fresh one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/random_service.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/framework/test_support.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {

namespace fs = std::filesystem;

inline std::wstring Text(int n) { return LanguageText(n); }

inline std::wstring Format(int n, const std::string& part) { return WideFromU16(FormatText(Lingua.GetText(n), {part})); }

inline std::wstring Format(int n, const std::vector<TFormatArg>& args) { return WideFromU16(FormatText(Lingua.GetText(n), args)); }

inline std::string HelpPage(const std::string& page) { return HelpPageText(ZELKOR_DATA_DIR, page); }

// Runs item `index` of the menu bar's popup.
inline void PopupCommand(TMiniAppWindow& w, int index) {
  HMENU popup = GetSubMenu(GetMenu(w.Handle), 1);
  ASSERT_NE(popup, nullptr);
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(GetMenuItemID(popup, index), 0), 0);
}

class CodeToolsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    Settings.WorkDir = U16FromWide(folder.Path);
    previousShell = SetShellOpenHook([this](const std::wstring& path) { opened.push_back(path); });
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    SetShellOpenHook(previousShell);
    SetRandomService(nullptr);
    ToolWindowTest::TearDown();
  }
  // Saves the window's values and loads them into a fresh window of its kind.
  template <class Window>
  std::unique_ptr<Window> Reopened(Window& w) {
    const std::wstring ini = folder.Path + L"dlg.ini";
    SaveState(w, ini, w.ClassName());
    auto again = std::make_unique<Window>(owner.get());
    LoadState(*again, ini, again->ClassName());
    return again;
  }

  TempFolder folder;
  std::vector<std::wstring> opened;
  ShellOpenHook previousShell;
};

}  // namespace zelkor::test
