#pragma once
// TGC_Wurf: flight time, greatest height and distance of a throw over level
// ground, in vacuum or with air drag; body data from "WurfMaterial.txt".
#include <memory>
#include <optional>
#include <vector>

#include "framework/number_field.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "science/throw_materials.h"

namespace zelkor {

class TGC_Wurf final : public TMiniAppWindow {
 public:
  // The ten edits, in the order of the remembered values; value 10 is the drag box.
  enum Field { Speed, Angle, Gravity, Mass, DragCoefficient, Diameter, AirDensity, FlightTime, Height, Distance,
               FieldCount };

  // Throws FileException when the material file cannot be read.
  explicit TGC_Wurf(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return FieldCount + 1; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  void AfterLoadState() override;

  void Simulate(TMiniAppObject* sender);
  void ToggleDrag(TMiniAppObject* sender);
  void ApplyMaterial(TMiniAppObject* sender);

  TMiniAppEdit* Edit(int field) const { return edits_[field]; }
  TMiniAppButton* SimulateButton() const { return simulateButton_; }
  TMiniAppCheckBox* DragBox() const { return dragBox_; }
  TMiniAppComboBox* MaterialBox() const { return materialBox_; }

 private:
  std::optional<double> ReadInput(Field field);
  std::optional<double> ReadElevation(TNumberDomain domain);
  std::vector<ThrowMaterial> materials_;
  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniAppButton* simulateButton_ = nullptr;
  TMiniAppCheckBox* dragBox_ = nullptr;
  TMiniAppComboBox* materialBox_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeWurfDlg(TMiniAppWindow* owner);

}  // namespace zelkor
