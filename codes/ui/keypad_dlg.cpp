/*
 * Connects two text panes, plain text above and key presses below, with a button for each
 * direction. A click reads one pane, passes its text through the keypad conversion and writes the
 * wrapped result into the other. The base class holds both panes once SetFields has named them,
 * and the two sound overrides give it the length and the tones of a key-press text.
 */
#include "codes/ui/keypad_dlg.h"

#include "codes/code_sounds.h"
#include "codes/keypad_code.h"
#include "framework/ui/engine_text.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

constexpr int kKeypadControlCount = 4;

}  // namespace

TGC_Tasten::TGC_Tasten(TMiniAppWindow* owner) : TCodeTextWindow(owner, 496, L"TastenDlg", L"Tasten.html") {
  CreateMenus();
  StartLayout(kKeypadControlCount);
  const auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  TMiniAppEdit* plain = AddEdit(new TMiniAppEdit(this, L"", rect(0), false, true));
  decode_ = AddButton(new TMiniAppButton(this, LanguageText(19), rect(1)));
  encode_ = AddButton(new TMiniAppButton(this, LanguageText(18), rect(2)));
  TMiniAppEdit* keys = AddEdit(new TMiniAppEdit(this, L"", rect(3), false, true));
  SetFields(plain, keys);
  decode_->SetOnCommand(FromCodeField(TMiniAppNotifyEvent::Of<&TGC_Tasten::DecodeClick>(this)));
  encode_->SetOnCommand(FromPlainField(TMiniAppNotifyEvent::Of<&TGC_Tasten::EncodeClick>(this)));
}

// The order of the rectangles is the one the constructor uses: plain pane, decode button, encode
// button, key pane.
void TGC_Tasten::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kKeypadControlCount);
  const int h = TextExtent(L"H").cy;
  const int b = h + 5;
  const int w = PairButtonWidth(this, {18, 19}, 6 * h + 30, width);
  // Both panes share what the button row (h + 5) and four gaps of 4 leave over. With h = 16 and
  // height 437, c is 200: the upper pane ends at 204, the buttons span 208 to 229 and the lower
  // pane runs from 233 to 433.
  const int c = (height - h - 21) / 2;
  auto& r = ControlsPos->Rects;
  r[0] = {4, 4, width - 4, 4 + c};
  r[1] = {width / 2 - w - 4, c + 8, width / 2 - 4, c + 8 + b};
  r[2] = {width / 2 + 4, c + 8, width / 2 + 4 + w, c + 8 + b};
  r[3] = {4, height - c - 4, width - 4, height - 4};
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Tasten::GetValue(int index) {
  if (index == 0) return PlainField()->GetText();
  if (index == 1) return CodeField()->GetText();
  return {};
}

void TGC_Tasten::SetValue(int index, const std::wstring& text) {
  if (index == 0) PlainField()->SetText(text);
  else if (index == 1) CodeField()->SetText(text);
}

// Only A-Z have keys; everything else, any character beyond Windows-1252
// too, is dropped as the help says.
void TGC_Tasten::EncodeClick(TMiniAppObject*) { SetWrapped(CodeField(), KeypadEncode(PlainTextForCode())); }

// If the key pane gives no readable text, the plain pane keeps its content.
void TGC_Tasten::DecodeClick(TMiniAppObject*) {
  if (const std::optional<std::string> code = ReadableText(CodeField())) {
    SetWrapped(PlainField(), GroupByFive(KeypadDecode(*code)));
  }
}

int64_t TGC_Tasten::SoundMilliseconds(std::string_view code) { return DtmfSoundMilliseconds(code); }

void TGC_Tasten::WriteSound(std::string_view code, TWaveFile& wave) { MakeDtmfSound(code, wave); }

std::unique_ptr<TMiniAppWindow> MakeTastenDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Tasten>(owner); }

}  // namespace zelkor
