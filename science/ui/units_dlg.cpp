#include "science/ui/units_dlg.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_helpers.h"
#include "framework/number_field.h"
#include "framework/ui/tool_window.h"
#include "geo/ui/tool_window_support.h"
#include "science/value_text.h"

namespace zelkor {
namespace {

constexpr TNumberDomain kAnyNumber{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

}  // namespace

TGC_Einheiten::TGC_Einheiten(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(390));
  SetControlsPos(std::make_unique<TControlsPos>(10));
  CreateWnd(L"EinheitenDlg", Settings.GlobalFontHeigth, true, false);
  table_.LoadFromFile(std::filesystem::path(Settings.AppDir + u"units.csv"));

  TMiniAppMainMenu* menu = GetMainMenu();
  AddMenuItem(this, menu, ToolText(4), TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
                SendMessageW(Handle, WM_CLOSE, 0, 0);
              }));
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(1));
  AddMenuItem(this, popup, ToolText(135),
              TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Einheiten.html"); }));
  AddDialogIO(this, popup);
  menu->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  AddLabel(new TMiniAppLabel(this, ToolText(391), ControlsPos->GetRect(0)));
  category_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(1)));
  unitA_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(2)));
  valueA_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(3), false, false));
  captionA_ = AddLabel(new TMiniAppLabel(this, ToolText(392), ControlsPos->GetRect(4)));
  forward_ = AddButton(new TMiniAppButton(this, ToolText(108), ControlsPos->GetRect(5)));
  unitB_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(6)));
  valueB_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(7), false, false));
  captionB_ = AddLabel(new TMiniAppLabel(this, ToolText(392), ControlsPos->GetRect(8)));
  backward_ = AddButton(new TMiniAppButton(this, ToolText(108), ControlsPos->GetRect(9)));

  for (int c = 0; c < table_.CategoryCount(); ++c) category_->AddItem(WideFromU16(table_.CategoryName(c)));
  category_->SetItemIndex(0);
  category_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Einheiten::CategoryChanged>(this));
  unitA_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Einheiten::UnitChanged>(this));
  unitB_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Einheiten::UnitChanged>(this));
  forward_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Einheiten::ConvertForward>(this));
  backward_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Einheiten::ConvertBackward>(this));
  CategoryChanged(nullptr);
}

void TGC_Einheiten::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(10);
  const int r = TextExtent(L"H").cy + 5;
  const int c = (width - 16) / 3;
  const int s = (c - 4) / 2;
  const int x0 = 4, x1 = c + 8, x2 = 2 * c + 12, x3 = 2 * c + s + 16;
  auto rect = [](int left, int top, int w, int h) { return TControlRect{left, top, left + w, top + h}; };
  ControlsPos->Rects[0] = rect(x0, 6, c, r);
  // The category box has the rest of its row: "Frequenz/Frequency" is long.
  ControlsPos->Rects[1] = rect(x1, 4, width - x1 - 4, 6 * r);
  ControlsPos->Rects[2] = rect(x0, r + 10, c, 6 * r);
  ControlsPos->Rects[3] = rect(x1, r + 12, c, r);
  ControlsPos->Rects[4] = rect(x2, r + 14, s, r);
  ControlsPos->Rects[5] = rect(x3, r + 12, s, r);
  ControlsPos->Rects[6] = rect(x0, 2 * r + 16, c, 6 * r);
  ControlsPos->Rects[7] = rect(x1, 2 * r + 18, c, r);
  ControlsPos->Rects[8] = rect(x2, 2 * r + 20, s, r);
  ControlsPos->Rects[9] = rect(x3, 2 * r + 18, s, r);
  if (Handle) UpdateScrollRange(height);
}

void TGC_Einheiten::CategoryChanged(TMiniAppObject*) {
  const int c = category_->GetItemIndex();
  unitA_->Clear();
  unitB_->Clear();
  for (int u = 0; u < table_.UnitCount(c); ++u) {
    const std::wstring name = WideFromAnsi(table_.UnitName(c, u));
    unitA_->AddItem(name);
    unitB_->AddItem(name);
  }
  unitA_->SetItemIndex(0);
  unitB_->SetItemIndex(0);
  UnitChanged(nullptr);
}

void TGC_Einheiten::UnitChanged(TMiniAppObject*) {
  const int c = category_->GetItemIndex();
  captionA_->SetText(WideFromAnsi(table_.UnitCaption(c, unitA_->GetItemIndex())));
  captionB_->SetText(WideFromAnsi(table_.UnitCaption(c, unitB_->GetItemIndex())));
}

// A value that is not a plain number, or one whose converted value no double
// holds, is refused in an error box naming its field; the other field keeps
// its text.
void TGC_Einheiten::Convert(TMiniAppEdit* from, TMiniAppComboBox* fromUnit, TMiniAppEdit* to,
                            TMiniAppComboBox* toUnit) {
  const std::wstring name = from == valueA_ ? captionA_->GetText() : captionB_->GetText();
  const std::optional<double> x = ReadNumberField(FieldText(from), kAnyNumber);
  if (!x) {
    FieldErrorBox(this, name);
    return;
  }
  const double y = table_.Convert(category_->GetItemIndex(), *x, fromUnit->GetItemIndex(), toUnit->GetItemIndex());
  if (!std::isfinite(y)) {
    ErrorBox(ToolText(136));
    return;
  }
  SetFieldText(to, FormatTenDigits(y));
}

void TGC_Einheiten::ConvertForward(TMiniAppObject*) { Convert(valueA_, unitA_, valueB_, unitB_); }
void TGC_Einheiten::ConvertBackward(TMiniAppObject*) { Convert(valueB_, unitB_, valueA_, unitA_); }

std::unique_ptr<TMiniAppWindow> MakeEinheitenDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Einheiten>(owner);
}

}  // namespace zelkor
