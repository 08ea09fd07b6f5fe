#pragma once
// TGC_Calculator: the calculator tool. An expression field, a red result
// display and 42 coloured keys on three pages (the third shows the constants
// of const.ini) around a TCalculator model. It also serves every edit field of
// the program: their edit menu's "Calc Insert" and "Calc Override" open it on
// the field's selection and put the result back (RunCalculatorDialog).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "science/calculator.h"

namespace zelkor {

class TGC_Calculator final : public TMiniAppWindow {
 public:
  static constexpr int kKeyCount = 42;
  static constexpr int kColumns = 6;

  explicit TGC_Calculator(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  // Angle unit, expression, display mode.
  int GetValueCount() override { return 3; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void SetExpression(const std::string& text) { model_.SetExpression(text); }
  void SetKeypadPage(int page);
  void KeyClick(TMiniAppObject* sender);

  TCalculator& Model() { return model_; }
  TMiniAppEdit* ExpressionEdit() const { return expression_; }
  TMiniAppLabel* ResultLabel() const { return result_; }
  TMiniAppButton* Key(int i) const { return keys_[i]; }
  int KeypadPage() const { return page_; }

 private:
  void ModelChanged();
  void TakeTypedExpression();
  // The captions of keypad page 1, 2 (the angle key showing the unit) or 3
  // (the constants).
  std::vector<std::wstring> PageCaptions(int page) const;
  std::array<int, kColumns> ColumnNeeds(HFONT font) const;
  void ApplyColourScheme(int scheme);
  void LoadCommand(TMiniAppObject*);
  void PasteCommand(TMiniAppObject*);
  void SaveCommand(TMiniAppObject*);
  void CopyCommand(TMiniAppObject*);
  // The text, wrapped at the line width, into the expression field.
  void SetWrapped(std::u16string_view text);

  TCalculator model_;
  TMiniAppEdit* expression_ = nullptr;
  TMiniAppLabel* result_ = nullptr;
  std::array<TMiniAppButton*, kKeyCount> keys_{};
  int page_ = 0;          // none before the first page is shown
  int colourScheme_ = 0;  // none applied yet
  int lineWidth_ = 30;
};

std::unique_ptr<TMiniAppWindow> MakeCalculatorDlg(TMiniAppWindow* owner);

// The calculator as the edit fields' hook: opens it over the owner with its
// remembered values, calculates the expression at once, and returns the
// result shown when the user closes it.
std::string RunCalculatorDialog(TMiniAppWindow*& owner, const std::string& expression);
// Installs RunCalculatorDialog as the edit fields' calculator.
void RegisterCalcHook();

}  // namespace zelkor
