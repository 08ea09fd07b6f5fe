/*
 * Builds the shared window for two-way text tools; a derived class supplies only EncodeClick and
 * DecodeClick. The constructor first stores what the layout measures, then creates the window,
 * computes the rectangles and makes each control from its rectangle, so this order has to stay.
 * ComputeLayout fills the same six rectangles again for a new size. GetValue and SetValue carry
 * the two texts and the list index in and out as strings.
 */
#include "codes/ui/two_pane_code_dlg.h"

#include <algorithm>
#include <optional>

#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/field_command.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {

TTwoPaneCodeWindow::TTwoPaneCodeWindow(TMiniAppWindow* owner, const TSetup& setup) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(setup.caption));
  SetControlsPos(std::make_unique<TControlsPos>(6));
  listLabel_ = setup.listLabel;
  // Copied because the array behind an initializer_list ends with the constructor call, while
  // ComputeLayout measures these texts again later.
  items_.assign(setup.items.begin(), setup.items.end());
  CreateWnd(setup.key, Settings.GlobalFontHeigth, true, false);
  menu_ = AddTextToolMenu(this, setup.help);

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  const HFONT mono = GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false);
  upper_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(0), false, true));
  label_ = AddLabel(new TMiniAppLabel(this, ToolText(setup.listLabel), ControlsPos->GetRect(1)));
  method_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(2)));
  for (const wchar_t* item : setup.items) method_->AddItem(item);
  method_->SetItemIndex(setup.startIndex);
  decode_ = AddButton(new TMiniAppButton(this, ToolText(19), ControlsPos->GetRect(3)));
  encode_ = AddButton(new TMiniAppButton(this, ToolText(18), ControlsPos->GetRect(4)));
  lower_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(5), false, true));
  upper_->SetFont(mono);
  lower_->SetFont(mono);
  // Encode turns the upper text into the lower code, Decode the code back:
  // neither runs on an empty field (field_command.h).
  decode_->SetOnCommand(FromFilledField(this, lower_, FieldNamed(kBottomCodePane),
                                        TMiniAppNotifyEvent::Of<&TTwoPaneCodeWindow::DecodeClick>(this)));
  // EncodeClick and DecodeClick are pure virtual, so a click reaches the derived class's version
  // through the member pointer.
  encode_->SetOnCommand(FromFilledField(this, upper_, FieldNamed(kTopTextPane),
                                        TMiniAppNotifyEvent::Of<&TTwoPaneCodeWindow::EncodeClick>(this)));
  // The menu was made before the fields existed, so it gets them only now. The wrap width is read
  // after SetFont, as the characters that fit on a line depend on the font.
  menu_->TextField = upper_;
  menu_->ResultField = lower_;
  menu_->WrapWidth = lower_->CharsPerLine();
}

void TTwoPaneCodeWindow::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(6);
  const int r = LayoutUnit(this);
  const int h = r - 5;
  // The label and the list as wide as their texts, the list under the label
  // where the row cannot hold both.
  const int label = std::min(TextColumnWidth(this, {listLabel_}, 8, 5 * r), width - 8);
  const TRowPlace list = PlaceOnRow(ListColumnWidth(this, items_, 5 * r), label + 8, width - 4, 4);
  // A list moved under its label pushes the buttons down by r + 6, and both fields share the lost
  // height.
  const int below = list.beside ? 0 : r + 6;
  const int b = PairButtonWidth(this, {18, 19}, 5 * r, width);
  // With r = 25, height 400 and the list beside its label, e = (400 - 40 - 30) / 2 = 165: the
  // fields take 4 to 169 and 231 to 396, the buttons 202 to 227.
  const int e = (height - 2 * h - 30 - below) / 2;
  auto rect = [](int left, int top, int w, int ht) { return TControlRect{left, top, left + w, top + ht}; };
  ControlsPos->Rects[0] = rect(4, 4, width - 8, e);
  ControlsPos->Rects[1] = rect(4, e + 10, label, r);
  ControlsPos->Rects[2] = rect(list.left, e + 8 + below, list.width, 4 * r);
  ControlsPos->Rects[3] = rect(width / 2 + 4, e + r + 12 + below, b, r);
  ControlsPos->Rects[4] = rect(width / 2 - b - 4, e + r + 12 + below, b, r);
  ControlsPos->Rects[5] = rect(4, height - e - 4, width - 8, e);
  if (Handle) UpdateScrollRange(height);
}

// The index numbers must match those in SetValue, or a remembered text would return to the wrong
// control.
std::wstring TTwoPaneCodeWindow::GetValue(int index) {
  switch (index) {
    case 0: return upper_->GetText();
    case 1: return lower_->GetText();
    case 2: return std::to_wstring(method_->GetItemIndex());
    default: return {};
  }
}

void TTwoPaneCodeWindow::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case 0: upper_->SetText(text); break;
    case 1: lower_->SetText(text); break;
    // Text that is not a number selects entry 0, not the tool's own startIndex.
    case 2: method_->SetItemIndex(ParseInt32(AnsiFromWide(text)).value_or(0)); break;
    default: break;
  }
}

}  // namespace zelkor
