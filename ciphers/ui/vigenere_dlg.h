#pragma once
// TGC_vigenere: the Vigenere tool (a key, one of three alphabets, the options
// to advance the key on other characters and to use an autokey), and
// TGC_VigenereCode, the key finder it opens: the key from a cipher text and
// its plain text.
#include <memory>
#include <optional>
#include <string>

#include "ciphers/ui/cipher_pane_window.h"

namespace zelkor {

class TGC_vigenere final : public TCipherPaneWindow {
 public:
  explicit TGC_vigenere(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncryptCommand(TMiniAppObject* sender = nullptr);
  void DecryptCommand(TMiniAppObject* sender = nullptr);
  // Opens the key finder with its remembered values, and stores them after.
  void KeyFinderCommand(TMiniAppObject* sender = nullptr);

  TMiniAppButton* DecryptButton = nullptr;
  TMiniAppButton* EncryptButton = nullptr;
  TMiniAppLabel* KeyLabel = nullptr;
  TMiniAppEdit* KeyField = nullptr;
  TMiniAppCheckBox* AdvanceBox = nullptr;
  TMiniAppCheckBox* AutokeyBox = nullptr;
  TMiniAppComboBox* AlphabetList = nullptr;
  TMiniAppMenuItem* KeyFinderItem = nullptr;

 private:
  // The key field upper-cased, when it holds a character of the chosen
  // alphabet; otherwise the error box naming the field, and nothing.
  std::optional<std::string> ReadKey();
};

class TGC_VigenereCode final : public TMiniAppWindow {
 public:
  explicit TGC_VigenereCode(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 3; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void FindCommand(TMiniAppObject* sender = nullptr);

  TMiniAppEdit* Fields[3] = {};  // cipher text, plain text, key
  TMiniAppButton* FindButton = nullptr;
  TMiniAppMenuItem* CloseItem = nullptr;
  TMiniAppMenuItem* HelpItem = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeVigenereDlg(TMiniAppWindow* owner);

}  // namespace zelkor
