// The interface of the text-message library "SMS.dll" as programs bind it at
// run time: the three entry points and the records they take.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zelkor {

inline constexpr wchar_t kSmsTextProtocol[] = L"Microsoft Text SMS Protocol";
inline constexpr DWORD kSmsModeSend = 2;
inline constexpr DWORD kSmsAddressInternational = 1;
inline constexpr DWORD kSmsEncodingUcs2 = 2;
inline constexpr DWORD kSmsMessageClass1 = 1;

using TSmsHandle = void*;

// 516 bytes: the address type, then the number as a zero-terminated wide string.
struct TSmsAddress {
  DWORD type;
  wchar_t address[256];
};
static_assert(sizeof(TSmsAddress) == 516);

// 12 bytes: message options, message class, replace option.
struct TTextProviderData {
  DWORD options;
  DWORD messageClass;
  DWORD replaceOption;
};
static_assert(sizeof(TTextProviderData) == 12);

using TSmsOpenFn = HRESULT(WINAPI*)(const wchar_t* protocol, DWORD modes, TSmsHandle* handle, HANDLE* event);
using TSmsSendMessageFn = HRESULT(WINAPI*)(TSmsHandle handle, const TSmsAddress* serviceCentre,
                                           const TSmsAddress* destination, const SYSTEMTIME* validity,
                                           const BYTE* data, DWORD dataSize, const BYTE* providerData,
                                           DWORD providerDataSize, DWORD encoding, DWORD options,
                                           DWORD* messageId);
using TSmsCloseFn = HRESULT(WINAPI*)(TSmsHandle handle);

}  // namespace zelkor
