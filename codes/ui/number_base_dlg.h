#pragma once
// TGC_basis: a whole number between decimal and a number system given by a
// digit specification, typed or picked from the presets of "Basis.ini".
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_basis final : public TMiniAppWindow {
 public:
  enum Field { Decimal, Digits, Number, FieldCount };

  explicit TGC_basis(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return FieldCount; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void DigitSetChange(TMiniAppObject* sender);
  void ToBaseClick(TMiniAppObject* sender);
  void ToDecimalClick(TMiniAppObject* sender);

  TMiniAppEdit* Edit(Field f) const { return edits_[f]; }
  TMiniAppComboBox* DigitSetList() const { return list_; }
  TMiniAppButton* ToBaseButton() const { return toBase_; }
  TMiniAppButton* ToDecimalButton() const { return toDecimal_; }

 private:
  void LoadDigitSets();
  // The field's text, or nothing after the box naming its first character
  // Windows-1252 cannot hold (language text refusalText).
  std::optional<std::string> TypedDigits(Field field, int refusalText);
  void ShowCode(int code);
  bool FitsField(const std::string& result);

  // Name and digit specification of each preset, in file order.
  std::vector<std::pair<std::string, std::string>> digitSets_;
  TMiniAppLabel* labels_[4] = {};
  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniAppComboBox* list_ = nullptr;
  TMiniAppButton* toBase_ = nullptr;
  TMiniAppButton* toDecimal_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeBasisDlg(TMiniAppWindow* owner);

}  // namespace zelkor
