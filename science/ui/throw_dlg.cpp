#include "science/ui/throw_dlg.h"

#include <filesystem>

#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "geo/ui/tool_window_support.h"
#include "science/checked.h"
#include "science/decimal_text.h"
#include "science/throw_flight.h"

namespace zelkor {
namespace {

constexpr int kRectCount = 23;  // ten label/edit pairs, button, check box, material list
constexpr int kButtonRect = 20, kDragRect = 21, kMaterialRect = 22;

std::string ResultText(double value, const char* unit) { return FormatFixed(RoundToTenth(value), 1) + unit; }

}  // namespace

TGC_Wurf::TGC_Wurf(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  // Read first: without its list the window is not made.
  materials_ = ParseThrowMaterials(LoadTextFile(std::filesystem::path(Settings.AppDir) / "WurfMaterial.txt"));
  SetCaptionText(ToolText(563));
  SetControlsPos(std::make_unique<TControlsPos>(kRectCount));
  CreateWnd(L"WurfDlg", Settings.GlobalFontHeigth, true, false);
  FinishToolMenu(this, StartToolMenu(this, 1, L"Wurf.html"));

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  for (int i = 0; i < FieldCount; ++i) {
    AddLabel(new TMiniAppLabel(this, ToolText(564 + i), rect(2 * i)));
    const wchar_t* initial = i == Gravity ? L"9.81" : i == AirDensity ? L"1.293" : L"";
    edits_[i] = AddEdit(new TMiniAppEdit(this, initial, rect(2 * i + 1), false, false));
  }
  simulateButton_ = AddButton(new TMiniAppButton(this, ToolText(73), rect(kButtonRect)));
  simulateButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Wurf::Simulate>(this));
  dragBox_ = AddCheckBox(new TMiniAppCheckBox(this, ToolText(574), rect(kDragRect)));
  dragBox_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Wurf::ToggleDrag>(this));
  materialBox_ = AddComboBox(new TMiniAppComboBox(this, rect(kMaterialRect)));
  for (const ThrowMaterial& m : materials_) materialBox_->AddItem(WideFromAnsi(m.name));
  materialBox_->SetItemIndex(0);
  materialBox_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Wurf::ApplyMaterial>(this));
}

void TGC_Wurf::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kRectCount);
  const int h = LayoutUnit(this);
  const int pitch = h + 4;
  auto& R = ControlsPos->Rects;
  for (int i = 0; i < FieldCount; ++i) {
    // Rows 3 and 7 are left free for the drag choice and the button.
    const int extra = i < 3 ? 0 : i < 7 ? pitch : 2 * pitch;
    const int y = pitch * i + extra;
    R[2 * i] = RowRect(4, y + 5, 6 * h, h, width);
    R[2 * i + 1] = RowRect(7 * h, y + 2, 8 * h, h, width);
  }
  R[kButtonRect] = RowRect((width - 5 * h) / 2, 8 * pitch + 2, 5 * h, h, width);
  R[kDragRect] = RowRect(4, 3 * pitch + 5, 6 * h, h, width);
  R[kMaterialRect] = RowRect(7 * h, 3 * pitch + 2, 8 * h, 5 * h, width);
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Wurf::GetValue(int index) {
  if (index < FieldCount) return edits_[index]->GetText();
  return WideFromAnsi(dragBox_->GetValueText());
}

void TGC_Wurf::SetValue(int index, const std::wstring& text) {
  if (index < FieldCount) {
    edits_[index]->SetText(text);
  } else {
    dragBox_->SetValueText(AnsiFromWide(text));
  }
}

// The body fields follow the restored drag box.
void TGC_Wurf::AfterLoadState() { ToggleDrag(this); }

void TGC_Wurf::ToggleDrag(TMiniAppObject*) {
  const bool drag = dragBox_->GetChecked();
  for (int f : {Mass, DragCoefficient, Diameter}) edits_[f]->SetReadOnly(!drag);
}

void TGC_Wurf::ApplyMaterial(TMiniAppObject*) {
  const int index = materialBox_->GetItemIndex();
  if (index < 0) return;
  if (index == 0) {
    for (int f : {Mass, DragCoefficient, Diameter}) edits_[f]->SetText(L"");
    dragBox_->SetChecked(false);
    return;
  }
  const auto fields = MaterialFields(materials_, AnsiFromWide(materialBox_->GetText()));
  SetFieldText(edits_[Mass], fields[0]);
  SetFieldText(edits_[DragCoefficient], fields[1]);
  SetFieldText(edits_[Diameter], fields[2]);
  dragBox_->SetChecked(true);
}

void TGC_Wurf::Simulate(TMiniAppObject*) {
  try {
    ThrowInput in;
    in.speed = DecimalOr(FieldText(edits_[Speed]), 0);
    in.angleDeg = DecimalOr(FieldText(edits_[Angle]), 0);
    in.gravity = DecimalOr(FieldText(edits_[Gravity]), 9.81);
    in.withDrag = dragBox_->GetChecked();
    in.massGrams = DecimalOr(FieldText(edits_[Mass]), 0);
    in.dragCoefficient = DecimalOr(FieldText(edits_[DragCoefficient]), 0);
    in.diameter = DecimalOr(FieldText(edits_[Diameter]), 0);
    in.airDensity = DecimalOr(FieldText(edits_[AirDensity]), 1.293);
    const ThrowResult r = SimulateThrow(in);
    SetFieldText(edits_[FlightTime], ResultText(r.flightTime, " s"));
    SetFieldText(edits_[Height], ResultText(r.height, " m"));
    SetFieldText(edits_[Distance], ResultText(r.distance, " m"));
  } catch (const NonFiniteResult&) {
    ErrorBox(ToolText(136));
  }
}

std::unique_ptr<TMiniAppWindow> MakeWurfDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Wurf>(owner); }

}  // namespace zelkor
