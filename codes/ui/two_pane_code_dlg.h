#pragma once
// The window of the tools that turn an upper text into a lower code and back
// with a method picked from a list: the upper field, the list with its label,
// Decode and Encode buttons, the lower field. Its three remembered values are
// the two fields and the list's index.
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window.h"

namespace zelkor {

class TTwoPaneCodeWindow : public TMiniAppWindow {
 public:
  struct TSetup {
    int caption;            // language text
    const wchar_t* key;     // class name and section of the values
    const wchar_t* help;    // help page
    int listLabel;          // language text
    std::initializer_list<const wchar_t*> items;
    int startIndex;         // -1: no item selected
  };

  TTwoPaneCodeWindow(TMiniAppWindow* owner, const TSetup& setup);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 3; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  virtual void EncodeClick(TMiniAppObject* sender) = 0;
  virtual void DecodeClick(TMiniAppObject* sender) = 0;

  TMiniAppEdit* Upper() const { return upper_; }
  TMiniAppEdit* Lower() const { return lower_; }
  TMiniAppComboBox* Method() const { return method_; }
  TMiniAppButton* EncodeButton() const { return encode_; }
  TMiniAppButton* DecodeButton() const { return decode_; }
  TTextToolMenu* Menu() const { return menu_; }
  int32_t WrapWidth() const { return menu_->WrapWidth; }

 private:
  TTextToolMenu* menu_ = nullptr;
  TMiniAppEdit* upper_ = nullptr;
  TMiniAppLabel* label_ = nullptr;
  TMiniAppComboBox* method_ = nullptr;
  TMiniAppButton* decode_ = nullptr;
  TMiniAppButton* encode_ = nullptr;
  TMiniAppEdit* lower_ = nullptr;
  int listLabel_ = 0;                 // language text
  std::vector<std::wstring> items_;  // of the list, for its width
};

}  // namespace zelkor
