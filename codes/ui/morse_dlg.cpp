#include "codes/ui/morse_dlg.h"

#include <set>

#include "codes/code_sounds.h"
#include "codes/morse_code.h"
#include "codes/ui/code_tool_support.h"
#include "framework/ui/engine_text.h"
#include "framework/character_names.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

constexpr int kMorseControlCount = 9;
// "Morse has no code for these characters; they are left out: %s"
constexpr int kLeftOutText = 2025;
constexpr wchar_t kKeys[4] = {L'.', L'-', L' ', L'/'};

// Every blank and line break goes; "/" starts a new line, "-" is a blank and
// "." the letter O.
std::string MorseAsDotPattern(const std::string& morse) {
  std::string out;
  for (char c : RemoveLineBreaks(RemoveSpaces(morse))) {
    if (c == '/') out += "\r\n";
    else if (c == '-') out += ' ';
    else if (c == '.') out += 'O';
    else out += c;
  }
  return out;
}

// The names of the typed characters Morse left out, each once in the order
// typed: those beyond Windows-1252, and those MorseEncode reported
// (upper-cased) in leftOut.
std::u16string LeftOutNames(std::u16string_view typed, std::string_view leftOut) {
  std::u16string characters;
  std::set<char32_t> seen;
  for (size_t i = 0; i < typed.size(); ++i) {
    char32_t code = typed[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < typed.size() && typed[i + 1] >= 0xDC00 && typed[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (typed[++i] - 0xDC00);
    }
    if (unsigned char byte; UnicodeToCp1252Byte(code, byte)) {
      const std::string upper = UpperCaseGerman(std::string(1, static_cast<char>(byte)));
      if (upper.size() != 1 || leftOut.find(upper[0]) == std::string_view::npos) continue;
      code = Cp1252ByteToUnicode(static_cast<unsigned char>(upper[0]));
    }
    if (!seen.insert(code).second) continue;
    AppendUtf16(characters, code);
  }
  return CharacterNameList(characters);
}

}  // namespace

TGC_morse::TGC_morse(TMiniAppWindow* owner) : TCodeTextWindow(owner, 39, L"MorseDlg", L"Morsen.html") {
  CreateMenus(kDotPatternText, TMiniAppNotifyEvent::Of<&TGC_morse::DotPatternClick>(this));
  StartLayout(kMorseControlCount);
  const auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  TMiniAppEdit* plain = AddEdit(new TMiniAppEdit(this, L"", rect(0), false, true));
  encode_ = AddButton(new TMiniAppButton(this, LanguageText(40), rect(1)));
  decode_ = AddButton(new TMiniAppButton(this, LanguageText(41), rect(2)));
  tapCode_ = AddCheckBox(new TMiniAppCheckBox(this, LanguageText(443), rect(3)));
  TMiniAppEdit* morse = AddEdit(new TMiniAppEdit(this, L"", rect(4), false, true));
  for (int i = 0; i < 4; ++i) {
    keys_[i] = AddButton(new TMiniAppButton(this, std::wstring(1, kKeys[i]), rect(5 + i)));
    const wchar_t key = kKeys[i];
    keys_[i]->SetOnCommand(TMiniAppNotifyEvent::Fn(
        [this, key](TMiniAppObject*) { CodeField()->ReplaceSelection(std::wstring(1, key)); }));
  }
  SetFields(plain, morse);
  encode_->SetOnCommand(FromPlainField(TMiniAppNotifyEvent::Of<&TGC_morse::EncodeClick>(this)));
  decode_->SetOnCommand(FromCodeField(TMiniAppNotifyEvent::Of<&TGC_morse::DecodeClick>(this)));
}

void TGC_morse::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kMorseControlCount);
  const int h = TextExtent(L"H").cy;
  const int b = h + 5;
  const int c = (height - 2 * h - 30) / 2;
  auto& r = ControlsPos->Rects;
  r[0] = {4, 4, width - 4, 4 + c};
  const int button = TextColumnWidth(this, {40, 41}, 8, 4 * b);
  r[1] = {4, c + 8, 4 + button, c + 8 + b};
  r[2] = {button + 8, c + 8, 2 * button + 8, c + 8 + b};
  const int row = c + b + 12;
  // The check box reaches up to the keys, so that its caption is not cut in
  // fonts wider than the device's.
  r[3] = {4, row, width - 4 * b - 20, row + b};
  r[4] = {4, height - c - 4, width - 4, height - 4};
  const int keyLeft[4] = {width - 4 * b - 16, width - 3 * b - 12, width - 2 * b - 8, width - b - 4};
  for (int i = 0; i < 4; ++i) r[5 + i] = {keyLeft[i], row, keyLeft[i] + b, row + b};
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_morse::GetValue(int index) {
  switch (index) {
    case 0: return PlainField()->GetText();
    case 1: return CodeField()->GetText();
    case 2: return WideFromAnsi(tapCode_->GetValueText());
    default: return {};
  }
}

void TGC_morse::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case 0: PlainField()->SetText(text); break;
    case 1: CodeField()->SetText(text); break;
    case 2: tapCode_->SetValueText(AnsiFromWide(text)); break;
    default: break;
  }
}

// The code holds what Morse can send; each character it cannot (any beyond
// Windows-1252 among them) is named once, in the order they were typed, an
// invisible one by its code.
void TGC_morse::EncodeClick(TMiniAppObject*) {
  std::string text = PlainTextForCode();
  if (tapCode_->GetChecked()) text = TapCodeEncode(text);
  std::string leftOut;
  SetWrapped(CodeField(), MorseEncode(text, &leftOut));
  const std::u16string named = LeftOutNames(U16FromWide(PlainField()->GetText()), leftOut);
  if (!named.empty()) HintBox(FormatToolText(kLeftOutText, {named}));
}

void TGC_morse::DecodeClick(TMiniAppObject*) {
  const std::optional<std::string> code = ReadableText(CodeField());
  if (!code) return;
  std::string text = MorseDecode(*code);
  if (tapCode_->GetChecked()) text = TapCodeDecode(text);
  SetWrapped(PlainField(), text);
}

void TGC_morse::DotPatternClick(TMiniAppObject*) {
  if (const std::optional<std::string> code = ReadableText(CodeField())) {
    CodeField()->SetText(WideFromAnsi(MorseAsDotPattern(*code)));
  }
}

int64_t TGC_morse::SoundMilliseconds(std::string_view code) { return MorseSoundMilliseconds(code); }

void TGC_morse::WriteSound(std::string_view code, TWaveFile& wave) { MakeMorseSound(code, wave); }

std::unique_ptr<TMiniAppWindow> MakeMorseDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_morse>(owner); }

}  // namespace zelkor
