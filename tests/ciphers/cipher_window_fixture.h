// What the cipher tool window tests share: driving controls, the clipboard,
// files, snapshots, and a fixture with an owner window, a test folder, the
// English texts and recorded help pages and file choosers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/tool_table.h"
#include "ciphers/ui/cipher_pane_window.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

namespace fs = std::filesystem;

inline std::wstring Text(int n) { return LanguageText(n); }

inline std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A help page of the program, as its bytes (Windows-1252, entities as written).
inline std::string HelpPage(const char* name) { return FileBytes(fs::path(ZELKOR_DATA_DIR) / "help" / name); }

// A wrapped pane as one line: line breaks back to blanks.
inline std::wstring Unwrapped(TMiniAppEdit* pane) {
  std::wstring text = pane->GetText();
  for (size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.replace(at, 2, L" ");
  while (!text.empty() && text.back() == L' ') text.pop_back();
  return text;
}

class CipherWindowsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    Settings.WorkDir = dir.u16string() + u"\\";
    Settings.DialogIniFile = (dir / "Zelkor_dlg.ini").u16string();
    previousShell = SetShellOpenHook([this](const std::wstring& path) { opened.push_back(path); });
  }
  void TearDown() override {
    SetShellOpenHook(previousShell);
    SetDialogShownHook(nullptr);
    ToolWindowTest::TearDown();
  }

  // Stores the window's values and restores them into a new window, the way
  // the main window does between two uses of a tool. A test that reopens
  // many windows hides them: under Wine each field change of a shown window
  // is copied to the X display, a tenth of a second on a busy machine.
  template <class Window>
  std::unique_ptr<Window> Reopen(Window& w, bool shown = true) {
    const std::wstring file = WideFromU16(Settings.DialogIniFile);
    SaveState(w, file, w.ClassName());
    w.DestroyHandle();
    auto again = std::make_unique<Window>(owner.get());
    if (!shown) ShowWindow(again->Handle, SW_HIDE);
    LoadState(*again, file, again->ClassName());
    return again;
  }

  // The window of the tool table's row with this base name: of its class,
  // captioned with the row's text, no value past its count, and its help
  // command opens the help page named, which exists. None where the row or
  // its factory is missing.
  std::unique_ptr<TMiniAppWindow> OpenRowWithHelp(const wchar_t* base, const wchar_t* windowKey, int captionText,
                                                  const wchar_t* help) {
    SCOPED_TRACE(base);
    const TToolRow* row = FindToolRow(base);
    if (!row || !row->factory) {
      ADD_FAILURE() << "no window for the tool row";
      return nullptr;
    }
    EXPECT_EQ(row->text, captionText);
    std::unique_ptr<TMiniAppWindow> w = row->factory(owner.get());
    EXPECT_EQ(w->ClassName(), windowKey);
    EXPECT_EQ(w->Caption(), TextAfterBar(Text(captionText)));
    EXPECT_EQ(w->GetValue(w->GetValueCount()), L"");
    auto* tool = dynamic_cast<TCipherPaneWindow*>(w.get());
    if (!tool) {
      ADD_FAILURE() << "not a cipher pane window";
      return w;
    }
    opened.clear();
    tool->HelpCommand();
    EXPECT_EQ(opened, std::vector<std::wstring>{std::wstring(ZELKOR_DATA_DIR) + L"help\\" + help});
    EXPECT_TRUE(fs::exists(fs::path(ZELKOR_DATA_DIR) / "help" / help));
    return w;
  }

  // Answers the next file chooser with a name in the test folder (empty:
  // accepted without a name).
  void ChooseFile(const std::wstring& name) {
    test::ChooseFile(name, nullptr, &chooserPrompt, dir.wstring() + L"\\");
  }

  std::vector<std::wstring> opened;
  std::wstring chooserPrompt;
  ShellOpenHook previousShell;
};

}  // namespace zelkor::test
