#include "science/ui/astro_planet_dlg.h"

#include <algorithm>

#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/date_time_text.h"
#include "framework/number_field.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/picker_size.h"
#include "framework/ui/date_time.h"
#include "framework/ui/system_local_clock.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/menus.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"
#include "science/celestial_navigation.h"
#include "science/checked.h"

namespace zelkor {
namespace {

// Rectangles: 0-1 date, 2-3 time, 4 Now, 5-6 body, 7-14 the four inputs,
// 15 Compute, 16-29 the seven results.
constexpr int kPlanetRectCount = 30;
constexpr int kFirstInputRect = 7;
constexpr int kComputeRect = 15;
constexpr int kFirstResultRect = 16;
// Labels of the edits, in Field order.
constexpr int kFieldLabels[TAstro_Planet::FieldCount] = {315, 316, 319, 320, 312, 313, 314, 317, 318, 325, 321};
// Body names in NavBody order: the Sun and the four planets.
constexpr int kBodyTexts[kNavBodyCount] = {308, 309, 310, 311, 780};

// Where the sight reduction means something: a sextant altitude from a body
// just below the horizon (a dipped horizon shows it; the refraction formula
// holds down to -1 degree) up to the zenith, and a
// height of eye from the waterline up to 10 km, where the dip formula still
// holds to a fraction of a minute.
constexpr TNumberDomain kSextantAltitudeDomain{-1, 90};
constexpr TNumberDomain kHeightOfEyeDomain{0, 10000};

std::wstring LocaleInfo(LCTYPE type) {
  wchar_t buffer[80] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 80) == 0) return {};
  return buffer;
}

}  // namespace

TAstro_Planet::TAstro_Planet(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(304));
  SetControlsPos(std::make_unique<TControlsPos>(kPlanetRectCount));
  CreateWnd(L"AstroPlanetDlg", Settings.GlobalFontHeigth, false, false);
  TMiniAppMenuPopup* popup = StartToolMenu(this, 1, L"AstroPlanet.html");
  AddDialogIO(this, popup);
  GetMainMenu()->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  AddLabel(new TMiniAppLabel(this, ToolText(305), rect(0)));
  date_ = AddDate(new TMiniDate(this, L"", rect(1)));
  AddLabel(new TMiniAppLabel(this, ToolText(306), rect(2)));
  time_ = AddTime(new TMiniTime(this, L"", rect(3)));
  nowButton_ = AddButton(new TMiniAppButton(this, ToolText(266), rect(4)));
  nowButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TAstro_Planet::NowClick>(this));
  AddLabel(new TMiniAppLabel(this, ToolText(307), rect(5)));
  body_ = AddComboBox(new TMiniAppComboBox(this, rect(6)));
  for (int text : kBodyTexts) body_->AddItem(ToolText(text));
  body_->SetItemIndex(0);
  auto addField = [&](int field, int labelRect) {
    AddLabel(new TMiniAppLabel(this, ToolText(kFieldLabels[field]), rect(labelRect)));
    edits_[field] = AddEdit(new TMiniAppEdit(this, L"", rect(labelRect + 1), false, false));
  };
  for (int f = Latitude; f <= HeightOfEye; ++f) addField(f, kFirstInputRect + 2 * f);
  computeButton_ = AddButton(new TMiniAppButton(this, ToolText(276), rect(kComputeRect)));
  computeButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TAstro_Planet::Compute>(this));
  for (int f = Gha; f < FieldCount; ++f) addField(f, kFirstResultRect + 2 * (f - Gha));
  NowClick(this);
}

void TAstro_Planet::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kPlanetRectCount);
  const int h = LayoutUnit(this) - 5;  // the height of "H"
  const bool large = IsLargeScreen();
  const int labelHeight = large ? h + 3 : h + 1;
  const int r = large ? h + 9 : h + 5;
  const int pitch = r + 4;
  auto& rects = ControlsPos->Rects;
  auto label = [&](int index, int row, int labelWidth) {
    rects[index] = RowRect(4, pitch * row + 6, labelWidth, labelHeight, width);
  };
  auto field = [&](int index, int row, int fieldHeight) {
    rects[index] = RowRect(7 * r + 8, pitch * row + 4, 5 * r, fieldHeight, width);
  };
  // The date and time pickers, within their pitch, as wide as their widest
  // texts (past the right edge the window scrolls sideways).
  label(0, 0, 7 * r);
  const int dateWidth = std::max(5 * r, DatePickerWidth(this));
  rects[1] = RowRect(7 * r + 8, 4, dateWidth, PickerHeight(this, r), std::max(width, 7 * r + 12 + dateWidth));
  label(2, 1, 4 * r);
  const int timeWidth = std::max(5 * r, TimePickerWidth(this));
  rects[3] = RowRect(7 * r + 8, pitch + 4, timeWidth, PickerHeight(this, r), std::max(width, 7 * r + 12 + timeWidth));
  rects[4] = RowRect(4 * r + 8, r + 8, 2 * r, r, width);
  label(5, 2, 7 * r);
  // The body list drops down; closed, it shows the longest name whole (past
  // the right edge the window scrolls sideways).
  const int list = ListColumnWidth(this, {308, 309, 310, 311, 780}, 0);
  rects[6] = RowRect(7 * r + 8, pitch * 2 + 4, std::max(5 * r, list), 5 * r, std::max(width, 7 * r + 12 + list));
  for (int row = 3; row <= 6; ++row) {
    label(kFirstInputRect + 2 * (row - 3), row, 7 * r);
    field(kFirstInputRect + 2 * (row - 3) + 1, row, r);
  }
  rects[kComputeRect] = RowRect((width - 4 * r) / 2, 7 * pitch + 4, 4 * r, r, width);
  for (int row = 8; row <= 14; ++row) {
    label(kFirstResultRect + 2 * (row - 8), row, 7 * r);
    field(kFirstResultRect + 2 * (row - 8) + 1, row, r);
  }
  if (Handle) UpdateScrollRange(height);
}

std::wstring TAstro_Planet::GetValue(int index) {
  if (index >= 0 && index < FieldCount) return edits_[index]->GetText();
  // One fixed notation, ISO 8601, that reads back under any locale (the
  // locale's own formats change with the user's settings).
  if (index == SavedDate) {
    const SYSTEMTIME st = SystemTimeFromDateTime(date_->GetDate());
    return IsoDateText({st.wYear, st.wMonth, st.wDay});
  }
  if (index == SavedTime) {
    const SYSTEMTIME st = SystemTimeFromDateTime(time_->GetTime());
    return IsoTimeText({st.wHour, st.wMinute, st.wSecond});
  }
  return {};
}

void TAstro_Planet::SetValue(int index, const std::wstring& text) {
  if (index >= 0 && index < FieldCount) {
    edits_[index]->SetText(text);
    return;
  }
  // The ISO notation is read whatever the locale; a text of an older version
  // in the locale's own format is read through that format. A text that
  // reads neither way leaves the picker at now, which the window opened with.
  if (index == SavedDate) {
    if (const auto d = ParseDateText(text, LocaleInfo(LOCALE_SSHORTDATE))) {
      SYSTEMTIME st = SystemTimeFromDateTime(date_->GetDate());
      st.wYear = static_cast<WORD>(d->year);
      st.wMonth = static_cast<WORD>(d->month);
      st.wDay = static_cast<WORD>(d->day);
      st.wDayOfWeek = 0;
      date_->SetDate(DateTimeFromSystemTime(st));
    }
  } else if (index == SavedTime) {
    std::optional<TimeParts> t = ParseIsoTime(text);
    if (!t) t = ParseTimeText(text, LocaleInfo(LOCALE_STIMEFORMAT), LocaleInfo(LOCALE_S1159), LocaleInfo(LOCALE_S2359));
    if (t) {
      SYSTEMTIME st = SystemTimeFromDateTime(time_->GetTime());
      st.wHour = static_cast<WORD>(t->hour);
      st.wMinute = static_cast<WORD>(t->minute);
      st.wSecond = static_cast<WORD>(t->second);
      st.wMilliseconds = 0;
      time_->SetTime(DateTimeFromSystemTime(st));
    }
  }
}

void TAstro_Planet::NowClick(TMiniAppObject*) {
  // Universal Time from the one clock every tool reads.
  const double now = DateTimeFromSystemTime(UtcSystemTimeNow());
  date_->SetDate(now);
  time_->SetTime(now);
}

// A field left empty is not given: what needs it stays empty, without a box.
// A text that is no value of the field's domain is named in an error box
// (the first such field only), and what hangs on it is emptied too, as it
// would look like the answer to it.
std::optional<double> TAstro_Planet::ReadInput(Field field, TNumberDomain domain, std::optional<double> value,
                                               bool& reported) {
  if (value && domain.Contains(*value)) return value;
  if (!reported && !TrimControlAndBlank(NumberFieldText(edits_[field])).empty()) {
    // The angle fields read a decimal comma as a point; the height of eye is a
    // plain number, where a comma gets a box of its own.
    const std::wstring typed = edits_[field]->GetText();
    if (field == HeightOfEye)
      FieldValueErrorBox(this, ToolText(kFieldLabels[field]), typed, domain);
    else
      AngleFieldErrorBox(this, ToolText(kFieldLabels[field]), typed,
                         field == Latitude ? TAngleField::Latitude
                         : field == Longitude ? TAngleField::Longitude
                                              : TAngleField::Bearing,
                         domain);
    reported = true;
  }
  return std::nullopt;
}

// The body's position needs only the date and the time; the observer's inputs
// are read before anything that hangs on them is written.
void TAstro_Planet::Compute(TMiniAppObject*) {
  try {
    ShowResults(true);
  } catch (const NonFiniteResult&) {
    ErrorBox(ToolText(136));  // an absurd input (say Hs of 1e-320) has no finite result
  }
}

void TAstro_Planet::AfterLoadState() {
  bool anyResult = false;
  for (int f = Gha; f < FieldCount; ++f) anyResult = anyResult || !edits_[f]->GetText().empty();
  if (!anyResult) return;
  try {
    ShowResults(false);  // worked out again from the inputs shown, or taken away
  } catch (const NonFiniteResult&) {
    for (int f = Gha; f < FieldCount; ++f) edits_[f]->SetText(L"");
  }
}

void TAstro_Planet::ShowResults(bool report) {
  const SYSTEMTIME day = SystemTimeFromDateTime(date_->GetDate());
  const SYSTEMTIME clock = SystemTimeFromDateTime(time_->GetTime());
  const int index = body_->GetItemIndex();
  const NavBody body = index > 0 && index < kNavBodyCount ? static_cast<NavBody>(index) : NavBody::Sun;
  const BodyFix fix = ComputeBody(day.wDay, day.wMonth, day.wYear, clock.wHour, clock.wMinute, clock.wSecond, body);
  SetFieldText(edits_[Gha], FormatDegrees(fix.gha, true));
  SetFieldText(edits_[Declination], FormatLatitude(fix.declination, true));
  SetFieldText(edits_[Parallax], FormatFixed(fix.parallax * 60, 2));

  // Each result is shown when the inputs it needs are given: Hc and Zn need
  // the assumed position, the correction Hs and the height of eye, the
  // intercept all four.
  bool reported = !report;
  const auto latitude = ReadInput(
      Latitude, {-90, 90}, ReadAngleField(NumberFieldText(edits_[Latitude]), TAngleField::Latitude), reported);
  const auto longitude = ReadInput(
      Longitude, {-180, 180}, ReadAngleField(NumberFieldText(edits_[Longitude]), TAngleField::Longitude), reported);
  const auto hs = ReadInput(SextantAltitude, kSextantAltitudeDomain,
                            ReadAngleField(NumberFieldText(edits_[SextantAltitude]), TAngleField::Bearing), reported);
  const auto heightOfEye = ReadInput(
      HeightOfEye, kHeightOfEyeDomain, ReadNumberField(NumberFieldText(edits_[HeightOfEye]), kHeightOfEyeDomain), reported);
  if (latitude) SetFieldText(edits_[Latitude], FormatLatitude(*latitude, true));
  if (longitude) SetFieldText(edits_[Longitude], FormatLongitude(*longitude, true));
  if (hs) SetFieldText(edits_[SextantAltitude], FormatDegrees(*hs, true));

  std::optional<AltAz> altAz;
  if (latitude && longitude) altAz = ComputeAltAz(*latitude, *longitude, fix.gha, fix.declination);
  SetFieldText(edits_[Azimuth], altAz ? FormatDegrees(Checked(altAz->zn), true) : std::string());
  SetFieldText(edits_[ComputedAltitude], altAz ? FormatDegrees(Checked(altAz->hc), true) : std::string());

  std::optional<double> correction;
  if (hs && heightOfEye) correction = Checked(AltitudeCorrection(*hs, *heightOfEye));
  SetFieldText(edits_[Correction], correction ? FormatFixed(*correction, 2) : std::string());
  std::string intercept;
  if (correction && altAz) intercept = FormatFixed(Checked(Intercept(*hs + *correction / 60, altAz->hc)), 1);
  SetFieldText(edits_[InterceptNm], intercept);
}

std::unique_ptr<TMiniAppWindow> MakeAstroPlanetDlg(TMiniAppWindow* owner) {
  return std::make_unique<TAstro_Planet>(owner);
}

}  // namespace zelkor
