/*
 * Enciphers and deciphers bytes that the user writes as literal text, with a key written the same
 * way. Both buttons end in Run, which decodes the source and key fields, applies the chosen method
 * and writes the result as literal text into the opposite field, where the other button can read
 * it back. The form list affects only how a result is written, not how a field is read. The
 * constructor must compute the layout before it creates controls, because each takes its rectangle
 * by index.
 */
#include "ciphers/ui/rons_code_dlg.h"

#include "ciphers/rc4.h"
#include "framework/literal_text.h"

namespace zelkor {
namespace {

// Captions the output field's menu entries and also names that field in the error box when its
// text cannot be decoded.
constexpr int kOutputPaneText = 720;
// "XOR needs a key ..."
constexpr int kXorWithoutKeyText = 1688;
// Must stay the position of "XOR" in the method list filled by the constructor, since Run compares
// it with the selected index.
constexpr int kXorMethod = 1;

}  // namespace

TGC_RonsCode::TGC_RonsCode(TMiniAppWindow* owner)
    : TThreePaneWindow(owner, {L"RonsCodeDlg", 344, L"RonsCode.html", kPaneMenuTexts64, true}) {
  // These texts and the panes given to SetMenuPanes below are paired by position, so both must
  // keep the order input, key, output.
  BuildPaneMenu({167, 168, kOutputPaneText});
  ComputeFirstLayout();
  EncipherButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(0)));
  DecipherButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(1)));
  FormList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(2)));
  for (const wchar_t* item : {L"02", L"10", L"16", L"Alpha", L"Buchstabe", L"Buchstabe+10"}) FormList->AddItem(item);
  FormList->SetItemIndex(1);
  MethodList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(3)));
  for (const wchar_t* item : {L"RC4", L"XOR"}) MethodList->AddItem(item);
  MethodList->SetItemIndex(1);
  InputPane = AddPane(L"", LayoutRect(4));
  KeyPane = AddPane(L"", LayoutRect(5));
  OutputPane = AddPane(L"", LayoutRect(6));
  // Literal text wraps only where that keeps its bytes.
  SetMenuPanes({TMenuPane{InputPane, 167, WrapLiteralText}, TMenuPane{KeyPane, 168, WrapLiteralText},
                TMenuPane{OutputPane, kOutputPaneText, WrapLiteralText}});
  RememberValues({{TValueKind::Text, InputPane},
                  {TValueKind::Text, KeyPane},
                  {TValueKind::Text, OutputPane},
                  {TValueKind::ListIndex, FormList},
                  {TValueKind::ListIndex, MethodList}});

  EncipherButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_RonsCode::EncipherCommand>(this)));
  DecipherButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_RonsCode::DecipherCommand>(this)));
}

void TGC_RonsCode::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(7));
  ControlsPos->SetCount(7);
  const int h = TextExtent(L"H").cy;
  const int row = h + 5;
  // Three panes, two rows and six gaps of 4 fill the height. With height 304 and row 20, c is 80:
  // panes start at 4, 88 and 220, the lists at 172 and the buttons at 196.
  const int c = (height - 2 * row - 24) / 3;
  const int W = width;
  // The lists in one row and the buttons in the next: one row is too narrow
  // for both on a small screen.
  const int half = (W - 12) / 2;
  const TControlRect rects[7] = {
      Box(4, 2 * c + row + 16, half, row),             // encipher
      Box(half + 8, 2 * c + row + 16, half, row),      // decipher
      Box(4, 2 * c + 12, half, 4 * row),               // form
      Box(half + 8, 2 * c + 12, half, 4 * row),        // method
      Box(4, 4, W - 8, c),                             // input
      Box(4, c + 8, W - 8, c),                         // key
      Box(4, 2 * c + 2 * row + 20, W - 8, c),          // output
  };
  for (int i = 0; i < 7; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

void TGC_RonsCode::Run(TMiniAppEdit* source, int sourceText, TMiniAppEdit* target) {
  const std::optional<std::string> data = ReadLiteralBytes(source, sourceText);
  // The key is decoded only when the source was readable, so a failed command shows one error box,
  // not two.
  const std::optional<std::string> key = data ? ReadLiteralBytes(KeyPane, 168) : std::nullopt;
  if (!data || !key) return;
  // XOR with no key byte would give back the text itself as its cipher.
  if (MethodList->GetItemIndex() == kXorMethod && key->empty()) {
    ErrorText(kXorWithoutKeyText);
    return;
  }
  // One call serves both directions because RC4 and XOR undo themselves under the same key: byte
  // 65 with key byte 3 gives 66 under XOR, and 66 with 3 gives 65 again.
  const std::string result = ByteCipherApply(MethodList->GetItemIndex(), *data, *key);
  SetText8(target, WrapLiteralText(EncodeLiteralText(result, ByteCipherBase(FormList->GetItemIndex())), WrapWidth()));
}

void TGC_RonsCode::EncipherCommand(TMiniAppObject*) { Run(InputPane, 167, OutputPane); }

void TGC_RonsCode::DecipherCommand(TMiniAppObject*) { Run(OutputPane, kOutputPaneText, InputPane); }

std::unique_ptr<TMiniAppWindow> MakeRonsCodeDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_RonsCode>(owner); }

}  // namespace zelkor
