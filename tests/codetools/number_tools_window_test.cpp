// The number base and Roman numeral windows under Wine, driven through their
// controls: fields filled by message, buttons pressed, outputs and message
// boxes read back, values saved and restored, the data file taken away.
#include <gtest/gtest.h>

#include <string>

#include "codes/ui/number_base_dlg.h"
#include "codes/ui/roman_dlg.h"

#include "tests/codetools/code_tools_window_fixture.h"
#include "tests/support/tool_window_checks.h"

namespace zelkor::test {
namespace {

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
  // Zero has no digit of its own: its number is empty, and an empty number is
  // not converted back (it would put 0 over the typed decimal).
  w.Edit(TGC_basis::Digits)->SetText(L"0..9");
  w.Edit(TGC_basis::Decimal)->SetText(L"0");
  Click(w, w.ToBaseButton());
  EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"");
  w.Edit(TGC_basis::Decimal)->SetText(L"typed");
  Click(w, w.ToDecimalButton());
  EXPECT_EQ(w.Edit(TGC_basis::Decimal)->GetText(), L"typed");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            L"The field \"Number\" holds no text to work on: please type or paste the text there first. Nothing was "
            L"changed.");
  boxes.boxes.clear();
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
      {L"0..9", L"-3", L"", 338},
      {L"..9", L"5", L"", 339},         {L"9..0", L"5", L"", 340},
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

// The decimal field names what it cannot read, with its place, as the other
// number fields do, in both languages; only a number below 0 is told the
// field's rule.
TEST_F(CodeToolsTest, NumberBaseDecimalFieldNamesTheBlankAndItsPlace) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const bool german = std::string(language) == "germany";
    MessageBoxRecorder boxes;
    TGC_basis w(owner.get());
    const struct {
      const wchar_t *decimal, *english, *german;
    } cases[] = {
        {L"1 000",
         L"Invalid value in the field \"Decimal\": a blank at position 2 cannot be read; numbers are written without "
         L"blanks.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: ein Leerzeichen an Stelle 2 kann nicht gelesen werden; "
         L"Zahlen werden ohne Leerzeichen geschrieben."},
        {L" 12 345 ",
         L"Invalid value in the field \"Decimal\": a blank at position 4 cannot be read; numbers are written without "
         L"blanks.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: ein Leerzeichen an Stelle 4 kann nicht gelesen werden; "
         L"Zahlen werden ohne Leerzeichen geschrieben."},
        {L"12x", L"Invalid value in the field \"Decimal\": \"x\" at position 3 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: \u201Ex\u201C an Stelle 3 kann nicht "
         L"gelesen werden."},
        {L"abc", L"Invalid value in the field \"Decimal\": \"a\" at position 1 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: \u201Ea\u201C an Stelle 1 kann nicht "
         L"gelesen werden."},
        {L"inf", L"Invalid value in the field \"Decimal\": \"i\" at position 1 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: \u201Ei\u201C an Stelle 1 kann nicht "
         L"gelesen werden."},
        {L"nan", L"Invalid value in the field \"Decimal\": \"n\" at position 1 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: \u201En\u201C an Stelle 1 kann nicht "
         L"gelesen werden."},
        {L"0x10", L"Invalid value in the field \"Decimal\": \"x\" at position 2 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: \u201Ex\u201C an Stelle 2 kann nicht "
         L"gelesen werden."},
        {L"12abc", L"Invalid value in the field \"Decimal\": \"a\" at position 3 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: \u201Ea\u201C an Stelle 3 kann nicht "
         L"gelesen werden."},
        {L"1,5",
         L"Invalid value in the field \"Decimal\": the comma at position 2 does not belong in a number; numbers are "
         L"written with a decimal point (1.5, not 1,5).",
         L"Ung\u00FCltiger Wert im Feld \u201EDezimal\u201C: Das Komma an Stelle 2 geh\u00F6rt nicht in eine Zahl; Zahlen werden mit Dezimalpunkt "
         L"geschrieben (1.5 statt "
         L"1,5)."},
        {L"-3", L"The decimal number must be a number of 0 or more.", nullptr},
        // An empty field has no number to convert: it is named as the field to fill.
        {L"",
         L"The field \"Decimal\" holds no text to work on: please type or paste the text there first. Nothing was "
         L"changed.",
         L"Im Feld \u201EDezimal\u201C steht kein Text zum Bearbeiten: bitte den Text zuerst dort eingeben oder "
         L"einf\u00FCgen. Es wurde nichts ge\u00E4ndert."},
    };
    w.Edit(TGC_basis::Digits)->SetText(L"0..9");
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.decimal));
      boxes.boxes.clear();
      w.Edit(TGC_basis::Decimal)->SetText(c.decimal);
      w.Edit(TGC_basis::Number)->SetText(L"kept");
      Click(w, w.ToBaseButton());
      EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"kept");
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, german && c.german ? std::wstring(c.german) : german ? Text(338) : c.english);
    }
    // Blanks around the number are no part of it.
    boxes.boxes.clear();
    w.Edit(TGC_basis::Decimal)->SetText(L" 1000 ");
    Click(w, w.ToBaseButton());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"1000");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// A digit set may hold any character of Windows-1252 ("\u20AC" too); one the
// tool cannot hold is refused naming it as typed with its place, in both
// languages, and so is such a character in the number: as "?" it gave a "?"
// digit back, or counted as 0.
TEST_F(CodeToolsTest, NumberBaseRefusesACharacterItCannotHold) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const bool german = std::string(language) == "germany";
    MessageBoxRecorder boxes;
    TGC_basis w(owner.get());
    const struct {
      const wchar_t *spec, *decimal, *number;  // decimal nullptr: To decimal
      const wchar_t *english, *german;
    } cases[] = {
        {L"0123456789\u03A9", L"10", L"kept",
         L"Invalid value in the field \"Digits\": \"\u03A9\" at position 11 cannot be a digit; digits and ranges are "
         L"made of the characters of Windows-1252.",
         L"Ung\u00FCltiger Wert im Feld \u201EZiffern\u201C: \u201E\u03A9\u201C an Stelle 11 kann keine Ziffer sein; "
         L"Ziffern und Bereiche sind aus den Zeichen von Windows-1252."},
        {L"01\U0001F600", nullptr, L"10",
         L"Invalid value in the field \"Digits\": \"\U0001F600\" at position 3 cannot be a digit; digits and ranges "
         L"are made of the characters of Windows-1252.",
         L"Ung\u00FCltiger Wert im Feld \u201EZiffern\u201C: \u201E\U0001F600\u201C an Stelle 3 kann keine Ziffer "
         L"sein; Ziffern und Bereiche sind aus den Zeichen von Windows-1252."},
        {L"!..~", nullptr, L"1\u03A92",  // "?" is a digit of this set
         L"Invalid value in the field \"Number\": \"\u03A9\" at position 2 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EZahl\u201C: \u201E\u03A9\u201C an Stelle 2 kann nicht gelesen werden."},
        {L"0..9", nullptr, L"12\u200B",
         L"Invalid value in the field \"Number\": U+200B at position 3 cannot be read.",
         L"Ung\u00FCltiger Wert im Feld \u201EZahl\u201C: U+200B an Stelle 3 kann nicht gelesen werden."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.spec));
      boxes.boxes.clear();
      w.Edit(TGC_basis::Digits)->SetText(c.spec);
      w.Edit(TGC_basis::Decimal)->SetText(c.decimal ? c.decimal : L"kept");
      w.Edit(TGC_basis::Number)->SetText(c.number);
      Click(w, c.decimal ? w.ToBaseButton() : w.ToDecimalButton());
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, german ? c.german : c.english);
      EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), c.number);
      EXPECT_EQ(w.Edit(TGC_basis::Decimal)->GetText(), c.decimal ? c.decimal : L"kept");
    }
    // Windows-1252's own characters are digits as typed, both ways.
    boxes.boxes.clear();
    w.Edit(TGC_basis::Digits)->SetText(L"0123456789\u20AC");
    w.Edit(TGC_basis::Decimal)->SetText(L"10");
    Click(w, w.ToBaseButton());
    EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"\u20AC");
    w.Edit(TGC_basis::Number)->SetText(L"1\u20AC");
    Click(w, w.ToDecimalButton());
    EXPECT_EQ(w.Edit(TGC_basis::Decimal)->GetText(), L"21");
    w.Edit(TGC_basis::Digits)->SetText(L"0..9A..F");
    w.Edit(TGC_basis::Decimal)->SetText(L"255");
    Click(w, w.ToBaseButton());
    EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"FF");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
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
  ExpectOneBoxNaming(boxes, L"Basis.ini");
  EXPECT_EQ(w.DigitSetList()->GetCount(), 1);
  w.Edit(TGC_basis::Digits)->SetText(L"01");
  w.Edit(TGC_basis::Decimal)->SetText(L"5");
  Click(w, w.ToBaseButton());
  EXPECT_EQ(w.Edit(TGC_basis::Number)->GetText(), L"101");
}

// ------------------------------------------------------------ Roman numerals

// Every refusal names the place of the letters it blames, counted in the field
// as typed, in both languages; a character Windows-1252 cannot hold is named
// as the user typed it, in the one box that refuses the numeral.
TEST_F(CodeToolsTest, RomanRefusalsNameThePlace) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const bool german = std::string(language) == "germany";
    MessageBoxRecorder boxes;
    TGC_Roman w(owner.get());
    const struct {
      const wchar_t *roman, *english, *german;
    } cases[] = {
        {L"MCMXCIIII", L"Four equal numerals in a row: IIII from character 6",
         L"Vier gleiche Ziffern hintereinander: IIII ab Zeichen 6"},
        {L" MCMXCIIII", L"Four equal numerals in a row: IIII from character 7",
         L"Vier gleiche Ziffern hintereinander: IIII ab Zeichen 7"},
        {L"MMIIX", L"A subtractive pair must not follow its own first letter: IIX from character 3",
         L"Vor einem Subtraktionspaar darf seine erste Ziffer nicht stehen: IIX ab Zeichen 3"},
        {L"MCVX", L"A smaller numeral may not stand before this larger one: VX from character 3",
         L"Kleinere Ziffer vor gr\u00F6\u00DFerer ist hier nicht erlaubt: VX ab Zeichen 3"},
        {L"MMXX\u2113",
         L"\"\u2113\" at position 5 cannot be read: this tool reads only the characters of Windows-1252.",
         L"\u201E\u2113\u201C an Stelle 5 kann nicht gelesen werden: Dieses Werkzeug liest nur die Zeichen von "
         L"Windows-1252."},
        {L"MMXX?", L"Character 5 (\"?\") is not a Roman numeral. Roman numerals are I, V, X, L, C, D and M.",
         L"Zeichen 5 (\u201E?\u201C) ist keine r\u00F6mische Ziffer. R\u00F6mische Ziffern sind I, V, X, L, C, D und "
         L"M."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.roman));
      boxes.boxes.clear();
      w.RomanField()->SetText(c.roman);
      w.DecimalField()->SetText(L"kept");
      Click(w, w.ToDecimalButton());
      EXPECT_EQ(w.DecimalField()->GetText(), L"kept");
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, german ? c.german : c.english);
    }
    // The neighbours read: three equal numerals, a pair after another letter.
    for (const wchar_t* fine : {L"MCMXCIII", L"MMXIX", L"MCXV"}) {
      boxes.boxes.clear();
      w.RomanField()->SetText(fine);
      Click(w, w.ToDecimalButton());
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(CodeToolsTest, RomanNumeralsBothWaysAndTheirMistakes) {
  MessageBoxRecorder boxes;
  TGC_Roman w(owner.get());
  const struct {
    const wchar_t* roman;
    const wchar_t* decimal;  // the decimal field after the conversion
    int text;                // 0: no message
    std::vector<TFormatArg> args;
  } toDecimal[] = {
      {L"mcmxciv", L"1994", 0, {}}, {L"MMMCMXCIX", L"3999", 0, {}},
      // An empty field has no number: the box names it, and the other field keeps its text.
      {L"", L"kept", 2450, {u"Roman"}}, {L" \t ", L"kept", 2450, {u"Roman"}},
      {L"IIX", L"kept", 544, {"IIX", 1}}, {L"VX", L"kept", 545, {"VX", 1}},   {L"XIIII", L"kept", 546, {"IIII", 2}},
      {L"ABC", L"kept", 543, {1, u"\"A\""}},   {L"xm", L"kept", 545, {"XM", 1}},
      // What the tool writes from 4000 on, it reads: M has no larger numeral.
      {L"MMMM", L"4000", 0, {}},     {L"mmmmcmxcix", L"4999", 0, {}}, {L"MMMMMMMMMMMMCCCC", L"kept", 546, {"CCCC", 13}},
      // A character that is no numeral: its place in the field as typed, an
      // invisible one in words.
      {L"MCM XCIV", L"kept", 543, {4, u"a blank"}},
      {L"MCM\u00A0XCIV", L"kept", 543, {4, u"a no-break space"}},
      {L"MC\tM", L"kept", 543, {3, u"a tab"}},
      {L"  MCMXCIV?", L"kept", 543, {10, u"\"?\""}},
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
  // An empty field, a typo, or a number that has no numeral the field holds,
  // is refused and the numeral stays: the box names the empty field, the
  // character that cannot be read and its position, or a blank, or else the
  // range. Full-width digits read.
  const std::string page = HelpPage("Roman.html");
  EXPECT_NE(page.find("Whole numbers from 1 to 4000000 are converted; a message names any other number. Text that "
                      "is not a whole number (abc, 1,994, 2.5) is reported."),
            std::string::npos);
  EXPECT_NE(page.find("When the field read is empty, nothing is changed; a box names the field to fill."),
            std::string::npos);
  EXPECT_NE(page.find("\"MCM XCIV\" reports character 4 (a blank)"), std::string::npos);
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
      {L"", L"kept", L"", true, L"\"Decimal\""},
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

}  // namespace
}  // namespace zelkor::test
