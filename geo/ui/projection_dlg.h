#pragma once
// TGC_projection: waypoint projection. From a start position, a bearing and a
// distance it finds the target; from start and target the distance and
// bearing; on a sphere of a given radius or on one of the 22 ellipsoids.
#include <memory>
#include <optional>

#include "framework/angle_field.h"

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_projection final : public TMiniAppWindow {
 public:
  // The edit fields in the order of the remembered values.
  enum Field { StartLat, StartLon, Bearing, Distance, TargetLat, TargetLon, Radius, FieldCount };

  explicit TGC_projection(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 8; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void Project(TMiniAppObject* sender);
  void CalcDistanceBearing(TMiniAppObject* sender);
  void ReverseBearing(TMiniAppObject* sender);
  void EllipsoidChanged(TMiniAppObject* sender);
  void PasteStart(TMiniAppObject* sender);
  void PasteTarget(TMiniAppObject* sender);
  void UseLastPosition(TMiniAppObject* sender);
  void SendToOzi(TMiniAppObject* sender);

  TMiniAppEdit* Edit(Field f) const { return edits_[f]; }
  TMiniAppComboBox* Method() const { return method_; }
  TMiniAppButton* ProjectButton() const { return projectButton_; }
  TMiniAppButton* BearingButton() const { return bearingButton_; }
  TMiniAppButton* ReverseButton() const { return reverseButton_; }

 private:
  // The field's value, or nothing after an error box naming the field.
  std::optional<double> ReadAngle(Field field, TAngleField kind);
  std::optional<double> ReadLength(Field field, double low, double high);
  std::optional<double> ReadRadius();
  static int RowOf(Field field);
  void PastePosition(Field latitude, Field longitude, void (TGC_projection::*followUp)(TMiniAppObject*));
  bool Given(Field first, Field second) const;
  void ProjectWhenGiven(TMiniAppObject* sender);
  void DistanceBearingWhenGiven(TMiniAppObject* sender);

  TMiniAppLabel* labels_[8] = {};
  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniAppComboBox* method_ = nullptr;
  TMiniAppButton* reverseButton_ = nullptr;
  TMiniAppButton* projectButton_ = nullptr;
  TMiniAppButton* bearingButton_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeProjectionDlg(TMiniAppWindow* owner);

}  // namespace zelkor
