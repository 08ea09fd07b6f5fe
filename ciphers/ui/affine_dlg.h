#pragma once
// TGC_Affine: the affine cipher tool. The multiplier comes from a list, the
// additive key from a field, the alphabet from a field that a list can fill;
// besides encrypting and decrypting it steps through the keys, decrypting
// with each, for breaking a cipher text by eye.
#include <memory>

#include "ciphers/ui/cipher_pane_window.h"

namespace zelkor {

class TGC_Affine final : public TCipherPaneWindow {
 public:
  explicit TGC_Affine(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncryptCommand(TMiniAppObject* sender = nullptr);
  void DecryptCommand(TMiniAppObject* sender = nullptr);
  void NextKeyCommand(TMiniAppObject* sender = nullptr);
  void AlphabetPicked(TMiniAppObject* sender = nullptr);

  TMiniAppLabel* KeyLabel = nullptr;
  TMiniAppComboBox* MultiplierList = nullptr;
  TMiniAppEdit* AdditiveKeyField = nullptr;
  TMiniAppButton* DecryptButton = nullptr;
  TMiniAppButton* EncryptButton = nullptr;
  TMiniAppEdit* AlphabetField = nullptr;
  TMiniAppComboBox* AlphabetList = nullptr;
  TMiniAppButton* NextKeyButton = nullptr;

 private:
  struct Inputs {
    std::string alphabet;
    int32_t multiplier, additiveKey;
  };
  // The inputs when the alphabet is not empty and the key passes the test;
  // otherwise the error box says which, the result is false and no field
  // changes (the box tells that the shown result is not the refused key's).
  bool ReadInputs(Inputs& in);
  void Decrypt(const Inputs& in);
};

std::unique_ptr<TMiniAppWindow> MakeAffineDlg(TMiniAppWindow* owner);

}  // namespace zelkor
