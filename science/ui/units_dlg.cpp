#include "science/ui/units_dlg.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_helpers.h"
#include "framework/number_field.h"
#include "framework/ui/tool_window.h"
#include "geo/ui/tool_window_support.h"
#include "science/two_language_name.h"

namespace zelkor {
namespace {

constexpr TNumberDomain kAnyNumber{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

std::vector<std::wstring> CategoryNames(const TEinheiten& table) {
  std::vector<std::wstring> names;
  for (int c = 0; c < table.CategoryCount(); ++c) names.push_back(WideFromU16(table.CategoryName(c)));
  return names;
}

// Which part of a two-language unit name the language file shows.
int UnitNamePart() { return LanguageNamePart(); }

// The units of every category: the unit lists keep one width whichever
// category is chosen.
std::vector<std::wstring> AllUnitNames(const TEinheiten& table) {
  std::vector<std::wstring> names;
  for (int c = 0; c < table.CategoryCount(); ++c) {
    for (int u = 0; u < table.UnitCount(c); ++u) names.push_back(WideFromAnsi(table.UnitName(c, u, UnitNamePart())));
  }
  return names;
}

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
  auto rect = [](int left, int top, int w, int h) { return TControlRect{left, top, left + w, top + h}; };
  auto rowTop = [r](int row) { return 4 + row * (r + 6); };
  // The lists show their longest names whole. The category list takes the
  // rest of its label's row, or a row of its own where that is too short.
  const TRowPlace category = PlaceOnRow(ListColumnWidth(this, CategoryNames(table_), c), c + 8, width - 4, 4);
  ControlsPos->Rects[0] = rect(4, rowTop(0) + 2, c, r);
  int row = category.beside ? 0 : 1;
  ControlsPos->Rects[1] = rect(category.left, rowTop(row), category.beside ? width - c - 12 : category.width, 6 * r);
  // Each unit list starts a row; its value, caption and button follow it
  // while they fit, else they fill the row below.
  const int unitWidth = std::min(ListColumnWidth(this, AllUnitNames(table_), c), width - 8);
  for (int side = 0; side < 2; ++side) {
    ++row;
    const int first = 2 + 4 * side;
    ControlsPos->Rects[first] = rect(4, rowTop(row), unitWidth, 6 * r);
    const TRowPlace rest = PlaceOnRow(2 * c + 4, unitWidth + 8, width - 4, 4);
    if (!rest.beside) ++row;
    // The value takes half the room, caption and button a quarter each.
    const int value = (width - 4 - rest.left - 4) / 2;
    const int small = (value - 4) / 2;
    ControlsPos->Rects[first + 1] = rect(rest.left, rowTop(row) + 2, value, r);
    ControlsPos->Rects[first + 2] = rect(rest.left + value + 4, rowTop(row) + 4, small, r);
    ControlsPos->Rects[first + 3] = rect(rest.left + value + small + 8, rowTop(row) + 2, small, r);
  }
  if (Handle) UpdateScrollRange(height);
}

void TGC_Einheiten::CategoryChanged(TMiniAppObject*) {
  const int c = category_->GetItemIndex();
  unitA_->Clear();
  unitB_->Clear();
  for (int u = 0; u < table_.UnitCount(c); ++u) {
    const std::wstring name = WideFromAnsi(table_.UnitName(c, u, UnitNamePart()));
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
// holds, is refused in an error box naming its field (and the first character
// that stops the number, with its place); the other field keeps
// its text. A result too small to keep a digit is written as 0 with a note.
void TGC_Einheiten::Convert(TMiniAppEdit* from, TMiniAppComboBox* fromUnit, TMiniAppEdit* to,
                            TMiniAppComboBox* toUnit) {
  const std::wstring name = from == valueA_ ? captionA_->GetText() : captionB_->GetText();
  const std::string typed = NumberFieldText(from);
  const std::optional<double> x = ReadNumberField(typed, kAnyNumber);
  if (!x) {
    // Named by what stops the number, as typed, with its place.
    FieldValueErrorBox(this, name, from->GetText(), kAnyNumber);
    return;
  }
  const double y = table_.Convert(category_->GetItemIndex(), *x, fromUnit->GetItemIndex(), toUnit->GetItemIndex());
  if (!std::isfinite(y)) {
    ErrorBox(ToolText(136));
    return;
  }
  const TConvertedText shown = ConvertedText(*x, y);
  SetFieldText(to, shown.text);
  if (shown.tooSmall) InfoBox(ToolText(1653));
}

void TGC_Einheiten::ConvertForward(TMiniAppObject*) { Convert(valueA_, unitA_, valueB_, unitB_); }
void TGC_Einheiten::ConvertBackward(TMiniAppObject*) { Convert(valueB_, unitB_, valueA_, unitA_); }

std::unique_ptr<TMiniAppWindow> MakeEinheitenDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Einheiten>(owner);
}

}  // namespace zelkor
