/*
 * Builds the waypoint projection window and turns its text fields into calculations. The
 * constructor lays out and creates the controls and the menu; after that the fields themselves
 * hold the state. The calculations read them afresh, stop at the first one refused, work on the
 * sphere or the chosen ellipsoid and write the result back as text. Pasting a position, or taking
 * over the last one, runs the matching calculation at once when the other two fields it builds on
 * hold text. The target can also be sent to the map program.
 */
#include "geo/ui/projection_dlg.h"

#include <algorithm>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "geo/ellipsoid.h"
#include "geo/geodesic.h"
#include "geo/sphere_geodesic.h"
#include "geo/ui/ozi_link.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

// Row i: its label text and which edit field it holds (-1: the method box).
constexpr int kRowText[8] = {75, 76, 77, 78, 79, 80, 413, 414};
// From row 6 on, row and field numbers differ: the method box takes row 6, so Radius, field 6,
// sits in row 7. RowOf searches this table for the way back.
constexpr int kRowField[8] = {TGC_projection::StartLat, TGC_projection::StartLon, TGC_projection::Bearing,
                              TGC_projection::Distance, TGC_projection::TargetLat, TGC_projection::TargetLon,
                              -1, TGC_projection::Radius};

// The sphere on which one minute of arc is one nautical mile.
constexpr double kNauticalMileSphere = 180 / std::numbers::pi * 60 * 1852;

// Lengths a projection can mean: up to two and a half times around the
// globe; spheres from a metre to a thousand times the Earth.
constexpr double kLongestDistance = 1e8;
constexpr double kSmallestRadius = 1, kLargestRadius = 6.4e9;

// The method list: the sphere of the radius field, then the ellipsoids.
std::vector<std::wstring> MethodItems() {
  // The sphere comes first, so ellipsoid k stands at item k + 1 and the handlers subtract 1 before
  // they name an ellipsoid.
  std::vector<std::wstring> items{ToolText(415)};
  for (const char* name : EllipsoidNames) items.push_back(WideFromAnsi(name));
  return items;
}

}  // namespace

TGC_projection::TGC_projection(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(72));
  // Rectangles 0 to 15 are label and field of the eight rows, in turn; 16 to 18 are the three
  // buttons.
  SetControlsPos(std::make_unique<TControlsPos>(19));
  CreateWnd(L"ProjectionDlg", Settings.GlobalFontHeigth, true, false);

  TMiniAppMenuPopup* popup = StartToolMenu(this, 0, L"Projektion.html");
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(292), TMiniAppNotifyEvent::Of<&TGC_projection::PasteStart>(this));
  AddMenuItem(this, popup, ToolText(396), TMiniAppNotifyEvent::Of<&TGC_projection::PasteTarget>(this));
  AddMenuItem(this, popup, ToolText(322), TMiniAppNotifyEvent::Of<&TGC_projection::UseLastPosition>(this));
  AddMenuItem(this, popup, ToolText(293), TMiniAppNotifyEvent::Of<&TGC_projection::SendToOzi>(this));
  FinishToolMenu(this, popup);

  const SIZE client = ClientSize(this);
  // The rectangles must be filled before the controls below are created from them.
  ComputeLayout(client.cx, client.cy);
  for (int i = 0; i < 8; ++i) {
    labels_[i] = AddLabel(new TMiniAppLabel(this, ToolText(kRowText[i]), ControlsPos->GetRect(2 * i)));
    if (kRowField[i] < 0) {
      method_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(2 * i + 1)));
      for (const std::wstring& item : MethodItems()) method_->AddItem(item);
      // Starts on the first ellipsoid; the radius field, still empty, is read only for item 0.
      method_->SetItemIndex(1);
      method_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_projection::EllipsoidChanged>(this));
    } else {
      edits_[kRowField[i]] = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(2 * i + 1), false, false));
    }
  }
  reverseButton_ = AddButton(new TMiniAppButton(this, L"+180", ControlsPos->GetRect(16)));
  projectButton_ = AddButton(new TMiniAppButton(this, ToolText(73), ControlsPos->GetRect(17)));
  bearingButton_ = AddButton(new TMiniAppButton(this, ToolText(74), ControlsPos->GetRect(18)));
  reverseButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_projection::ReverseBearing>(this));
  projectButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_projection::Project>(this));
  bearingButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_projection::CalcDistanceBearing>(this));
}

void TGC_projection::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(19);
  const int h = LayoutUnit(this);
  const int pitch = h + 4;
  // Labels as wide as their longest text; the fields follow them.
  const int labelWidth = TextColumnWidth(this, {75, 76, 77, 78, 79, 80, 413, 414}, 4, 4 * h);
  const int fieldLeft = 4 + labelWidth + 4;
  // The method list shows its longest name whole: beside its label, taking
  // the row's room, while it fits; else on a row of its own below the label,
  // and the rows after it move down by one.
  constexpr int kMethodRow = 6;
  const TRowPlace method =
      PlaceOnRow(ListColumnWidth(this, MethodItems(), 8 * h), fieldLeft, width - 4, 4);
  const int methodWidth = method.beside ? std::max(method.width, width - fieldLeft - 8) : method.width;
  for (int i = 0; i < 8; ++i) {
    // With h = 20 the pitch is 24: the radius row, i = 7, starts at 168, or at 192 when the list
    // has a row of its own.
    const int top = pitch * (i + (!method.beside && i > kMethodRow ? 1 : 0));
    ControlsPos->Rects[2 * i] = RowRect(4, top + 5, labelWidth, h, width);
    if (i == kMethodRow) {
      const int methodTop = method.beside ? top : top + pitch;
      ControlsPos->Rects[2 * i + 1] = RowRect(method.left, methodTop + 2, methodWidth, 6 * h, width);
      continue;
    }
    // The bearing field, row 2, is half as wide as the other edit fields to leave room for the
    // +180 button.
    ControlsPos->Rects[2 * i + 1] = RowRect(fieldLeft, top + 2, i == 2 ? 4 * h : 8 * h, h, width);
  }
  // 2 * h + 10 is 2 * pitch + 2, the top of the bearing field. With h = 20 the button starts 84
  // right of fieldLeft and is 76 wide, so it ends at 160, level with the full-width fields.
  ControlsPos->Rects[16] = RowRect(fieldLeft + 4 * h + 4, 2 * h + 10, 4 * h - 4, h, width);
  const int buttonTop = pitch * (method.beside ? 8 : 9);
  const int buttonWidth = std::min(TextColumnWidth(this, {73, 74}, 12, 5 * h), width / 2 - 8);
  ControlsPos->Rects[17] = RowRect(width / 2 - buttonWidth - 4, buttonTop + 5, buttonWidth, h, width);
  ControlsPos->Rects[18] = RowRect(width / 2 + 4, buttonTop + 6, buttonWidth, h, width);
  if (Handle) UpdateScrollRange(height);
}

// An index outside the edit fields, 7 when the values are counted through, stands for the method
// list and gives its item number.
std::wstring TGC_projection::GetValue(int index) {
  if (index >= 0 && index < FieldCount) return edits_[index]->GetText();
  return std::to_wstring(method_->GetItemIndex());
}

void TGC_projection::SetValue(int index, const std::wstring& text) {
  if (index >= 0 && index < FieldCount) {
    edits_[index]->SetText(text);
    return;
  }
  const std::optional<int32_t> item = ParseInt32(AnsiFromWide(text));
  // Text that is not a number selects the first ellipsoid, the same choice the window opens with.
  method_->SetItemIndex(item ? *item : 1);
}

std::optional<double> TGC_projection::ReadAngle(Field field, TAngleField kind) {
  return ReadAngleOrBox(this, edits_[field], labels_[RowOf(field)]->GetText(), kind);
}

std::optional<double> TGC_projection::ReadLength(Field field, double low, double high) {
  return ReadNumberOrBox(this, edits_[field], labels_[RowOf(field)]->GetText(), {low, high});
}

int TGC_projection::RowOf(Field field) {
  for (int i = 0; i < 8; ++i) {
    if (kRowField[i] == field) return i;
  }
  return 0;
}

// The fields are read one by one and the first refusal ends the work, so the user sees one error
// box at a time. The target fields are written last and keep their text when an input is refused.
void TGC_projection::Project(TMiniAppObject*) {
  try {
    const std::optional<double> lat = ReadAngle(StartLat, TAngleField::Latitude);
    if (!lat) return;
    const std::optional<double> lon = ReadAngle(StartLon, TAngleField::Longitude);
    if (!lon) return;
    const std::optional<double> bearing = ReadAngle(Bearing, TAngleField::Bearing);
    if (!bearing) return;
    const std::optional<double> distance = ReadLength(Distance, 0, kLongestDistance);
    if (!distance) return;
    double lat2 = 0, lon2 = 0;
    const int item = method_->GetItemIndex();
    if (item != 0) {
      MakeProjection(*lat, *lon, *distance, *bearing, item - 1, lat2, lon2);
    } else {
      // Only the sphere needs the radius, so a faulty radius field does not stop a projection on
      // an ellipsoid.
      const std::optional<double> radius = ReadRadius();
      if (!radius) return;
      SphereProjection(*lat, *lon, *distance, *bearing, *radius, lat2, lon2);
    }
    SetFieldText(edits_[TargetLat], FormatLatitude(lat2, true));
    SetFieldText(edits_[TargetLon], FormatLongitude(lon2, true));
  } catch (const std::exception&) {
    ErrorBox(ToolText(136));
  }
}

void TGC_projection::CalcDistanceBearing(TMiniAppObject*) {
  try {
    const std::optional<double> lat1 = ReadAngle(StartLat, TAngleField::Latitude);
    if (!lat1) return;
    const std::optional<double> lon1 = ReadAngle(StartLon, TAngleField::Longitude);
    if (!lon1) return;
    const std::optional<double> lat2 = ReadAngle(TargetLat, TAngleField::Latitude);
    if (!lat2) return;
    const std::optional<double> lon2 = ReadAngle(TargetLon, TAngleField::Longitude);
    if (!lon2) return;
    double distance = 0, bearing = 0;
    const int item = method_->GetItemIndex();
    bool solved = false;
    if (item != 0) {
      solved = CalcProjection(*lat1, *lon1, *lat2, *lon2, item - 1, distance, bearing);
    } else {
      const std::optional<double> radius = ReadRadius();
      if (!radius) return;
      solved = SphereCalcProjection(*lat1, *lon1, *lat2, *lon2, *radius, distance, bearing);
    }
    // A calculation without a solution returns false and leaves the bearing and distance fields as
    // they were; an exception ends in the same box.
    if (!solved) {
      ErrorBox(ToolText(136));
      return;
    }
    SetFieldText(edits_[Bearing], FormatFixed(bearing, 4));
    SetFieldText(edits_[Distance], FormatFixed(distance, 2));
  } catch (const std::exception&) {
    ErrorBox(ToolText(136));
  }
}

void TGC_projection::ReverseBearing(TMiniAppObject*) {
  // An empty field is the bearing 0: turned, it is 180.
  const bool empty = TrimControlAndBlank(NumberFieldText(edits_[Bearing])).empty();
  const std::optional<double> read = empty ? std::optional<double>(0.0) : ReadAngle(Bearing, TAngleField::Bearing);
  if (!read) return;
  // 200 becomes 380 and then 20; 180 becomes 360 and stays, as only values above 360 are brought
  // down.
  double bearing = *read + 180;
  while (bearing > 360) bearing -= 360;
  SetFieldText(edits_[Bearing], FormatFixed(bearing, 4));
}

// Puts a fitting radius in the field over whatever was typed there: 6366707.02 for the sphere,
// otherwise the first value GetEllipsoid gives. The latter is for show, since the ellipsoid
// calculations do not read the field.
void TGC_projection::EllipsoidChanged(TMiniAppObject*) {
  const int item = method_->GetItemIndex();
  double radius = kNauticalMileSphere;
  if (item != 0) {
    double a = 0, f = 0;
    GetEllipsoid(item - 1, a, f);
    radius = a;
  }
  SetFieldText(edits_[Radius], FormatFixed(radius, 2));
}

std::optional<double> TGC_projection::ReadRadius() {
  const std::optional<double> radius = ReadLength(Radius, kSmallestRadius, kLargestRadius);
  // The field then shows two decimals, while the caller calculates with the value as read.
  if (radius) SetFieldText(edits_[Radius], FormatFixed(*radius, 2));
  return radius;
}

// The follow-up runs only after both fields were filled; a refused paste leaves the old results
// standing.
void TGC_projection::PastePosition(Field latitude, Field longitude, void (TGC_projection::*followUp)(TMiniAppObject*)) {
  if (PasteCoordinates(this, edits_[latitude], edits_[longitude])) (this->*followUp)(this);
}

// Tests only that there is text beyond blanks, not that it can be read: unreadable text passes
// here and is reported by the calculation that follows.
bool TGC_projection::Given(Field first, Field second) const {
  return !TrimControlAndBlank(NumberFieldText(edits_[first])).empty() &&
         !TrimControlAndBlank(NumberFieldText(edits_[second])).empty();
}

// A position put in computes what follows from it when the fields it needs
// are filled; where the user has typed nothing yet, it says nothing.
void TGC_projection::ProjectWhenGiven(TMiniAppObject* sender) {
  if (Given(Bearing, Distance)) Project(sender);
}

void TGC_projection::DistanceBearingWhenGiven(TMiniAppObject* sender) {
  if (Given(StartLat, StartLon)) CalcDistanceBearing(sender);
}

// A new start keeps bearing and distance and moves the target.
void TGC_projection::PasteStart(TMiniAppObject*) {
  PastePosition(StartLat, StartLon, &TGC_projection::ProjectWhenGiven);
}

// A new target keeps the start and replaces bearing and distance.
void TGC_projection::PasteTarget(TMiniAppObject*) {
  PastePosition(TargetLat, TargetLon, &TGC_projection::DistanceBearingWhenGiven);
}

void TGC_projection::UseLastPosition(TMiniAppObject*) {
  const auto& last = Settings.LastPositionText;
  // Half a position is of no use, so both texts must be there before either field is touched.
  if (last[0].empty() || last[1].empty()) {
    ErrorBox(ToolText(323));
    return;
  }
  edits_[StartLat]->SetText(WideFromU16(last[0]));
  edits_[StartLon]->SetText(WideFromU16(last[1]));
  ProjectWhenGiven(this);
}

// Sends what stands in the target fields, typed or calculated. An unreadable one stops it before
// the link is used, and success brings no message.
void TGC_projection::SendToOzi(TMiniAppObject*) {
  const std::optional<double> lat = ReadAngle(TargetLat, TAngleField::Latitude);
  if (!lat) return;
  const std::optional<double> lon = ReadAngle(TargetLon, TAngleField::Longitude);
  if (!lon) return;
  const int result = OziMoveTo(Handle, *lat, *lon, WideFromU16(Settings.OziPath));
  if (result == kOziNotRunning) ErrorBox(ToolText(99));
  if (result == kOziFileFailed) ErrorBox(ToolText(100));
}

std::unique_ptr<TMiniAppWindow> MakeProjectionDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_projection>(owner);
}

}  // namespace zelkor
