#pragma once
// TGC_OneTimePad: the letter one-time pad: text, key and result fields, the
// number of A, and a random key from the system's cryptographic generator.
#include <memory>
#include <optional>

#include "ciphers/ui/three_pane_window.h"

namespace zelkor {

class TGC_OneTimePad final : public TThreePaneWindow {
 public:
  explicit TGC_OneTimePad(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncryptCommand(TMiniAppObject* sender = nullptr);
  void DecryptCommand(TMiniAppObject* sender = nullptr);
  void RandomKeyCommand(TMiniAppObject* sender = nullptr);

  TMiniAppButton* EncryptButton = nullptr;
  TMiniAppButton* DecryptButton = nullptr;
  TMiniAppButton* RandomKeyButton = nullptr;
  TMiniAppEdit* TextPane = nullptr;
  TMiniAppEdit* KeyPane = nullptr;
  TMiniAppEdit* ResultPane = nullptr;
  TMiniAppLabel* NumberLabel = nullptr;
  TMiniAppEdit* NumberField = nullptr;

 private:
  // The number of A: the field's integer, 1 when it holds none.
  // The field's value, or nothing after its error box.
  std::optional<int64_t> Numbering();
  // The result into the pane, or the reason there is none.
  void Show(const struct TOtpResult& result, TMiniAppEdit* pane);
  // Enciphers the text into the result, or deciphers the result into the
  // text, with the key; nothing after a box that refuses the number or the key.
  void Combine(bool encrypt);
};

std::unique_ptr<TMiniAppWindow> MakeOneTimePadDlg(TMiniAppWindow* owner);

}  // namespace zelkor
