#pragma once
// TGC_Alpha: the letters of a text as values in a chosen alphabet, with sums,
// products and digit sums per word and for the text; and a value list back
// into letters. The alphabets come from "Alphabet.txt".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codes/alphabet_list.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Alpha final : public TMiniAppWindow {
 public:
  explicit TGC_Alpha(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 5; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void ComputeClick(TMiniAppObject* sender);
  void DecodeClick(TMiniAppObject* sender);
  void AlphabetChange(TMiniAppObject* sender);

  TMiniAppEdit* TextField() const { return text_; }
  TMiniAppEdit* ResultField() const { return result_; }
  TMiniAppEdit* FirstValueField() const { return first_; }
  TMiniAppEdit* AlphabetField() const { return alphabet_; }
  TMiniAppComboBox* AlphabetList() const { return list_; }
  TMiniAppButton* ComputeButton() const { return compute_; }
  TMiniAppButton* DecodeButton() const { return decode_; }
  TTextToolMenu* Menu() const { return menu_; }
  int32_t WrapWidth() const { return menu_->WrapWidth; }

 private:
  // The field's value, or nothing after its error box.
  std::optional<int32_t> FirstValue();

  std::vector<TAlphabetLine> alphabets_;  // the offered ones, in list order
  TTextToolMenu* menu_ = nullptr;
  TMiniAppButton* decode_ = nullptr;
  TMiniAppButton* compute_ = nullptr;
  TMiniAppLabel* firstLabel_ = nullptr;
  TMiniAppEdit* first_ = nullptr;
  TMiniAppComboBox* list_ = nullptr;
  TMiniAppEdit* alphabet_ = nullptr;
  TMiniAppEdit* text_ = nullptr;
  TMiniAppEdit* result_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeAlphaDlg(TMiniAppWindow* owner);

}  // namespace zelkor
