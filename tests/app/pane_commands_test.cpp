// Every tool that turns the text of one field into the text of another (the
// two- and three-pane ciphers and codes, the number tools), pressed with that
// input field empty: each command keeps every field's text as typed and names
// the field to fill in a box, in both languages and at both screen sizes. The
// windows are driven as a user sees them: buttons by their captions, the
// upper and lower text fields by where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/tool_table.h"
#include "ciphers/adfgx.h"
#include "ciphers/ui/adfgx_dlg.h"
#include "ciphers/ui/affine_dlg.h"
#include "ciphers/ui/caesar_dlg.h"
#include "ciphers/ui/chao_dlg.h"
#include "ciphers/ui/enigma_dlg.h"
#include "ciphers/ui/one_time_pad_dlg.h"
#include "framework/ui/dialogs_text.h"
#include "platform/device_screen.h"
#include "tests/framework/test_support.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {
namespace {

// Which field a command reads: the upper or the lower multi-line field, or
// a single-line field counted from the top.
enum class TFrom { Top, Bottom, Line0, Line1, Line2 };

struct TExpectedName {
  const wchar_t* english;
  const wchar_t* german;
};
constexpr TExpectedName kTop{L"Text (top)", L"Text (oben)"};
constexpr TExpectedName kResult{L"Result (bottom)", L"Ergebnis (unten)"};
constexpr TExpectedName kCode{L"Code (bottom)", L"Code (unten)"};
constexpr TExpectedName kNoise{L"Noise (bottom)", L"Rauschen (unten)"};
constexpr TExpectedName kRoman{L"Roman", L"R\u00F6misch"};
constexpr TExpectedName kDecimal{L"Decimal", L"Dezimal"};
constexpr TExpectedName kNumber{L"Number", L"Zahl"};

struct TCommand {
  int caption;             // language text of the button; 0: `literal`
  const wchar_t* literal;  // a caption that is no language text
  int occurrence;          // the how-many-th button of that caption, from the top
  TFrom from;
  TExpectedName name;
};

struct TTool {
  const wchar_t* row;  // the tool table's base name
  std::vector<TCommand> commands;
};

const std::vector<TTool>& Tools() {
  static const std::vector<TTool> tools = {
      {L"ROT13", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult},
                  {0, L">", 0, TFrom::Bottom, kResult}, {302, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"ALPHA", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"AFFINE", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult},
                   {419, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"Latten", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"NUM2ASC", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kCode}}},
      {L"SCHIFFEVERSENKEN", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kCode}}},
      {L"VIGENERE", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"CHAO", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"SOLITAIRE", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"ADFGX", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult},
                  {347, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"PLAYFAIR", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"ONETIMEPAD", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult},
                       {165, nullptr, 0, TFrom::Top, kTop}}},
      {L"RONSCODE", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"BRAINFUCK", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kCode}}},
      {L"RAUSCHEN", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kNoise},
                     {385, nullptr, 0, TFrom::Bottom, kNoise}}},
      {L"ENIGMA", {{32, nullptr, 0, TFrom::Top, kTop}}},
      {L"KENNY", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kResult},
                  {470, nullptr, 0, TFrom::Bottom, kResult}, {474, nullptr, 0, TFrom::Bottom, kResult}}},
      {L"BASEXX", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kCode}}},
      {L"MORSE", {{40, nullptr, 0, TFrom::Top, kTop}, {41, nullptr, 0, TFrom::Bottom, kCode}}},
      {L"TASTEN", {{18, nullptr, 0, TFrom::Top, kTop}, {19, nullptr, 0, TFrom::Bottom, kCode}}},
      {L"ROMAN", {{131, nullptr, 0, TFrom::Line0, kRoman}, {131, nullptr, 1, TFrom::Line1, kDecimal}}},
      {L"CHRONO", {{19, nullptr, 0, TFrom::Top, kTop}}},
      {L"BASIS", {{920, nullptr, 0, TFrom::Line0, kDecimal}, {921, nullptr, 0, TFrom::Line2, kNumber}}},
  };
  return tools;
}

std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return name;
}

int TopOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r.top;
}

// The window's own child controls of a class, from the top down.
std::vector<HWND> Children(HWND window, const std::function<bool(HWND)>& wanted) {
  std::vector<HWND> found;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (wanted(c)) found.push_back(c);
  }
  std::stable_sort(found.begin(), found.end(), [](HWND a, HWND b) { return TopOf(a) < TopOf(b); });
  return found;
}

bool IsEdit(HWND h) { return _wcsicmp(ClassOf(h).c_str(), L"Edit") == 0; }
bool IsMultiLine(HWND h) { return (GetWindowLongW(h, GWL_STYLE) & ES_MULTILINE) != 0; }
bool IsPushButton(HWND h) {
  if (_wcsicmp(ClassOf(h).c_str(), L"Button") != 0) return false;
  const LONG kind = GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

HWND InputField(HWND window, TFrom from) {
  const std::vector<HWND> panes = Children(window, [](HWND h) { return IsEdit(h) && IsMultiLine(h); });
  const std::vector<HWND> lines = Children(window, [](HWND h) { return IsEdit(h) && !IsMultiLine(h); });
  switch (from) {
    case TFrom::Top: return panes.size() >= 2 ? panes.front() : nullptr;
    case TFrom::Bottom: return panes.size() >= 2 ? panes.back() : nullptr;
    case TFrom::Line0: return lines.size() > 0 ? lines[0] : nullptr;
    case TFrom::Line1: return lines.size() > 1 ? lines[1] : nullptr;
    case TFrom::Line2: return lines.size() > 2 ? lines[2] : nullptr;
  }
  return nullptr;
}

HWND CommandButton(HWND window, const TCommand& c) {
  const std::wstring caption = c.caption ? LanguageText(c.caption) : std::wstring(c.literal);
  const std::vector<HWND> buttons =
      Children(window, [&](HWND h) { return IsPushButton(h) && WindowText(h) == caption; });
  return c.occurrence < static_cast<int>(buttons.size()) ? buttons[c.occurrence] : nullptr;
}

using TTexts = std::vector<std::wstring>;

TTexts Texts(const std::vector<HWND>& fields) {
  TTexts texts;
  for (HWND field : fields) texts.push_back(WindowText(field));
  return texts;
}

void Fill(const std::vector<HWND>& fields, const TTexts& texts) {
  for (size_t i = 0; i < fields.size() && i < texts.size(); ++i) SetWindowTextW(fields[i], texts[i].c_str());
}

void Press(TMiniAppWindow& w, HWND button) {
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

std::wstring EmptyInputBox(const TExpectedName& name, bool german) {
  return german ? L"Im Feld \u201E" + std::wstring(name.german) +
                      L"\u201C steht kein Text zum Bearbeiten: bitte den Text zuerst dort eingeben oder "
                      L"einf\u00FCgen. Es wurde nichts ge\u00E4ndert."
                : L"The field \"" + std::wstring(name.english) +
                      L"\" holds no text to work on: please type or paste the text there first. Nothing was "
                      L"changed.";
}

struct TLook {
  const char* language;
  platform::DeviceScreenSize screen;
};
constexpr TLook kLooks[] = {
    {"english", {480, 640}}, {"germany", {240, 320}}, {"english", {240, 320}}, {"germany", {480, 640}}};

class PaneCommandsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    screenBefore_ = platform::GetDeviceScreen();
  }
  void TearDown() override {
    platform::SetDeviceScreen(screenBefore_);
    ToolWindowTest::TearDown();
  }

  std::unique_ptr<TMiniAppWindow> Open(const wchar_t* row) {
    const TToolRow* found = FindToolRow(row);
    if (!found || !found->factory) return nullptr;
    std::unique_ptr<TMiniAppWindow> w = found->factory(owner.get());
    ShowWindow(w->Handle, SW_HIDE);
    return w;
  }

 private:
  platform::DeviceScreenSize screenBefore_;
};

// The input field empty, or holding only blanks (a no-break one too), tabs
// and line breaks; every other field holds typed text, Unicode beyond
// Windows-1252 included. A press keeps every field's text as it was and shows
// one box naming the input field.
TEST_F(PaneCommandsTest, ACommandOnAnEmptyFieldKeepsEveryTypedTextAndNamesTheField) {
  for (const TLook& look : kLooks) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, look.language);
    platform::SetDeviceScreen(look.screen);
    const bool german = std::string(look.language) == "germany";
    for (const TTool& tool : Tools()) {
      SCOPED_TRACE(testing::Message() << look.language << " " << look.screen.width << " "
                                      << std::string(tool.row, tool.row + wcslen(tool.row)));
      std::unique_ptr<TMiniAppWindow> w = Open(tool.row);
      ASSERT_TRUE(w) << "no window for the tool row";
      const std::vector<HWND> edits = Children(w->Handle, IsEdit);
      int round = 0;
      for (const TCommand& command : tool.commands) {
        SCOPED_TRACE(command.caption);
        const HWND input = InputField(w->Handle, command.from);
        const HWND button = CommandButton(w->Handle, command);
        ASSERT_TRUE(input) << "no input field";
        ASSERT_TRUE(button) << "no button";
        for (const bool blanks : {false, true}) {
          ++round;
          for (size_t i = 0; i < edits.size(); ++i) {
            const std::wstring line = L"Typed " + std::to_wstring(round) + L"-" + std::to_wstring(i) + L" \u00C4\u03A9";
            SetWindowTextW(edits[i], (IsMultiLine(edits[i]) ? line + L"\r\n" + line : line).c_str());
          }
          SetWindowTextW(input, !blanks ? L"" : IsMultiLine(input) ? L" \r\n\t\u00A0" : L" \u00A0\t");
          const TTexts before = Texts(edits);
          MessageBoxRecorder boxes;
          Press(*w, button);
          EXPECT_EQ(Texts(edits), before);
          EXPECT_EQ(boxes.boxes.size(), 1u);
          if (!boxes.boxes.empty()) EXPECT_EQ(boxes.boxes[0].text, EmptyInputBox(command.name, german));
        }
      }
    }
  }
}

// The one-time pad as the user met it: the cipher text typed at the top, the
// key in the middle, Decode pressed. Decode reads the lower field, which is
// empty: the typed text stays and the box names the lower field. With the
// cipher text at the bottom Decode writes the plain text at the top: with
// A=0 the pad is the Vigenere square, so the published "LEMON" vector (its
// key written out to the text's length) gives ATTACKATDAWN; Encode gives the
// cipher text back. The Roman numeral tool likewise: an empty decimal field
// is named, MCMXCIV is 1994 and back.
TEST_F(PaneCommandsTest, DecodeNamesItsEmptyFieldAndDecodesAKnownVector) {
  for (const TLook& look : kLooks) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, look.language);
    platform::SetDeviceScreen(look.screen);
    const bool german = std::string(look.language) == "germany";
    SCOPED_TRACE(testing::Message() << look.language << " " << look.screen.width);
    {
      std::unique_ptr<TMiniAppWindow> w = Open(L"ONETIMEPAD");
      ASSERT_TRUE(w);
      const std::vector<HWND> panes = Children(w->Handle, [](HWND h) { return IsEdit(h) && IsMultiLine(h); });
      const std::vector<HWND> lines = Children(w->Handle, [](HWND h) { return IsEdit(h) && !IsMultiLine(h); });
      ASSERT_EQ(panes.size(), 3u);
      ASSERT_EQ(lines.size(), 1u);  // A=
      const HWND decode = CommandButton(w->Handle, {19, nullptr, 0, TFrom::Bottom, kResult});
      MessageBoxRecorder boxes;
      SetWindowTextW(lines[0], L"0");
      Fill(panes, {L"LXFOPVEFRNHR", L"LEMONLEMONLE", L""});
      Press(*w, decode);
      EXPECT_EQ(Texts(panes), (TTexts{L"LXFOPVEFRNHR", L"LEMONLEMONLE", L""}));
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, EmptyInputBox(kResult, german));
      boxes.boxes.clear();
      Fill(panes, {L"typed over", L"LEMONLEMONLE", L"LXFOPVEFRNHR"});
      Press(*w, decode);
      EXPECT_EQ(Texts(panes), (TTexts{L"ATTACKATDAWN", L"LEMONLEMONLE", L"LXFOPVEFRNHR"}));
      SetWindowTextW(panes[2], L"");
      Press(*w, CommandButton(w->Handle, {18, nullptr, 0, TFrom::Top, kTop}));
      EXPECT_EQ(WindowText(panes[2]), L"LXFOPVEFRNHR");
      EXPECT_TRUE(boxes.boxes.empty());
    }
    {
      std::unique_ptr<TMiniAppWindow> w = Open(L"ROMAN");
      ASSERT_TRUE(w);
      const std::vector<HWND> lines = Children(w->Handle, IsEdit);
      ASSERT_EQ(lines.size(), 2u);
      const HWND toDecimal = CommandButton(w->Handle, {131, nullptr, 0, TFrom::Line0, kRoman});
      const HWND toRoman = CommandButton(w->Handle, {131, nullptr, 1, TFrom::Line1, kDecimal});
      MessageBoxRecorder boxes;
      Fill(lines, {L"MCMXCIV", L""});
      Press(*w, toRoman);
      EXPECT_EQ(Texts(lines), (TTexts{L"MCMXCIV", L""}));
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, EmptyInputBox(kDecimal, german));
      boxes.boxes.clear();
      Press(*w, toDecimal);
      EXPECT_EQ(WindowText(lines[1]), L"1994");
      SetWindowTextW(lines[0], L"");
      Press(*w, toRoman);
      EXPECT_EQ(WindowText(lines[0]), L"MCMXCIV");
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
}

// A command that refuses what it was given (its box names the cause) keeps
// every field byte for byte: no result emptied, no default or cleaned value
// shown in a field on the way. Each row types text into every field, then
// the refused input, presses the command and compares all fields.
struct TRefusal {
  const wchar_t* row;
  const char* what;
  std::function<void(TMiniAppWindow*)> refusedInput;
  std::function<TMiniAppButton*(TMiniAppWindow*)> command;
};

template <class T>
T* As(TMiniAppWindow* w) {
  return dynamic_cast<T*>(w);
}

const std::vector<TRefusal>& Refusals() {
  // The multiplier 1 with the additive key 1 is no key the tool accepts.
  auto refusedAffineKey = [](const wchar_t* key) {
    return [key](TMiniAppWindow* w) {
      TGC_Affine* a = As<TGC_Affine>(w);
      a->MultiplierList->SetItemIndex(0);
      a->AdditiveKeyField->SetText(key);
      a->AlphabetField->SetText(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    };
  };
  auto otpLengths = [](TMiniAppWindow* w) {
    TGC_OneTimePad* o = As<TGC_OneTimePad>(w);
    o->TextPane->SetText(L"ATTACK\r\nAT DAWN");
    o->KeyPane->SetText(L"LEMON");
    o->ResultPane->SetText(L"LXFOPV\r\nEFRNHR");
    o->NumberField->SetText(L"");  // taken as 1
  };
  static const std::vector<TRefusal> rows = {
      {L"AFFINE", "refused key, Encode", refusedAffineKey(L"1"), [](TMiniAppWindow* w) { return As<TGC_Affine>(w)->EncryptButton; }},
      {L"AFFINE", "refused key, Decode", refusedAffineKey(L"1"), [](TMiniAppWindow* w) { return As<TGC_Affine>(w)->DecryptButton; }},
      {L"AFFINE", "refused key, Next key", refusedAffineKey(L"1"), [](TMiniAppWindow* w) { return As<TGC_Affine>(w)->NextKeyButton; }},
      {L"AFFINE", "empty key taken as the refused 1", refusedAffineKey(L""), [](TMiniAppWindow* w) { return As<TGC_Affine>(w)->EncryptButton; }},
      {L"AFFINE", "empty alphabet",
       [](TMiniAppWindow* w) { As<TGC_Affine>(w)->AlphabetField->SetText(L""); As<TGC_Affine>(w)->AdditiveKeyField->SetText(L""); },
       [](TMiniAppWindow* w) { return As<TGC_Affine>(w)->DecryptButton; }},
      {L"ONETIMEPAD", "lengths differ, Encode", otpLengths, [](TMiniAppWindow* w) { return As<TGC_OneTimePad>(w)->EncryptButton; }},
      {L"ONETIMEPAD", "lengths differ, Decode", otpLengths, [](TMiniAppWindow* w) { return As<TGC_OneTimePad>(w)->DecryptButton; }},
      {L"ROT13", "negative shift, empty alphabet",
       [](TMiniAppWindow* w) { As<TGC_rot13>(w)->ShiftField->SetText(L"-3"); As<TGC_rot13>(w)->AlphabetField->SetText(L""); },
       [](TMiniAppWindow* w) { return As<TGC_rot13>(w)->EncipherButton; }},
  };
  return rows;
}

TEST_F(PaneCommandsTest, ARefusedCommandKeepsEveryFieldByteForByte) {
  for (const TLook& look : kLooks) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, look.language);
    platform::SetDeviceScreen(look.screen);
    for (const TRefusal& refusal : Refusals()) {
      SCOPED_TRACE(testing::Message() << look.language << " " << look.screen.width << " "
                                      << std::string(refusal.row, refusal.row + wcslen(refusal.row)) << ": "
                                      << refusal.what);
      std::unique_ptr<TMiniAppWindow> w = Open(refusal.row);
      ASSERT_TRUE(w);
      const std::vector<HWND> edits = Children(w->Handle, IsEdit);
      for (size_t i = 0; i < edits.size(); ++i) {
        const std::wstring line = L"Typed " + std::to_wstring(i) + L" \u00C4";
        SetWindowTextW(edits[i], (IsMultiLine(edits[i]) ? line + L"\r\n" + line : line).c_str());
      }
      refusal.refusedInput(w.get());
      const TTexts before = Texts(edits);
      MessageBoxRecorder boxes;
      Press(*w, refusal.command(w.get())->Handle);
      EXPECT_EQ(Texts(edits), before);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
    }
  }
}

// A command that fills a field with a text of its own (an example or random
// square, the set-up report) asks before it replaces text the user typed
// there, naming the field: No keeps every field, Yes replaces. A field that
// holds what the program itself last put there is replaced unasked.
struct TAskedReplacement {
  const wchar_t* row;
  const char* what;
  std::function<void(TMiniAppWindow*)> type;  // typed text into the field the command fills
  std::function<TMiniAppButton*(TMiniAppWindow*)> command;
  TExpectedName field;
  std::function<void(TMiniAppWindow*)> expectReplaced;
};

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

const std::vector<TAskedReplacement>& AskedReplacements() {
  static const std::vector<TAskedReplacement> rows = {
      {L"ADFGX", "Example over a typed keyword",
       [](TMiniAppWindow* w) { As<TGC_ADFGX>(w)->KeywordField->SetText(L"GEHEIM \u03A9"); },
       [](TMiniAppWindow* w) { return As<TGC_ADFGX>(w)->ExampleButton; }, {L"Keyword", L"Kennwort"},
       [](TMiniAppWindow* w) {
         TGC_ADFGX* a = As<TGC_ADFGX>(w);
         EXPECT_EQ(a->KeywordField->GetText(), L"");
         EXPECT_EQ(a->SquareField->GetText(), Wide(AdfgxSampleSquare(1)));
         EXPECT_TRUE(a->SquareGivenBox->GetChecked());
       }},
      {L"ADFGX", "Random over a typed square",
       [](TMiniAppWindow* w) { As<TGC_ADFGX>(w)->SquareField->SetText(L"MY OWN\r\nSQUARE"); },
       [](TMiniAppWindow* w) { return As<TGC_ADFGX>(w)->RandomButton; }, {L"Square", L"Quadrat"},
       [](TMiniAppWindow* w) {
         TGC_ADFGX* a = As<TGC_ADFGX>(w);
         EXPECT_NE(a->SquareField->GetText(), L"MY OWN\r\nSQUARE");
         EXPECT_NE(a->SquareField->GetText().find_first_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::wstring::npos);
         EXPECT_TRUE(a->SquareGivenBox->GetChecked());
       }},
      {L"CHAO", "Random over a typed plain alphabet",
       [](TMiniAppWindow* w) { As<TGC_Chao>(w)->PlainAlphabetField->SetText(L"ZYXWVUTSRQPONMLKJIHGFEDCBA"); },
       [](TMiniAppWindow* w) { return As<TGC_Chao>(w)->PlainRandomButton; }, {L"Plain alphabet", L"Klartextalphabet"},
       [](TMiniAppWindow* w) {
         std::wstring alphabet = As<TGC_Chao>(w)->PlainAlphabetField->GetText();
         std::sort(alphabet.begin(), alphabet.end());
         EXPECT_EQ(alphabet, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
         EXPECT_NE(As<TGC_Chao>(w)->PlainAlphabetField->GetText(), L"ZYXWVUTSRQPONMLKJIHGFEDCBA");
       }},
      {L"CHAO", "Random over a typed cipher alphabet",
       [](TMiniAppWindow* w) { As<TGC_Chao>(w)->CipherAlphabetField->SetText(L"mine"); },
       [](TMiniAppWindow* w) { return As<TGC_Chao>(w)->CipherRandomButton; }, {L"Cipher alphabet", L"Geheimtextalphabet"},
       [](TMiniAppWindow* w) { EXPECT_EQ(As<TGC_Chao>(w)->CipherAlphabetField->GetText().size(), 26u); }},
      {L"ENIGMA", "Set up over a typed lower pane",
       [](TMiniAppWindow* w) { As<TGC_enigma>(w)->CipherPane()->SetText(L"my notes\r\n\u00C4\u03A9"); },
       [](TMiniAppWindow* w) { return As<TGC_enigma>(w)->SetupButton; }, kResult,
       [](TMiniAppWindow* w) { EXPECT_EQ(As<TGC_enigma>(w)->CipherPane()->GetText().rfind(L"Enigma Walzen: \r\n", 0), 0u); }},
  };
  return rows;
}

std::wstring ReplaceQuestion(const TExpectedName& name, bool german) {
  return german ? L"Im Feld \u201E" + std::wstring(name.german) +
                      L"\u201C steht eingegebener Text, den dieser Befehl ersetzt. Jetzt ersetzen?"
                : L"The field \"" + std::wstring(name.english) +
                      L"\" holds typed text that this command replaces. Replace it now?";
}

TEST_F(PaneCommandsTest, ACommandAsksBeforeItsOwnTextReplacesTypedText) {
  for (const TLook& look : kLooks) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, look.language);
    platform::SetDeviceScreen(look.screen);
    const bool german = std::string(look.language) == "germany";
    for (const TAskedReplacement& row : AskedReplacements()) {
      SCOPED_TRACE(testing::Message() << look.language << " " << look.screen.width << " " << row.what);
      std::unique_ptr<TMiniAppWindow> w = Open(row.row);
      ASSERT_TRUE(w);
      const std::vector<HWND> edits = Children(w->Handle, IsEdit);
      row.type(w.get());
      const TTexts typed = Texts(edits);
      {
        MessageBoxRecorder boxes({IDNO});
        Press(*w, row.command(w.get())->Handle);
        EXPECT_EQ(Texts(edits), typed);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        if (!boxes.boxes.empty()) {
          EXPECT_EQ(boxes.boxes[0].text, ReplaceQuestion(row.field, german));
          EXPECT_EQ(boxes.boxes[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        }
      }
      {
        MessageBoxRecorder boxes({IDYES});
        Press(*w, row.command(w.get())->Handle);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        row.expectReplaced(w.get());
      }
      // Now the field holds the program's own text: replaced without a word.
      MessageBoxRecorder boxes;
      Press(*w, row.command(w.get())->Handle);
      EXPECT_TRUE(boxes.boxes.empty());
      row.expectReplaced(w.get());
    }
  }
}

}  // namespace
}  // namespace zelkor::test
