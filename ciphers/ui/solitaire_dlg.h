#pragma once
// TGC_solitaire: the card-deck cipher tool: plain text, the key (a
// passphrase or a comma-separated list of card names), cipher text.
#include <memory>
#include <optional>
#include <string>

#include "ciphers/ui/cipher_pane_window.h"

namespace zelkor {

class TGC_solitaire final : public TCipherPaneWindow {
 public:
  explicit TGC_solitaire(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  // Plain text, key, cipher text and a fourth value that is always empty.
  int GetValueCount() override { return 4; }
  std::wstring GetValue(int index) override { return index == 3 ? std::wstring() : TCipherPaneWindow::GetValue(index); }
  void SetValue(int index, const std::wstring& text) override {
    if (index != 3) TCipherPaneWindow::SetValue(index, text);
  }

  void EncryptCommand(TMiniAppObject* sender = nullptr);
  void DecryptCommand(TMiniAppObject* sender = nullptr);

  TMiniAppButton* EncryptButton = nullptr;
  TMiniAppButton* DecryptButton = nullptr;
  TMiniAppLabel* KeyLabel = nullptr;
  TMiniAppEdit* KeyField = nullptr;

 private:
  // Writes the result wrapped into the pane, or says that the deck list is not valid.
  void Show(const std::optional<std::string>& result, TMiniAppEdit* pane);
  // The key, upper-cased; nothing after the box naming what it cannot be read with.
  std::optional<std::string> Key() const;
};

std::unique_ptr<TMiniAppWindow> MakeSolitaireDlg(TMiniAppWindow* owner);

}  // namespace zelkor
