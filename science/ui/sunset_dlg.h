#pragma once
// TGC_Sunset: the eight sun events (three dawns, sunrise, sunset, three dusks)
// for a position, a date and a whole-hour time zone. The position is typed,
// pasted from any text, or taken from the GPS page.
#include <memory>
#include <optional>

#include "framework/angle_field.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "science/sun_times.h"

namespace zelkor {

class TGC_Sunset final : public TMiniAppWindow {
 public:
  // The remembered edits, in the order of the saved values.
  enum Field { Latitude, Longitude, FirstResult, FieldCount = FirstResult + kSunEventCount };

  explicit TGC_Sunset(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return FieldCount; }
  std::wstring GetValue(int index) override { return edits_[index]->GetText(); }
  void SetValue(int index, const std::wstring& text) override { edits_[index]->SetText(text); }
  // The date and the zone are not remembered, so remembered times may belong
  // to another day or zone: they are computed afresh for what is shown.
  void AfterLoadState() override;

  void Compute(TMiniAppObject* sender);
  void PastePosition(TMiniAppObject* sender);
  void TakeGPSPosition(TMiniAppObject* sender);

  // Offset in hours, -13 to +13.
  int GetTimeZone();
  void SetTimeZone(int hours);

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
};

std::unique_ptr<TMiniAppWindow> MakeSunsetDlg(TMiniAppWindow* owner);

// The time of day of an event in the system's long time format; an event on
// the local day before or after is marked " (-1)" or " (+1)".
std::wstring EventTimeText(double dayFraction);

}  // namespace zelkor
