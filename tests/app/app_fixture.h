// The fixture of the program's window tests: a program folder of its own in
// the temporary folder (with the shipped language files), fresh settings and
// texts, message boxes answered by the test, and help pages recorded instead
// of opened.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/main_dlg.h"
#include "app/ui/tool_table.h"
#include "framework/ui/edit.h"
#include "tests/framework/fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

class AppTest : public FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main window as the entry point makes it, shown, with no slide pauses.
  std::unique_ptr<TMainDlg> MakeMain();
  std::filesystem::path Dir() const { return dir_; }
  std::wstring DirText() const { return dir_.wstring() + L"\\"; }
  // The lines of a file in the program folder, without line ends.
  std::vector<std::string> FileLines(const std::wstring& name) const;

  std::vector<std::wstring> opened;  // what the help commands opened

 private:
  std::filesystem::path dir_;
  std::vector<TToolRow> savedTable_;
};

// A tool window with two remembered values (a line and a multi-line field),
// for launching tests. The test's action runs once the window is shown.
class TValueTool : public TMiniAppWindow {
 public:
  explicit TValueTool(TMiniAppWindow* owner);
  int GetValueCount() override { return 2; }
  std::wstring GetValue(int index) override { return field(index)->GetText(); }
  void SetValue(int index, const std::wstring& text) override { field(index)->SetText(text); }
  TMiniAppEdit* field(int index) const { return index == 0 ? line_ : block_; }

  static inline int opened = 0;
  static inline std::function<void(TValueTool&)> whileOpen;

 private:
  TMiniAppEdit* line_;
  TMiniAppEdit* block_;
};

TToolFactory ValueToolFactory();

// Whether a menu item shows its check mark.
inline bool Checked(const TMiniAppMenuItem* item) {
  return (GetMenuState(item->Menu, item->Id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

}  // namespace zelkor::test
