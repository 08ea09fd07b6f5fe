// Save choosers of one file type: a name typed without an extension gets the
// type's extension, whichever tool asks; a typed extension stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/ui/tool_table.h"
#include "ciphers/ui/cipher_pane_window.h"
#include "codes/ui/code_text_window.h"
#include "codes/ui/turing_dlg.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/text_conversion.h"
#include "science/ui/easter_dlg.h"
#include "script/ui/script_dlg.h"
#include "tests/framework/test_support.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

// One save to try: the test enters `typed` in the chooser and expects `written` in the test
// folder. Where both are the same, the typed extension has to survive.
struct SaveRow {
  const wchar_t* tool;  // base name in the tool table
  const wchar_t* typed;
  const wchar_t* written;
  std::function<void(TMiniAppWindow&)> save;  // fills something to save and asks for the file
};

// The assertion leaves only this helper, so a null item marks the test failed while the caller
// runs on. SendMessageW returns after the window has handled the command.
void SendCommand(TMiniAppWindow& w, TMiniAppMenuItem* item) {
  ASSERT_NE(item, nullptr);
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(item->Id, 0), 0);
}

// The command of the menu entry with language text n, wherever it sits in the bar.
UINT FindMenuCommand(HMENU menu, const std::wstring& caption) {
  // Searches depth first. A 0 from a submenu means "not there", and the search goes on with the
  // next entry.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (const UINT id = FindMenuCommand(sub, caption)) return id;
      continue;
    }
    wchar_t buffer[128] = {};
    GetMenuStringW(menu, i, buffer, 128, MF_BYPOSITION);
    // The whole caption has to match, including any "&" or shortcut text; the buffer holds at most
    // 127 characters of it.
    if (caption == buffer) return GetMenuItemID(menu, i);
  }
  return 0;
}

void MenuCommand(TMiniAppWindow& w, int text) {
  const UINT id = FindMenuCommand(w.MenuHandle(), LanguageText(text));
  ASSERT_NE(id, 0u) << "no menu entry " << text;
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// MORSE comes twice: "morse" gains ".wav", while "tone.snd" keeps an extension that is not the
// type's own.
const SaveRow kSaveRows[] = {
    {L"MORSE", L"morse", L"morse.wav",
     [](TMiniAppWindow& w) {
       auto& morse = dynamic_cast<TCodeTextWindow&>(w);
       morse.CodeField()->SetText(L".-");
       SendCommand(w, morse.MenuItem(kSaveWaveText));
     }},
    {L"MORSE", L"tone.snd", L"tone.snd",
     [](TMiniAppWindow& w) {
       auto& morse = dynamic_cast<TCodeTextWindow&>(w);
       morse.CodeField()->SetText(L".-");
       SendCommand(w, morse.MenuItem(kSaveWaveText));
     }},
    {L"OSTERN", L"easter", L"easter.txt", [](TMiniAppWindow& w) { dynamic_cast<TGC_Ostern&>(w).SaveResult(&w); }},
    {L"CALCULATOR", L"sum", L"sum.txt",
     [](TMiniAppWindow& w) { MenuCommand(w, 66); }},
    {L"VIGENERE", L"pane", L"pane.txt",
     [](TMiniAppWindow& w) { SendCommand(w, dynamic_cast<TCipherPaneWindow&>(w).SaveItem); }},
    {L"TURING", L"machine", L"machine.ini",
     [](TMiniAppWindow& w) { dynamic_cast<TGC_Turing&>(w).SaveValuesClick(&w); }},
    {L"SCRIPT", L"first", L"first.inp", [](TMiniAppWindow& w) {
       auto& script = dynamic_cast<TGC_script&>(w);
       script.Editor()->SetText(L"PROGRAM A; BEGIN END.");
       Click(w, script.SaveButton());
     }},
};

class SaveChooserTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    // The existence checks look in `dir`, so the choosers have to start there.
    Settings.WorkDir = U16FromWide(dir.wstring() + L"\\");
  }
  void TearDown() override {
    // Needed when a row's save throws, for example on a failed reference cast: the reset in the
    // loop is then skipped, and the hook would keep references to dead locals.
    SetDialogShownHook(nullptr);
    ToolWindowTest::TearDown();
  }
};

TEST_F(SaveChooserTest, ANameWithoutExtensionGetsTheOneOfTheFileType) {
  MessageBoxRecorder boxes;
  for (const SaveRow& row : kSaveRows) {
    SCOPED_TRACE(std::wstring(row.tool) + L" " + row.typed);
    const TToolRow* tool = FindToolRow(row.tool);
    ASSERT_TRUE(tool && tool->factory);
    const TToolFactory& factory = tool->factory;
    auto w = factory(owner.get());
    int choosers = 0;
    SetDialogShownHook([&](TMiniAppWindow* dialog) {
      auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog);
      ASSERT_NE(chooser, nullptr);
      ++choosers;
      chooser->SetFileName(row.typed);
      // Posted, not sent: the click waits in the queue until the hook has returned and messages
      // are pumped again.
      PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
    });
    row.save(*w);
    SetDialogShownHook(nullptr);
    EXPECT_EQ(choosers, 1);
    EXPECT_TRUE(fs::exists(dir / row.written));
    const std::wstring typed = row.typed;
    // For "morse", a file without the extension must not appear beside "morse.wav". The
    // std::wstring makes this compare the text, not two pointers.
    if (typed != row.written) EXPECT_FALSE(fs::exists(dir / typed));
  }
  // The recorder spans all rows, so a message box from any of them fails here.
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace zelkor::test
