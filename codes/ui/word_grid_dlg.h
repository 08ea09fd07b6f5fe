#pragma once
// TGC_SchiffeVersenken: the word-grid code's window. A picture of '#' cells
// in the grid field becomes word pairs from a word list in the code field,
// and a pair list becomes a picture again.
#include <memory>
#include <optional>
#include <random>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_SchiffeVersenken final : public TMiniAppWindow {
 public:
  explicit TGC_SchiffeVersenken(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 4; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void EncodeClick(TMiniAppObject* sender);
  void DecodeClick(TMiniAppObject* sender);
  void ChooseWordFileClick(TMiniAppObject* sender);
  void OpenGridClick(TMiniAppObject* sender);
  void PasteGridClick(TMiniAppObject* sender);
  void SaveCodeClick(TMiniAppObject* sender);
  void CopyCodeClick(TMiniAppObject* sender);

  TMiniAppEdit* GridField() const { return gridField_; }
  TMiniAppEdit* WordFileField() const { return wordFileField_; }
  TMiniAppEdit* LengthField() const { return lengthField_; }
  TMiniAppEdit* CodeField() const { return codeField_; }
  TMiniAppButton* EncodeButton() const { return encodeButton_; }
  TMiniAppButton* DecodeButton() const { return decodeButton_; }
  TMiniAppButton* ChooseButton() const { return chooseButton_; }
  // Tests: a fixed sequence of random draws.
  void SeedRandom(unsigned seed) { random_.seed(seed); }

 private:
  // The field's length, or nothing after its error box.
  std::optional<int32_t> GetMaxWordLength();

  TMiniAppEdit* gridField_ = nullptr;
  TMiniAppEdit* wordFileField_ = nullptr;
  TMiniAppButton* chooseButton_ = nullptr;
  TMiniAppEdit* lengthField_ = nullptr;
  TMiniAppButton* decodeButton_ = nullptr;
  TMiniAppButton* encodeButton_ = nullptr;
  TMiniAppEdit* codeField_ = nullptr;
  int wrapWidth_ = 30;
  // Seeded from the system once per window: the same picture gets other words
  // each time, so a code cannot be guessed from an earlier one.
  std::mt19937 random_{std::random_device{}()};
};

std::unique_ptr<TMiniAppWindow> MakeSchiffeVersenkenDlg(TMiniAppWindow* owner);

}  // namespace zelkor
