#pragma once
// TGC_SMS: the text-message window. A number, typed or picked from the phone
// list, and a message, sent through SMSService after a question; the window
// remembers both.
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_SMS final : public TMiniAppWindow {
 public:
  explicit TGC_SMS(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 2; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  // The message field's new text (8-bit, Windows-1252).
  void SetMessageText(const std::string& text);
  void Send(TMiniAppObject* sender);
  void PickNumber(TMiniAppObject* sender);

  TMiniAppEdit* NumberField() const { return number_; }
  TMiniAppEdit* MessageField() const { return message_; }
  TMiniAppButton* PickButton() const { return pick_; }
  TMiniAppButton* SendButton() const { return send_; }

 private:
  void PasteClick(TMiniAppObject* sender);
  void CopyClick(TMiniAppObject* sender);

  TMiniAppLabel* numberLabel_ = nullptr;
  TMiniAppEdit* number_ = nullptr;
  TMiniAppButton* pick_ = nullptr;
  TMiniAppEdit* message_ = nullptr;
  TMiniAppButton* send_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeSmsDlg(TMiniAppWindow* owner);

// True when the program can send text messages (SMSService is available).
bool TextMessagesAvailable();

// Opens the text-message window over owner as the tool menu would: its saved
// number and message restored, then replaced by number and message where
// given, shown modally, and its values stored again. The GPS page sends its
// position with OpenTextMessageWindow(this, std::nullopt, positionText).
void OpenTextMessageWindow(TMiniAppWindow* owner, const std::optional<std::wstring>& number,
                           const std::optional<std::wstring>& message);

}  // namespace zelkor
