// phone.dll: the dialling library for a desktop. A call goes to whatever the
// system has registered for "tel:" links (a softphone, a phone-link program);
// without such a handler the library does not load, and the program offers
// no calls, as on a device without a phone.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "field/messaging/phone_number.h"
#include "field/phone/phone_api.h"

using namespace zelkor;

namespace {

bool TelHandlerRegistered() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"tel\\shell\\open\\command", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    return TelHandlerRegistered() ? TRUE : FALSE;
  }
  return TRUE;
}

// 0 when the call was handed to the handler; otherwise a system error code.
__declspec(dllexport) LONG WINAPI PhoneMakeCall(TPhoneCallInfo* info) {
  if (!info || info->size != sizeof(TPhoneCallInfo)) return ERROR_INVALID_PARAMETER;
  const wchar_t* typed = info->destination ? info->destination : L"";
  const std::u16string normal = NormalizePhoneNumber(reinterpret_cast<const char16_t*>(typed));
  // Only "+" and digits ever reach the link, whatever the caller passed.
  const std::wstring number(normal.begin(), normal.end());
  if (number.empty()) return ERROR_INVALID_PARAMETER;
  if (info->flags & kPhoneAskBeforeCalling) {
    // A caller that wants the library to ask gets the question in the user's
    // language, as the device's own phone would ask it.
    const bool german = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN;
    const std::wstring question = german ? number + L" anrufen?" : L"Call " + number + L"?";
    if (MessageBoxW(GetActiveWindow(), question.c_str(), german ? L"Telefon" : L"Phone", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return ERROR_CANCELLED;
  }
  const std::wstring link = L"tel:" + number;
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof execute;
  execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = L"open";
  execute.lpFile = link.c_str();
  execute.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&execute)) {
    const DWORD error = GetLastError();
    return error ? static_cast<LONG>(error) : ERROR_NO_ASSOCIATION;
  }
  return 0;
}

}  // extern "C"
