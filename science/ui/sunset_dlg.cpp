/*
 * Turns a latitude, a longitude, a date and a zone into the local times of the sun events. Compute
 * reads and checks the position, then ShowResults writes it back in standard form, fills one field
 * per event and records day and zone in shown_. While shown_ is set the result fields belong to a
 * finished computation: only then does a zone change compute again, and only then is a date saved.
 * On reopening, SetValue refills fields and pickers first, and AfterLoadState then either rebuilds
 * shown_ or removes the times.
 */
#include "science/ui/sunset_dlg.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/date_time_text.h"
#include "framework/local_clock.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/picker_size.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/date_time.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/field_refusal.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

// Layout: rectangles 0-7 the input rows, 8 the button, 9-24 the result rows.
constexpr int kSunsetRectCount = 25;

}  // namespace

int LocalUtcOffsetMinutes() {
  const std::optional<int> minutes = LocalOffsetMinutes(LocalClock().NowUtc());
  // Without a known offset the window starts at UTC.
  if (!minutes) return 0;
  // Dividing by 15.0 keeps the fraction, so lround goes to the nearest quarter on both sides of
  // zero: -208 gives -13.87, then -14, then -210.
  return static_cast<int>(std::lround(*minutes / 15.0)) * 15;  // zones are whole quarter hours
}

std::wstring EventTimeText(double dayFraction) {
  const ClockTime c = ClockTimeOf(dayFraction);
  SYSTEMTIME st{};
  // The date is only a valid filler, as the text made from it holds nothing but the time.
  st.wYear = 2000;
  st.wMonth = 1;
  st.wDay = 1;
  st.wHour = static_cast<WORD>(c.hour);
  st.wMinute = static_cast<WORD>(c.minute);
  st.wSecond = static_cast<WORD>(c.second);
  wchar_t buffer[64] = {};
  // When formatting fails the buffer is emptied, leaving at most the day mark.
  if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 64) == 0) buffer[0] = 0;
  std::wstring text = buffer;
  if (c.dayShift != 0) text += c.dayShift < 0 ? L" (-1)" : L" (+1)";
  return text;
}

TGC_Sunset::TGC_Sunset(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(399));
  SetControlsPos(std::make_unique<TControlsPos>(kSunsetRectCount));
  CreateWnd(L"SunsetDlg", Settings.GlobalFontHeigth, true, false);
  TMiniAppMenuPopup* popup = StartToolMenu(this, 0, L"Sunset.html");
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(292), TMiniAppNotifyEvent::Of<&TGC_Sunset::PastePosition>(this));
  AddMenuItem(this, popup, ToolText(322), TMiniAppNotifyEvent::Of<&TGC_Sunset::TakeGPSPosition>(this));
  FinishToolMenu(this, popup);

  // The layout must be computed before the controls are made, because each one takes its rectangle
  // at creation.
  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  AddLabel(new TMiniAppLabel(this, ToolText(400), rect(0)));
  edits_[Latitude] = AddEdit(new TMiniAppEdit(this, L"", rect(1), false, false));
  AddLabel(new TMiniAppLabel(this, ToolText(401), rect(2)));
  edits_[Longitude] = AddEdit(new TMiniAppEdit(this, L"", rect(3), false, false));
  AddLabel(new TMiniAppLabel(this, ToolText(402), rect(4)));
  date_ = AddDate(new TMiniDate(this, L"", rect(5)));
  AddLabel(new TMiniAppLabel(this, ToolText(403), rect(6)));
  zone_ = AddComboBox(new TMiniAppComboBox(this, rect(7)));
  // Items go in by zone index, so the list position is the zone index that GetZoneMinutes and
  // SetZoneMinutes work with.
  for (int i = 0; i < SunsetZoneCount(); ++i) zone_->AddItem(SunsetZoneText(SunsetZoneMinutes(i)));
  SetZoneMinutes(LocalUtcOffsetMinutes());  // a first use: the computer's own zone
  // Times on show follow the zone picked.
  zone_->OnSelChange = TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
    // Compute reads the position and date again too, so edits made there since the last run also
    // take effect. With no times on show, picking a zone starts nothing.
    if (shown_) Compute(this);
  });
  computeButton_ = AddButton(new TMiniAppButton(this, ToolText(404), rect(8)));
  computeButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Sunset::Compute>(this));
  // Each event takes two rectangles, label then field: event 0 has 9 and 10, event 7 has 23 and
  // 24, the last ones. The texts from 405 on must stand in the order of SunEvent.
  for (int e = 0; e < kSunEventCount; ++e) {
    AddLabel(new TMiniAppLabel(this, ToolText(405 + e), rect(9 + 2 * e)));
    edits_[FirstResult + e] = AddEdit(new TMiniAppEdit(this, L"", rect(10 + 2 * e), false, false));
  }
}

void TGC_Sunset::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kSunsetRectCount);
  const int h = LayoutUnit(this);
  const int pitch = h + 4;
  // Half the width less the margins. It is also the floor of the upper bound below, since
  // std::clamp needs its lower bound not to exceed the upper one in a narrow window.
  const int c = (width - 12) / 2;
  // Labels take half the width, more where their texts need it; the fields
  // keep room for a time. The date row alone gives its short label less room
  // where the date picker's widest date needs more than the others' fields
  // (where even that row cannot hold both, the window is laid out wider and
  // scrolls sideways).
  const int labelWidth = std::clamp(
      TextColumnWidth(this, {400, 401, 403, 405, 406, 407, 408, 409, 410, 411, 412}, 4, c), c,
      std::max(c, width - 12 - 4 * h));
  const int dateLabelWidth = std::clamp(std::min(labelWidth, width - 12 - DatePickerWidth(this)),
                                        TextColumnWidth(this, {402}, 4, 0), labelWidth);
  // Places a label and the field after it in one row, with 4 pixels between them and 4 at the
  // right edge. With a width of 300 and a label of 144, the field starts at 152, is 144 wide and
  // ends at 296. Index 4 is the date label, the one row with its own split.
  auto pair = [&](int first, int row, int fieldHeight) {
    const int label = first == 4 ? dateLabelWidth : labelWidth;
    ControlsPos->Rects[first] = RowRect(4, pitch * row + 5, label, h, width);
    ControlsPos->Rects[first + 1] = RowRect(label + 8, pitch * row + 2, width - 12 - label, fieldHeight, width);
  };
  for (int row = 0; row < 4; ++row) pair(2 * row, row, row == 3 ? 5 * h : h);  // the zone list drops down
  // Replaces the bottom that the loop above has just set, so it must come after it.
  ControlsPos->Rects[5].bottom = ControlsPos->Rects[5].top + PickerHeight(this, h);  // the date picker, within its pitch
  ControlsPos->Rects[8] = RowRect((width - c) / 2, pitch * 4 + 2, c, h, width);
  // Row 4 belongs to the button, so the results start at row 5.
  for (int e = 0; e < kSunEventCount; ++e) pair(9 + 2 * e, 5 + e, h);
  if (Handle) UpdateScrollRange(height);
}

int TGC_Sunset::GetZoneMinutes() { return SunsetZoneMinutes(zone_->GetItemIndex()); }

void TGC_Sunset::SetZoneMinutes(int minutes) { zone_->SetItemIndex(NearestSunsetZoneIndex(minutes)); }

std::wstring TGC_Sunset::GetValue(int index) {
  if (index >= 0 && index < FieldCount) return edits_[index]->GetText();
  // The date goes with the times it belongs to; without times there is none
  // to keep (and a state without one keeps no times).
  if (index == SavedDate) return shown_ ? IsoDateText({shown_->day.year, shown_->day.month, shown_->day.day}) : L"";
  // Without times the picked zone is still saved, so the choice itself is kept.
  if (index == SavedZone) return std::to_wstring(shown_ ? shown_->zoneMinutes : GetZoneMinutes());
  return {};
}

void TGC_Sunset::SetValue(int index, const std::wstring& text) {
  if (index >= 0 && index < FieldCount) {
    edits_[index]->SetText(text);
  } else if (index == SavedDate) {
    // Text that is not an ISO date leaves the picker and dateRemembered_ alone, and AfterLoadState
    // then drops the restored times.
    if (const auto d = ParseDateText(text, L"yyyy-MM-dd")) {
      SYSTEMTIME st{};
      st.wYear = static_cast<WORD>(d->year);
      st.wMonth = static_cast<WORD>(d->month);
      st.wDay = static_cast<WORD>(d->day);
      date_->SetDate(DateTimeFromSystemTime(st));
      dateRemembered_ = true;
    }
  } else if (index == SavedZone) {
    const std::optional<int32_t> minutes = ParseInt32(AnsiFromWide(text));
    // SetZoneMinutes would pull any number to the nearest entry, so one outside the list's range,
    // such as 5000, is ignored here instead of becoming the last zone.
    if (minutes && *minutes >= SunsetZoneMinutes(0) && *minutes <= SunsetZoneMinutes(SunsetZoneCount() - 1)) {
      SetZoneMinutes(*minutes);
    }
  }
}

// A position that cannot be read, or lies off the globe, is named in an error
// box; the old times are taken away, as they would look like the answer.
std::optional<double> TGC_Sunset::ReadPositionField(Field field, TAngleField kind, int label) {
  const std::optional<double> value = ReadAngleField(NumberFieldText(edits_[field]), kind);
  if (value) return value;
  // This empties shown_ as well, so a later zone change does not bring up the error box again. The
  // position fields stay as typed, and the box can quote them.
  ClearResults();
  AngleFieldErrorBox(this, ToolText(label), edits_[field]->GetText(), kind);
  return std::nullopt;
}

void TGC_Sunset::Compute(TMiniAppObject*) {
  try {
    // Stopping at the first refused field gives one error box at a time, latitude before
    // longitude.
    const std::optional<double> latitude = ReadPositionField(Latitude, TAngleField::Latitude, 400);
    if (!latitude) return;
    const std::optional<double> longitude = ReadPositionField(Longitude, TAngleField::Longitude, 401);
    if (!longitude) return;
    ShowResults(*latitude, *longitude);
  } catch (const std::exception&) {
    ErrorBox(ToolText(136));
  }
}

void TGC_Sunset::AfterLoadState() {
  bool anyResult = false;
  for (int e = 0; e < kSunEventCount; ++e) anyResult = anyResult || !edits_[FirstResult + e]->GetText().empty();
  if (!anyResult) return;
  if (!dateRemembered_) {
    ClearResults();
    return;
  }
  const SYSTEMTIME st = SystemTimeFromDateTime(date_->GetDate());
  // SetValue has already put the saved date into the picker, so the pickers now describe the
  // restored times.
  shown_ = Shown{{st.wYear, st.wMonth, st.wDay}, GetZoneMinutes()};
}

void TGC_Sunset::ClearResults() {
  for (int e = 0; e < kSunEventCount; ++e) edits_[FirstResult + e]->SetText(L"");
  shown_.reset();
}

void TGC_Sunset::ShowResults(double lat, double lon) {
  // Only the fields get the formatted text; the computation below uses the values passed in.
  SetFieldText(edits_[Latitude], FormatLatitude(lat, true));
  SetFieldText(edits_[Longitude], FormatLongitude(lon, true));
  const SYSTEMTIME st = SystemTimeFromDateTime(date_->GetDate());
  const CalendarDate day{st.wYear, st.wMonth, st.wDay};
  const int zone = GetZoneMinutes();
  // Set again only after the last field is written, so an exception in the loop leaves no day or
  // zone recorded.
  shown_.reset();
  for (int e = 0; e < kSunEventCount; ++e) {
    const double t = LocalSunEventTime(static_cast<SunEvent>(e), day, lat, lon, zone);
    edits_[FirstResult + e]->SetText(EventTimeText(t));
  }
  shown_ = Shown{day, zone};
}

void TGC_Sunset::PastePosition(TMiniAppObject*) {
  if (PasteCoordinates(this, edits_[Latitude], edits_[Longitude])) Compute(this);
}

void TGC_Sunset::TakeGPSPosition(TMiniAppObject*) {
  const auto& last = Settings.LastPositionText;
  // Both parts are needed; if either is missing, the fields keep what they hold.
  if (last[0].empty() || last[1].empty()) {
    ErrorBox(ToolText(323));
    return;
  }
  edits_[Latitude]->SetText(WideFromU16(last[0]));
  edits_[Longitude]->SetText(WideFromU16(last[1]));
  // The stored texts pass through the same reading and checks as typed ones.
  Compute(this);
}

std::unique_ptr<TMiniAppWindow> MakeSunsetDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Sunset>(owner); }

}  // namespace zelkor
