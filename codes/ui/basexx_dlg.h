#pragma once
// TGC_BaseXX: a text to Base64, Ascii85 or its reversal ("Flipp") and back.
#include <memory>

#include "codes/ui/two_pane_code_dlg.h"

namespace zelkor {

class TGC_BaseXX final : public TTwoPaneCodeWindow {
 public:
  explicit TGC_BaseXX(TMiniAppWindow* owner);
  void EncodeClick(TMiniAppObject* sender) override;
  void DecodeClick(TMiniAppObject* sender) override;
};

std::unique_ptr<TMiniAppWindow> MakeBaseXXDlg(TMiniAppWindow* owner);

}  // namespace zelkor
