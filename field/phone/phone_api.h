// The interface of the dialling library "phone.dll": one entry point and its
// call record (24 bytes with 32-bit pointers, 40 on x86-64).
#pragma once

#include <windows.h>

namespace zelkor {

// Ask the user before the call is placed.
inline constexpr DWORD kPhoneAskBeforeCalling = 2;

struct TPhoneCallInfo {
  DWORD size;
  DWORD flags;
  const wchar_t* destination;
  const wchar_t* appName;
  const wchar_t* calledParty;
  const wchar_t* comment;
};

using TPhoneMakeCallFn = LONG(WINAPI*)(TPhoneCallInfo* info);

}  // namespace zelkor
