#pragma once
// TGC_RonsCode: RC4 or repeating-key XOR on bytes written in literal
// notation: input, key and output fields, the written form of the result and
// the method.
#include <memory>

#include "ciphers/ui/three_pane_window.h"

namespace zelkor {

class TGC_RonsCode final : public TThreePaneWindow {
 public:
  explicit TGC_RonsCode(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncipherCommand(TMiniAppObject* sender = nullptr);
  void DecipherCommand(TMiniAppObject* sender = nullptr);

  TMiniAppButton* EncipherButton = nullptr;
  TMiniAppButton* DecipherButton = nullptr;
  TMiniAppComboBox* FormList = nullptr;
  TMiniAppComboBox* MethodList = nullptr;
  TMiniAppEdit* InputPane = nullptr;
  TMiniAppEdit* KeyPane = nullptr;
  TMiniAppEdit* OutputPane = nullptr;

 private:
  // The source field's bytes through the method, written in the chosen form.
  void Run(TMiniAppEdit* source, int sourceText, TMiniAppEdit* target);
};

std::unique_ptr<TMiniAppWindow> MakeRonsCodeDlg(TMiniAppWindow* owner);

}  // namespace zelkor
