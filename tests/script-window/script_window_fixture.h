// The script editor's window tests: a scratch folder that is the working
// folder, scripts written there and opened as the window opens them, and the
// file choosers answered by name.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/coord_text.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/text_conversion.h"
#include "script/ui/script_dlg.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/support/read_file.h"

namespace zelkor::test {

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ScriptWindowTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    CoordDisplayMode = cdmMinutes;
    Settings.WorkDir = U16FromWide(dir.wstring() + L"\\");
    Settings.OziPath = Settings.OziData = Settings.WorkDir;
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    ToolWindowTest::TearDown();
  }

  // A script file on disk, opened in the window as DoShow does at start.
  void OpenFile(TGC_script& w, const std::string& name, const std::string& source) {
    WriteFile(dir / name, source);
    w.SetValue(0, (dir / name).wstring());
    w.OnShow(&w);
  }

  // Answers the next file dialog with the name typed in.
  void AnswerFileDialog(const std::wstring& name) { AnswerFileDialogs({name}); }

  // Answers the next file dialogs with these names, in order; a dialog after
  // them is cancelled.
  void AnswerFileDialogs(std::deque<std::wstring> names) {
    SetDialogShownHook([names](TMiniAppWindow* dialog) mutable {
      auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog);
      ASSERT_NE(chooser, nullptr);
      if (names.empty()) {
        PostMessageW(chooser->CancelButton->Handle, BM_CLICK, 0, 0);
        return;
      }
      chooser->SetFileName(names.front());
      names.pop_front();
      PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
    });
  }
};

}  // namespace zelkor::test
