#pragma once
// TGC_rot13: the Caesar family tool. Shifts over a chosen alphabet (A-Z,
// A-Z0-9, the printable characters for ROT47, or one the user types),
// keyword alphabets, a whole cipher alphabet typed as the key, and the
// reversed alphabet; stepping through the shifts, and a partial cipher
// alphabet proposed from the cipher text's letter frequencies.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ciphers/ui/cipher_pane_window.h"

namespace zelkor {

class TGC_rot13 final : public TCipherPaneWindow {
 public:
  explicit TGC_rot13(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  void SetValue(int index, const std::wstring& text) override;

  void EncipherCommand(TMiniAppObject* sender = nullptr);
  void DecipherCommand(TMiniAppObject* sender = nullptr);
  void NextShiftCommand(TMiniAppObject* sender = nullptr);
  void GuessCommand(TMiniAppObject* sender = nullptr);
  void ModeChanged(TMiniAppObject* sender = nullptr);
  void AlphabetChosen(TMiniAppObject* sender = nullptr);

  TMiniAppCheckBox* DirectionBox = nullptr;
  TMiniAppButton* NextShiftButton = nullptr;
  TMiniAppButton* DecipherButton = nullptr;
  TMiniAppButton* EncipherButton = nullptr;
  TMiniAppButton* GuessButton = nullptr;
  TMiniAppLabel* ShiftLabel = nullptr;
  TMiniAppEdit* ShiftField = nullptr;
  TMiniAppEdit* KeyField = nullptr;
  TMiniAppEdit* AlphabetField = nullptr;
  TMiniAppComboBox* ModeList = nullptr;
  TMiniAppComboBox* AlphabetList = nullptr;

 private:
  // The shift field as a number: 16 when it is none; a negative number is
  // made positive in the field too.
  // The shift to use, or nothing after the field's error box.
  std::optional<int64_t> ReadShift();
  // The alphabet field's characters; nothing after a box when it is empty or
  // holds a character it cannot hold.
  std::optional<std::string> ReadAlphabet();
  // Runs one direction with the given shift; false after a box that refuses
  // the alphabet or the key.
  bool Run(bool encipher, int64_t shift);
};

std::unique_ptr<TMiniAppWindow> MakeCaesarDlg(TMiniAppWindow* owner);

}  // namespace zelkor
