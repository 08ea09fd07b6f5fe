#pragma once
// TGC_playfair: the Playfair tool: plain text, keyword, cipher text.
#include <memory>
#include <optional>
#include <string>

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

 private:
  // The square of the keyword typed; nothing after its refusal box.
  std::optional<std::string> ReadSquare();
};

std::unique_ptr<TMiniAppWindow> MakePlayfairDlg(TMiniAppWindow* owner);

}  // namespace zelkor
