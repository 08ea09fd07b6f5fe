#pragma once
// TGC_Chronogramm: the Roman-numeral letters of a text in text order and in
// value order, and their sum; J, U, W and Y may count as I, V, VV and II.
#include <memory>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Chronogramm final : public TMiniAppWindow {
 public:
  enum Flag { FlagJ, FlagU, FlagW, FlagY, FlagCount };

  explicit TGC_Chronogramm(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 6; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void EvaluateClick(TMiniAppObject* sender);

  TMiniAppEdit* TextField() const { return text_; }
  TMiniAppEdit* ResultField() const { return result_; }
  TMiniAppCheckBox* Check(Flag f) const { return checks_[f]; }
  TMiniAppButton* EvaluateButton() const { return evaluate_; }
  TTextToolMenu* Menu() const { return menu_; }
  int32_t WrapWidth() const { return menu_->WrapWidth; }

 private:
  TTextToolMenu* menu_ = nullptr;
  TMiniAppEdit* text_ = nullptr;
  TMiniAppCheckBox* checks_[FlagCount] = {};
  TMiniAppButton* evaluate_ = nullptr;
  TMiniAppEdit* result_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeChronogrammDlg(TMiniAppWindow* owner);

}  // namespace zelkor
