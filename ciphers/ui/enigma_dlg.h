#pragma once
// TGC_enigma: the front of the program's one Enigma machine: the wheel order,
// rings, start positions and plugboard fields, a set-up command that loads
// them and shows the settings report, and an encipher command that runs the
// input through the machine from where it stands and shows the result in
// groups of four or split at a separator letter. The machine outlives the
// window, so a reopened window goes on where the last one stopped.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ciphers/ui/cipher_pane_window.h"
#include "framework/ui/typed_text_question.h"

namespace zelkor {

class TGC_enigma final : public TCipherPaneWindow {
 public:
  explicit TGC_enigma(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void SetupCommand(TMiniAppObject* sender = nullptr);
  void SetupError(int32_t result, std::size_t place);
  void EncryptCommand(TMiniAppObject* sender = nullptr);

  TMiniAppLabel* WheelsLabel = nullptr;
  TMiniAppEdit* WheelsField = nullptr;
  TMiniAppLabel* RingsLabel = nullptr;
  TMiniAppEdit* RingsField = nullptr;
  TMiniAppLabel* PositionsLabel = nullptr;
  TMiniAppEdit* PositionsField = nullptr;
  TMiniAppLabel* PlugboardLabel = nullptr;
  TMiniAppEdit* PlugboardField = nullptr;
  TMiniAppLabel* SeparatorLabel = nullptr;
  TMiniAppEdit* SeparatorField = nullptr;
  TMiniAppLabel* WindowLetters = nullptr;
  TMiniAppButton* SetupButton = nullptr;
  TMiniAppButton* EncryptButton = nullptr;

 private:
  // The lower pane as the program last filled it (report or cipher text):
  // text typed there is not replaced by the report unasked.
  TProgramTexts programTexts_;
};

std::unique_ptr<TMiniAppWindow> MakeEnigmaDlg(TMiniAppWindow* owner);

}  // namespace zelkor
