// TSMS: the text-message library ("SMS.dll" in the program folder) bound at
// run time, and SMSService, the one instance of the program. Its Available
// flag decides whether the tool menu and the GPS page offer text messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "field/messaging/sms_result_codes.h"
#include "field/sms/sms_api.h"

namespace zelkor {

class TSMS {
 public:
  // Loads the library from its full path; without it, or without one of its
  // three entry points, the service is not available.
  explicit TSMS(const std::wstring& libraryPath);
  ~TSMS();
  TSMS(const TSMS&) = delete;
  TSMS& operator=(const TSMS&) = delete;

  bool Available() const { return available_; }
  // 0 when sent, -1 when the library could not be opened for sending,
  // otherwise the library's result code. The number goes through
  // NormalizePhoneNumber; the text goes as UCS-2 with its terminating zero.
  int32_t SendTextMessage(const std::wstring& number, const std::wstring& text);
  static std::string ErrorText(uint32_t code) { return SmsErrorText(code); }

 private:
  bool available_ = false;
  HMODULE library_ = nullptr;
  TSmsOpenFn open_ = nullptr;
  TSmsSendMessageFn send_ = nullptr;
  TSmsCloseFn close_ = nullptr;
};

// The program's service, made on first use from the program folder
// (Settings.AppDir + "SMS.dll") and freed when the program ends.
TSMS& SMSService();
// Replaces the service (tests load the library from a folder of their own).
void SetSMSService(std::unique_ptr<TSMS> service);

}  // namespace zelkor
