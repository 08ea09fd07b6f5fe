// The one-time pad, noise, RC4/XOR and Kenny windows under Wine: buttons
// pressed, list items picked, menu entries chosen, the Kenny table tapped,
// outputs, files, clipboard and message boxes read back, and the remembered
// values saved and restored as the main window does.
#include <algorithm>
#include <array>
#include <set>

#include "app/ui/tool_table.h"
#include "ciphers/kenny.h"
#include "ciphers/ui/kenny_dlg.h"
#include "ciphers/ui/noise_dlg.h"
#include "ciphers/ui/one_time_pad_dlg.h"
#include "ciphers/ui/rons_code_dlg.h"
#include "framework/text_utils.h"
#include "tests/ciphers/cipher_window_fixture.h"
#include "tests/support/tool_window_checks.h"

namespace zelkor::test {
namespace {

void Choose(TMiniAppWindow& w, TMiniAppMenuItem* item) { SendMessageW(w.Handle, WM_COMMAND, item->Id, 0); }

std::wstring MenuText(HMENU menu, int position) {
  wchar_t text[100] = {};
  GetMenuStringW(menu, position, text, 100, MF_BYPOSITION);
  return text;
}

// Enciphers the text with the key (by the method of that index, when one is
// given), which is refused: the lower pane keeps its text and one box says
// why; that box's text ("" when not one box came).
std::wstring RefusalBox(TGC_RonsCode& w, const wchar_t* input, const wchar_t* key, int method = -1) {
  SCOPED_TRACE(AnsiFromWide(input) + " / " + AnsiFromWide(key));
  MessageBoxRecorder boxes;
  if (method >= 0) Select(w, w.MethodList, method);
  w.OutputPane->SetText(L"kept");
  w.InputPane->SetText(input);
  w.KeyPane->SetText(key);
  Click(w, w.EncipherButton);
  EXPECT_EQ(w.OutputPane->GetText(), L"kept");
  EXPECT_EQ(boxes.boxes.size(), 1u);
  return boxes.boxes.size() == 1 ? boxes.boxes[0].text : L"";
}

// ---------------------------------------------------------------- one-time pad

TEST_F(CipherWindowsTest, OneTimePadCombinesTextAndKey) {
  TGC_OneTimePad w(owner.get());
  MessageBoxRecorder boxes;
  EXPECT_EQ(w.NumberField->GetText(), L"1");
  struct Case {
    const wchar_t* number;
    const wchar_t* text;
    const wchar_t* key;
    const wchar_t* result;
  } cases[] = {
      {L"1", L"cd", L"dd", L"GH"},
      {L"0", L"cd", L"dd", L"FG"},
      {L"", L"Geo cache!", L"XYZ QWERT?", L"EDO TXHZY!"},  // empty: A=1, shown
      {L"0", L"zz", L"ZA", L"YZ"},
  };
  for (const Case& c : cases) {
    w.NumberField->SetText(c.number);
    w.TextPane->SetText(c.text);
    w.KeyPane->SetText(c.key);
    Click(w, w.EncryptButton);
    EXPECT_EQ(w.ResultPane->GetText(), c.result) << c.text;
    if (!*c.number) EXPECT_EQ(w.NumberField->GetText(), L"1");
  }
  // A typo is never computed as the default: "O" for zero is refused with a box
  // and the last result stays.
  for (const wchar_t* typo : {L"O", L"1x", L"I"}) {
    MessageBoxRecorder refusal;
    w.NumberField->SetText(typo);
    Click(w, w.EncryptButton);
    EXPECT_EQ(refusal.boxes.size(), 1u) << typo;
    EXPECT_EQ(w.NumberField->GetText(), typo);
    EXPECT_EQ(w.ResultPane->GetText(), L"YZ") << typo;
  }
  // Runs of blanks survive the wrap, so the result still deciphers.
  w.NumberField->SetText(L"1");
  const std::wstring text = L"ZWEI  BLANKS UND DREI   BLANKS UND NOCH EIN GANZ LANGER SATZ DAHINTER";
  w.TextPane->SetText(text);
  Click(w, w.RandomKeyButton);  // answered with OK, which is not Yes: the key stays
  EXPECT_EQ(w.KeyPane->GetText(), L"ZA");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(166));
  {
    MessageBoxRecorder yes({IDYES});
    Click(w, w.RandomKeyButton);
  }
  const std::wstring key = w.KeyPane->GetText();
  ASSERT_EQ(key.size(), text.size());
  for (size_t i = 0; i < key.size(); ++i) EXPECT_EQ(key[i] == L' ', text[i] == L' ') << i;
  Click(w, w.EncryptButton);
  EXPECT_NE(w.ResultPane->GetText().find(L"\r\n"), std::wstring::npos);
  w.TextPane->SetText(L"");
  Click(w, w.DecryptButton);
  EXPECT_EQ(Unwrapped(w.TextPane), text);
  // A key of another length says so and leaves the result pane as it was.
  boxes.boxes.clear();
  w.KeyPane->SetText(L"ABC");
  const std::wstring shownResult = w.ResultPane->GetText();
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.ResultPane->GetText(), shownResult);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(std::to_wstring(text.size())), std::wstring::npos);
  EXPECT_NE(boxes.boxes[0].text.find(L"3"), std::wstring::npos);
  Snapshot(w, L"cipher_onetimepad.png");

  w.NumberField->SetText(L"0");
  auto again = Reopen(w);
  EXPECT_EQ(Unwrapped(again->TextPane), text);
  EXPECT_EQ(again->KeyPane->GetText(), L"ABC");
  EXPECT_EQ(again->NumberField->GetText(), L"0");
}

// The four sub-menus, one entry per field, on all three windows.
TEST_F(CipherWindowsTest, ThreeFieldMenusReachEveryField) {
  TGC_OneTimePad pad(owner.get());
  TGC_Rauschen noise(owner.get());
  TGC_RonsCode rons(owner.get());
  // Hidden: under Wine each field change of a shown window is copied to the
  // X display, and this test changes the nine fields some fifty times.
  for (TMiniAppWindow* w : std::initializer_list<TMiniAppWindow*>{&pad, &noise, &rons}) ShowWindow(w->Handle, SW_HIDE);
  struct Tool {
    TThreePaneWindow* w;
    TMiniAppEdit* fields[3];
    int texts[3];
  } tools[] = {{&pad, {pad.TextPane, pad.KeyPane, pad.ResultPane}, {167, 168, 720}},
               {&noise, {noise.TextPane, noise.MarkerField, noise.KeyField}, {167, 721, 168}},
               {&rons, {rons.InputPane, rons.KeyPane, rons.OutputPane}, {167, 168, 720}}};
  MessageBoxRecorder boxes;
  for (Tool& t : tools) {
    TThreePaneWindow& w = *t.w;
    SCOPED_TRACE(w.ClassName());
    const int subMenus[] = {170, 171, 172, 173};
    const int positions[] = {0, 1, 3, 4};  // separators between the pairs
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(MenuText(w.MenuPopup->Menu, positions[s]), Text(subMenus[s]));
      TMiniAppMenuPopup* sub = std::array{w.OpenMenu, w.SaveMenu, w.PasteMenu, w.CopyMenu}[s];
      ASSERT_EQ(GetMenuItemCount(sub->Menu), 3);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(MenuText(sub->Menu, i), Text(t.texts[i]));
    }
    for (int i = 0; i < 3; ++i) {
      TMiniAppEdit* field = t.fields[i];
      // Copy, then paste into the field again.
      field->SetText(L"'zwei'  #32 eins");
      Choose(w, w.CopyItems[i]);
      EXPECT_EQ(GetClipboardText(w.Handle), L"'zwei'  #32 eins");
      field->SetText(L"");
      Choose(w, w.PasteItems[i]);
      EXPECT_FALSE(field->GetText().empty());
      // Save and open through the chooser, captioned with the field's text.
      field->SetText(L"ABC");
      ChooseFile(L"field.txt");
      Choose(w, w.SaveItems[i]);
      EXPECT_EQ(chooserPrompt, Text(t.texts[i]));
      EXPECT_EQ(FileBytes(dir / "field.txt"), "ABC\r\n");
      std::ofstream(dir / "field.txt", std::ios::binary) << "XYZ\r\n";
      ChooseFile(L"field.txt");
      Choose(w, w.OpenItems[i]);
      EXPECT_EQ(chooserPrompt, Text(t.texts[i]));
      std::wstring opened = field->GetText();
      while (!opened.empty() && (opened.back() == L'\n' || opened.back() == L'\r' || opened.back() == L' ')) opened.pop_back();
      EXPECT_EQ(opened, L"XYZ");
    }
    boxes.boxes.clear();
    ChooseFile(L"");
    Choose(w, w.SaveItems[0]);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Text(207));
  }
  // Literal text is never wrapped inside its quotes.
  std::string quoted = "'";
  for (int i = 0; i < 30; ++i) quoted += "ab  ";
  quoted += "'";
  SetClipboardText(WideFromAnsi(quoted));
  Choose(rons, rons.PasteItems[0]);
  const std::wstring pasted = rons.InputPane->GetText();
  EXPECT_NE(pasted.find(L"\r\n"), std::wstring::npos);
  EXPECT_EQ(AnsiFromWide(pasted).find("ab \r\n"), std::string::npos);
}

// ---------------------------------------------------------------- noise

TEST_F(CipherWindowsTest, NoiseHidesAndFindsAText) {
  TGC_Rauschen w(owner.get());
  MessageBoxRecorder boxes;
  // The field shows the alphabet the list shows, and that is what is used.
  EXPECT_EQ(w.AlphabetList->GetItemIndex(), 2);
  EXPECT_EQ(w.AlphabetField->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  // Without an alphabet hiding says so.
  w.AlphabetField->SetText(L"");
  w.TextPane->SetText(L"geocaching ist toll");
  w.MarkerField->SetText(L"qx");
  w.KeyField->SetText(L"3 5 7");
  Click(w, w.HideButton);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(723));
  EXPECT_EQ(w.NoisePane->GetText(), L"");

  Select(w, w.AlphabetList, 1);
  EXPECT_EQ(w.AlphabetField->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Click(w, w.HideButton);
  const std::string noise = RemoveSpaces(RemoveLineBreaks(AnsiFromWide(w.NoisePane->GetText())));
  EXPECT_EQ(noise.size(), 676u);
  w.TextPane->SetText(L"");
  Click(w, w.ExtractButton);
  const std::wstring lines = L"\r\n" + w.TextPane->GetText();
  EXPECT_NE(lines.find(L"\r\nGEOCA CHING ISTTO LL\r\n"), std::wstring::npos);

  // Steps of 0 only, and no marker, say so instead of running for ever.
  boxes.boxes.clear();
  w.KeyField->SetText(L"0 0");
  Click(w, w.ExtractButton);
  w.KeyField->SetText(L"3 5 7");
  w.MarkerField->SetText(L"");
  Click(w, w.ExtractButton);
  Click(w, w.CorrelationButton);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[0].text, Text(724));
  EXPECT_EQ(boxes.boxes[1].text, Text(725));
  EXPECT_EQ(boxes.boxes[2].text, Text(725));

  // The spacing list, case-sensitive.
  w.NoisePane->SetText(L"GXEX\r\nOXP");
  w.MarkerField->SetText(L"GEO");
  Click(w, w.CorrelationButton);
  EXPECT_EQ(w.TextPane->GetText(), L"GEOP 2 1\r\n");
  Snapshot(w, L"cipher_noise.png");

  auto again = Reopen(w);
  EXPECT_EQ(again->AlphabetField->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(again->NoisePane->GetText(), L"GXEX\r\nOXP");
  EXPECT_EQ(again->KeyField->GetText(), L"3 5 7");
  // An alphabet remembered empty comes back as the list's.
  again->AlphabetField->SetText(L"");
  auto third = Reopen(*again);
  EXPECT_EQ(third->AlphabetField->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// ---------------------------------------------------------------- RC4 and XOR

TEST_F(CipherWindowsTest, RonsCodeWritesEveryForm) {
  TGC_RonsCode w(owner.get());
  EXPECT_EQ(w.FormList->GetItemIndex(), 1);
  EXPECT_EQ(w.MethodList->GetItemIndex(), 1);
  w.InputPane->SetText(L"'Plaintext'");
  w.KeyPane->SetText(L"'Key'");
  Select(w, w.MethodList, 0);
  Select(w, w.FormList, 2);
  Click(w, w.EncipherButton);
  EXPECT_EQ(Unwrapped(w.OutputPane), L"$BB $F3 $16 $E8 $D9 $40 $AF $0A $D3");
  Select(w, w.FormList, 3);
  w.InputPane->SetText(L"");
  Click(w, w.DecipherButton);
  EXPECT_EQ(w.InputPane->GetText(), L"'Plaintext'");
  // Without a method only the form changes.
  struct Case {
    int method, form;
    const wchar_t* input;
    const wchar_t* key;
    const wchar_t* output;
  } cases[] = {
      {-1, 3, L"65 66", L"", L"'AB'"},
      {1, 0, L"#1", L"#3", L"%00000010"},
      {1, 4, L"#0 #3", L"#1", L"'AB'"},
      {1, 5, L"'A'", L"$60", L"'6'"},  // 33: the digit 6
      {1, 2, L"$ff $Ab", L"$0f", L"$F0 $A4"},  // hex digits in either case, as the refusal offers
      {0, 3, L"$bb $f3", L"'Key'", L"'Pl'"},     // the published "Plaintext" vector, back
  };
  for (const Case& c : cases) {
    SendMessageW(w.MethodList->Handle, CB_SETCURSEL, c.method, 0);
    Select(w, w.FormList, c.form);
    w.InputPane->SetText(c.input);
    w.KeyPane->SetText(c.key);
    Click(w, w.EncipherButton);
    EXPECT_EQ(Unwrapped(w.OutputPane), c.output) << c.input;
  }
  // An empty input has no bytes to encipher: the box names its field and the
  // output keeps its text.
  {
    MessageBoxRecorder boxes;
    w.InputPane->SetText(L"");
    w.KeyPane->SetText(L"'Key'");
    w.OutputPane->SetText(L"kept");
    Click(w, w.EncipherButton);
    EXPECT_EQ(w.OutputPane->GetText(), L"kept");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(L"\"Text (top)\""), std::wstring::npos) << boxes.boxes[0].text;
  }
  // XOR with an empty key would give the text back as its cipher: refused in
  // either language, both ways, the panes as they were.
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    Select(w, w.MethodList, 1);
    Select(w, w.FormList, 1);
    w.InputPane->SetText(L"'AB'");
    w.KeyPane->SetText(L"");
    w.OutputPane->SetText(L"065 066");
    Click(w, w.EncipherButton);
    Click(w, w.DecipherButton);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    for (const auto& box : boxes.boxes) EXPECT_EQ(box.text, Text(1688));
    EXPECT_NE(Text(1688), WideFromU16(kMissingText));
    EXPECT_EQ(w.InputPane->GetText(), L"'AB'");
    EXPECT_EQ(w.OutputPane->GetText(), L"065 066");
  }
  // The help page says so, and that hex digits count in either case.
  const std::string page = HelpPage("RonsCode.html");
  for (const char* sentence : {"XOR with an empty key is reported, as the text would stay as it is.",
                               "Hex digits count in either case ($ff as $FF)."}) {
    EXPECT_NE(page.find(sentence), std::string::npos) << sentence;
  }
  EXPECT_EQ(page.find("leaves the bytes as they are"), std::string::npos);
  LoadEnglishTexts(ZELKOR_DATA_DIR);
  // A long Alpha text wraps without touching its quoted blanks.
  SendMessageW(w.MethodList->Handle, CB_SETCURSEL, 0, 0);
  Select(w, w.FormList, 3);
  std::wstring long_text = L"'";
  for (int i = 0; i < 20; ++i) long_text += L"zwei  Blanks ";
  long_text += L"'";
  w.InputPane->SetText(long_text);
  w.KeyPane->SetText(L"'Key'");
  Click(w, w.EncipherButton);
  w.InputPane->SetText(L"");
  Click(w, w.DecipherButton);
  EXPECT_NE(w.InputPane->GetText().find(L"\r\n"), std::wstring::npos);
  w.OutputPane->SetText(w.InputPane->GetText());
  SendMessageW(w.MethodList->Handle, CB_SETCURSEL, -1, 0);
  Select(w, w.FormList, 2);
  Click(w, w.DecipherButton);
  std::wstring hex;
  for (wchar_t c : long_text.substr(1, long_text.size() - 2)) {
    wchar_t digits[8];
    swprintf(digits, 8, L"$%02X ", static_cast<unsigned>(c));
    hex += digits;
  }
  while (!hex.empty() && hex.back() == L' ') hex.pop_back();
  EXPECT_EQ(Unwrapped(w.InputPane), hex);
  Snapshot(w, L"cipher_ronscode.png");

  // A code that is no byte is refused in a box naming it and its field; it is
  // never taken modulo 256 (999 would be 231, $1FF 255, -5 something else).
  {
    struct Refused {
      const wchar_t* input;
      const wchar_t* key;
      const wchar_t* code;
      int field;
    } refused[] = {
        {L"999", L"'Key'", L"999", 167}, {L"$1FF", L"'Key'", L"$1FF", 167}, {L"-5", L"'Key'", L"-5", 167},
        {L"65", L"256", L"256", 168},    {L"65", L"'K' %102", L"%102", 168},
    };
    for (const Refused& c : refused) {
      const std::wstring box = RefusalBox(w, c.input, c.key);
      EXPECT_NE(box.find(c.code), std::wstring::npos) << box;
      EXPECT_NE(box.find(Text(c.field)), std::wstring::npos) << box;
    }
    w.KeyPane->SetText(L"'Key'");
  }
  // A lone "$", "#" or "%" is no byte, and a quote never closed is no text:
  // each is named with its place and its field, in both languages, for RC4
  // and XOR alike; the lower pane keeps its text.
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const bool german = std::string(language) == "germany";
    MessageBoxRecorder boxes;
    struct Refused {
      int method;
      const wchar_t* input;
      const wchar_t* key;
      const wchar_t* english;
      const wchar_t* german;
    } refused[] = {
        {0, L"'Text'", L"$",
         L"The code \"$\" at character 1 in the field \"Key\" has no digits: a byte is 0 to 255, as a number, "
         L"#number, $hex or %binary.",
         L"Der Code \u201E$\u201C bei Zeichen 1 im Feld \u201ESchl\u00FCssel\u201C hat keine Ziffern: ein Byte ist 0 "
         L"bis 255, als Zahl, #Zahl, $Hex oder %Bin\u00E4r."},
        {0, L"$", L"'Key'",
         L"The code \"$\" at character 1 in the field \"Text\" has no digits: a byte is 0 to 255, as a number, "
         L"#number, $hex or %binary.",
         L"Der Code \u201E$\u201C bei Zeichen 1 im Feld \u201EText\u201C hat keine Ziffern: ein Byte ist 0 bis 255, "
         L"als Zahl, #Zahl, $Hex oder %Bin\u00E4r."},
        {1, L"65 66 #", L"'K'",
         L"The code \"#\" at character 7 in the field \"Text\" has no digits: a byte is 0 to 255, as a number, "
         L"#number, $hex or %binary.",
         L"Der Code \u201E#\u201C bei Zeichen 7 im Feld \u201EText\u201C hat keine Ziffern: ein Byte ist 0 bis 255, "
         L"als Zahl, #Zahl, $Hex oder %Bin\u00E4r."},
        {1, L"'AB'", L"% 1",
         L"The code \"%\" at character 1 in the field \"Key\" has no digits: a byte is 0 to 255, as a number, "
         L"#number, $hex or %binary.",
         L"Der Code \u201E%\u201C bei Zeichen 1 im Feld \u201ESchl\u00FCssel\u201C hat keine Ziffern: ein Byte ist 0 "
         L"bis 255, als Zahl, #Zahl, $Hex oder %Bin\u00E4r."},
        {0, L"'Text'", L"'Key",
         L"The quote at character 1 in the field \"Key\" is never closed: text belongs between two quotes, as in "
         L"'Key'.",
         L"Das Hochkomma bei Zeichen 1 im Feld \u201ESchl\u00FCssel\u201C wird nie geschlossen: Text geh\u00F6rt "
         L"zwischen zwei Hochkommas, wie in 'Key'."},
        {1, L"65 'AB", L"'K'",
         L"The quote at character 4 in the field \"Text\" is never closed: text belongs between two quotes, as in "
         L"'Key'.",
         L"Das Hochkomma bei Zeichen 4 im Feld \u201EText\u201C wird nie geschlossen: Text geh\u00F6rt zwischen zwei "
         L"Hochkommas, wie in 'Key'."},
        // A character Windows-1252 has no byte for, named as typed with its
        // place (once "Invalid code "?"").
        {0, L"$41 \u03A9", L"'Key'",
         L"Character 5 (\"\u03A9\") in the field \"Text\" is no byte: only the characters of Windows-1252 have one; "
         L"write other bytes as a number, #number, $hex or %binary.",
         L"Zeichen 5 (\u201E\u03A9\u201C) im Feld \u201EText\u201C ist kein Byte: nur die Zeichen von Windows-1252 "
         L"haben eines; andere Bytes als Zahl, #Zahl, $Hex oder %Bin\u00E4r schreiben."},
        {1, L"$41", L"#65 \u2192",
         L"Character 5 (\"\u2192\") in the field \"Key\" is no byte: only the characters of Windows-1252 have one; "
         L"write other bytes as a number, #number, $hex or %binary.",
         L"Zeichen 5 (\u201E\u2192\u201C) im Feld \u201ESchl\u00FCssel\u201C ist kein Byte: nur die Zeichen von "
         L"Windows-1252 haben eines; andere Bytes als Zahl, #Zahl, $Hex oder %Bin\u00E4r schreiben."},
        {0, L"'a\U0001F600b' \u03A9", L"'Key'",
         L"Character 3 (\"\U0001F600\") in the field \"Text\" is no byte: only the characters of Windows-1252 have "
         L"one; write other bytes as a number, #number, $hex or %binary.",
         L"Zeichen 3 (\u201E\U0001F600\u201C) im Feld \u201EText\u201C ist kein Byte: nur die Zeichen von "
         L"Windows-1252 haben eines; andere Bytes als Zahl, #Zahl, $Hex oder %Bin\u00E4r schreiben."},
        {0, L"'Text'", L"'K\u200B'",
         L"Character 3 (U+200B) in the field \"Key\" is no byte: only the characters of Windows-1252 have one; "
         L"write other bytes as a number, #number, $hex or %binary.",
         L"Zeichen 3 (U+200B) im Feld \u201ESchl\u00FCssel\u201C ist kein Byte: nur die Zeichen von Windows-1252 "
         L"haben eines; andere Bytes als Zahl, #Zahl, $Hex oder %Bin\u00E4r schreiben."},
    };
    for (const Refused& c : refused) {
      EXPECT_EQ(RefusalBox(w, c.input, c.key, c.method), german ? c.german : c.english);
    }
    // Their neighbours are bytes: $0, #0, %0 and a closed quote.
    boxes.boxes.clear();
    Select(w, w.MethodList, 1);
    Select(w, w.FormList, 1);
    w.InputPane->SetText(L"$0 #0 %0 'Key'");
    w.KeyPane->SetText(L"#0");
    Click(w, w.EncipherButton);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(Unwrapped(w.OutputPane), L"000 000 000 075 101 121");
    w.KeyPane->SetText(L"'Key'");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
  Select(w, w.MethodList, 0);
  Select(w, w.FormList, 5);
  auto again = Reopen(w);
  EXPECT_EQ(again->FormList->GetItemIndex(), 5);
  EXPECT_EQ(again->MethodList->GetItemIndex(), 0);
  EXPECT_EQ(again->KeyPane->GetText(), L"'Key'");
}

// ---------------------------------------------------------------- Kenny

TEST_F(CipherWindowsTest, KennyEncodesDecodesAndTaps) {
  TGC_Abalon w(owner.get());
  ShowWindow(w.Handle, SW_SHOW);
  EXPECT_EQ(w.SymbolFields[0]->GetText(), L"M");
  EXPECT_EQ(w.SearchStart(), 1);
  w.PlainPane()->SetText(L"Ab c");
  Click(w, w.EncodeButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"Mmmmmp mmf");
  Click(w, w.DecodeButton);
  EXPECT_EQ(w.PlainPane()->GetText(), L"ABC");

  // A tap on the first symbol of B=MMP cycles it and decodes again.
  const RECT cell = w.CellRect(1);
  const int symbolWidth = (cell.right - cell.left) / 5;
  const int x = cell.left + 2 * symbolWidth + symbolWidth / 2;
  const int y = (cell.top + cell.bottom) / 2;
  const wchar_t* cycle[] = {L"PMP", L"FMP", L"#MP", L"MMP"};
  for (const wchar_t* code : cycle) {
    SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_EQ(WideFromAnsi(w.Table().codes[1]), code);
  }
  // Taps on the letter, the "=" or below the last cell change nothing.
  const std::string before = KennyCodesText(w.Table());
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 1, y));
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 2000));
  EXPECT_EQ(KennyCodesText(w.Table()), before);
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x - 2 * symbolWidth, y));
  EXPECT_EQ(w.Table().codes[1], "MMP");
  Click(w, w.EncodeButton);
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 2 * symbolWidth, y));
  EXPECT_EQ(w.Table().codes[1], "MMF");
  // Decoded again at once: MMP has no letter now, MMF reads as B.
  EXPECT_EQ(w.PlainPane()->GetText(), L"AMMPB");
  // With no code in the lower pane a tap edits only the table: the upper
  // pane keeps its text.
  const std::wstring code = w.CipherPane()->GetText();
  w.CipherPane()->SetText(L"");
  w.PlainPane()->SetText(L"typed");
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 2 * symbolWidth, y));
  EXPECT_EQ(w.Table().codes[1], "MM#");
  EXPECT_EQ(w.PlainPane()->GetText(), L"typed");
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 2 * symbolWidth, y));
  EXPECT_EQ(w.Table().codes[1], "MMM");
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 2 * symbolWidth, y));
  SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 2 * symbolWidth, y));
  EXPECT_EQ(w.Table().codes[1], "MMF");
  w.CipherPane()->SetText(code);

  // Tables from typed symbols, the symbol table, clearing.
  w.SymbolFields[0]->SetText(L"X");
  w.SymbolFields[1]->SetText(L"Y");
  w.SymbolFields[2]->SetText(L"Z");
  Click(w, w.FromSymbolsButton);
  EXPECT_EQ(KennyCodesText(w.Table()).substr(0, 12), "XXXXXYXXZXYX");
  Click(w, w.SymbolTableButton);
  EXPECT_EQ(w.SymbolFields[0]->GetText(), L"\x00FE");
  EXPECT_EQ(w.Table().count, 27);
  w.PlainPane()->SetText(L"ja nein");
  Click(w, w.EncodeButton);
  Click(w, w.DecodeButton);
  EXPECT_EQ(w.PlainPane()->GetText(), L"JA NE IN");
  Snapshot(w, L"cipher_kenny.png");
  Click(w, w.ClearButton);
  EXPECT_EQ(w.Table().codes[26], "###");

  // Restoring brings back the symbol table with the blank's code.
  Click(w, w.SymbolTableButton);
  w.NormaliseBox->SetChecked(true);
  auto again = Reopen(w);
  EXPECT_TRUE(again->Table().symbolTable);
  EXPECT_EQ(again->Table().count, 27);
  EXPECT_EQ(again->Table().letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
  EXPECT_EQ(again->Table().codes[0], KennySymbolTable().codes[0]);
  EXPECT_EQ(again->Table().codes[26], KennySymbolTable().codes[26]);
  EXPECT_TRUE(again->NormaliseBox->GetChecked());
  // Values that do not fit together are made to fit.
  again->SetValue(8, L"forty");
  again->SetValue(9, L"AB.");
  EXPECT_EQ(again->Table().count, 27);
  EXPECT_EQ(again->Table().letters.size(), 27u);
}

// The eleven values of a Kenny window as they were remembered before the
// blank's code was: I6 holds the first 26 codes only.
class TOldKennyValues final : public TTestWindow {
 public:
  TOldKennyValues(TMiniAppWindow* owner, TGC_Abalon& kenny) : TTestWindow(owner, L"OldKennyValues") {
    for (int i = 0; i < kenny.GetValueCount(); ++i) values_.push_back(kenny.GetValue(i));
    values_[6] = values_[6].substr(0, 78);
  }
  int GetValueCount() override { return static_cast<int>(values_.size()); }
  std::wstring GetValue(int index) override { return values_[index]; }
  void SetValue(int, const std::wstring&) override {}

 private:
  std::vector<std::wstring> values_;
};

// Encoded and decoded, closed and opened again: the same cipher text decodes
// as before, blanks included ("HALLO \u00FE\u00B5\u00FEWE LT" once, when the
// blank's code was not remembered). Values remembered before it was stored
// still load, and get the blank's code back where the table tells it.
TEST_F(CipherWindowsTest, KennyReopenedDecodesAsBeforeClosing) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    auto previous = SetRandomService(std::make_unique<TSeededRandom>(467));
    for (int table = 0; table < 3; ++table) {
      SCOPED_TRACE(table);
      TGC_Abalon w(owner.get());
      ShowWindow(w.Handle, SW_HIDE);  // eighteen windows: see Reopen
      Click(w, w.SymbolTableButton);
      if (table == 1) Click(w, w.RandomButton);
      if (table == 2) {
        for (int i = 0; i < 3; ++i) w.SymbolFields[i]->SetText(std::wstring(1, L"XYZ"[i]));
        Click(w, w.RandomButton);
      }
      w.PlainPane()->SetText(L"HALLO WELT");
      Click(w, w.EncodeButton);
      Click(w, w.DecodeButton);
      const std::wstring decoded = w.PlainPane()->GetText();
      EXPECT_EQ(decoded, L"HALLO WELT");
      auto again = Reopen(w, false);
      EXPECT_EQ(again->PlainPane()->GetText(), decoded);
      Click(*again, again->DecodeButton);
      EXPECT_EQ(again->PlainPane()->GetText(), decoded);
      EXPECT_EQ(again->Table().codes, w.Table().codes);

      // The values as remembered before: I6 without the blank's code.
      const std::wstring file = WideFromU16(Settings.DialogIniFile);
      {
        TOldKennyValues before(owner.get(), *again);
        SaveState(before, file, again->ClassName());
      }
      again->DestroyHandle();
      auto old = std::make_unique<TGC_Abalon>(owner.get());
      ShowWindow(old->Handle, SW_HIDE);
      LoadState(*old, file, old->ClassName());
      EXPECT_EQ(old->Table().codes, w.Table().codes);
      Click(*old, old->DecodeButton);
      EXPECT_EQ(old->PlainPane()->GetText(), decoded);
    }
    SetRandomService(std::move(previous));
  }
}

TEST_F(CipherWindowsTest, KennyAidsFillTheTable) {
  TGC_Abalon w(owner.get());
  std::vector<bool> sounds;
  w.SearchSound = [&sounds](bool found) { sounds.push_back(found); };
  // Frequency: E, N and I from the most frequent triplets.
  w.PlainPane()->SetText(L"EEEE NNN II A");
  Click(w, w.EncodeButton);
  Click(w, w.SolveButton);
  EXPECT_EQ(w.Table().codes['E' - 'A'], "MPP");
  EXPECT_EQ(w.Table().codes['N' - 'A'], "PPP");
  EXPECT_EQ(w.Table().codes['I' - 'A'], "MFF");
  EXPECT_EQ(w.Table().codes['A' - 'A'], "###");
  EXPECT_EQ(w.PlainPane()->GetText(), L"EEEEN NNIIM MM");

  // The word search: a word at the very end is found; one sound per press.
  w.CipherPane()->SetText(WideFromAnsi(KennyEncode(KennyLetterTable(), "XY QR CDC", false)));
  w.SearchWordField->SetText(L"tat");
  Click(w, w.SearchButton);
  EXPECT_EQ(w.Table().codes['T' - 'A'], "MMF");
  EXPECT_EQ(w.SearchStart(), 3 * 4 + 1 + 3);
  Click(w, w.SearchButton);
  EXPECT_EQ(sounds, (std::vector<bool>{true, false}));
  Click(w, w.ClearButton);
  EXPECT_EQ(w.SearchStart(), 1);

  // A table from symbols needs three different ones; two empty fields are
  // two "#". The table stays as it was.
  MessageBoxRecorder boxes;
  Click(w, w.LetterTableButton);
  const TKennyTable before = w.Table();
  for (const auto& symbols : std::vector<std::vector<const wchar_t*>>{
           {L"M", L"M", L"F"}, {L"X", L"Y", L"x"}, {L"", L"", L"F"}, {L"a", L"b", L"a"}}) {
    for (int i = 0; i < 3; ++i) w.SymbolFields[i]->SetText(symbols[i]);
    for (TMiniAppButton* button : {w.FromSymbolsButton, w.RandomButton}) {
      boxes.boxes.clear();
      Click(w, button);
      ASSERT_EQ(boxes.boxes.size(), 1u) << AnsiFromWide(symbols[0]) << AnsiFromWide(symbols[2]);
      EXPECT_EQ(boxes.boxes[0].text, Text(1405));
      EXPECT_EQ(w.Table().codes, before.codes);
    }
  }
  boxes.boxes.clear();
  for (int i = 0; i < 3; ++i) w.SymbolFields[i]->SetText(std::wstring(1, L"XYZ"[i]));
  Click(w, w.FromSymbolsButton);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(w.Table().codes[0], "XXX");
  EXPECT_EQ(w.Table().codes[5], "XYZ");
}

TEST_F(CipherWindowsTest, PadNoiseRc4AndKennyOpenFromTheirRows) {
  struct Row {
    const wchar_t* base;
    const wchar_t* windowKey;
    const wchar_t* help;
    int captionText;
    int values;
  } rows[] = {{L"ONETIMEPAD", L"OneTimePadDlg", L"OneTimePad.html", 164, 4},
              {L"RAUSCHEN", L"RauschenDlg", L"Korrelation.html", 381, 5},
              {L"RONSCODE", L"RonsCodeDlg", L"RonsCode.html", 344, 5},
              {L"KENNY", L"AbalonDlg", L"KennysCode.html", 467, 11}};
  for (const Row& r : rows) {
    const std::unique_ptr<TMiniAppWindow> w = OpenRowWithHelp(r.base, r.windowKey, r.captionText, r.help);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetValueCount(), r.values) << r.base;
  }
}

}  // namespace
}  // namespace zelkor::test
