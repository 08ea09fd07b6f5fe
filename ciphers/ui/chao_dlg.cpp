/*
 * Builds the Chaocipher window and connects its buttons. Encrypting and decrypting both go through
 * ReadAlphabets, which hands over the pair of alphabets only after ChaoCheckAlphabets finds no
 * fault; a refused pair leaves both panes untouched. The alphabets the program fills in itself are
 * put there through programTexts_, which is what lets RandomAlphabet ask before it replaces typed
 * text.
 */
#include "ciphers/ui/chao_dlg.h"

#include <algorithm>
#include <optional>

#include "ciphers/chaocipher.h"
#include "framework/random_service.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

// "The alphabet is empty." (as in the other tools with an alphabet)
constexpr int kEmptyAlphabetText = 348;
// "An alphabet holds a character twice."
constexpr int kRepeatedCharacterText = 1255;
// "Both alphabets need the same number of characters."
constexpr int kLengthsDifferText = 1683;
// The names of the two alphabet fields in a message.
constexpr int kPlainAlphabetName = 2457;
constexpr int kCipherAlphabetName = 2458;

}  // namespace

TGC_Chao::TGC_Chao(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"ChaoDlg", 583, L"Chao.html", kPaneMenuTexts64, false}) {
  BuildMenu();
  ComputeFirstLayout();
  TMiniAppEdit* plain = AddPane(L"WISSENSCHAFT", LayoutRect(0));
  PlainAlphabetField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(1), false, false));
  // The field is made empty and filled through programTexts_, so that this default is recorded as
  // the program's own text; given to the constructor of the field, it would leave no such record.
  programTexts_.Put(PlainAlphabetField, L"KDRMWQZAFXJTOYHBLUVGCNSEIP");
  PlainRandomButton = AddButton(new TMiniAppButton(this, L"*", LayoutRect(2)));
  CipherAlphabetField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(3), false, false));
  programTexts_.Put(CipherAlphabetField, L"GSYEPVLCZKUAHRIWDMTOBXJNQF");
  CipherRandomButton = AddButton(new TMiniAppButton(this, L"*", LayoutRect(4)));
  DecryptButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(5)));
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(6)));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(7));
  SetPanes(plain, cipher, cipher);
  // The order counts: a value is addressed by its position here, so the alphabets are values 2 and
  // 3.
  RememberValues({{TValueKind::Text, plain},
                  {TValueKind::Text, cipher},
                  {TValueKind::Text, PlainAlphabetField},
                  {TValueKind::Text, CipherAlphabetField}});

  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_Chao::EncryptCommand>(this)));
  DecryptButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_Chao::DecryptCommand>(this)));
  // Lambdas, as the two buttons share one method and differ only in the field and the name they
  // pass to it.
  PlainRandomButton->SetOnCommand(
      TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { RandomAlphabet(PlainAlphabetField, kPlainAlphabetName); }));
  CipherRandomButton->SetOnCommand(
      TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { RandomAlphabet(CipherAlphabetField, kCipherAlphabetName); }));
}

void TGC_Chao::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(8));
  ControlsPos->SetCount(8);
  const int h = TextExtent(L"H").cy;
  const int L = h + 5;
  // Three rows of h + 5 and the gaps are taken off before halving. For height 400 and h = 15, m is
  // (400 - 45 - 39) / 2 = 158: the button row covers 214 to 234 and the lower pane 238 to 396.
  // That pane is placed from the bottom edge, so a pixel lost in halving widens the gap above it.
  const int m = (height - 3 * h - 39) / 2;
  const int W = width;
  const int b = PairButtonWidth(this, {18, 19}, 5 * L, W);
  const TControlRect rects[8] = {
      Box(4, 4, W - 8, m),
      Box(4, m + 8, W - L - 12, L),
      Box(W - L - 4, m + 8, L, L),
      Box(4, m + L + 12, W - L - 12, L),
      Box(W - L - 4, m + L + 12, L, L),
      Box(W / 2 + 4, m + 2 * L + 16, b, L),
      Box(W / 2 - b - 4, m + 2 * L + 16, b, L),
      Box(4, height - m - 4, W - 8, m),
  };
  for (int i = 0; i < 8; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

std::optional<TGC_Chao::TAlphabets> TGC_Chao::ReadAlphabets() {
  // The plain alphabet is read first and a failure returns at once, so one press does not complain
  // about both fields.
  const std::optional<std::string> plain = ReadText8(PlainAlphabetField);
  if (!plain) return std::nullopt;
  const std::optional<std::string> cipher = ReadText8(CipherAlphabetField);
  if (!cipher) return std::nullopt;
  const TChaoCheck check = ChaoCheckAlphabets(*plain, *cipher);
  if (check.fault == TChaoFault::kNone) return TAlphabets{*plain, *cipher};
  // Any fault other than kEmpty and kRepeated gets the message about different lengths; a new
  // TChaoFault value needs its own branch here.
  ErrorText(check.fault == TChaoFault::kEmpty      ? kEmptyAlphabetText
            : check.fault == TChaoFault::kRepeated ? kRepeatedCharacterText
                                                   : kLengthsDifferText);
  (check.alphabet == 0 ? PlainAlphabetField : CipherAlphabetField)->SetFocus();
  return std::nullopt;
}

void TGC_Chao::RandomAlphabet(TMiniAppEdit* field, int nameText) {
  // A refusal leaves the field and its record as they were.
  if (!MayReplaceTypedText(this, programTexts_, {{field, FieldNamed(nameText)}})) return;
  // Put also records the new alphabet, so pressing again replaces it unasked as long as nobody has
  // edited it. The other alphabet is not looked at; whether the two fit together is checked at the
  // next encryption or decryption.
  programTexts_.Put(field, WideFromAnsi(ChaoRandomAlphabet(RandomService())));
}

// Line breaks and other characters pass through: the result is not wrapped.
void TGC_Chao::EncryptCommand(TMiniAppObject*) {
  if (const std::optional<TAlphabets> alphabets = ReadAlphabets()) {
    // The text goes in as it stands in the pane, with no change to capitals.
    SetText8(CipherPane(), ChaoEncrypt(alphabets->plain, alphabets->cipher, Text8(PlainPane())));
  }
}

// The counterpart of EncryptCommand, with the alphabets in the same order: plain first, cipher
// second. Only the function called and the direction between the panes differ.
void TGC_Chao::DecryptCommand(TMiniAppObject*) {
  if (const std::optional<TAlphabets> alphabets = ReadAlphabets()) {
    SetText8(PlainPane(), ChaoDecrypt(alphabets->plain, alphabets->cipher, Text8(CipherPane())));
  }
}

std::unique_ptr<TMiniAppWindow> MakeChaoDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Chao>(owner); }

}  // namespace zelkor
