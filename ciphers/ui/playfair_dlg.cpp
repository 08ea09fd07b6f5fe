#include "ciphers/ui/playfair_dlg.h"

#include <algorithm>

#include "ciphers/playfair.h"
#include "framework/language_message.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

constexpr int kDoubledPairText = 2600;
constexpr int kLoneLastLetterText = 2601;

}  // namespace

TGC_playfair::TGC_playfair(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"PlayfairDlg", 477, L"Playfair.html", kPaneMenuTexts64}) {
  BuildMenu();
  ComputeFirstLayout();
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(0));
  KeywordLabel = AddLabel(new TMiniAppLabel(this, ToolText(68), LayoutRect(1)));
  KeywordField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(2), false, false));
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(3)));
  DecryptButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(4)));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(5));
  SetPanes(plain, cipher, plain);
  RememberValues({{TValueKind::Text, plain}, {TValueKind::Text, KeywordField}, {TValueKind::Text, cipher}});
  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_playfair::EncryptCommand>(this)));
  DecryptButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_playfair::DecryptCommand>(this)));
}

void TGC_playfair::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(6));
  ControlsPos->SetCount(6);
  const int h = TextExtent(L"H").cy + 5;
  const int p = (height - 2 * h - 24) / 2;
  const int W = width;
  const int b = PairButtonWidth(this, {18, 19}, 4 * h, W);
  const int label = std::min(TextColumnWidth(this, {68}, 8, 7 * h), W / 2);
  const TControlRect rects[6] = {
      Box(4, 4, W - 8, p),
      Box(4, p + 13, label, h),
      Box(label + 4, p + 11, W - label - 8, h),
      Box(W / 2 - b - 4, p + h + 16, b, h),
      Box(W / 2 + 4, p + h + 16, b, h),
      Box(4, height - p - 4, W - 8, p),
  };
  for (int i = 0; i < 6; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

// The square is built from the keyword field on every press, so a changed
// keyword takes effect at once. A keyword character the square cannot hold
// is refused rather than dropped as "?" would be: the user would get a
// square other than the one typed.
std::optional<std::string> TGC_playfair::ReadSquare() {
  const std::optional<std::string> keyword = ReadableText(KeywordField, ToolText(68));
  if (!keyword) return std::nullopt;
  return PlayfairBuildSquares(*keyword);
}

void TGC_playfair::EncryptCommand(TMiniAppObject*) {
  if (const std::optional<std::string> square = ReadSquare()) {
    SetText8(CipherPane(), WordWrap(PlayfairEncrypt(*square, Text8(PlainPane())), WrapWidth()));
  }
}

// A cipher text no encipherment gives is refused as it stands: deciphering
// it would leave a doubled pair unchanged or drop the lone last letter.
void TGC_playfair::DecryptCommand(TMiniAppObject*) {
  const std::optional<std::string> square = ReadSquare();
  if (!square) return;
  const std::string cipher = Text8(CipherPane());
  if (const std::optional<TPlayfairCipherFault> fault = PlayfairCipherFault(cipher)) {
    ErrorBox(WideFromU16(fault->kind == TPlayfairCipherFault::TKind::DoubledPair
                             ? LanguageFormat(kDoubledPairText, {fault->typed, fault->pair})
                             : LanguageFormat(kLoneLastLetterText, {fault->typed})));
    return;
  }
  SetText8(PlainPane(), WordWrap(PlayfairDecrypt(*square, cipher), WrapWidth()));
}

std::unique_ptr<TMiniAppWindow> MakePlayfairDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_playfair>(owner);
}

}  // namespace zelkor
