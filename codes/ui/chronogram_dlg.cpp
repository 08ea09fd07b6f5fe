/*
 * Builds a window with a text field, four check boxes, an evaluate button and a result field, and
 * fills the result from the text on a click. The constructor computes the layout before it makes
 * the controls, because each control takes its place from the list of rectangles. A click passes
 * through a filled-field check to EvaluateClick, which turns the check boxes into flags and
 * evaluates the text. GetValue and SetValue give the window's saving and loading the same six
 * values by number.
 */
#include "codes/ui/chronogram_dlg.h"

#include <algorithm>

#include "codes/chronogram.h"
#include "framework/settings.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/field_command.h"

namespace zelkor {

TGC_Chronogramm::TGC_Chronogramm(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(479));
  SetControlsPos(std::make_unique<TControlsPos>(7));
  CreateWnd(L"ChronogrammDlg", Settings.GlobalFontHeigth, true, false);
  menu_ = AddTextToolMenu(this, L"Chronogramm.html");

  // The rectangles must be computed here: the controls below read them through GetRect as they are
  // made.
  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  // The face itself, not the fixed-pitch font setting.
  const HFONT courier = GetFont(L"Courier New", Settings.ScriptFontHeigth, false, false, false, false);
  text_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(0), false, true));
  for (int k = 0; k < FlagCount; ++k) {
    checks_[k] = AddCheckBox(new TMiniAppCheckBox(this, ToolText(480 + k), ControlsPos->GetRect(1 + k)));
  }
  evaluate_ = AddButton(new TMiniAppButton(this, ToolText(19), ControlsPos->GetRect(5)));
  result_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(6), false, true));
  text_->SetFont(courier);
  result_->SetFont(courier);
  evaluate_->SetOnCommand(
      FromFilledField(this, text_, FieldNamed(kTopTextPane), TMiniAppNotifyEvent::Of<&TGC_Chronogramm::EvaluateClick>(this)));
  menu_->TextField = text_;
  menu_->ResultField = result_;
  // Taken after SetFont, since the number of characters that fit a line depends on the font.
  menu_->WrapWidth = text_->CharsPerLine();
}

void TGC_Chronogramm::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(7);
  const int h = LayoutUnit(this);
  // The two fields share what five rows and the margins leave. With height 400 and h 20 that is
  // (400 - 132) / 2 = 134 each; the result field then runs from 262 to 396.
  const int p = (height - (5 * (h + 4) + 12)) / 2;
  auto rect = [](int left, int top, int w, int ht) { return TControlRect{left, top, left + w, top + ht}; };
  ControlsPos->Rects[0] = rect(4, 4, width - 8, p);
  for (int k = 0; k < FlagCount; ++k) ControlsPos->Rects[1 + k] = rect(4, p + 8 + k * (h + 4), 8 * h, h);
  const int b = std::min(TextColumnWidth(this, {19}, 8, 6 * h), width - 8);
  ControlsPos->Rects[5] = rect((width - b) / 2, p + 8 + 4 * (h + 4), b, h);
  ControlsPos->Rects[6] = rect(4, p + 8 + 5 * (h + 4), width - 8, p);
  // The layout can be computed before the window exists; only an existing window has a scroll
  // range to update.
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Chronogramm::GetValue(int index) {
  if (index == 0) return text_->GetText();
  if (index == 1) return result_->GetText();
  // Values 2 to 5 are the check boxes in the order of Flag, so reordering that enum changes what
  // saved values mean.
  if (index >= 2 && index < 2 + FlagCount) return WideFromAnsi(checks_[index - 2]->GetValueText());
  return {};
}

void TGC_Chronogramm::SetValue(int index, const std::wstring& text) {
  if (index == 0) text_->SetText(text);
  if (index == 1) result_->SetText(text);
  if (index >= 2 && index < 2 + FlagCount) checks_[index - 2]->SetValueText(AnsiFromWide(text));
}

void TGC_Chronogramm::EvaluateClick(TMiniAppObject*) {
  TChronogramFlags flags;
  flags.jAsI = checks_[FlagJ]->GetChecked();
  flags.uAsV = checks_[FlagU]->GetChecked();
  flags.wAsVV = checks_[FlagW]->GetChecked();
  flags.yAsII = checks_[FlagY]->GetChecked();
  // The text is read for its Roman numerals: a letter with a mark typed on
  // its own would count as the bare numeral.
  if (const std::optional<std::string> text = ReadableText(text_)) SetFieldText(result_, ChronogramEvaluate(*text, flags));
}

std::unique_ptr<TMiniAppWindow> MakeChronogrammDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Chronogramm>(owner);
}

}  // namespace zelkor
