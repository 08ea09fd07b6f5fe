// The word-grid window under Wine, driven through its controls; and the tool
// menu's rows of the three search tools open their windows.
#include "tests/codetools/search_window_support.h"

#include <random>

#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {

TEST_F(CodeToolsTest, WordGridRoundTripAndErrors) {
  MessageBoxRecorder boxes;
  TGC_SchiffeVersenken w(owner.get());
  w.SeedRandom(42);
  EXPECT_EQ(w.WordFileField()->GetText(), (kCodeData / "Tiere.txt").wstring());
  EXPECT_EQ(w.LengthField()->GetText(), L"0");
  w.GridField()->SetText(L"#..#\r\n.##.\r\n#..#");
  {
    MessageBoxRecorder refusal;  // a typo in the length is refused
    w.LengthField()->SetText(L"abc");
    Click(w, w.EncodeButton());
    EXPECT_EQ(refusal.boxes.size(), 1u);
    EXPECT_EQ(w.CodeField()->GetText(), L"");
  }
  w.LengthField()->SetText(L"");
  Click(w, w.EncodeButton());
  EXPECT_EQ(w.LengthField()->GetText(), L"0");
  const std::wstring code = w.CodeField()->GetText();
  EXPECT_EQ(std::count(code.begin(), code.end(), L','), 6);
  w.GridField()->SetText(L"");
  Click(w, w.DecodeButton());
  EXPECT_EQ(w.GridField()->GetText(), L"#..#\r\n.##.\r\n#..#\r\n");
  EXPECT_TRUE(boxes.boxes.empty());
  Snapshot(w, L"codetools_wordgrid.png");

  const struct {
    const wchar_t *grid, *wordFile, *message;
  } errors[] = {
      {L"#", L"Z:\\no\\such\\list.txt", L"The word list Z:\\no\\such\\list.txt was not found."},
      // An empty grid is named as the field to fill: its code would be empty.
      {L"", nullptr,
       L"The field \"Text (top)\" holds no text to work on: please type or paste the text there first. Nothing was "
       L"changed."},
      {L"\r\n#", nullptr, L"The lines of the grid differ in length."},
      {L"#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#", L"", nullptr},
  };
  const fs::path shortList = dir / "short.txt";
  Write(shortList, "Adler\r\nBiber\r\nDachs\r\n");
  for (const auto& e : errors) {
    boxes.boxes.clear();
    w.CodeField()->SetText(L"kept");
    w.GridField()->SetText(e.grid);
    w.WordFileField()->SetText(e.wordFile ? std::wstring(e.wordFile).empty() ? shortList.wstring() : e.wordFile
                                          : (kCodeData / "Tiere.txt").wstring());
    Click(w, w.EncodeButton());
    ASSERT_EQ(boxes.boxes.size(), 1u) << e.grid;
    EXPECT_EQ(boxes.boxes[0].text,
              e.message ? e.message : L"The word list has fewer distinct words than the grid has columns or rows.");
    EXPECT_EQ(w.CodeField()->GetText(), L"kept");
  }
}

// The grid is read for its lines and marks, the code for its words: a
// character Windows-1252 cannot hold, put at a random place of either, is
// refused naming it and its place in either language, selected in its field,
// and the other field keeps its text. A plain grid still goes to a code and
// back.
TEST_F(CodeToolsTest, WordGridRefusesACharacterItCannotRead) {
  std::mt19937 rng(553);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_SchiffeVersenken w(owner.get());
    const struct {
      TMiniAppEdit *field, *other;
      TMiniAppButton* button;
      const wchar_t* plain;
    } fields[] = {
        {w.GridField(), w.CodeField(), w.EncodeButton(), L"#..#\r\n.##.\r\n#..#"},
        {w.CodeField(), w.GridField(), w.DecodeButton(), L"Adler,Biber\r\n\r\nDachs,Elch\r\n"},
    };
    for (int round = 0; round < 6; ++round) {
      for (const auto& f : fields) {
        const TTypedOutside typed = WithOutsideCharacter(f.plain, rng);
        SCOPED_TRACE(AnsiFromWide(typed.text));
        boxes.boxes.clear();
        f.field->SetText(typed.text);
        f.other->SetText(L"kept");
        Click(w, f.button);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, UnreadableBox(typed));
        EXPECT_TRUE(SelectsTheCharacter(f.field, typed));
        EXPECT_EQ(f.other->GetText(), L"kept");
        EXPECT_EQ(f.field->GetText(), typed.text);
      }
    }
    boxes.boxes.clear();
    w.SeedRandom(7);
    w.GridField()->SetText(L"#.#\r\n.#.");
    Click(w, w.EncodeButton());
    w.GridField()->SetText(L"");
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.GridField()->GetText(), L"#.#\r\n.#.\r\n");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(CodeToolsTest, ToolMenuRowsOpenTheirWindows) {
  MessageBoxRecorder boxes;
  ExpectToolRowsOpenTheirWindows(
      {{L"Primzahl", L"OnePrimzahlDlg"}, {L"PI", L"PiDlg"}, {L"SCHIFFEVERSENKEN", L"SchiffeVersenkenDlg"}}, owner.get());
}

}  // namespace
}  // namespace zelkor::test
