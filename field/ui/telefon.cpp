#include "field/ui/telefon.h"

#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"

namespace zelkor {

TTelefon::TTelefon(const std::wstring& libraryPath) {
  library_ = LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library_)
    makeCall_ = reinterpret_cast<TPhoneMakeCallFn>(reinterpret_cast<void*>(GetProcAddress(library_, "PhoneMakeCall")));
}

TTelefon::~TTelefon() {
  if (library_) FreeLibrary(library_);
}

bool TTelefon::MakeCall(const std::wstring& number) {
  if (!makeCall_) return false;
  TPhoneCallInfo info{};
  info.size = sizeof info;
  // The window has asked the user already, in the user's language: the
  // library places the call without a second question.
  info.flags = 0;
  info.destination = number.c_str();
  return makeCall_(&info) == 0;
}

std::wstring& PhoneLibraryPath() {
  static std::wstring path;
  if (path.empty()) path = WideFromU16(Settings.AppDir) + L"phone.dll";
  return path;
}

}  // namespace zelkor
