#pragma once
// TAstro_Planet: celestial navigation. For a UT date and time it shows the
// Greenwich hour angle, declination and horizontal parallax of the Sun or a
// planet; with an assumed position the computed altitude and azimuth; with a
// sextant altitude and the height of eye the correction and the intercept.
#include <memory>
#include <optional>
#include <string>

#include "framework/number_field.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TAstro_Planet final : public TMiniAppWindow {
 public:
  // The edits, in the order of the saved values; the date and the time follow them.
  enum Field {
    Latitude, Longitude, SextantAltitude, HeightOfEye,
    Gha, Declination, Parallax, Azimuth, ComputedAltitude, Correction, InterceptNm,
    FieldCount
  };
  enum SavedValue { SavedDate = FieldCount, SavedTime, SavedValueCount };

  explicit TAstro_Planet(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return SavedValueCount; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  // Results remembered from the last time may belong to another body: they
  // are computed afresh from the inputs shown, or cleared.
  void AfterLoadState() override;

  void Compute(TMiniAppObject* sender);
  // Today's date and the current time of day, both in Universal Time.
  void NowClick(TMiniAppObject* sender);

  TMiniAppEdit* Edit(int field) const { return edits_[field]; }
  TMiniDate* Date() const { return date_; }
  TMiniTime* Time() const { return time_; }
  TMiniAppComboBox* Body() const { return body_; }
  TMiniAppButton* ComputeButton() const { return computeButton_; }
  TMiniAppButton* NowButton() const { return nowButton_; }

 private:
  // Fills the results from the inputs given; a refused input empties the
  // results that hang on it, with an error box when `report`. Throws
  // NonFiniteResult.
  void ShowResults(bool report);
  std::optional<double> ReadInput(Field field, TNumberDomain domain, std::optional<double> value, bool& reported);
  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniDate* date_ = nullptr;
  TMiniTime* time_ = nullptr;
  TMiniAppComboBox* body_ = nullptr;
  TMiniAppButton* computeButton_ = nullptr;
  TMiniAppButton* nowButton_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeAstroPlanetDlg(TMiniAppWindow* owner);

}  // namespace zelkor
