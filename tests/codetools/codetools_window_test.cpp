// The six number and letter tool windows under Wine, driven through their
// controls: fields filled by message, buttons pressed and list items chosen,
// outputs and message boxes read back, values saved and restored, and the
// data files taken away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/ui/tool_table.h"
#include "codes/ui/chronogram_dlg.h"
#include "codes/ui/letter_value_dlg.h"
#include "codes/ui/number_base_dlg.h"
#include "codes/ui/roman_dlg.h"
#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/shown_bytes.h"
#include "codes/ui/two_pane_code_tools.h"
#include "framework/lingua.h"
#include "framework/random_service.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/framework/test_support.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

std::wstring Text(int n) { return LanguageText(n); }

std::wstring Format(int n, const std::string& part) { return WideFromU16(FormatText(Lingua.GetText(n), {part})); }

std::wstring Format(int n, const std::vector<TFormatArg>& args) { return WideFromU16(FormatText(Lingua.GetText(n), args)); }

std::string HelpPage(const std::string& page) { return HelpPageText(ZELKOR_DATA_DIR, page); }

// Runs item `index` of the menu bar's popup.
void PopupCommand(TMiniAppWindow& w, int index) {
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

// ---------------------------------------------------------------- number bases

TEST_F(CodeToolsTest, NumberBaseConvertsBothWays) {
  MessageBoxRecorder boxes;
  TGC_basis w(owner.get());
  const struct {
    const wchar_t* spec;
    const wchar_t* decimal;
    const wchar_t* number;
  } cases[] = {
      {L"0..9A..F", L"255", L"FF"},
      {L"01", L"10", L"1010"},
      {L"0..9A..Z", L"1295", L"ZZ"},
      {L"0..9", L"0", L""},
      {L"A..Z2..7", L"4503599627370495", L"D7777777777"},  // 2^52 - 1 in Base32 digits
      // Exact beyond 2^53 and 2^64 (Python: format(n, "X"), format(n, "b")).
      {L"0..9A..F", L"9007199254740993", L"20000000000001"},
      {L"0..9A..F", L"18446744073709551615", L"FFFFFFFFFFFFFFFF"},
      {L"01", L"36893488147419103233", L"100000000000000000000000000000000000000000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    w.Edit(TGC_basis::Digits)->SetText(c.spec);
    w.Edit(TGC_basis::Decimal)->SetText(c.decimal);
    w.Edit(TGC_basis::Number)->SetText(L"old");
    Click(w, w.ToBaseButton());
    EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), c.number) << c.spec << " " << c.decimal;
    w.Edit(TGC_basis::Decimal)->SetText(L"old");
    Click(w, w.ToDecimalButton());
    EXPECT_EQ(w.Edit(TGC_basis::Decimal)->GetText(), c.decimal) << c.spec << " " << c.number;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // Blanks, tabs and no-break spaces around a number are no digits (they
  // once counted as 0: "FF" and a tab gave 4080), unless the system has them.
  const struct {
    const wchar_t* spec;
    const wchar_t* typed;  // into the number field, or the decimal one
    bool toDecimal;
    const wchar_t* result;
  } spaced[] = {
      {L"0..9A..F", L"FF\t", true, L"255"},          {L"0..9A..F", L"FF ", true, L"255"},
      {L"0..9A..F", L"\u00A0FF", true, L"255"},      {L"0..9A..F", L" \u00A0FF\u00A0\t", true, L"255"},
      {L"0..9A..F", L"\u00A0" L"255", false, L"FF"}, {L"0..9A..F", L"\t255\u00A0 ", false, L"FF"},
      {L" 01", L" 1 ", true, L"6"},                  // the blank is the system's 0
  };
  for (const auto& c : spaced) {
    boxes.boxes.clear();
    w.Edit(TGC_basis::Digits)->SetText(c.spec);
    w.Edit(c.toDecimal ? TGC_basis::Number : TGC_basis::Decimal)->SetText(c.typed);
    Click(w, c.toDecimal ? w.ToDecimalButton() : w.ToBaseButton());
    EXPECT_EQ(w.Edit(c.toDecimal ? TGC_basis::Decimal : TGC_basis::Number)->GetText(), c.result) << c.typed;
    EXPECT_TRUE(boxes.boxes.empty()) << c.typed;
  }
  EXPECT_NE(HelpPage("Basis.html").find("Blanks, tabs and no-break spaces before and after a number are passed over "
                                         "unless they are digits."),
            std::string::npos);
  // Written with an exponent, the number is still whole and exact.
  w.Edit(TGC_basis::Digits)->SetText(L"0..9");
  w.Edit(TGC_basis::Decimal)->SetText(L"1e30");
  Click(w, w.ToBaseButton());
  EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"1" + std::wstring(30, L'0'));
  EXPECT_TRUE(boxes.boxes.empty());
  // A fraction is dropped, and the user is told so.
  w.Edit(TGC_basis::Digits)->SetText(L"0..9A..F");
  w.Edit(TGC_basis::Decimal)->SetText(L"10.9");
  Click(w, w.ToBaseButton());
  EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"A");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(1252));
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));
  Snapshot(w, L"codetools_basis.png");
}

TEST_F(CodeToolsTest, NumberBaseNamesEveryProblem) {
  MessageBoxRecorder boxes;
  TGC_basis w(owner.get());
  const struct {
    const wchar_t* spec;
    const wchar_t* decimal;  // nullptr: convert the number field to decimal
    const wchar_t* number;
    int text;
  } cases[] = {
      {L"0..9", L"-3", L"", 338},       {L"0..9", L"abc", L"", 338},    {L"0..9", L"inf", L"", 338},
      {L"0..9", L"nan", L"", 338},      {L"0..9", L"0x10", L"", 338},  {L"0..9", L"", L"", 338},
      {L"0..9", L"12abc", L"", 338},    {L"..9", L"5", L"", 339},      {L"9..0", L"5", L"", 340},
      {L"0..90", L"5", L"", 341},       {L"0", L"5", L"", 922},        {L"", L"5", L"", 922},
      {L"..9", nullptr, L"5", 339},     {L"9..0", nullptr, L"5", 340}, {L"0..90", nullptr, L"5", 341},
      {L"7", nullptr, L"777", 922},
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    w.Edit(TGC_basis::Digits)->SetText(c.spec);
    w.Edit(TGC_basis::Decimal)->SetText(c.decimal ? c.decimal : L"kept");
    w.Edit(TGC_basis::Number)->SetText(c.number);
    Click(w, c.decimal ? w.ToBaseButton() : w.ToDecimalButton());
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.spec;
    EXPECT_EQ(boxes.boxes[0].text, Text(c.text)) << c.spec << " " << (c.decimal ? c.decimal : c.number);
    EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
    // The fields keep their texts.
    EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), c.number);
    EXPECT_EQ(w.Edit(TGC_basis::Decimal)->GetText(), c.decimal ? c.decimal : L"kept");
  }
  // A result longer than the other field holds is refused, not cut: 4096
  // digits of base 36 have more than 6000 decimal digits.
  const struct {
    const wchar_t* spec;
    const std::wstring decimal;  // empty: convert the number field
    const std::wstring number;
  } tooLong[] = {
      {L"0..9", L"1e5000", L""},
      {L"01", std::wstring(4096, L'9'), L""},
      {L"0..9A..Z", L"", std::wstring(4096, L'Z')},
  };
  for (const auto& c : tooLong) {
    boxes.boxes.clear();
    w.Edit(TGC_basis::Digits)->SetText(c.spec);
    w.Edit(TGC_basis::Decimal)->SetText(c.decimal.empty() ? L"kept" : c.decimal);
    w.Edit(TGC_basis::Number)->SetText(c.number.empty() ? L"kept" : c.number);
    Click(w, c.decimal.empty() ? w.ToDecimalButton() : w.ToBaseButton());
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.spec;
    EXPECT_NE(boxes.boxes[0].text.find(L"4096"), std::wstring::npos) << boxes.boxes[0].text;
    EXPECT_EQ(w.Edit(c.decimal.empty() ? TGC_basis::Decimal : TGC_basis::Number)->GetText(), L"kept");
  }
  // Characters that are no digits count as 0, with a warning.
  boxes.boxes.clear();
  w.Edit(TGC_basis::Digits)->SetText(L"0..9A..F");
  w.Edit(TGC_basis::Number)->SetText(L"ff");
  Click(w, w.ToDecimalButton());
  EXPECT_EQ(w.Edit(TGC_basis::Decimal)->GetText(), L"0");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(342));
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(CodeToolsTest, NumberBasePresetsAndRememberedValues) {
  TGC_basis w(owner.get());
  TMiniAppComboBox* list = w.DigitSetList();
  ASSERT_EQ(list->GetCount(), 11);  // the empty entry and the ten presets
  EXPECT_EQ(list->GetItemIndex(), 0);
  EXPECT_EQ(ComboItem(list, 1), L"Bin\u00E4r");
  Select(w, list, 4);
  EXPECT_EQ(w.Edit(TGC_basis::Digits)->GetText(), L"0..9A..F");
  w.Edit(TGC_basis::Digits)->SetText(L"typed");
  Select(w, list, 0);
  EXPECT_EQ(w.Edit(TGC_basis::Digits)->GetText(), L"typed");

  for (int i = 0; i < TGC_basis::FieldCount; ++i) w.Edit(static_cast<TGC_basis::Field>(i))->SetText(L"v" + std::to_wstring(i));
  auto again = Reopened(w);
  for (int i = 0; i < TGC_basis::FieldCount; ++i) {
    EXPECT_EQ(again->Edit(static_cast<TGC_basis::Field>(i))->GetText(), L"v" + std::to_wstring(i));
  }
}

TEST_F(CodeToolsTest, NumberBaseWithoutItsDataFileSaysSoAndWorks) {
  Settings.AppDir = U16FromWide(folder.Path);
  MessageBoxRecorder boxes;
  TGC_basis w(owner.get());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"Basis.ini"), std::wstring::npos) << boxes.boxes[0].text;
  EXPECT_EQ(w.DigitSetList()->GetCount(), 1);
  w.Edit(TGC_basis::Digits)->SetText(L"01");
  w.Edit(TGC_basis::Decimal)->SetText(L"5");
  Click(w, w.ToBaseButton());
  EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"101");
}

// ------------------------------------------------------------ Roman numerals

TEST_F(CodeToolsTest, RomanNumeralsBothWaysAndTheirMistakes) {
  MessageBoxRecorder boxes;
  TGC_Roman w(owner.get());
  const struct {
    const wchar_t* roman;
    const wchar_t* decimal;  // the decimal field after the conversion
    int text;                // 0: no message
    std::vector<TFormatArg> args;
  } toDecimal[] = {
      {L"mcmxciv", L"1994", 0, {}}, {L"MMMCMXCIX", L"3999", 0, {}}, {L"", L"0", 0, {}},
      {L"IIX", L"kept", 544, {"IIX"}}, {L"VX", L"kept", 545, {"VX"}},   {L"XIIII", L"kept", 546, {"IIII"}},
      {L"ABC", L"kept", 543, {1, "A"}},   {L"xm", L"kept", 545, {"XM"}},
      // What the tool writes from 4000 on, it reads: M has no larger numeral.
      {L"MMMM", L"4000", 0, {}},     {L"mmmmcmxcix", L"4999", 0, {}}, {L"MMMMMMMMMMMMCCCC", L"kept", 546, {"CCCC"}},
      // A character that is no numeral: its place in the field as typed, an
      // invisible one by its code.
      {L"MCM XCIV", L"kept", 543, {4, "U+0020"}},
      {L"MCM\u00A0XCIV", L"kept", 543, {4, "U+00A0"}},
      {L"MC\tM", L"kept", 543, {3, "U+0009"}},
      {L"  MCMXCIV?", L"kept", 543, {10, "?"}},
      {L" MCMXCIV\t", L"1994", 0, {}},   // blanks around the numeral are passed over
      {L"\u00A0MCMXCIV\u00A0", L"1994", 0, {}},
  };
  for (const auto& c : toDecimal) {
    boxes.boxes.clear();
    w.RomanField()->SetText(c.roman);
    w.DecimalField()->SetText(L"kept");
    Click(w, w.ToDecimalButton());
    EXPECT_EQ(w.DecimalField()->GetText(), c.decimal) << c.roman;
    if (c.text == 0) {
      EXPECT_TRUE(boxes.boxes.empty()) << c.roman;
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.roman;
      EXPECT_EQ(boxes.boxes[0].text, Format(c.text, c.args));
      EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
    }
  }
  // An empty field gives I, and the field shows the 1 used; a typo, or a
  // number that has no numeral the field holds, is refused and the numeral
  // stays: the box names the character that cannot be read and its
  // position, or a blank, or else the range. Full-width digits read.
  const std::string page = HelpPage("Roman.html");
  EXPECT_NE(page.find("An empty field gives I, and the field shows the 1; text that is not a whole number "
                      "(abc, 1,994, 2.5) is reported."),
            std::string::npos);
  EXPECT_NE(page.find("\"MCM XCIV\" reports character 4 (U+0020, the blank)"), std::string::npos);
  const struct {
    const wchar_t* decimal;
    const wchar_t* roman;     // "kept": the field keeps its text
    const wchar_t* shown;     // the decimal field afterwards
    bool refused;
    const wchar_t* says = L"4000000";  // part of the box
  } toRoman[] = {
      {L"abc", L"kept", L"abc", true, L"\"a\" at position 1"},
      {L"1994x", L"kept", L"1994x", true, L"\"x\" at position 5"},
      {L"19 94", L"kept", L"19 94", true, L"blank at position 3"},
      {L"1,994", L"kept", L"1,994", true, L"whole number"},
      {L"\xFF15", L"V", L"\xFF15", false},
      {L"", L"I", L"1", false},
      {L" 12 ", L"XII", L" 12 ", false},
      {L"3999", L"MMMCMXCIX", L"3999", false},
      {L"4000", L"MMMM", L"4000", false},
      {L"0", L"kept", L"0", true},
      {L"-7", L"kept", L"-7", true},
      {L"2147483648", L"kept", L"2147483648", true},
      {L"99999999999", L"kept", L"99999999999", true},
      {L"4000001", L"kept", L"4000001", true},
      {L"1.5", L"kept", L"1.5", true},
      {L"\u00A0 12", L"XII", L"\u00A0 12", false},
  };
  for (const auto& c : toRoman) {
    boxes.boxes.clear();
    w.RomanField()->SetText(L"kept");
    w.DecimalField()->SetText(c.decimal);
    Click(w, w.ToRomanButton());
    EXPECT_EQ(w.RomanField()->GetText(), c.roman) << c.decimal;
    EXPECT_EQ(w.DecimalField()->GetText(), c.shown) << c.decimal;
    ASSERT_EQ(boxes.boxes.size(), c.refused ? 1u : 0u) << c.decimal;
    if (c.refused) EXPECT_NE(boxes.boxes[0].text.find(c.says), std::wstring::npos) << boxes.boxes[0].text;
  }
  // A decimal comma in a whole-number field is refused too (the shared
  // number reader words the message).
  for (const wchar_t* typed : {L"1,994", L"abc"}) {
    boxes.boxes.clear();
    w.RomanField()->SetText(L"kept");
    w.DecimalField()->SetText(typed);
    Click(w, w.ToRomanButton());
    EXPECT_EQ(w.RomanField()->GetText(), L"kept") << typed;
    EXPECT_EQ(boxes.boxes.size(), 1u) << typed;
  }
  w.DecimalField()->SetText(L"4000000");
  Click(w, w.ToRomanButton());
  EXPECT_EQ(w.RomanField()->GetText(), std::wstring(4000, L'M'));
  // Every numeral written reads back to its number, in either language.
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const wchar_t* number : {L"1", L"3999", L"4000", L"4888", L"123456", L"3999999", L"4000000"}) {
      boxes.boxes.clear();
      w.DecimalField()->SetText(number);
      Click(w, w.ToRomanButton());
      w.DecimalField()->SetText(L"");
      Click(w, w.ToDecimalButton());
      EXPECT_EQ(w.DecimalField()->GetText(), number);
      EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : AnsiFromWide(boxes.boxes[0].text));
    }
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
  w.RomanField()->SetText(L"MCMXCIV");
  w.DecimalField()->SetText(L"1994");
  Snapshot(w, L"codetools_roman.png");
  auto again = Reopened(w);
  EXPECT_EQ(again->RomanField()->GetText(), L"MCMXCIV");
  EXPECT_EQ(again->DecimalField()->GetText(), L"1994");
}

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

// -------------------------------------------------------------------- BaseXX

TEST_F(CodeToolsTest, BaseXXEncodesAndDecodesWithEachCodec) {
  TGC_BaseXX w(owner.get());
  EXPECT_EQ(w.Method()->GetItemIndex(), 0);
  const struct {
    int codec;
    const wchar_t* plain;
    const wchar_t* coded;
  } cases[] = {
      {0, L"abc", L"YWJj"},
      {0, L"\u00C4pfel", L"xHBmZWw="},  // Windows-1252 bytes
      {1, L"Hello", L"<~87cURDZ~>"},
      {1, L"", L""},
      {2, L"ab\r\ncd", L"dc\r\nba"},
      // Every byte is shown, a control byte as "#" and its code (Python:
      // b"Hi\x00there", b"\x00GC1234"), and Encode reads that back.
      {0, L"'Hi'#0'there'", L"SGkAdGhlcmU="},
      {0, L"#0'GC1234'", L"AEdDMTIzNA=="},
      {1, L"'Hi'#0'there'", L"<~88/'GBOu3q~>"},
      {0, L"'''Hi''#0''there'''", L"J0hpJyMwJ3RoZXJlJw=="},  // the typed text 'Hi'#0'there'
  };
  for (const auto& c : cases) {
    Select(w, w.Method(), c.codec);
    w.Upper()->SetText(c.plain);
    w.Lower()->SetText(L"old");
    Click(w, w.EncodeButton());
    EXPECT_EQ(w.Lower()->GetText(), c.coded) << c.plain;
    w.Upper()->SetText(L"old");
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.Upper()->GetText(), c.plain) << c.coded;
  }
  // Texts written otherwise than the encoder writes them (coreutils' base64
  // -d: GC12345, Hello; Python's a85decode of the text without the break).
  const struct {
    int codec;
    const wchar_t* coded;
    const wchar_t* plain;
  } read[] = {
      {0, L"R0MxMjM0NQ", L"GC12345"},
      {0, L"SGVsbG8", L"Hello"},
      {1, L"<~87cURDZ~>\r\n", L"Hello"},
      {1, L"\r\n<~87cURDZ~> ", L"Hello"},
  };
  MessageBoxRecorder boxes;
  for (const auto& c : read) {
    Select(w, w.Method(), c.codec);
    w.Upper()->SetText(L"old");
    w.Lower()->SetText(c.coded);
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.Upper()->GetText(), c.plain) << c.coded;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  const std::string page = HelpPage("BaseXX.html");
  EXPECT_NE(page.find("R0MxMjM0NQ gives GC12345"), std::string::npos);
  EXPECT_NE(page.find("SGkAdGhlcmU= gives &#39;Hi&#39;#0&#39;there&#39;, and Encode reads this notation back as the "
                      "same bytes."),
            std::string::npos);
  EXPECT_NE(page.find("line breaks and blanks before &lt;~ and after ~&gt; are passed over"), std::string::npos);
  Select(w, w.Method(), 0);
  w.Upper()->SetText(L"Zelkor");
  Click(w, w.EncodeButton());
  Snapshot(w, L"codetools_basexx.png");

  auto again = Reopened(w);
  EXPECT_EQ(again->Upper()->GetText(), L"Zelkor");
  EXPECT_EQ(again->Lower()->GetText(), L"WmVsa29y");
  EXPECT_EQ(again->Method()->GetItemIndex(), 0);
  again->SetValue(2, L"x");
  EXPECT_EQ(again->Method()->GetItemIndex(), 0);
  again->SetValue(2, L"2");
  EXPECT_EQ(again->Method()->GetItemIndex(), 2);
}

// decode(encode(x)) = x through the window: seeded random bytes of every
// value 0 to 255, lengths 0 to 300, put into the upper field as the window
// shows them, encoded, the field cleared and decoded again. The coded text
// is Base64 or Base85 of the bytes themselves, not of their shown form.
TEST_F(CodeToolsTest, BaseXXRoundTripsEveryByteThroughTheWindow) {
  MessageBoxRecorder boxes;
  TGC_BaseXX w(owner.get());
  std::mt19937 rng(1890);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(rng() % 301, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    if (round == 0) bytes.clear();
    if (round == 1) {
      for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    }
    const int codec = round % 2;
    SCOPED_TRACE(codec);
    Select(w, w.Method(), codec);
    w.Upper()->SetText(WideFromAnsi(ShowBytes(bytes)));
    Click(w, w.EncodeButton());
    const std::string coded = AnsiFromWide(w.Lower()->GetText());
    ASSERT_EQ(coded, codec == 0 ? Base64Encode(bytes) : Base85Encode(bytes));
    const std::wstring shown = w.Upper()->GetText();
    w.Upper()->SetText(L"");
    Click(w, w.DecodeButton());
    ASSERT_EQ(w.Upper()->GetText(), shown);
    ASSERT_EQ(ReadShownBytes(AnsiFromWide(w.Upper()->GetText())), bytes);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// A coded text with a character the code has no place for is refused in a
// box naming the character and its place; the plain field keeps its text.
// "QUJD*RA==" once decoded to "ABC", 0x01, 0x10 without a word.
TEST_F(CodeToolsTest, BaseXXNamesTheCharacterItCannotDecode) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_BaseXX w(owner.get());
    const struct {
      int codec;
      const wchar_t* coded;
      int text;  // 0: decoded without a message
      std::vector<TFormatArg> args;
    } cases[] = {
        {0, L"QUJD*RA==", 1684, {5, "*"}},
        {0, L"QUJD\r\n\u00C4A==", 1684, {7, "\xC4"}},
        {0, L"=UJD", 1684, {1, "="}},
        {0, L"SGVsb", 1890, {5, "b"}},           // one character left over holds no byte
        {0, L"QUJD RA== \u00A0", 1684, {11, "U+00A0"}},  // named visibly
        {0, L"QUJD\r\nRA==", 0, {}},
        {1, L"<~87cU{RDZ~>", 1685, {7, "{"}},
        {1, L"<~87cURDZz~>", 1685, {10, "z"}},
        {1, L"<~uuuuu~>", 1686, {3}},
        {1, L"<~87cURDZ~>", 0, {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.coded));
      Select(w, w.Method(), c.codec);
      w.Upper()->SetText(L"kept");
      w.Lower()->SetText(c.coded);
      boxes.boxes.clear();
      Click(w, w.DecodeButton());
      if (c.text == 0) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_NE(w.Upper()->GetText(), L"kept");
        continue;
      }
      EXPECT_EQ(w.Upper()->GetText(), L"kept");
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, WideFromU16(FormatText(Lingua.GetText(c.text), c.args)));
      EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
    }
  }
}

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
  EXPECT_EQ(w.Upper()->GetText(), Format(550, "A"));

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

TEST_F(CodeToolsTest, LetterValuesWithoutTheirDataFileSaySoAndWork) {
  Settings.AppDir = U16FromWide(folder.Path);
  MessageBoxRecorder boxes;
  TGC_Alpha w(owner.get());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"Alphabet.txt"), std::wstring::npos) << boxes.boxes[0].text;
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
    const TToolRow* row = FindToolRow(t.base);
    ASSERT_NE(row, nullptr) << t.base;
    ASSERT_TRUE(row->factory) << t.base;
    std::unique_ptr<TMiniAppWindow> w = row->factory(owner.get());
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
