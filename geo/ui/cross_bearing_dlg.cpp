/*
 * Solves a cross bearing in both directions from one set of eight fields. Compute reads the two
 * observers and their bearings and writes the target; ComputeBearings reads the observers and the
 * target and writes the two bearings. The order of the Field enum is shared by the edits, their
 * labels, the kinds in kFieldKind and the array of values read, so a new field has to take the
 * same place in each. Both commands write their results after a full read and a finished
 * calculation, so a refused input leaves the fields alone.
 */
#include "geo/ui/cross_bearing_dlg.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/text_conversion.h"
#include "geo/ui/tool_window_support.h"
#include "geo/wgs84_geometry.h"

namespace zelkor {
namespace {

// "The bearing lines do not cross ahead of both observers ...: not solvable."

// What each field holds, in field order.
constexpr TAngleField kFieldKind[TGC_Kreuzpeilung::FieldCount] = {
    TAngleField::Latitude, TAngleField::Longitude, TAngleField::Bearing, TAngleField::Latitude,
    TAngleField::Longitude, TAngleField::Bearing, TAngleField::Latitude, TAngleField::Longitude};

}  // namespace

TGC_Kreuzpeilung::TGC_Kreuzpeilung(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(137));
  SetControlsPos(std::make_unique<TControlsPos>(18));
  CreateWnd(L"KreuzDlg", Settings.GlobalFontHeigth, true, false);
  FinishToolMenu(this, StartToolMenu(this, 1, L"Kreuzpeilung.html"));

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  for (int i = 0; i < FieldCount; ++i) {
    // Rectangle 2 * i is the label and 2 * i + 1 the field beside it; 16 and 17 are the buttons.
    // Text numbers 138 to 145 must stay in field order.
    labels_[i] = AddLabel(new TMiniAppLabel(this, ToolText(138 + i), ControlsPos->GetRect(2 * i)));
    edits_[i] = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(2 * i + 1), false, false));
  }
  computeButton_ = AddButton(new TMiniAppButton(this, ToolText(73), ControlsPos->GetRect(16)));
  bearingsButton_ = AddButton(new TMiniAppButton(this, ToolText(74), ControlsPos->GetRect(17)));
  computeButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Kreuzpeilung::Compute>(this));
  bearingsButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Kreuzpeilung::ComputeBearings>(this));
}

void TGC_Kreuzpeilung::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(18);
  const int h = LayoutUnit(this);
  // Labels as wide as their longest text; the fields follow them.
  const int labelWidth = TextColumnWidth(this, {138, 139, 140, 141, 142, 143, 144, 145}, 4, 4 * h);
  for (int i = 0; i < 8; ++i) {
    ControlsPos->Rects[2 * i] = RowRect(4, (h + 4) * i + 5, labelWidth, h, width);
    ControlsPos->Rects[2 * i + 1] = RowRect(4 + labelWidth + 4, (h + 4) * i + 2, 8 * h, h, width);
  }
  // Each button gets at most half the window less 8: at width 240 that is 112, so the buttons run
  // from 4 to 116 and from 124 to 236.
  const int buttonWidth = std::min(TextColumnWidth(this, {73, 74}, 12, 5 * h), width / 2 - 8);
  ControlsPos->Rects[16] = RowRect(width / 2 - buttonWidth - 4, 8 * h + 37, buttonWidth, h, width);
  ControlsPos->Rects[17] = RowRect(width / 2 + 4, 8 * h + 38, buttonWidth, h, width);
  if (Handle) UpdateScrollRange(height);
}

// Stops at the first refused field, so values may be partly filled on false; entries not listed in
// fields stay as the caller set them.
bool TGC_Kreuzpeilung::ReadFields(std::initializer_list<int> fields, double* values) {
  for (int field : fields) {
    const std::optional<double> value = ReadAngleOrBox(this, edits_[field], labels_[field]->GetText(), kFieldKind[field]);
    if (!value) return false;
    values[field] = *value;
  }
  return true;
}

void TGC_Kreuzpeilung::Compute(TMiniAppObject*) {
  try {
    double v[FieldCount] = {};
    if (!ReadFields({Lat1, Lon1, Bearing1, Lat2, Lon2, Bearing2}, v)) return;
    double lat = 0, lon = 0;
    // When the lines do not meet, the old target text stays in its fields behind the refusal box.
    if (!KreuzpeilungMeets(v[Lat1], v[Lon1], v[Bearing1], v[Lat2], v[Lon2], v[Bearing2], lat, lon)) {
      ErrorBox(WideFromAnsi(KreuzpeilungRefusalText()));
      return;
    }
    SetFieldText(edits_[TargetLat], FormatLatitude(lat, true));
    SetFieldText(edits_[TargetLon], FormatLongitude(lon, true));
  } catch (const std::exception&) {
    ErrorBox(ToolText(136));
  }
}

void TGC_Kreuzpeilung::ComputeBearings(TMiniAppObject*) {
  try {
    double v[FieldCount] = {};
    if (!ReadFields({Lat1, Lon1, Lat2, Lon2, TargetLat, TargetLon}, v)) return;
    double bearing1 = 0, bearing2 = 0;
    // Each bearing comes back through the argument that follows its own observer's position.
    KreuzpeilungBearings(v[Lat1], v[Lon1], bearing1, v[Lat2], v[Lon2], bearing2, v[TargetLat], v[TargetLon]);
    SetFieldText(edits_[Bearing1], FormatFixed(bearing1, 4));
    SetFieldText(edits_[Bearing2], FormatFixed(bearing2, 4));
  } catch (const std::exception&) {
    ErrorBox(ToolText(136));
  }
}

std::unique_ptr<TMiniAppWindow> MakeKreuzpeilungDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Kreuzpeilung>(owner);
}

}  // namespace zelkor
