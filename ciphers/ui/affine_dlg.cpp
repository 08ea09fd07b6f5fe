/*
 * Builds the affine cipher window and runs its buttons. The three button commands first have
 * ReadInputs gather the alphabet and the key from the controls, and go on only when it returns
 * true. Encrypting then replaces the text of the lower pane, decrypting that of the upper one.
 * Stepping to the next key updates the list and the key field and ends in the same Decrypt as the
 * decrypt button. No key is kept between presses: the controls hold all the state.
 */
#include "ciphers/ui/affine_dlg.h"

#include <climits>

#include "ciphers/affine.h"
#include "ciphers/cipher_text.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"

namespace zelkor {
namespace {

int32_t IntegerOr(const std::string& text, int32_t otherwise) { return ParseInt32(text).value_or(otherwise); }

}  // namespace

TGC_Affine::TGC_Affine(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"AffineDlg", 416, L"Affine.html", kPaneMenuTexts59}) {
  // The layout has to be computed before the controls are made, as each takes its place from
  // LayoutRect; the number given there is the position in the rects array of ComputeLayout.
  BuildMenu();
  ComputeFirstLayout();
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(0));
  KeyLabel = AddLabel(new TMiniAppLabel(this, ToolText(417), LayoutRect(1)));
  MultiplierList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(2)));
  // NextKeyCommand hands this list's index to AffineNextKey along with the multiplier, so the
  // order of the items matters, not just their texts.
  for (int32_t m : kAffineMultipliers) MultiplierList->AddItem(std::to_wstring(m));
  AdditiveKeyField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(3), false, false));
  DecryptButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(4)));
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(5)));
  AlphabetField = AddEdit(new TMiniAppEdit(this, WideFromAnsi(std::string(kAlphabetAZ09)), LayoutRect(6), false, false));
  AlphabetList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(7)));
  AlphabetList->AddItem(L"A-Z");
  AlphabetList->AddItem(L"A-Z0-9");
  AlphabetList->AddItem(ToolText(303));
  NextKeyButton = AddButton(new TMiniAppButton(this, ToolText(419), LayoutRect(8)));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(9));
  SetPanes(plain, cipher, cipher);
  RememberValues({{TValueKind::Text, plain},
                  {TValueKind::Text, AdditiveKeyField},
                  {TValueKind::Text, cipher},
                  {TValueKind::ListIndex, MultiplierList},
                  {TValueKind::ListIndex, AlphabetList},
                  {TValueKind::Text, AlphabetField}});

  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_Affine::EncryptCommand>(this)));
  DecryptButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_Affine::DecryptCommand>(this)));
  NextKeyButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_Affine::NextKeyCommand>(this)));
  // Only a pick fills the field: an alphabet typed there survives touching the list.
  AlphabetList->OnSelChange = TMiniAppNotifyEvent::Of<&TGC_Affine::AlphabetPicked>(this);
}

void TGC_Affine::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(10));
  ControlsPos->SetCount(10);
  const int L = TextExtent(L"H").cy + 5;
  // Both panes get half of what the four rows and the gaps leave. For height 400 and L = 20, p is
  // (400 - 80 - 28) / 2 = 146; the lower pane starts at 146 + 80 + 24 = 250 and ends at 396, 4
  // above the edge.
  const int p = (height - 4 * L - 28) / 2;
  const int W = width, H = height;
  const int k = TextColumnWidth(this, {417}, 4, 3 * L);  // the key label shows whole
  const int b = PairButtonWidth(this, {18, 19}, 4 * L, W);
  const TControlRect rects[10] = {
      CutBox(4, 4, W - 8, p, W, H),
      CutBox(4, p + 11, k, L, W, H),
      CutBox(k + 8, p + 8, 3 * L, 4 * L, W, H),
      CutBox(k + 3 * L + 12, p + 8, 3 * L, L, W, H),
      CutBox(W / 2 - b - 4, p + L + 12, b, L, W, H),
      CutBox(W / 2 + 4, p + L + 12, b, L, W, H),
      CutBox(4, p + 2 * L + 16, W - 8, L, W, H),
      CutBox(4, p + 3 * L + 20, 5 * L, 7 * L, W, H),
      CutBox(W - 4 * L - 4, p + 3 * L + 20, 4 * L, L, W, H),
      CutBox(4, p + 4 * L + 24, W - 8, p, W, H),
  };
  for (int i = 0; i < 10; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

bool TGC_Affine::ReadInputs(Inputs& in) {
  // The alphabet is read for its characters: one it cannot hold, taken as
  // "?", would put a "?" into the alphabet the user never typed.
  const std::optional<std::string> alphabet = ReadableText(AlphabetField);
  if (!alphabet) return false;
  // The members are filled one after the other, and additiveKey only on success: after a false
  // result the caller must not use in.
  in.alphabet = *alphabet;
  in.multiplier = IntegerOr(Text8(MultiplierList), 1);
  // An empty additive key counts as 1, shown in its field.
  const std::optional<int32_t> additiveKey =
      ReadWholeNumberOrDefault(this, AdditiveKeyField, ToolText(417), 1, INT32_MIN, INT32_MAX, TBelowLow::Return);
  int error = 0;
  if (!additiveKey) {
    error = -1;  // its box is shown
  } else if (in.alphabet.empty()) {
    // Tested before the key, so that AffineCheckKey is not called with an alphabet size of 0.
    error = 348;
  } else if (!AffineCheckKey(in.multiplier, *additiveKey, static_cast<int32_t>(in.alphabet.size()))) {
    error = 418;
  }
  // A refused key leaves every field as it was: the box names the cause.
  if (error > 0) ErrorText(error);
  // The -1 of an unreadable additive key also ends here, without a second box.
  if (error != 0) return false;
  in.additiveKey = *additiveKey;
  return true;
}

// Takes the key from in instead of the controls, which lets NextKeyCommand pass the key it has
// just stepped to without reading the fields again.
void TGC_Affine::Decrypt(const Inputs& in) {
  const std::string text = UpperCaseGerman(Text8(CipherPane()));
  SetText8(PlainPane(), WordWrap(AffineDecrypt(text, in.multiplier, in.additiveKey, in.alphabet), WrapWidth()));
}

void TGC_Affine::EncryptCommand(TMiniAppObject*) {
  Inputs in;
  if (!ReadInputs(in)) return;
  const std::string text = UpperCaseGerman(Text8(PlainPane()));
  SetText8(CipherPane(), WordWrap(AffineEncrypt(text, in.multiplier, in.additiveKey, in.alphabet), WrapWidth()));
}

void TGC_Affine::DecryptCommand(TMiniAppObject*) {
  Inputs in;
  if (ReadInputs(in)) Decrypt(in);
}

void TGC_Affine::NextKeyCommand(TMiniAppObject*) {
  Inputs in;
  if (!ReadInputs(in)) return;
  const TAffineStep step = AffineNextKey(MultiplierList->GetItemIndex(), in.multiplier, in.additiveKey,
                                         static_cast<int32_t>(in.alphabet.size()));
  // The list moves even when no key was found; the additive key and the plain text then stay as
  // they are.
  if (step.index != MultiplierList->GetItemIndex()) MultiplierList->SetItemIndex(step.index);
  if (!step.found) return;
  AdditiveKeyField->SetText(std::to_wstring(step.additiveKey));
  // in still holds the key read before the step, so both parts are replaced before decrypting.
  in.multiplier = step.multiplier;
  in.additiveKey = step.additiveKey;
  Decrypt(in);
}

void TGC_Affine::AlphabetPicked(TMiniAppObject*) {
  switch (AlphabetList->GetItemIndex()) {
    case 0:
      SetText8(AlphabetField, std::string(kAlphabetAZ));
      break;
    case 1:
      SetText8(AlphabetField, std::string(kAlphabetAZ09));
      break;
    // The third item, the user's own alphabet, leaves the field as it is, as does a list with
    // nothing chosen.
    default:
      break;
  }
}

std::unique_ptr<TMiniAppWindow> MakeAffineDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Affine>(owner); }

}  // namespace zelkor
