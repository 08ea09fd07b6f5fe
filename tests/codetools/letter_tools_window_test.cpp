// The numbers-to-letters and letter value windows under Wine, and the tool
// menu that opens all six number and letter tools, driven through their
// controls: outputs and message boxes read back, the data file taken away.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/ui/tool_table.h"
#include "codes/ui/letter_value_dlg.h"
#include "codes/ui/two_pane_code_tools.h"

#include "tests/codetools/code_tools_window_fixture.h"
#include "tests/framework/typed_outside.h"
#include "tests/support/tool_window_checks.h"

namespace zelkor::test {
namespace {

// ------------------------------------------------------------ numbers to letters

TEST_F(CodeToolsTest, NumbersToLettersRoundTripAndMessages) {
  SetRandomService(std::make_unique<TSeededRandom>(548));
  TGC_Num2Asc w(owner.get());
  EXPECT_EQ(w.Method()->GetItemIndex(), -1);
  // Without a range neither command runs: a box says so and both fields stay.
  {
    MessageBoxRecorder boxes;
    w.Upper()->SetText(L"102");
    w.Lower()->SetText(L"old");
    Click(w, w.EncodeButton());
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.Lower()->GetText(), L"old");
    EXPECT_EQ(w.Upper()->GetText(), L"102");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, Text(1256));
    EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  }

  Select(w, w.Method(), 1);
  Click(w, w.EncodeButton());
  std::wstring letters = w.Lower()->GetText();
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, L"AABCCC");
  w.Upper()->SetText(L"");
  Click(w, w.DecodeButton());
  EXPECT_EQ(w.Upper()->GetText(), L"102");

  // 26 places give 260 letters, cut into lines of the field's width; the
  // line breaks do not disturb decoding.
  w.Upper()->SetText(std::wstring(26, L'9'));
  Click(w, w.EncodeButton());
  const std::wstring heap = w.Lower()->GetText();
  EXPECT_EQ(std::count_if(heap.begin(), heap.end(), [](wchar_t c) { return c >= L'A' && c <= L'Z'; }), 260);
  EXPECT_NE(heap.find(L"\r\n"), std::wstring::npos);
  Click(w, w.DecodeButton());
  EXPECT_EQ(w.Upper()->GetText(), std::wstring(26, L'9'));

  w.Upper()->SetText(std::wstring(27, L'1'));
  Click(w, w.EncodeButton());
  EXPECT_EQ(w.Lower()->GetText(), Text(549));
  w.Lower()->SetText(L"AAAAAAAAAAA");
  Click(w, w.DecodeButton());
  EXPECT_EQ(w.Upper()->GetText(), Format(550, "\"A\""));

  // The same seed shuffles the same way.
  Select(w, w.Method(), 0);
  w.Upper()->SetText(L"1 2");
  SetRandomService(std::make_unique<TSeededRandom>(548));
  Click(w, w.EncodeButton());
  const std::wstring first = w.Lower()->GetText();
  SetRandomService(std::make_unique<TSeededRandom>(548));
  Click(w, w.EncodeButton());
  EXPECT_EQ(w.Lower()->GetText(), first);
  Snapshot(w, L"codetools_num2asc.png");

  auto again = Reopened(w);
  EXPECT_EQ(again->Upper()->GetText(), L"1 2");
  EXPECT_EQ(again->Lower()->GetText(), first);
  EXPECT_EQ(again->Method()->GetItemIndex(), 0);
  again->SetValue(2, L"-1");
  EXPECT_EQ(again->Method()->GetItemIndex(), -1);
}

// -------------------------------------------------------------- letter values

TEST_F(CodeToolsTest, LetterValuesAndBack) {
  TGC_Alpha w(owner.get());
  EXPECT_EQ(w.FirstValueField()->GetText(), L"1");
  EXPECT_EQ(w.AlphabetList()->GetItemIndex(), 0);
  EXPECT_EQ(w.AlphabetList()->GetCount(), 10);
  EXPECT_EQ(w.AlphabetField()->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  w.TextField()->SetText(L"Hallo Welt");
  Click(w, w.ComputeButton());
  const std::wstring result = w.ResultField()->GetText();
  EXPECT_EQ(result.substr(0, result.find(L'\r')), L"8 1 12 12 15 , 23 5 12 20 , ");
  EXPECT_NE(result.find(L"Produkt: 476928000\r\n"), std::wstring::npos) << result;
  EXPECT_NE(result.find(L"02 15 6 60 6 6 27600 15 6\r\n)"), std::wstring::npos) << result;
  w.TextField()->SetText(L"");
  Click(w, w.DecodeButton());
  EXPECT_EQ(w.TextField()->GetText().substr(0, 10), L"HALLO WELT");

  // Another alphabet and first value; an empty first value counts as 1 and
  // shows it, a typo ("1O") is refused and nothing is computed.
  Select(w, w.AlphabetList(), 1);
  EXPECT_EQ(w.AlphabetField()->GetText(), L"ZYXWVUTSRQPONMLKJIHGFEDCBA");
  w.TextField()->SetText(L"az");
  w.FirstValueField()->SetText(L"");
  Click(w, w.ComputeButton());
  EXPECT_EQ(w.ResultField()->GetText().substr(0, 6), L"26 1 ,");
  EXPECT_EQ(w.FirstValueField()->GetText(), L"1");
  {
    MessageBoxRecorder refusal;
    w.ResultField()->SetText(L"old");
    w.FirstValueField()->SetText(L"1O");
    Click(w, w.ComputeButton());
    EXPECT_EQ(refusal.boxes.size(), 1u);
    EXPECT_EQ(w.ResultField()->GetText(), L"old");
  }
  w.FirstValueField()->SetText(L"250");
  Select(w, w.AlphabetList(), 0);
  w.TextField()->SetText(L"gz");
  Click(w, w.ComputeButton());
  EXPECT_EQ(w.ResultField()->GetText().substr(0, 6), L"0 19 ,");
  Snapshot(w, L"codetools_alpha.png");

  // The restored list index does not overwrite a restored, edited alphabet.
  Select(w, w.AlphabetList(), 2);
  w.AlphabetField()->SetText(L"XYZ");
  auto again = Reopened(w);
  EXPECT_EQ(again->AlphabetList()->GetItemIndex(), 2);
  EXPECT_EQ(again->AlphabetField()->GetText(), L"XYZ");
  EXPECT_EQ(again->FirstValueField()->GetText(), L"250");
  EXPECT_EQ(again->TextField()->GetText(), L"gz");
  EXPECT_EQ(again->ResultField()->GetText(), w.ResultField()->GetText());
}

// The text, the alphabet and the value list are each read for what they
// mean: a character Windows-1252 cannot hold, put at a random place of one,
// is refused naming it and its place in either language, selected, and the
// field the button fills keeps its text. Read as "?", it took the value of
// a "?" in the alphabet; a typed "?" still does.
TEST_F(CodeToolsTest, LetterValuesRefuseACharacterTheyCannotRead) {
  std::mt19937 rng(438);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_Alpha w(owner.get());
    const struct {
      TMiniAppEdit *field, *filled;
      TMiniAppButton* button;
      const wchar_t* plain;
    } fields[] = {
        {w.TextField(), w.ResultField(), w.ComputeButton(), L"Hallo Welt?"},
        {w.AlphabetField(), w.ResultField(), w.ComputeButton(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ?"},
        {w.ResultField(), w.TextField(), w.DecodeButton(), L"8 1 12 12 15 , 23 5 12 20 27 , "},
        {w.AlphabetField(), w.TextField(), w.DecodeButton(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ?"},
    };
    for (int round = 0; round < 4; ++round) {
      for (const auto& f : fields) {
        w.TextField()->SetText(fields[0].plain);
        w.AlphabetField()->SetText(fields[1].plain);
        w.ResultField()->SetText(fields[2].plain);
        const TTypedOutside typed = WithOutsideCharacter(f.plain, rng);
        SCOPED_TRACE(AnsiFromWide(typed.text));
        boxes.boxes.clear();
        f.field->SetText(typed.text);
        f.filled->SetText(L"kept");
        Click(w, f.button);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, UnreadableBox(typed));
        EXPECT_TRUE(SelectsTheCharacter(f.field, typed));
        EXPECT_EQ(f.filled->GetText(), L"kept");
      }
    }
    boxes.boxes.clear();
    w.AlphabetField()->SetText(fields[1].plain);
    w.TextField()->SetText(fields[0].plain);
    Click(w, w.ComputeButton());
    const std::wstring result = w.ResultField()->GetText();
    EXPECT_EQ(result.substr(0, result.find(L'\r')), L"8 1 12 12 15 , 23 5 12 20 27 , ");
    w.TextField()->SetText(L"");
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.TextField()->GetText().substr(0, 11), L"HALLO WELT?");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(CodeToolsTest, LetterValuesWithoutTheirDataFileSaySoAndWork) {
  Settings.AppDir = U16FromWide(folder.Path);
  MessageBoxRecorder boxes;
  TGC_Alpha w(owner.get());
  ExpectOneBoxNaming(boxes, L"Alphabet.txt");
  EXPECT_EQ(w.AlphabetList()->GetCount(), 0);
  EXPECT_EQ(w.AlphabetField()->GetText(), L"");
  w.AlphabetField()->SetText(L"ABC");
  w.TextField()->SetText(L"cab");
  Click(w, w.ComputeButton());
  EXPECT_EQ(w.ResultField()->GetText().substr(0, 8), L"3 1 2 , ");
}

// ------------------------------------------------------------------ tool menu

TEST_F(CodeToolsTest, ToolMenuOpensTheSixWindows) {
  MessageBoxRecorder boxes;
  const struct {
    const wchar_t* base;
    const wchar_t* key;
    const wchar_t* help;
    int helpItem;  // index of the help item in the popup
  } tools[] = {
      {L"BASIS", L"BasisDlg", L"Basis.html", 0},       {L"ALPHA", L"AlphaDlg", L"Alpha.html", 6},
      {L"NUM2ASC", L"Num2AscDlg", L"Num2Asc.html", 6}, {L"BASEXX", L"BaseXXDlg", L"BaseXX.html", 6},
      {L"ROMAN", L"RomanDlg", L"Roman.html", 0},       {L"CHRONO", L"ChronogrammDlg", L"Chronogramm.html", 6},
  };
  for (const auto& t : tools) {
    const std::unique_ptr<TMiniAppWindow> w = OpenToolRow(t.base, owner.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ClassName(), t.key);
    opened.clear();
    PopupCommand(*w, t.helpItem);
    ASSERT_EQ(opened.size(), 1u) << t.key;
    EXPECT_EQ(opened[0], WideFromU16(Settings.AppDir) + L"help\\" + t.help);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace zelkor::test
