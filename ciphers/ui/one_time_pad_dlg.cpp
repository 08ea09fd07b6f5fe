#include "ciphers/ui/one_time_pad_dlg.h"
#include "framework/language_message.h"

#include <climits>

#include "ciphers/one_time_pad.h"
#include "framework/lingua.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"
#include "framework/system_random.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"

namespace zelkor {
namespace {

constexpr int kResultPaneText = 720;
constexpr int kLengthMismatchText = 722;

}  // namespace

TGC_OneTimePad::TGC_OneTimePad(TMiniAppWindow* owner)
    : TThreePaneWindow(owner, {L"OneTimePadDlg", 164, L"OneTimePad.html", kPaneMenuTexts64, true}) {
  BuildPaneMenu({167, 168, kResultPaneText});
  ComputeFirstLayout();
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(0)));
  DecryptButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(1)));
  RandomKeyButton = AddButton(new TMiniAppButton(this, ToolText(165), LayoutRect(2)));
  TextPane = AddPane(L"", LayoutRect(3));
  KeyPane = AddPane(L"", LayoutRect(4));
  ResultPane = AddPane(L"", LayoutRect(5));
  NumberLabel = AddLabel(new TMiniAppLabel(this, L"A=", LayoutRect(6)));
  NumberField = AddEdit(new TMiniAppEdit(this, L"1", LayoutRect(7), false, false));
  // Opened and pasted texts wrap like results: blanks stay where they are.
  SetMenuPanes({TMenuPane{TextPane, 167, OtpWrap}, TMenuPane{KeyPane, 168, OtpWrap},
                TMenuPane{ResultPane, kResultPaneText, OtpWrap}});
  RememberValues({{TValueKind::Text, TextPane},
                  {TValueKind::Text, KeyPane},
                  {TValueKind::Text, ResultPane},
                  {TValueKind::Text, NumberField}});

  // Encode reads the text at the top into the result at the bottom, Decode
  // the bottom back into the top; the random key is made for the top text.
  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_OneTimePad::EncryptCommand>(this)));
  DecryptButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_OneTimePad::DecryptCommand>(this)));
  RandomKeyButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_OneTimePad::RandomKeyCommand>(this)));
}

void TGC_OneTimePad::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(8));
  ControlsPos->SetCount(8);
  const int h = TextExtent(L"H").cy;
  const int L = h + 5;
  const int W = width;
  // The buttons follow the key's count where the row holds them, else they
  // take a row of their own.
  const int b = PairButtonWidth(this, {18, 19}, 4 * L, W);
  const bool beside = 4 * L + 20 + 2 * b + 8 <= W;
  const int below = beside ? 0 : L + 4;
  const int m = (height - h - 29 - below) / 3;
  const int buttonTop = 2 * m + 12 + below;
  const TControlRect rects[8] = {
      Box(W - 2 * b - 8, buttonTop, b, L),       // encrypt
      Box(W - b - 4, buttonTop, b, L),           // decrypt
      Box(4, 2 * m + 12, L, L),                  // random key
      Box(4, 4, W - 8, m),                       // text
      Box(4, m + 8, W - 8, m),                   // key
      Box(4, 2 * m + L + 16 + below, W - 8, m),  // result
      Box(L + 8, 2 * m + 14, L, L),              // "A="
      Box(2 * L + 12, 2 * m + 12, 2 * L, L),     // number of A
  };
  for (int i = 0; i < 8; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

// An empty field: A counts 1, shown in the field.
std::optional<int64_t> TGC_OneTimePad::Numbering() {
  return ReadWholeNumberOrDefault(this, NumberField, L"A=", 1, INT32_MIN, INT32_MAX, TBelowLow::Return);
}

// Text and key of different lengths are refused: the box names both lengths
// and the result pane keeps what it held.
void TGC_OneTimePad::Show(const TOtpResult& result, TMiniAppEdit* pane) {
  if (result.status == TOtpStatus::LengthMismatch) {
    ErrorBox(WideFromU16(LanguageFormat(kLengthMismatchText,
                                    {static_cast<int64_t>(result.textLength), static_cast<int64_t>(result.keyLength)})));
    return;
  }
  SetText8(pane, OtpWrap(result.text, WrapWidth()));
}

// The key is read letter by letter for its shifts: as "?", a character it
// cannot hold would be a key character the user never typed, one that leaves
// its text character as it is.
void TGC_OneTimePad::Combine(bool encrypt) {
  const std::optional<int64_t> numbering = Numbering();
  const std::optional<std::string> key = numbering ? ReadableText(KeyPane, ToolText(168)) : std::nullopt;
  if (!key) return;
  if (encrypt) {
    Show(OtpEncrypt(Text8(TextPane), *key, *numbering), ResultPane);
  } else {
    Show(OtpDecrypt(Text8(ResultPane), *key, *numbering), TextPane);
  }
}

void TGC_OneTimePad::EncryptCommand(TMiniAppObject*) { Combine(true); }

void TGC_OneTimePad::DecryptCommand(TMiniAppObject*) { Combine(false); }

void TGC_OneTimePad::RandomKeyCommand(TMiniAppObject*) {
  if (QuestionBox(ToolText(166), false) != IDYES) return;
  SetText8(KeyPane, OtpMakeRandomKey(Text8(TextPane), SecureRandomService()));
}

std::unique_ptr<TMiniAppWindow> MakeOneTimePadDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_OneTimePad>(owner);
}

}  // namespace zelkor
