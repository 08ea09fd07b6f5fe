// The Morse and keypad tool windows under Wine, driven through their controls
// and menus: fields filled by message, buttons and menu items pressed, file
// choosers answered by the test, files and message boxes read back.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codes/ui/keypad_dlg.h"
#include "codes/ui/morse_dlg.h"
#include "codes/ui/sound_output.h"
#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "tests/app/app_fixture.h"
#include "tests/framework/encoding_files.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

std::wstring Text(int n) { return LanguageText(n); }

// A menu command sent as the menu bar sends it, so that errors take the
// window's own way to the user.
void Menu(TCodeTextWindow& w, int text) {
  TMiniAppMenuItem* item = w.MenuItem(text);
  ASSERT_NE(item, nullptr) << text;
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(item->Id, 0), 0);
  ReportParkedErrors();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The captions of a popup, separators as "-".
std::vector<std::wstring> PopupCaptions(TMiniAppWindow& w) {
  HMENU popup = GetSubMenu(w.MenuHandle(), 1);
  std::vector<std::wstring> captions;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    wchar_t buffer[128] = {};
    GetMenuStringW(popup, i, buffer, 128, MF_BYPOSITION);
    captions.push_back(GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR ? L"-" : buffer);
  }
  return captions;
}

class SoundCodesWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Real texts, so that every caption and message compared below is a different one.
    LoadEnglishTexts(Dir());
    owner = std::make_unique<TTestWindow>(nullptr, L"SoundCodesOwner");
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    owner.reset();
    AppTest::TearDown();
  }
  // The next file chooser gets this name typed and is accepted.
  void ChooseFile(const std::wstring& name) { test::ChooseFile(name, &patterns, &prompt); }
  std::unique_ptr<TTestWindow> owner;
  std::wstring patterns, prompt;
};

// ---------------------------------------------------------------- Morse

TEST_F(SoundCodesWindowTest, MorseOpensFromTheToolTableWithItsMenu) {
  for (const TToolRow& row : ToolTable()) {
    if (row.base != L"MORSE" && row.base != L"TASTEN") continue;
    ASSERT_TRUE(row.factory) << row.base;
    std::unique_ptr<TMiniAppWindow> w = row.factory(owner.get());
    EXPECT_EQ(w->ClassName(), row.base == L"MORSE" ? L"MorseDlg" : L"TastenDlg");
  }
  TGC_morse w(owner.get());
  const std::vector<std::wstring> expected = {Text(47), Text(48), Text(49), Text(547), L"-", Text(50),
                                              Text(51), Text(52), L"-",      Text(53),  Text(54), L"-",
                                              Text(135), L"-",    Text(379), Text(380)};
  EXPECT_EQ(PopupCaptions(w), expected);
  EXPECT_EQ(GetMenuItemCount(w.MenuHandle()), 2);
}

TEST_F(SoundCodesWindowTest, MorseEncodesAndDecodesWithAndWithoutTapCode) {
  TGC_morse w(owner.get());
  const struct {
    bool tap;
    const wchar_t* plain;
    const wchar_t* morse;
    const wchar_t* back;
  } cases[] = {
      {false, L"sos", L"...---... ", L"SOS"},
      {true, L"SOS", L".... ... ... .... .... ... ", L"SOS"},
      {false, L"\u00e4 A", L".-.- / .- ", L"\u00c4 A"},  // through the Windows-1252 table
      // ITU-R M.1677-1: the quotation mark and the apostrophe have codes of
      // their own.
      {false, L"\"A'", L".-..-. .- .----. ", L"\"A'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    w.TapCodeBox()->SetChecked(c.tap);
    w.PlainField()->SetText(c.plain);
    Click(w, w.EncodeButton());
    EXPECT_EQ(w.CodeField()->GetText(), c.morse);
    w.PlainField()->SetText(L"");
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.PlainField()->GetText(), c.back);
  }
  EXPECT_NE(HelpPageText(Dir(), "Morsen.html").find("the quotation mark \" is .-..-., the apostrophe ' is .----."),
            std::string::npos);
}

// The usual codes of ! & % x and the German quotes are sent, in both
// languages without a word; every character Morse cannot send is left out
// and named once in a box, an invisible one by its code.
TEST_F(SoundCodesWindowTest, MorseSendsTheUsualCodesAndNamesWhatItCannot) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(Dir(), language);
    const bool german = std::string(language) == "germany";
    MessageBoxRecorder boxes;
    TGC_morse w(owner.get());
    w.TapCodeBox()->SetChecked(false);
    const struct {
      const wchar_t *plain, *morse, *english, *german;
    } cases[] = {
        {L"Hi!", L".... .. -.-.-- ", nullptr, nullptr},
        {L"A&B", L".- .-... -... ", nullptr, nullptr},
        {L"50%", L"..... ----- ----- -..-. ----- ", nullptr, nullptr},
        {L"2\u00D73", L"..--- -..- ...-- ", nullptr, nullptr},
        {L"\u201EHi\u201C", L".-..-. .... .. .-..-. ", nullptr, nullptr},
        {L"N 52\u00B0 #1 #2\u00A7", L"-. / ..... ..--- / .---- / ..--- ",
         L"Morse has no code for these characters; they are left out: \"\u00B0\", \"#\", \"\u00A7\"",
         L"F\u00FCr diese Zeichen hat Morse keinen Code; sie werden ausgelassen: \u201E\u00B0\u201C, \u201E#\u201C, "
         L"\u201E\u00A7\u201C"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.plain));
      boxes.boxes.clear();
      w.PlainField()->SetText(c.plain);
      Click(w, w.EncodeButton());
      EXPECT_EQ(w.CodeField()->GetText(), c.morse);
      if (!c.english) {
        EXPECT_TRUE(boxes.boxes.empty());
        continue;
      }
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, german ? c.german : c.english);
      EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
    w.CodeField()->SetText(L"-.-.-- / .-...");
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.PlainField()->GetText(), L"! &");
  }
  LoadEnglishTexts(Dir());
}

// The letters, figures and marks of ITU-R M.1677-1 (part I, 1.1), written out
// here from the Recommendation: the reference a typed text's code is held to.
const std::map<wchar_t, std::wstring>& ItuMorse() {
  static const std::map<wchar_t, std::wstring> table = {
      {L'A', L".-"},     {L'B', L"-..."},   {L'C', L"-.-."},   {L'D', L"-.."},    {L'E', L"."},
      {L'F', L"..-."},   {L'G', L"--."},    {L'H', L"...."},   {L'I', L".."},     {L'J', L".---"},
      {L'K', L"-.-"},    {L'L', L".-.."},   {L'M', L"--"},     {L'N', L"-."},     {L'O', L"---"},
      {L'P', L".--."},   {L'Q', L"--.-"},   {L'R', L".-."},    {L'S', L"..."},    {L'T', L"-"},
      {L'U', L"..-"},    {L'V', L"...-"},   {L'W', L".--"},    {L'X', L"-..-"},   {L'Y', L"-.--"},
      {L'Z', L"--.."},   {L'1', L".----"},  {L'2', L"..---"},  {L'3', L"...--"},  {L'4', L"....-"},
      {L'5', L"....."},  {L'6', L"-...."},  {L'7', L"--..."},  {L'8', L"---.."},  {L'9', L"----."},
      {L'0', L"-----"},  {L'.', L".-.-.-"}, {L',', L"--..--"}, {L':', L"---..."}, {L'?', L"..--.."},
      {L'\'', L".----."}, {L'-', L"-....-"}, {L'/', L"-..-."}, {L'(', L"-.--."},  {L')', L"-.--.-"},
      {L'"', L".-..-."}, {L'=', L"-...-"},  {L'+', L".-.-."},  {L'@', L".--.-."}};
  return table;
}

// A word of characters the table has, each letter's code and one blank.
std::wstring ItuWord(const std::wstring& word) {
  std::wstring code;
  for (wchar_t c : word) code += ItuMorse().at(c) + L" ";
  return code;
}

// A character beyond Windows-1252 has no code in ITU-R M.1677-1 either: it is
// left out, never sent as "?", and the box names it with the characters left
// out for want of a code, in the order typed, in both languages; the keypad
// code drops it as it drops every character without a key.
TEST_F(SoundCodesWindowTest, CharactersBeyondWindows1252AreLeftOutAndNamedNotSentAsQuestionMarks) {
  const struct {
    const wchar_t* plain;
    std::wstring morse;
    const wchar_t* leftOut;  // each named once, in the order typed
  } cases[] = {
      {L"\u03A9A", ItuWord(L"A"), L"\u03A9"},
      {L"A\u2192B", ItuWord(L"AB"), L"\u2192"},
      {L"#\u03A91", ItuWord(L"1"), L"#\u03A9"},
      {L"E\U0001F600T\u03A9\u03A9", ItuWord(L"ET"), L"\U0001F600\u03A9"},
      {L"Q\u200BR", ItuWord(L"QR"), L"\u200B"},
      {L"G?\u2014\u0416K", ItuWord(L"G?K"), L"\u2014\u0416"},
  };
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(Dir(), language);
    MessageBoxRecorder boxes;
    TGC_morse w(owner.get());
    TGC_Tasten keypad(owner.get());
    w.TapCodeBox()->SetChecked(false);
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.plain));
      boxes.boxes.clear();
      w.PlainField()->SetText(c.plain);
      Click(w, w.EncodeButton());
      EXPECT_EQ(w.CodeField()->GetText(), c.morse);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, WideFromU16(LanguageFormat(2025, {CharacterNameList(U16FromWide(c.leftOut))})));
      std::wstring ascii;
      for (wchar_t ch : std::wstring(c.plain)) {
        if (ch < 0x80) ascii += ch;
      }
      keypad.PlainField()->SetText(ascii);
      Click(keypad, keypad.EncodeButton());
      const std::wstring keys = keypad.CodeField()->GetText();
      boxes.boxes.clear();
      keypad.PlainField()->SetText(c.plain);
      Click(keypad, keypad.EncodeButton());
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_EQ(keypad.CodeField()->GetText(), keys);
    }
    // Random texts of the table's characters with others between them: the
    // code is the table's for what remains.
    std::mt19937 random(1677);
    const std::wstring known = L"ABDEFGIJLMNOPQRTUWXYZ0123456789.,:?'-()\"=@";
    const std::u16string beyond = u"\u03A9\u2192\u0416\u4E2D\u20AD";
    for (int round = 0; round < 40; ++round) {
      std::wstring typed, kept;
      // At least four kept, so that no procedure sign forms a whole word.
      while (kept.size() < 4) {
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
          typed += static_cast<wchar_t>(beyond[std::uniform_int_distribution<size_t>(0, beyond.size() - 1)(random)]);
        } else {
          const wchar_t k = known[std::uniform_int_distribution<size_t>(0, known.size() - 1)(random)];
          typed += k;
          kept += k;
        }
      }
      SCOPED_TRACE(AnsiFromWide(typed));
      w.PlainField()->SetText(typed);
      Click(w, w.EncodeButton());
      // Two characters the table joins are still sent one by one here: no
      // C H or three-letter sign can form from the letters drawn.
      EXPECT_EQ(w.CodeField()->GetText(), ItuWord(kept));
    }
  }
  LoadEnglishTexts(Dir());
}

TEST_F(SoundCodesWindowTest, LongMorseIsWrappedToTheField) {
  TGC_morse w(owner.get());
  ASSERT_GT(w.WrapWidth(), 10);
  w.PlainField()->SetText(std::wstring(200, L'e'));
  Click(w, w.EncodeButton());
  std::wistringstream lines(w.CodeField()->GetText());
  int count = 0;
  for (std::wstring line; std::getline(lines, line); ++count) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    EXPECT_LE(static_cast<int>(line.size()), w.WrapWidth()) << line;
  }
  EXPECT_GT(count, 1);
  Click(w, w.DecodeButton());
  std::wstring plain = w.PlainField()->GetText();
  std::erase(plain, L'\r');
  std::erase(plain, L'\n');
  std::erase(plain, L' ');
  EXPECT_EQ(plain, std::wstring(200, L'E'));
}

TEST_F(SoundCodesWindowTest, KeysTypeMorseAtTheCaretAndOverTheSelection) {
  TGC_morse w(owner.get());
  w.CodeField()->SetText(L"");
  for (int key : {0, 1, 2, 3, 2, 1}) Click(w, w.KeyButton(key));
  EXPECT_EQ(w.CodeField()->GetText(), L".- / -");
  // Select "/" and key a dot over it.
  SendMessageW(w.CodeField()->Handle, EM_SETSEL, 3, 4);
  Click(w, w.KeyButton(0));
  EXPECT_EQ(w.CodeField()->GetText(), L".- . -");
  SendMessageW(w.CodeField()->Handle, EM_SETSEL, 0, 0);
  Click(w, w.KeyButton(1));
  EXPECT_EQ(w.CodeField()->GetText(), L"-.- . -");
}

TEST_F(SoundCodesWindowTest, DotPatternTurnsMorseIntoLinesOfO) {
  TGC_morse w(owner.get());
  w.CodeField()->SetText(L".- / -...");
  Menu(w, TGC_morse::kDotPatternText);
  EXPECT_EQ(w.CodeField()->GetText(), L"O \r\n OOO");
  w.CodeField()->SetText(L"... ---\r\n...");
  Menu(w, TGC_morse::kDotPatternText);
  EXPECT_EQ(w.CodeField()->GetText(), L"OOO   OOO");
}

TEST_F(SoundCodesWindowTest, MorseSavedAsWaveFile) {
  TGC_morse w(owner.get());
  MessageBoxRecorder boxes;
  w.CodeField()->SetText(L".-");
  ChooseFile(L"dot dash.wav");
  Menu(w, kSaveWaveText);
  EXPECT_EQ(patterns, L"*.wav");
  EXPECT_EQ(prompt, Text(54));
  const std::string bytes = ReadFile(Dir() / "dot dash.wav");
  ASSERT_EQ(bytes.size(), 46u + 13230u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(Le32(bytes, 24), 22050u);
  EXPECT_EQ(Le32(bytes, 42), 13230u);
  EXPECT_TRUE(boxes.boxes.empty());

  // Only letters: nothing to sound, so no file and no message.
  w.CodeField()->SetText(L"SOS");
  ChooseFile(L"letters.wav");
  Menu(w, kSaveWaveText);
  EXPECT_FALSE(fs::exists(Dir() / "letters.wav"));
  EXPECT_TRUE(boxes.boxes.empty());

  // No name entered.
  w.CodeField()->SetText(L".-");
  ChooseFile(L"");
  Menu(w, kSaveWaveText);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(207));
}

TEST_F(SoundCodesWindowTest, SoundLongerThanAnHourIsRefusedAndNoFileIsWritten) {
  TGC_morse w(owner.get());
  MessageBoxRecorder boxes;
  w.CodeField()->SetText(std::wstring(9001, L'-'));
  ChooseFile(L"long.wav");
  Menu(w, kSaveWaveText);
  EXPECT_FALSE(fs::exists(Dir() / "long.wav"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(kSoundTooLongText));
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
}

TEST_F(SoundCodesWindowTest, PlayingWithoutASoundDeviceSaysSoAndReturns) {
  // The test machine (Wine on a virtual display) has no sound output.
  ASSERT_FALSE(SoundOutputPresent()) << "this test expects a machine without a sound output device";
  TGC_morse w(owner.get());
  MessageBoxRecorder boxes;
  w.CodeField()->SetText(L"...---...");
  Menu(w, kPlayText);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(kNoSoundDeviceText));
  // Nothing to sound stays silent, with or without a device.
  w.CodeField()->SetText(L"SOS");
  Menu(w, kPlayText);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  TGC_Tasten keys(owner.get());
  Menu(keys, kPlayText);
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

// Texts that are no plain text open into the field as what they are, in
// either language, with the box that says how each was read.
TEST_F(SoundCodesWindowTest, TextsOfMixedEncodingsOpenAsWhatTheyAreWithABox) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(Dir(), language);
    TGC_morse w(owner.get());
    for (const TEncodingFile& file : EncodingFiles()) {
      SCOPED_TRACE(file.name);
      MessageBoxRecorder boxes;
      std::ofstream(Dir() / file.name, std::ios::binary) << file.bytes;
      ChooseFile(std::wstring(file.name, file.name + std::strlen(file.name)));
      Menu(w, kOpenPlainText);
      // Wrapped into the field: line ends are blanks there.
      const auto one_line = [](std::wstring text) {
        for (size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.replace(at, 2, L" ");
        while (!text.empty() && text.back() == L' ') text.pop_back();
        return text;
      };
      EXPECT_EQ(one_line(w.PlainField()->GetText()), one_line(file.text));
      const std::wstring box = EncodingFileBox(file, Dir() / file.name);
      ASSERT_EQ(boxes.boxes.size(), box.empty() ? 0u : 1u);
      if (!box.empty()) EXPECT_EQ(boxes.boxes[0].text, box);
    }
  }
  LoadEnglishTexts(Dir());
}

TEST_F(SoundCodesWindowTest, TextFieldsOpenSaveAndPaste) {
  TGC_morse w(owner.get());
  MessageBoxRecorder boxes;
  {
    std::ofstream f(Dir() / "in.txt", std::ios::binary);
    f << "sos\nhi";
  }
  ChooseFile(L"in.txt");
  Menu(w, kOpenPlainText);
  EXPECT_EQ(patterns, L"*.txt");
  EXPECT_EQ(prompt, Text(kOpenPlainText));
  // The file's line breaks (the last one too) become blanks as the text is
  // wrapped into the field.
  EXPECT_EQ(w.PlainField()->GetText(), L"sos hi ");

  w.CodeField()->SetText(L"... / ..\r\n-");
  ChooseFile(L"out.txt");
  Menu(w, kSaveCodeText);
  EXPECT_EQ(prompt, Text(kSaveCodeText));
  EXPECT_EQ(ReadFile(Dir() / "out.txt"), "... / ..\r\n-\r\n");

  ChooseFile(L"");
  Menu(w, kSavePlainText);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(207));

  // A file that is not there: the window says so and stays as it was.
  ChooseFile(L"missing.txt");
  Menu(w, kOpenCodeText);
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(w.CodeField()->GetText(), L"... / ..\r\n-");

  SetClipboardText(L"-.-");
  SendMessageW(w.CodeField()->Handle, EM_SETSEL, 0, 0);
  Menu(w, kPasteCodeText);
  EXPECT_EQ(w.CodeField()->GetText(), L"-.-... / ..\r\n-");

  Menu(w, kHelpText);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), DirText() + L"help\\Morsen.html");
}

TEST_F(SoundCodesWindowTest, MorseValuesAreRememberedThroughTheToolLauncher) {
  auto main = MakeMain();
  TToolFactory morse;
  for (const TToolRow& row : ToolTable()) {
    if (row.base == L"MORSE") morse = row.factory;
  }
  ASSERT_TRUE(morse);
  std::wstring seenPlain;
  // Runs inside the tool's modal loop: type, encode, close as the user would.
  auto drive = [&](const wchar_t* plain, bool tap) {
    RunLater(50, [&seenPlain, plain, tap] {
      auto* w = dynamic_cast<TGC_morse*>(FindWindowByHandle(FindWindowW(L"MorseDlg", nullptr)));
      if (!w) return;
      seenPlain = w->PlainField()->GetText();
      w->PlainField()->SetText(plain);
      w->TapCodeBox()->SetChecked(tap);
      SendMessageW(w->Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(w->EncodeButton()->Handle));
      PostMessageW(w->Handle, WM_CLOSE, 0, 0);
    });
  };
  drive(L"ab", true);
  main->RunTool(morse);
  const std::vector<std::string> expected = {"[MorseDlg]", "I0=ab", "I1=. . . .. ", "I2=1"};
  EXPECT_EQ(FileLines(L"Zelkor_dlg.ini"), expected);
  drive(L"next", false);
  main->RunTool(morse);
  EXPECT_EQ(seenPlain, L"ab");
}

// ---------------------------------------------------------------- keypad

TEST_F(SoundCodesWindowTest, KeypadEncodesAndDecodesInGroupsOfFive) {
  TGC_Tasten w(owner.get());
  const std::vector<std::wstring> expected = {Text(47), Text(48), Text(49), L"-",       Text(50), Text(51),
                                              Text(52), L"-",      Text(53), Text(54),  L"-",      Text(135),
                                              L"-",     Text(379), Text(380)};
  EXPECT_EQ(PopupCaptions(w), expected);
  w.PlainField()->SetText(L"hallo welt");
  Click(w, w.EncodeButton());
  EXPECT_EQ(w.CodeField()->GetText(), L"44 2 555 555 666 9 33 555 8");
  w.PlainField()->SetText(L"");
  Click(w, w.DecodeButton());
  EXPECT_EQ(w.PlainField()->GetText(), L"HALLO WELT");
  w.PlainField()->SetText(L"Z\u00fcrich");
  Click(w, w.EncodeButton());
  EXPECT_EQ(w.CodeField()->GetText(), L"9999 777 444 222 44");
}

TEST_F(SoundCodesWindowTest, KeypadSavesDtmfWaveFiles) {
  TGC_Tasten w(owner.get());
  MessageBoxRecorder boxes;
  const struct {
    const wchar_t* keys;
    const wchar_t* file;
    uint32_t samples;
  } cases[] = {{L"12", L"one two.wav", 13230}, {L"", L"empty.wav", 4410}, {L"1\r\n2", L"lines.wav", 17640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    w.CodeField()->SetText(c.keys);
    ChooseFile(c.file);
    Menu(w, kSaveWaveText);
    const std::string bytes = ReadFile(Dir() / c.file);
    ASSERT_EQ(bytes.size(), 46u + c.samples);
    EXPECT_EQ(Le32(bytes, 42), c.samples);
  }
  EXPECT_TRUE(boxes.boxes.empty());
  Menu(w, kHelpText);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), DirText() + L"help\\Tasten.html");
}

TEST_F(SoundCodesWindowTest, ValuesOfBothWindows) {
  TGC_morse m(owner.get());
  ASSERT_EQ(m.GetValueCount(), 3);
  m.SetValue(0, L"plain\r\ntext");
  m.SetValue(1, L"...");
  m.SetValue(2, L"1");
  EXPECT_TRUE(m.TapCodeBox()->GetChecked());
  EXPECT_EQ(m.GetValue(0), L"plain\r\ntext");
  EXPECT_EQ(m.GetValue(1), L"...");
  EXPECT_EQ(m.GetValue(2), L"1");
  m.SetValue(2, L"0");
  EXPECT_EQ(m.GetValue(2), L"0");

  TGC_Tasten k(owner.get());
  ASSERT_EQ(k.GetValueCount(), 2);
  k.SetValue(0, L"abc");
  k.SetValue(1, L"2 22");
  EXPECT_EQ(k.GetValue(0), L"abc");
  EXPECT_EQ(k.GetValue(1), L"2 22");
}

TEST_F(SoundCodesWindowTest, ControlsAndTheirCaptionsFitTheWindowInBothLanguages) {
  for (const char* language : {"germany", "english"}) {
    CreateLingua();
    Lingua.LoadFromFile(Dir() / (std::string(language) + ".lng"));
    for (int kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE(std::string(language) + (kind == 0 ? " Morse" : " keypad"));
      std::unique_ptr<TCodeTextWindow> w;
      if (kind == 0) w = std::make_unique<TGC_morse>(owner.get());
      else w = std::make_unique<TGC_Tasten>(owner.get());
      RECT client{};
      GetClientRect(w->Handle, &client);
      std::vector<RECT> placed;
      for (int i = 0; i < w->ControlCount(); ++i) {
        TMiniAppControl* c = w->ControlAt(i);
        RECT r{};
        GetWindowRect(c->Handle, &r);
        MapWindowPoints(nullptr, w->Handle, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GE(r.left, 0) << i;
        EXPECT_LE(r.right, client.right) << i;
        EXPECT_LE(r.bottom, client.bottom) << i;
        for (const RECT& other : placed) {
          RECT overlap{};
          EXPECT_FALSE(IntersectRect(&overlap, &r, &other)) << "control " << i << " overlaps an earlier one";
        }
        placed.push_back(r);
        // Buttons and the check box (its box is about a line high) show
        // their whole caption.
        wchar_t kind[32] = {};
        GetClassNameW(c->Handle, kind, 32);
        if (std::wstring(kind) == L"Button") {
          const int box = (GetWindowLongW(c->Handle, GWL_STYLE) & BS_AUTOCHECKBOX) == BS_AUTOCHECKBOX ? r.bottom - r.top : 0;
          EXPECT_LE(c->TextWidth(c->GetText()) + box + 4, r.right - r.left) << "caption cut: " << AnsiFromWide(c->GetText());
        }
      }
      w->PlainField()->SetText(L"Hallo Welt");
      SendMessageW(w->Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                   reinterpret_cast<LPARAM>(kind == 0 ? static_cast<TGC_morse&>(*w).EncodeButton()->Handle
                                                      : static_cast<TGC_Tasten&>(*w).EncodeButton()->Handle));
      Snapshot(*w, (std::wstring(L"sound_codes_") + (kind == 0 ? L"morse_" : L"keypad_") +
                    std::wstring(language, language + strlen(language)) + L".png")
                       .c_str());
    }
  }
}

}  // namespace
}  // namespace zelkor::test
