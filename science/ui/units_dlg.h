#pragma once
// TGC_Einheiten: unit conversion. The user picks a category of units.csv and
// two of its units and converts a value from the upper unit to the lower one
// or back.
#include <memory>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "science/units.h"

namespace zelkor {

class TGC_Einheiten final : public TMiniAppWindow {
 public:
  // Loads AppDir + "units.csv"; throws FileException when it cannot be read.
  explicit TGC_Einheiten(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void ConvertForward(TMiniAppObject* sender);
  void ConvertBackward(TMiniAppObject* sender);
  void CategoryChanged(TMiniAppObject* sender);
  void UnitChanged(TMiniAppObject* sender);

  const TEinheiten& Table() const { return table_; }
  TMiniAppComboBox* Category() const { return category_; }
  TMiniAppComboBox* UnitA() const { return unitA_; }
  TMiniAppComboBox* UnitB() const { return unitB_; }
  TMiniAppEdit* ValueA() const { return valueA_; }
  TMiniAppEdit* ValueB() const { return valueB_; }
  TMiniAppLabel* CaptionA() const { return captionA_; }
  TMiniAppLabel* CaptionB() const { return captionB_; }
  TMiniAppButton* ForwardButton() const { return forward_; }
  TMiniAppButton* BackwardButton() const { return backward_; }

 private:
  void Convert(TMiniAppEdit* from, TMiniAppComboBox* fromUnit, TMiniAppEdit* to, TMiniAppComboBox* toUnit);

  TEinheiten table_;
  TMiniAppComboBox* category_ = nullptr;
  TMiniAppComboBox* unitA_ = nullptr;
  TMiniAppComboBox* unitB_ = nullptr;
  TMiniAppEdit* valueA_ = nullptr;
  TMiniAppEdit* valueB_ = nullptr;
  TMiniAppLabel* captionA_ = nullptr;
  TMiniAppLabel* captionB_ = nullptr;
  TMiniAppButton* forward_ = nullptr;
  TMiniAppButton* backward_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeEinheitenDlg(TMiniAppWindow* owner);

}  // namespace zelkor
