#pragma once
// TGC_Tasten: plain text to phone keypad presses (multi-tap) and back, and the
// key presses played as DTMF tones or saved as a WAV file.
#include <memory>

#include "codes/ui/code_text_window.h"
#include "framework/ui/standard_controls.h"

namespace zelkor {

class TGC_Tasten final : public TCodeTextWindow {
 public:
  explicit TGC_Tasten(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 2; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void EncodeClick(TMiniAppObject* sender = nullptr);
  void DecodeClick(TMiniAppObject* sender = nullptr);

  TMiniAppButton* EncodeButton() const { return encode_; }
  TMiniAppButton* DecodeButton() const { return decode_; }

 protected:
  int64_t SoundMilliseconds(std::string_view code) override;
  void WriteSound(std::string_view code, TWaveFile& wave) override;

 private:
  TMiniAppButton* decode_ = nullptr;
  TMiniAppButton* encode_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeTastenDlg(TMiniAppWindow* owner);

}  // namespace zelkor
