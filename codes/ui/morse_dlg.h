#pragma once
// TGC_morse: plain text to Morse code and back, optionally through the tap
// code; four keys to type Morse; the Morse text as a pattern of letters O; and
// the Morse text played as 750 Hz tones or saved as a WAV file.
#include <memory>

#include "codes/ui/code_text_window.h"
#include "framework/ui/standard_controls.h"

namespace zelkor {

class TGC_morse final : public TCodeTextWindow {
 public:
  static constexpr int kDotPatternText = 547;

  explicit TGC_morse(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 3; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void EncodeClick(TMiniAppObject* sender = nullptr);
  void DecodeClick(TMiniAppObject* sender = nullptr);
  void DotPatternClick(TMiniAppObject* sender = nullptr);

  TMiniAppButton* EncodeButton() const { return encode_; }
  TMiniAppButton* DecodeButton() const { return decode_; }
  TMiniAppCheckBox* TapCodeBox() const { return tapCode_; }
  // The keys ".", "-", " " and "/", in that order.
  TMiniAppButton* KeyButton(int i) const { return keys_[i]; }

 protected:
  int64_t SoundMilliseconds(std::string_view code) override;
  void WriteSound(std::string_view code, TWaveFile& wave) override;

 private:
  TMiniAppButton* encode_ = nullptr;
  TMiniAppButton* decode_ = nullptr;
  TMiniAppCheckBox* tapCode_ = nullptr;
  TMiniAppButton* keys_[4] = {};
};

std::unique_ptr<TMiniAppWindow> MakeMorseDlg(TMiniAppWindow* owner);

}  // namespace zelkor
