#pragma once
// TGC_Sunset: the eight sun events (three dawns, sunrise, sunset, three dusks)
// for a position, a date and a time zone (UTC-12 to UTC+14 with the half- and
// quarter-hour zones). The position is typed, pasted from any text, or taken
// from the GPS page.
#include <memory>
#include <optional>

#include "framework/angle_field.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "science/calendar_date.h"
#include "science/sun_times.h"
#include "science/sun_zones.h"

namespace zelkor {

class TGC_Sunset final : public TMiniAppWindow {
 public:
  // The remembered edits, in the order of the saved values.
  enum Field { Latitude, Longitude, FirstResult, FieldCount = FirstResult + kSunEventCount };

  // After the edits the saved values hold the date (ISO 8601) and the zone's
  // offset in minutes, so that remembered times reopen with the date and zone
  // they belong to.
  enum SavedValue { SavedDate = FieldCount, SavedZone, SavedValueCount };

  explicit TGC_Sunset(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return SavedValueCount; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  // Remembered times without their date (kept by an older version) cannot be
  // told apart from times of another day or zone: they are taken away.
  void AfterLoadState() override;

  void Compute(TMiniAppObject* sender);
  void PastePosition(TMiniAppObject* sender);
  void TakeGPSPosition(TMiniAppObject* sender);

  // The chosen zone's offset from UTC in minutes; setting an offset the list
  // does not hold picks the nearest one.
  int GetZoneMinutes();
  void SetZoneMinutes(int minutes);

  TMiniAppEdit* Edit(int field) const { return edits_[field]; }
  TMiniAppEdit* Result(SunEvent e) const { return edits_[FirstResult + static_cast<int>(e)]; }
  TMiniDate* Date() const { return date_; }
  TMiniAppComboBox* TimeZone() const { return zone_; }
  TMiniAppButton* ComputeButton() const { return computeButton_; }

 private:
  // Fills the eight times for a position read already; throws on a failed computation.
  void ShowResults(double latitude, double longitude);
  std::optional<double> ReadPositionField(Field field, TAngleField kind, int label);
  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniDate* date_ = nullptr;
  TMiniAppComboBox* zone_ = nullptr;
  TMiniAppButton* computeButton_ = nullptr;
  bool dateRemembered_ = false;
  // The date and zone the shown times were worked out for: what is saved
  // with them, even where the pickers were changed since.
  struct Shown {
    CalendarDate day;
    int zoneMinutes;
  };
  std::optional<Shown> shown_;
  void ClearResults();
};

// The computer's own offset from UTC now, in minutes (daylight saving time
// included).
int LocalUtcOffsetMinutes();

std::unique_ptr<TMiniAppWindow> MakeSunsetDlg(TMiniAppWindow* owner);

// The time of day of an event in the system's long time format; an event on
// the local day before or after is marked " (-1)" or " (+1)".
std::wstring EventTimeText(double dayFraction);

}  // namespace zelkor
