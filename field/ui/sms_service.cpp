/*
 * Sends text messages through three functions looked up at run time in SMS.dll. SMSService() makes
 * one TSMS on first use and returns it from then on, unless SetSMSService swaps it. Each message
 * opens a session of its own and closes it again.
 */
#include "field/ui/sms_service.h"

#include <algorithm>

#include "field/messaging/phone_number.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"

namespace zelkor {
namespace {

std::unique_ptr<TSMS>& ServiceSlot() {
  static std::unique_ptr<TSMS> service;
  return service;
}

}  // namespace

TSMS::TSMS(const std::wstring& libraryPath) {
  // The full path: a library of the same name elsewhere on the search path is never taken.
  library_ = LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library_) return;
  open_ = reinterpret_cast<TSmsOpenFn>(reinterpret_cast<void*>(GetProcAddress(library_, "SmsOpen")));
  send_ = reinterpret_cast<TSmsSendMessageFn>(reinterpret_cast<void*>(GetProcAddress(library_, "SmsSendMessage")));
  close_ = reinterpret_cast<TSmsCloseFn>(reinterpret_cast<void*>(GetProcAddress(library_, "SmsClose")));
  // One missing function makes the whole service unavailable, so SendTextMessage returns before it
  // could call a null pointer.
  available_ = open_ && send_ && close_;
}

TSMS::~TSMS() {
  if (library_) FreeLibrary(library_);
}

int32_t TSMS::SendTextMessage(const std::wstring& number, const std::wstring& text) {
  if (!available_) return -1;
  TSmsHandle handle = nullptr;
  HANDLE event = nullptr;
  if (open_(kSmsTextProtocol, kSmsModeSend, &handle, &event) != 0) return -1;

  TSmsAddress destination{};
  destination.type = kSmsAddressInternational;
  const std::u16string normal = NormalizePhoneNumber(U16FromWide(number));
  const size_t length = std::min<size_t>(normal.size(), 255);
  std::copy_n(normal.begin(), length, destination.address);

  const TTextProviderData provider{0, kSmsMessageClass1, 0};
  // The size counts bytes and includes the closing zero: "HELLO" gives (5 + 1) * 2 = 12.
  const DWORD dataSize = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  DWORD messageId = 0;
  const HRESULT sent = send_(handle, nullptr, &destination, nullptr, reinterpret_cast<const BYTE*>(text.c_str()),
                             dataSize, reinterpret_cast<const BYTE*>(&provider), sizeof provider, kSmsEncodingUcs2,
                             0, &messageId);
  close_(handle);
  return sent == 0 ? 0 : static_cast<int32_t>(sent);
}

TSMS& SMSService() {
  std::unique_ptr<TSMS>& service = ServiceSlot();
  if (!service) service = std::make_unique<TSMS>(WideFromU16(Settings.AppDir) + L"SMS.dll");
  return *service;
}

// This destroys the service held before, so no reference from SMSService() may be kept across the
// call. After a null, the next SMSService() makes a new one from SMS.dll.
void SetSMSService(std::unique_ptr<TSMS> service) { ServiceSlot() = std::move(service); }

}  // namespace zelkor
