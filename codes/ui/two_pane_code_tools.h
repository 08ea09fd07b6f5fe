#pragma once
// The tools on the two-pane code window (two_pane_code_dlg.h): each says only
// how its list's method turns the upper text into the lower one and back.
#include <memory>

#include "codes/shown_bytes.h"
#include "codes/ui/two_pane_code_dlg.h"

namespace zelkor {

// TGC_BaseXX: a text to Base64, Ascii85 or its reversal ("Flipp") and back
// (basexx_dlg.cpp).
class TGC_BaseXX final : public TTwoPaneCodeWindow {
 public:
  explicit TGC_BaseXX(TMiniAppWindow* owner);
  void EncodeClick(TMiniAppObject* sender) override;
  void DecodeClick(TMiniAppObject* sender) override;

 private:
  // The bytes the last Decode showed in the upper field.
  TShownBytes decoded_;
};

// TGC_Num2Asc: a number hidden in a shuffled heap of letters and counted back
// (num2asc_dlg.cpp).
class TGC_Num2Asc final : public TTwoPaneCodeWindow {
 public:
  explicit TGC_Num2Asc(TMiniAppWindow* owner);
  void EncodeClick(TMiniAppObject* sender) override;
  void DecodeClick(TMiniAppObject* sender) override;

 private:
  // True when a range is chosen; otherwise the error box.
  bool RangeChosen();
};

std::unique_ptr<TMiniAppWindow> MakeBaseXXDlg(TMiniAppWindow* owner);
std::unique_ptr<TMiniAppWindow> MakeNum2AscDlg(TMiniAppWindow* owner);

}  // namespace zelkor
