/*
 * Runs a rail fence cipher window in which a small rails field sits between a plain and a cipher
 * pane. The constructor builds the menu, has the layout computed and only then creates the
 * controls, each placed by its index in ComputeLayout's list. A button press goes through
 * ReadRails first, and only a usable number lets the text of one pane be converted and written to
 * the other.
 */
#include "ciphers/ui/rail_fence_dlg.h"

#include <climits>

#include "ciphers/rail_fence.h"
#include "framework/text_utils.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"

namespace zelkor {

TGC_Latten::TGC_Latten(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"LattenDlg", 221, L"Lattenzaun.html", kPaneMenuTexts64}) {
  BuildMenu();
  ComputeFirstLayout();
  DecodeButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(0)));
  EncodeButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(1)));
  RailsLabel = AddLabel(new TMiniAppLabel(this, ToolText(222), LayoutRect(2)));
  RailsField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(3), false, false));
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(4));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(5));
  SetPanes(plain, cipher, cipher);
  RememberValues({{TValueKind::Text, plain}, {TValueKind::Text, RailsField}, {TValueKind::Text, cipher}});

  EncodeButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_Latten::EncodeCommand>(this)));
  DecodeButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_Latten::DecodeCommand>(this)));
}

void TGC_Latten::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(6));
  ControlsPos->SetCount(6);
  const int L = TextExtent(L"H").cy + 5;
  // Two panes, two rows and five gaps of 4 fill the height. With height 300 and L 20, P is 120:
  // the panes cover 4 to 124 and 176 to 296, the field starts at 128 and the buttons at 152.
  const int P = (height - 2 * L - 20) / 2;
  const int W = width;
  const int b = PairButtonWidth(this, {18, 19}, 5 * L, W);
  const int label = TextColumnWidth(this, {222}, 8, 4 * L);
  const TControlRect rects[6] = {
      Box(W / 2 + 4, P + L + 12, b, L),     Box(W / 2 - b - 4, P + L + 12, b, L),
      Box(4, P + 11, label, L),             Box(label + 4, P + 8, 2 * L, L),
      Box(4, 4, W - 8, P),                  Box(4, height - P - 4, W - 8, P),
  };
  for (int i = 0; i < 6; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

// A number below 1 is handed back by the reader so that message 702 can be shown here: a typed 0
// is stored in rails, yet the result is false. When nothing is read, rails stays unset, so callers
// may use it only after true.
bool TGC_Latten::ReadRails(int32_t& rails) {
  // An empty field: five rails, shown in the field.
  const std::optional<int32_t> read =
      ReadWholeNumberOrDefault(this, RailsField, ToolText(222), 5, 1, INT32_MAX, TBelowLow::Return);
  if (!read) return false;
  rails = *read;
  if (rails >= 1) return true;
  ErrorText(702);
  return false;
}

void TGC_Latten::EncodeCommand(TMiniAppObject*) {
  int32_t rails;
  if (ReadRails(rails)) SetText8(CipherPane(), HardWrap(LattenzaunEncode(Text8(PlainPane()), rails), WrapWidth()));
}

void TGC_Latten::DecodeCommand(TMiniAppObject*) {
  int32_t rails;
  if (ReadRails(rails)) SetText8(PlainPane(), HardWrap(LattenzaunDecode(Text8(CipherPane()), rails), WrapWidth()));
}

std::unique_ptr<TMiniAppWindow> MakeLattenDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Latten>(owner); }

}  // namespace zelkor
