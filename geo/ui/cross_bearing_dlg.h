#pragma once
// TGC_Kreuzpeilung: cross bearing. Two observers with the bearing each took to
// a target give the target where the bearing lines cross; two observers and
// the target give the two bearings.
#include <initializer_list>
#include <memory>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Kreuzpeilung final : public TMiniAppWindow {
 public:
  // The fields in the order of the remembered values.
  enum Field { Lat1, Lon1, Bearing1, Lat2, Lon2, Bearing2, TargetLat, TargetLon, FieldCount };

  explicit TGC_Kreuzpeilung(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return FieldCount; }
  std::wstring GetValue(int index) override { return edits_[index]->GetText(); }
  void SetValue(int index, const std::wstring& text) override { edits_[index]->SetText(text); }

  void Compute(TMiniAppObject* sender);
  void ComputeBearings(TMiniAppObject* sender);

  TMiniAppEdit* Edit(int f) const { return edits_[f]; }
  TMiniAppButton* ComputeButton() const { return computeButton_; }
  TMiniAppButton* BearingsButton() const { return bearingsButton_; }

 private:
  // Reads the fields strictly into values[field]; false after an error box
  // naming the first field that is unreadable or outside its domain.
  bool ReadFields(std::initializer_list<int> fields, double* values);

  TMiniAppLabel* labels_[FieldCount] = {};
  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniAppButton* computeButton_ = nullptr;
  TMiniAppButton* bearingsButton_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeKreuzpeilungDlg(TMiniAppWindow* owner);

}  // namespace zelkor
