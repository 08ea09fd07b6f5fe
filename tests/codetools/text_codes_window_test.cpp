// The chronogram window under Wine, driven through its controls and the text
// menu it shares with the other code tools: fields filled by message, buttons
// pressed, outputs, files and message boxes read back, values restored.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codes/ui/chronogram_dlg.h"
#include "framework/ui/file_chooser.h"

#include "tests/codetools/code_tools_window_fixture.h"
#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {

// ---------------------------------------------------------------- chronogram

TEST_F(CodeToolsTest, ChronogramWithAndWithoutTheOldSpellings) {
  TGC_Chronogramm w(owner.get());
  w.TextField()->SetText(L"Anno Domini");
  Click(w, w.EvaluateButton());
  EXPECT_EQ(w.ResultField()->GetText(), L"DMII\r\nMDII\r\n1502");
  w.TextField()->SetText(L"W Y");
  Click(w, w.EvaluateButton());
  EXPECT_EQ(w.ResultField()->GetText(), L"\r\n\r\n0");
  w.Check(TGC_Chronogramm::FlagW)->SetChecked(true);
  w.Check(TGC_Chronogramm::FlagY)->SetChecked(true);
  Click(w, w.EvaluateButton());
  EXPECT_EQ(w.ResultField()->GetText(), L"VVII\r\nVVII\r\n12");
  Snapshot(w, L"codetools_chronogram.png");

  auto again = Reopened(w);
  EXPECT_EQ(again->TextField()->GetText(), L"W Y");
  EXPECT_EQ(again->ResultField()->GetText(), L"VVII\r\nVVII\r\n12");
  const bool expected[] = {false, false, true, true};
  for (int k = 0; k < TGC_Chronogramm::FlagCount; ++k) {
    EXPECT_EQ(again->Check(static_cast<TGC_Chronogramm::Flag>(k))->GetChecked(), expected[k]) << k;
  }
}

// The text is read for its Roman numerals: a character Windows-1252 cannot
// hold, put at a random place, is refused naming it and its place in either
// language and selected, and the result keeps its text. As "?" a mark typed
// after an I was dropped and the I counted bare.
TEST_F(CodeToolsTest, ChronogramRefusesACharacterItCannotRead) {
  std::mt19937 rng(479);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_Chronogramm w(owner.get());
    for (int round = 0; round < 6; ++round) {
      const TTypedOutside typed = WithOutsideCharacter(L"Anno Domini", rng);
      SCOPED_TRACE(AnsiFromWide(typed.text));
      boxes.boxes.clear();
      w.TextField()->SetText(typed.text);
      w.ResultField()->SetText(L"kept");
      Click(w, w.EvaluateButton());
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, UnreadableBox(typed));
      EXPECT_TRUE(SelectsTheCharacter(w.TextField(), typed));
      EXPECT_EQ(w.ResultField()->GetText(), L"kept");
    }
    boxes.boxes.clear();
    w.TextField()->SetText(L"Anno Domini");
    Click(w, w.EvaluateButton());
    EXPECT_EQ(w.ResultField()->GetText(), L"DMII\r\nMDII\r\n1502");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(CodeToolsTest, TextToolMenuOpensPastesSavesAndCopies) {
  MessageBoxRecorder boxes;
  TGC_Chronogramm w(owner.get());
  folder.WriteFile(L"in.txt", "Anno\r\nDomini  MDCCL");
  // Open: the file's lines (each ended by a line break) joined and wrapped
  // at blanks.
  ChooseFile(L"in.txt");
  PopupCommand(w, 0);
  EXPECT_EQ(w.TextField()->GetText(), L"Anno Domini MDCCL ");
  // Paste replaces the whole field.
  w.TextField()->SetText(L"old");
  SetClipboardText(L"MMXXVI");
  PopupCommand(w, 1);
  EXPECT_EQ(w.TextField()->GetText(), L"MMXXVI");
  Click(w, w.EvaluateButton());
  // Save writes the result field.
  ChooseFile(L"out.txt");
  PopupCommand(w, 3);
  EXPECT_EQ(folder.ReadFile(L"out.txt"), "MMXXVI\r\nMMXXVI\r\n2026\r\n");
  // No name: the message, no file.
  ChooseFile(L"");
  PopupCommand(w, 3);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(207));
  // Copy puts the whole result on the clipboard.
  SetClipboardText(L"");
  PopupCommand(w, 4);
  EXPECT_EQ(ReadClipboardUnicode(), L"MMXXVI\r\nMMXXVI\r\n2026");
  PopupCommand(w, 6);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], WideFromU16(Settings.AppDir) + L"help\\Chronogramm.html");
}

}  // namespace
}  // namespace zelkor::test
