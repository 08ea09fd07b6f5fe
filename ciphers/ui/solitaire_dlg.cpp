/*
 * Runs a window for the Solitaire card cipher, with the key field between the plain and cipher
 * panes. Each command first gets the upper-cased key from Key, then passes it with the source
 * pane's text to the cipher, and Show either writes the wrapped result to the opposite pane or
 * reports an error. A failure at either step leaves the target pane as it was.
 */
#include "ciphers/ui/solitaire_dlg.h"

#include <algorithm>

#include "ciphers/solitaire.h"
#include "framework/text_utils.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

// "Key", the key field's label.
constexpr int kSolitaireKeyLabelText = 68;

}  // namespace

TGC_solitaire::TGC_solitaire(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"SolitaireDlg", 301, L"Solitaire.html", kPaneMenuTexts64, false}) {
  BuildMenu();
  ComputeFirstLayout();
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(1)));
  DecryptButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(0)));
  KeyLabel = AddLabel(new TMiniAppLabel(this, ToolText(kSolitaireKeyLabelText), LayoutRect(2)));
  KeyField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(3), false, true));
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(4));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(5));
  SetPanes(plain, cipher, cipher);
  // The order gives the value indices 0 to 2. The class itself answers index 3 with an empty text,
  // so a value added here would collide with it.
  RememberValues({{TValueKind::Text, plain}, {TValueKind::Text, KeyField}, {TValueKind::Text, cipher}});

  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_solitaire::EncryptCommand>(this)));
  DecryptButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_solitaire::DecryptCommand>(this)));
}

void TGC_solitaire::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(6));
  ControlsPos->SetCount(6);
  const int h = TextExtent(L"H").cy;
  const int row = h + 5;
  // The key field is as tall as a text pane, hence the division by 3. With height 304 and h 15, c
  // is 80 and row 20: the panes start at 4 and 220, the label at 91, the key field at 112 and the
  // buttons at 196.
  const int c = (height - 2 * h - 34) / 3;
  const int W = width;
  const int b = PairButtonWidth(this, {18, 19}, 4 * row, W);
  const TControlRect rects[6] = {
      Box(W / 2 + 4, row + 2 * c + 16, b, row),       Box(W / 2 - b - 4, row + 2 * c + 16, b, row),
      Box(4, c + 11, TextColumnWidth(this, {kSolitaireKeyLabelText}, 8, 7 * h + 35), row),                Box(4, row + c + 12, W - 8, c),
      Box(4, 4, W - 8, c),                            Box(4, height - c - 4, W - 8, c),
  };
  for (int i = 0; i < 6; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

// The key is read for its letters and card names: a character it cannot be
// read with stops the command before the text is taken.
std::optional<std::string> TGC_solitaire::Key() const {
  const std::optional<std::string> key = ReadText8(KeyField, kSolitaireKeyLabelText);
  if (!key) return std::nullopt;
  // Upper case makes a key typed as "abc" work the same as "ABC".
  return UpperCaseGerman(*key);
}

// Both directions end here. An empty optional means the cipher rejected the key, which differs
// from an empty string, a valid result that is written.
void TGC_solitaire::Show(const std::optional<std::string>& result, TMiniAppEdit* pane) {
  if (!result) {
    ErrorText(703);
    return;
  }
  SetText8(pane, WordWrap(*result, WrapWidth()));
}

void TGC_solitaire::EncryptCommand(TMiniAppObject*) {
  if (const std::optional<std::string> key = Key()) Show(SolitaireEncryptText(*key, Text8(PlainPane())), CipherPane());
}

void TGC_solitaire::DecryptCommand(TMiniAppObject*) {
  if (const std::optional<std::string> key = Key()) Show(SolitaireDecryptText(*key, Text8(CipherPane())), PlainPane());
}

std::unique_ptr<TMiniAppWindow> MakeSolitaireDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_solitaire>(owner);
}

}  // namespace zelkor
