#include "ciphers/ui/caesar_dlg.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ciphers/caesar.h"
#include "ciphers/cipher_text.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"

namespace zelkor {
namespace {

enum { kModeOwnAlphabet = 7, kModeReversed = 8, kAlphabetOwn = 3 };
constexpr char kReversedAlphabet[] = "ZYXWVUTSRQPONMLKJIHGFEDCBA";

// The alphabets behind the alphabet list's first three items.
std::string ListAlphabet(int item) {
  switch (item) {
    case 0:
      return std::string(kAlphabetAZ);
    case 1:
      return std::string(kAlphabetAZ09);
    case 2:
      return CharacterRange(33, 126);  // ROT47
    default:
      return {};
  }
}

// The alphabet list: the three alphabets above and the user's own.
std::vector<std::wstring> AlphabetItems() { return {L"A-Z", L"A-Z0-9", L"Rot47", ToolText(303)}; }

}  // namespace

TGC_rot13::TGC_rot13(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"Rot13Dlg", 17, L"Caesar.html", kPaneMenuTexts59}) {
  BuildMenu();
  ComputeFirstLayout();
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(0));
  DirectionBox = AddCheckBox(new TMiniAppCheckBox(this, L">", LayoutRect(1)));
  NextShiftButton = AddButton(new TMiniAppButton(this, L">", LayoutRect(2)));
  DecipherButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(3)));
  EncipherButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(4)));
  GuessButton = AddButton(new TMiniAppButton(this, ToolText(302), LayoutRect(5)));
  ShiftLabel = AddLabel(new TMiniAppLabel(this, ToolText(20), LayoutRect(6)));
  ShiftField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(7), false, false));
  KeyField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(8), false, false));
  AlphabetField = AddEdit(new TMiniAppEdit(this, WideFromAnsi(std::string(kAlphabetAZ09)), LayoutRect(9), false, false));
  ModeList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(10)));
  for (int text : {175, 176, 177, 178, 179, 180, 181, 303, 398}) ModeList->AddItem(ToolText(text));
  ModeList->SetItemIndex(0);
  AlphabetList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(11)));
  for (const std::wstring& item : AlphabetItems()) AlphabetList->AddItem(item);
  AlphabetList->SetItemIndex(0);
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(12));
  SetPanes(plain, cipher, cipher);
  RememberValues({{TValueKind::Text, plain},
                  {TValueKind::Text, ShiftField},
                  {TValueKind::Text, cipher},
                  {TValueKind::Text, KeyField},
                  {TValueKind::ListIndex, ModeList},
                  {TValueKind::ListIndex, AlphabetList},
                  {TValueKind::Text, AlphabetField},
                  {TValueKind::Check, DirectionBox}});

  EncipherButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_rot13::EncipherCommand>(this)));
  DecipherButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_rot13::DecipherCommand>(this)));
  NextShiftButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_rot13::NextShiftCommand>(this)));
  // The guess of a key is made from the lower pane's frequencies.
  GuessButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_rot13::GuessCommand>(this)));
  ModeList->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_rot13::ModeChanged>(this));
  AlphabetList->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_rot13::AlphabetChosen>(this));
}

void TGC_rot13::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(13));
  ControlsPos->SetCount(13);
  const int h = TextExtent(L"H").cy + 2;
  const bool large = IsLargeScreen();
  // Buttons and the direction box show their whole texts.
  const int b = TextColumnWidth(this, {18, 19}, 8, large ? 5 * h : 4 * h);
  const int box = std::max(h, GetSystemMetrics(SM_CXMENUCHECK) + 6 + TextWidth(L">"));
  const int tip = TextColumnWidth(this, {302}, 8, 2 * h);
  const int g = large ? 6 : 3;
  const int W = width, H = height;
  // The two buttons follow the shift row, the alphabet list and "Tip" the
  // mode list, each on a row of their own where the screen is too narrow;
  // both lists show their longest items whole.
  const int afterShift = 4 * h + 2 * g + box + h + 8 + g;
  const TRowPlace buttons = PlaceOnRow(2 * (g + b), afterShift, W, 4);
  const int mode = ListColumnWidth(this, {175, 176, 177, 178, 179, 180, 181, 303, 398}, large ? 8 * h : 7 * h);
  const int alphabet = ListColumnWidth(this, AlphabetItems(), large ? 6 * h : 5 * h);
  const TRowPlace lists = PlaceOnRow(alphabet + g + tip, mode + g + 4, W - 4, 4);
  // A closed list stands taller than a button: its rows are h + 10 apart.
  const int extra = (buttons.beside ? 0 : h + 4) + (lists.beside ? 0 : h + 10);
  const int p = (height - 3 * h - 32 - extra) / 2;
  const int key = p + h + 12 + (buttons.beside ? 0 : h + 4);
  const int listRow = key + 2 * h + 8;
  const int secondListRow = lists.beside ? listRow : listRow + h + 10;
  const int buttonRow = buttons.beside ? p + 8 : key - h - 4;
  const TControlRect rects[13] = {
      CutBox(4, 4, W - 8, p, W, H),
      CutBox(4 * h + 2 * g + 4, p + 8, box, h, W, H),
      CutBox(4 * h + 2 * g + box + 8, p + 8, h, h, W, H),
      CutBox(W - 2 * (g + b), buttonRow, b, h, W, H),
      CutBox(W - (g + b), buttonRow, b, h, W, H),
      CutBox(W - (g + tip), secondListRow + 2, tip, h, W, H),
      CutBox(4, p + 11, 2 * h, h, W, H),
      CutBox(2 * h + 4, p + 8, 2 * h, h, W, H),
      CutBox(4, key, W - 8, h, W, H),
      CutBox(4, key + h + 4, 25 * h, h, W, H),
      CutBox(4, listRow, mode, 17 * h, W, H),
      CutBox(lists.left, secondListRow, alphabet, 17 * h, W, H),
      CutBox(4, secondListRow + h + 10, W - 8, p, W, H),
  };
  for (int i = 0; i < 13; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

std::optional<int64_t> TGC_rot13::ReadShift() {
  // No number at all: the shift 16, shown in the field like a negative
  // shift's absolute value.
  const std::optional<int32_t> read =
      ReadWholeNumberOrDefault(this, ShiftField, ToolText(20), 16, INT32_MIN, INT32_MAX, TBelowLow::Return,
                               TNotANumber::Default);
  if (!read) return std::nullopt;
  int64_t shift = *read;
  if (shift < 0) {
    shift = -shift;
    SetText8(ShiftField, FormatInteger(shift));
  }
  return shift;
}

// The alphabet and the key are read for their characters: as "?", one they
// cannot hold would be a character of the alphabet the user never typed.
std::optional<std::string> TGC_rot13::ReadAlphabet() {
  std::optional<std::string> alphabet = ReadableText(AlphabetField);
  if (alphabet && alphabet->empty()) {
    ErrorText(348);
    return std::nullopt;
  }
  return alphabet;
}

bool TGC_rot13::Run(bool encipher, int64_t shift) {
  const std::optional<std::string> alphabet = ReadAlphabet();
  if (!alphabet) return false;
  const int32_t mode = ModeList->GetItemIndex();
  // A key the mode does not use is not read.
  const std::optional<std::string> typedKey = CaesarModeUsesKey(mode) ? ReadableText(KeyField) : std::string();
  if (!typedKey) return false;
  const TCaesarKey key = CaesarSetup(*alphabet, shift, *typedKey, mode);
  if (encipher) {
    SetText8(CipherPane(), WordWrap(CaesarEncrypt(key, Text8(PlainPane())), WrapWidth()));
  } else {
    SetText8(PlainPane(), WordWrap(CaesarDecrypt(key, Text8(CipherPane())), WrapWidth()));
  }
  return true;
}

// The engine's positive shift moves letters back: the ticked ">" box gives
// the classical forward shift (A to D for 3).
void TGC_rot13::EncipherCommand(TMiniAppObject*) {
  const std::optional<int64_t> shift = ReadShift();
  if (shift) Run(true, DirectionBox->GetChecked() ? -*shift : *shift);
}

void TGC_rot13::DecipherCommand(TMiniAppObject*) {
  const std::optional<int64_t> shift = ReadShift();
  if (shift) Run(false, DirectionBox->GetChecked() ? -*shift : *shift);
}

void TGC_rot13::NextShiftCommand(TMiniAppObject*) {
  const std::optional<std::string> alphabet = ReadableText(AlphabetField);
  if (!alphabet || alphabet->empty()) return;
  const std::optional<int64_t> read = ReadShift();
  if (!read) return;
  int64_t shift = *read + 1;
  if (shift > static_cast<int64_t>(alphabet->size())) shift = 1;
  SetText8(ShiftField, FormatInteger(shift));
  Run(false, shift);
}

void TGC_rot13::GuessCommand(TMiniAppObject*) {
  const std::optional<std::string> alphabet = ReadAlphabet();
  if (!alphabet) return;
  SetText8(KeyField, CaesarGuessKey(*alphabet, Text8(CipherPane())));
  ModeList->SetItemIndex(kModeOwnAlphabet);
}

// Runs on every notification of the list, as the reversed alphabet only
// makes sense with A to Z.
void TGC_rot13::ModeChanged(TMiniAppObject*) {
  if (ModeList->GetItemIndex() != kModeReversed) return;
  KeyField->SetText(WideFromAnsi(kReversedAlphabet));
  AlphabetList->SetItemIndex(0);
  AlphabetChosen();
}

void TGC_rot13::AlphabetChosen(TMiniAppObject*) {
  const std::string alphabet = ListAlphabet(AlphabetList->GetItemIndex());
  if (!alphabet.empty()) SetText8(AlphabetField, alphabet);
}

// After every value: a shift field left empty reads 16, and the alphabet
// list always has an item, whose alphabet a restored index puts in the field.
void TGC_rot13::SetValue(int index, const std::wstring& text) {
  if (index == 4) {
    const int32_t mode = ParseInt32(AnsiFromWide(text)).value_or(0);
    ModeList->SetItemIndex(mode < 0 ? 0 : mode);
  } else {
    TCipherPaneWindow::SetValue(index, text);
  }
  if (index == 5) AlphabetChosen();
  if (ShiftField->GetText().empty()) ShiftField->SetText(L"16");
  if (AlphabetList->GetItemIndex() < 0) {
    AlphabetList->SetItemIndex(0);
    AlphabetChosen();
  }
}

std::unique_ptr<TMiniAppWindow> MakeCaesarDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_rot13>(owner); }

}  // namespace zelkor
