#pragma once
// TGC_Windchill: two felt temperatures, the wind chill (air temperature and
// wind) and the heat index (air temperature and humidity), each rounded to
// whole degrees, coloured by its danger band, with the band's advice; outside
// where an index is defined, the air temperature with a note saying so.
#include <memory>
#include <optional>

#include "framework/number_field.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "science/felt_temperature.h"

namespace zelkor {

class TGC_Windchill final : public TMiniAppWindow {
 public:
  // The edits in the order of the remembered values.
  enum Field { ChillTemperature, Wind, ChillResult, HeatTemperature, Humidity, HeatResult, FieldCount };

  explicit TGC_Windchill(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return FieldCount; }
  std::wstring GetValue(int index) override { return edits_[index]->GetText(); }
  void SetValue(int index, const std::wstring& text) override { edits_[index]->SetText(text); }

  void ComputeWindChill(TMiniAppObject* sender);
  void ComputeHeatIndex(TMiniAppObject* sender);

  TMiniAppEdit* Edit(int field) const { return edits_[field]; }
  TMiniAppButton* ChillButton() const { return chillButton_; }
  TMiniAppButton* HeatButton() const { return heatButton_; }

 private:
  std::optional<double> ReadInput(Field field, int label, TNumberDomain domain, Field result);
  void ShowFelt(Field result, const FeltTemperature& felt, const DangerBand& band, int below, int beyond);
  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniAppButton* chillButton_ = nullptr;
  TMiniAppButton* heatButton_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeWindchillDlg(TMiniAppWindow* owner);

}  // namespace zelkor
