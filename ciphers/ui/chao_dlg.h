#pragma once
// TGC_Chao: the Chaocipher tool: plain text, the two alphabets (each with a
// button for a random one), cipher text. Enciphering never moves the
// alphabets shown: every press starts from the fields.
#include <memory>
#include <optional>
#include <string>

#include "ciphers/ui/cipher_pane_window.h"
#include "framework/ui/typed_text_question.h"

namespace zelkor {

class TGC_Chao final : public TCipherPaneWindow {
 public:
  explicit TGC_Chao(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncryptCommand(TMiniAppObject* sender = nullptr);
  void DecryptCommand(TMiniAppObject* sender = nullptr);

  TMiniAppEdit* PlainAlphabetField = nullptr;
  TMiniAppButton* PlainRandomButton = nullptr;
  TMiniAppEdit* CipherAlphabetField = nullptr;
  TMiniAppButton* CipherRandomButton = nullptr;
  TMiniAppButton* DecryptButton = nullptr;
  TMiniAppButton* EncryptButton = nullptr;

 private:
  struct TAlphabets {
    std::string plain, cipher;
  };
  // The two alphabets when each can be read and holds every character once,
  // both of one length; otherwise nothing, after the box that says why.
  std::optional<TAlphabets> ReadAlphabets();
  // A random alphabet into the field: after Yes to the question naming it
  // (language text nameText) when it holds an alphabet typed there.
  void RandomAlphabet(TMiniAppEdit* field, int nameText);

  // The alphabets as the program last put them (its defaults, random ones).
  TProgramTexts programTexts_;
};

std::unique_ptr<TMiniAppWindow> MakeChaoDlg(TMiniAppWindow* owner);

}  // namespace zelkor
