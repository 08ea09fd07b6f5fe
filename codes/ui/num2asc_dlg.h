#pragma once
// TGC_Num2Asc: a number hidden in a shuffled heap of letters and counted back.
#include <memory>

#include "codes/ui/two_pane_code_dlg.h"

namespace zelkor {

class TGC_Num2Asc final : public TTwoPaneCodeWindow {
 public:
  explicit TGC_Num2Asc(TMiniAppWindow* owner);
  void EncodeClick(TMiniAppObject* sender) override;
  void DecodeClick(TMiniAppObject* sender) override;

 private:
  // True when a range is chosen; otherwise the error box.
  bool RangeChosen();
};

std::unique_ptr<TMiniAppWindow> MakeNum2AscDlg(TMiniAppWindow* owner);

}  // namespace zelkor
