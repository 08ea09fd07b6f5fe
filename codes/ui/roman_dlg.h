/*
 * Declares a two-row converter window: each row has a label, an edit field and a button, and a
 * button's handler reads its own row and writes the answer into the other. The texts of both
 * fields serve as the window's two values, 0 for the Roman one and 1 for the decimal one.
 */
#pragma once
// TGC_Roman: a Roman numeral to a decimal number and back, with the reason
// why a numeral is malformed.
#include <cstddef>
#include <memory>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Roman final : public TMiniAppWindow {
 public:
  explicit TGC_Roman(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 2; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void ToDecimalClick(TMiniAppObject* sender);
  void ToRomanClick(TMiniAppObject* sender);

  TMiniAppEdit* RomanField() const { return roman_; }
  TMiniAppEdit* DecimalField() const { return decimal_; }
  TMiniAppButton* ToDecimalButton() const { return toDecimal_; }
  TMiniAppButton* ToRomanButton() const { return toRoman_; }

 private:
  // The place must lie from 1 to bytes.size(), because bytes[place - 1] is read when the field
  // yields no character there.
  std::u16string NamedCharacter(const std::string& bytes, std::size_t place) const;

  TMiniAppLabel* romanLabel_ = nullptr;
  TMiniAppEdit* roman_ = nullptr;
  TMiniAppButton* toDecimal_ = nullptr;
  TMiniAppLabel* decimalLabel_ = nullptr;
  TMiniAppEdit* decimal_ = nullptr;
  TMiniAppButton* toRoman_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeRomanDlg(TMiniAppWindow* owner);

}  // namespace zelkor
