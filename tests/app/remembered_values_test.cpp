// Remembered values between openings: a text too long to restore quickly
// (a 5 MB one would hold up the window's opening for seconds) is not
// restored and not stored again, while the window keeps it in full until it
// closes; the other values come and go as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ciphers/ui/vigenere_dlg.h"
#include "framework/dialog_state.h"
#include "framework/settings.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_modal.h"
#include "framework/ui/window_state.h"
#include "tests/framework/test_support.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {
namespace {

using RememberedValuesTest = ToolWindowTest;

TEST_F(RememberedValuesTest, ATextTooLongToRestoreQuicklyStaysOnlyWhileTheWindowIsOpen) {
  const std::filesystem::path ini = dir / "Zelkor_dlg.ini";
  Settings.DialogIniFile = ini.u16string();
  std::string huge;
  while (huge.size() < 5'000'000) huge += std::string(60, 'A') + "\r\n";
  {
    TGC_vigenere probe(owner.get());
    SaveDialogState(ini, AnsiFromWide(probe.ClassName()), {huge, "LEMON"});
  }

  const std::wstring typed = std::wstring(kLongestRememberedValue + 1, L'B');
  std::wstring plainWhileOpen, keyWhileOpen;
  size_t keptWhileOpen = 0;
  MessageBoxRecorder boxes;
  {
    TGC_vigenere w(owner.get());
    ShowToolModal(w, [&] {
      RunLater(1, [&] {
        plainWhileOpen = w.PlainPane()->GetText();
        keyWhileOpen = w.KeyField->GetText();
        w.PlainPane()->SetText(typed);
        keptWhileOpen = w.PlainPane()->GetText().size();
        w.KeyField->SetText(L"ORANGE");
        PostMessageW(w.Handle, WM_CLOSE, 0, 0);
      });
    });
  }
  EXPECT_EQ(plainWhileOpen, L"");
  EXPECT_EQ(keyWhileOpen, L"LEMON");
  EXPECT_EQ(keptWhileOpen, typed.size());
  // Closing says that the text is not kept, while it can still be saved.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            L"A text of more than 250000 characters is not kept until the next opening. Save it to a file to keep it.");

  // Stored: the long text forgotten, the key remembered; a text at the limit
  // still comes back whole.
  TGC_vigenere again(owner.get());
  again.PlainPane()->SetText(L"own");
  LoadState(again, ini.wstring(), again.ClassName(), kLongestRememberedValue);
  EXPECT_EQ(again.PlainPane()->GetText(), L"");
  EXPECT_EQ(again.KeyField->GetText(), L"ORANGE");
  const std::wstring atLimit(kLongestRememberedValue, L'C');
  again.PlainPane()->SetText(atLimit);
  SaveState(again, ini.wstring(), again.ClassName(), kLongestRememberedValue);
  TGC_vigenere third(owner.get());
  LoadState(third, ini.wstring(), third.ClassName(), kLongestRememberedValue);
  EXPECT_EQ(third.PlainPane()->GetText().size(), atLimit.size());

  // Opened and closed again with a text at the limit: kept, nothing said.
  boxes.boxes.clear();
  {
    TGC_vigenere w(owner.get());
    ShowToolModal(w, [&] { RunLater(1, [&] { PostMessageW(w.Handle, WM_CLOSE, 0, 0); }); });
  }
  EXPECT_TRUE(boxes.boxes.empty());
  TGC_vigenere fourth(owner.get());
  LoadState(fourth, ini.wstring(), fourth.ClassName(), kLongestRememberedValue);
  EXPECT_EQ(fourth.PlainPane()->GetText(), atLimit);
}

}  // namespace
}  // namespace zelkor::test
