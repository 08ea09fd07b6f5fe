#include "ciphers/ui/vigenere_dlg.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "ciphers/vigenere.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/tool_modal.h"

namespace zelkor {
namespace {

const wchar_t kHelpPage[] = L"Vigenere.html";
// Captions of the two options: characters outside the alphabet use up key
// letters too; autokey.
constexpr int kAdvanceText = 1377;
constexpr int kAutokeyText = 1378;
// What a key must hold, by alphabet (A-Z, ASCII, A-Z 0-9).
constexpr int kKeyAllowedText[] = {1401, 1402, 1403};
// The alphabet list, in the engine's order.
const std::vector<std::wstring>& VigenereAlphabetItems() {
  static const std::vector<std::wstring> items{L"AZ", L"ASCII", L"AZ09"};
  return items;
}

}  // namespace

TGC_vigenere::TGC_vigenere(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"VigenereDlg", 63, kHelpPage, kPaneMenuTexts64}) {
  BuildMenu([this](TMiniAppMenuPopup* popup) {
    KeyFinderItem =
        AddMenuItem(this, popup, ToolText(536), TMiniAppNotifyEvent::Of<&TGC_vigenere::KeyFinderCommand>(this));
  });
  ComputeFirstLayout();
  DecryptButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(0)));
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(1)));
  KeyLabel = AddLabel(new TMiniAppLabel(this, ToolText(68), LayoutRect(2)));
  KeyField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(3), false, false));
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(4));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(5));
  AdvanceBox = AddCheckBox(new TMiniAppCheckBox(this, ToolText(kAdvanceText), LayoutRect(6)));
  AutokeyBox = AddCheckBox(new TMiniAppCheckBox(this, ToolText(kAutokeyText), LayoutRect(7)));
  AlphabetList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(8)));
  for (const std::wstring& item : VigenereAlphabetItems()) AlphabetList->AddItem(item);
  AlphabetList->SetItemIndex(0);
  SetPanes(plain, cipher, cipher);
  RememberValues({{TValueKind::Text, plain},
                  {TValueKind::Text, KeyField},
                  {TValueKind::Text, cipher},
                  {TValueKind::Check, AdvanceBox},
                  {TValueKind::ListIndex, AlphabetList},
                  {TValueKind::Check, AutokeyBox}});

  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_vigenere::EncryptCommand>(this)));
  DecryptButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_vigenere::DecryptCommand>(this)));
}

void TGC_vigenere::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(9));
  ControlsPos->SetCount(9);
  const int L = TextExtent(L"H").cy + 5;
  const int W = width;
  const int k = TextColumnWidth(this, {68}, 4, 3 * L);  // the key label shows whole
  // The alphabet list shows its longest item whole; the key field takes the
  // rest of the row.
  const int list = ListColumnWidth(this, VigenereAlphabetItems(), 3 * L);
  // The option boxes show their captions whole: the box, a gap, the text;
  // the autokey box at the right end of the row, or below where the row is
  // too narrow for both.
  const int box = GetSystemMetrics(SM_CXMENUCHECK) + 8;
  const int advance = TextColumnWidth(this, {kAdvanceText}, box, L);
  const int autokey = TextColumnWidth(this, {kAutokeyText}, box, L);
  const TRowPlace second = PlaceOnRow(autokey, advance + 12, W - 4, 4);
  const int extra = second.beside ? 0 : L + 4;
  // Key row, option rows and button row between the two panes.
  const int p = (height - 3 * L - 24 - extra) / 2;
  const int options = p + L + 12;
  const int buttons = p + 2 * L + 16 + extra;
  const int b = PairButtonWidth(this, {18, 19}, 4 * L, W);
  const TControlRect rects[9] = {
      Box(W / 2 + 4, buttons, b, L),              Box(W / 2 - b - 4, buttons, b, L),
      Box(4, p + 11, k, L),                       Box(k + 4, p + 8, W - k - list - 12, L),
      Box(4, 4, W - 8, p),                        Box(4, height - p - 4, W - 8, p),
      Box(4, options, advance, L),
      second.beside ? Box(W - autokey - 4, options, autokey, L) : Box(4, options + L + 4, autokey, L),
      Box(W - list - 4, p + 8, list, 5 * L),
  };
  for (int i = 0; i < 9; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

namespace {

TVigenereOptions OptionsOf(TGC_vigenere& w) {
  return TVigenereOptions{w.AdvanceBox->GetChecked(), w.AutokeyBox->GetChecked(), w.AlphabetList->GetItemIndex()};
}

}  // namespace

// A key without any character of the alphabet has no shift to give: the
// engine would take it as "A" and show the text itself as its cipher. A
// character the key cannot hold is refused: as "?" it would shift by a key
// letter the user never typed (ASCII holds "?").
std::optional<std::string> TGC_vigenere::ReadKey() {
  const std::optional<std::string> typed = ReadableText(KeyField, ToolText(68));
  if (!typed) return std::nullopt;
  const std::string key = UpperCaseGerman(*typed);
  const int32_t mode = AlphabetList->GetItemIndex();
  if (mode < 0 || mode >= static_cast<int32_t>(std::size(kKeyAllowedText)) || !VigenereFilterText(mode, key).empty()) {
    return key;
  }
  FieldAllowedErrorBox(this, ToolText(68), ToolText(kKeyAllowedText[mode]));
  return std::nullopt;
}

void TGC_vigenere::EncryptCommand(TMiniAppObject*) {
  if (const std::optional<std::string> key = ReadKey()) {
    SetText8(CipherPane(), VigenereEncrypt(Text8(PlainPane()), *key, OptionsOf(*this)));
  }
}

void TGC_vigenere::DecryptCommand(TMiniAppObject*) {
  if (const std::optional<std::string> key = ReadKey()) {
    SetText8(PlainPane(), VigenereDecrypt(Text8(CipherPane()), *key, OptionsOf(*this)));
  }
}

void TGC_vigenere::KeyFinderCommand(TMiniAppObject*) {
  TGC_VigenereCode finder(this);
  ShowToolModal(finder);
}

// ---------------------------------------------------------------- key finder

TGC_VigenereCode::TGC_VigenereCode(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(TCipherPaneWindow::ToolText(535));
  CreateWnd(L"VigenereCodeDlg", Settings.GlobalFontHeigth, true, false);
  TMiniAppMainMenu* menu = GetMainMenu();
  // Sent, not posted: the window is closed when the item's handler returns.
  CloseItem = AddMenuItem(this, menu, TCipherPaneWindow::ToolText(4),
                          TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { SendMessageW(Handle, WM_CLOSE, 0, 0); }));
  TMiniAppMenuPopup* popup = menu->AddPopup(TCipherPaneWindow::ToolText(1));
  HelpItem = AddMenuItem(this, popup, TCipherPaneWindow::ToolText(135), TMiniAppNotifyEvent::Fn([](TMiniAppObject*) {
                           ShellOpen(WideFromU16(Settings.AppDir) + L"help\\" + kHelpPage);
                         }));
  AddDialogIO(this, popup);
  menu->CreateMenuBar();

  RECT client{};
  ::GetClientRect(Handle, &client);
  ComputeLayout(client.right, client.bottom);
  for (int row = 0; row < 3; ++row) {
    AddLabel(new TMiniAppLabel(this, TCipherPaneWindow::ToolText(537 + row), ControlsPos->GetRect(2 * row)));
    Fields[row] = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(2 * row + 1), false, false));
  }
  FindButton = AddButton(new TMiniAppButton(this, TCipherPaneWindow::ToolText(540), ControlsPos->GetRect(6)));
  FindButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_VigenereCode::FindCommand>(this));
}

void TGC_VigenereCode::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(7));
  ControlsPos->SetCount(7);
  const int L = TextExtent(L"H").cy + 5;
  auto cut = [width](TControlRect r) {
    if (r.right > width - 4) r.right = width - 4;
    return r;
  };
  // The labels as wide as their longest text in either language; the fields
  // start after them and keep their width while the screen has room.
  const int caption = TextColumnWidth(this, {537, 538, 539}, 4, 4 * L);
  const int fieldLeft = std::max(5 * L, caption + 8);
  for (int row = 0; row < 3; ++row) {
    ControlsPos->Rects[2 * row] = cut(TCipherPaneWindow::Box(4, (L + 4) * row + 5, caption, L));
    ControlsPos->Rects[2 * row + 1] = cut(TCipherPaneWindow::Box(fieldLeft, (L + 4) * row + 2, 8 * L, L));
  }
  ControlsPos->Rects[6] = cut(TCipherPaneWindow::Box(width / 2 - 5 * L - 4, 3 * L + 17, 5 * L, L));
}

// Both texts are read place by place for the key: two different characters
// neither can hold would both be "?" and pass for the same non-letter.
void TGC_VigenereCode::FindCommand(TMiniAppObject*) {
  const std::optional<std::string> cipher = ReadableText(Fields[0], TCipherPaneWindow::ToolText(537));
  if (!cipher) return;
  const std::optional<std::string> plain = ReadableText(Fields[1], TCipherPaneWindow::ToolText(538));
  if (!plain) return;
  std::string key;
  const int32_t result = VigenereFindKey(*cipher, *plain, key);
  if (result == 0) {
    TCipherPaneWindow::SetText8(Fields[2], key);
  } else {
    ErrorBox(TCipherPaneWindow::ToolText(result == 1 ? 541 : 542));
  }
}

std::wstring TGC_VigenereCode::GetValue(int index) {
  return index >= 0 && index < 3 ? Fields[index]->GetText() : std::wstring();
}

void TGC_VigenereCode::SetValue(int index, const std::wstring& text) {
  if (index >= 0 && index < 3) Fields[index]->SetText(text);
}

std::unique_ptr<TMiniAppWindow> MakeVigenereDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_vigenere>(owner);
}

}  // namespace zelkor
