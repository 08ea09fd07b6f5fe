#pragma once
// TGC_playfair: the Playfair tool: plain text, keyword, cipher text.
#include <memory>

#include "ciphers/ui/cipher_pane_window.h"

namespace zelkor {

class TGC_playfair final : public TCipherPaneWindow {
 public:
  explicit TGC_playfair(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncryptCommand(TMiniAppObject* sender = nullptr);
  void DecryptCommand(TMiniAppObject* sender = nullptr);

  TMiniAppLabel* KeywordLabel = nullptr;
  TMiniAppEdit* KeywordField = nullptr;
  TMiniAppButton* EncryptButton = nullptr;
  TMiniAppButton* DecryptButton = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakePlayfairDlg(TMiniAppWindow* owner);

}  // namespace zelkor
