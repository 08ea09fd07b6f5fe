#include "science/ui/throw_dlg.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/angle_field.h"
#include "framework/ui/field_refusal.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "geo/ui/tool_window_support.h"
#include "science/checked.h"
#include "science/throw_flight.h"
#include "science/two_language_name.h"

namespace zelkor {
namespace {

constexpr int kThrowRectCount = 23;  // ten label/edit pairs, button, check box, material list
constexpr int kButtonRect = 20, kDragRect = 21, kMaterialRect = 22;

std::string ResultText(double value, const char* unit) { return FormatFixed(RoundToTenth(value), 1) + unit; }

std::vector<std::wstring> MaterialNames(const std::vector<ThrowMaterial>& materials) {
  std::vector<std::wstring> names;
  for (const ThrowMaterial& m : materials) names.push_back(WideFromAnsi(NamePart(m.name, LanguageNamePart())));
  return names;
}

}  // namespace

TGC_Wurf::TGC_Wurf(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  // Read first: without its list the window is not made.
  materials_ = ParseThrowMaterials(LoadTextFile(std::filesystem::path(Settings.AppDir) / "WurfMaterial.txt"));
  SetCaptionText(ToolText(563));
  SetControlsPos(std::make_unique<TControlsPos>(kThrowRectCount));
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
  simulateButton_ = AddButton(new TMiniAppButton(this, ToolText(1821), rect(kButtonRect)));
  simulateButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Wurf::Simulate>(this));
  dragBox_ = AddCheckBox(new TMiniAppCheckBox(this, ToolText(574), rect(kDragRect)));
  dragBox_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Wurf::ToggleDrag>(this));
  materialBox_ = AddComboBox(new TMiniAppComboBox(this, rect(kMaterialRect)));
  for (const std::wstring& name : MaterialNames(materials_)) materialBox_->AddItem(name);
  materialBox_->SetItemIndex(0);
  materialBox_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Wurf::ApplyMaterial>(this));
}

void TGC_Wurf::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kThrowRectCount);
  const int h = LayoutUnit(this);
  const int pitch = h + 4;
  auto& R = ControlsPos->Rects;
  // The fields start right of the widest label.
  const int label = std::min(TextColumnWidth(this, {564, 565, 566, 567, 568, 569, 570, 571, 572, 573}, 8, 6 * h),
                             width / 2);
  const int field = std::max(7 * h, label + 12);
  // The material list shows its longest name whole: beside the drag choice
  // while it fits, else on a row of its own below it, and the rows after
  // that move down by one.
  const TRowPlace material = PlaceOnRow(ListColumnWidth(this, MaterialNames(materials_), 8 * h), 7 * h, width - 4, 4);
  const int below = material.beside ? 0 : pitch;
  for (int i = 0; i < FieldCount; ++i) {
    // Rows 3 and 7 are left free for the drag choice and the button.
    const int extra = i < 3 ? 0 : i < 7 ? pitch + below : 2 * pitch + below;
    const int y = pitch * i + extra;
    R[2 * i] = RowRect(4, y + 5, field - 8, h, width);
    R[2 * i + 1] = RowRect(field, y + 2, 8 * h, h, width);
  }
  R[kButtonRect] = RowRect((width - 5 * h) / 2, 8 * pitch + below + 2, 5 * h, h, width);
  R[kDragRect] = RowRect(4, 3 * pitch + 5, 6 * h, h, width);
  R[kMaterialRect] = RowRect(material.left, 3 * pitch + below + 2, material.width, 5 * h, width);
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
  if (static_cast<size_t>(index) >= materials_.size()) return;
  const auto fields = MaterialFields(materials_, materials_[index].name);
  SetFieldText(edits_[Mass], fields[0]);
  SetFieldText(edits_[DragCoefficient], fields[1]);
  SetFieldText(edits_[Diameter], fields[2]);
  dragBox_->SetChecked(true);
}

// The elevation is an angle: "45", "45°" and "45° 30'" read as degrees
// (an empty field is 0, shown in the field).
std::optional<double> TGC_Wurf::ReadElevation(TNumberDomain domain) {
  const std::string text = NumberFieldText(edits_[Angle]);
  if (TrimControlAndBlank(text).empty()) {
    SetFieldText(edits_[Angle], "0");
    return 0.0;
  }
  if (const auto value = ReadAngleField(text, TAngleField::Bearing); value && domain.Contains(*value)) return value;
  for (int f : {FlightTime, Height, Distance}) edits_[f]->SetText(L"");
  AngleFieldErrorBox(this, ToolText(564 + Angle), edits_[Angle]->GetText(), TAngleField::Bearing, domain);
  return std::nullopt;
}

// An empty field takes the field's default, shown in the field; any other
// text must be a number (a stray letter or a decimal comma is refused); a number outside the field's domain is refused, and the old results go, as
// they would look like the answer to it. A throw below the horizontal has no
// result.
std::optional<double> TGC_Wurf::ReadInput(Field field) {
  struct Rule {
    TNumberDomain domain;
    double fallback;
  };
  static const Rule kRules[] = {
      {{0, 100000}, 0},           // speed, m/s
      {{0, 90}, 0},               // elevation angle, degrees
      {{0, 1000, true}, 9.81},    // gravity, m/s^2
      {{0, 1e9, true}, 0},        // mass, grams
      {{0, 100}, 0},              // drag coefficient
      {{0, 1000, true}, 0},       // diameter, m
      {{0, 1000}, 1.293},         // air density, kg/m^3
  };
  const Rule& rule = kRules[field];
  const auto value = field == Angle ? ReadElevation(rule.domain)
                                    : ReadNumberOrDefault(this, edits_[field], ToolText(564 + field), rule.domain,
                                                          rule.fallback);
  if (value && rule.domain.Contains(*value)) return value;
  for (int f : {FlightTime, Height, Distance}) edits_[f]->SetText(L"");
  if (value) FieldDomainErrorBox(this, ToolText(564 + field), rule.domain);  // the default itself is refused
  return std::nullopt;
}

void TGC_Wurf::Simulate(TMiniAppObject*) {
  ThrowInput in;
  in.withDrag = dragBox_->GetChecked();
  double* targets[] = {&in.speed, &in.angleDeg, &in.gravity, &in.massGrams, &in.dragCoefficient, &in.diameter,
                       &in.airDensity};
  for (int f = Speed; f <= AirDensity; ++f) {
    // Without drag the body fields are locked and not used.
    if (!in.withDrag && (f == Mass || f == DragCoefficient || f == Diameter)) continue;
    const std::optional<double> value = ReadInput(static_cast<Field>(f));
    if (!value) return;
    *targets[f] = *value;
  }
  try {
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
