// SMS.dll: the text-message library for a desktop. It sends each message
// through the back end its configuration names (sms_config.h): a GSM modem on
// a serial port, or the spool folder of the host's SMS daemon.
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "field/messaging/modem_session.h"
#include "field/messaging/phone_number.h"
#include "field/messaging/sms_result_codes.h"
#include "field/messaging/sms_spool_file.h"
#include "field/sms/com_port.h"
#include "field/sms/sms_api.h"
#include "field/sms/sms_config.h"

using namespace zelkor;

namespace {

HMODULE g_module = nullptr;
std::atomic<unsigned> g_messageCount{0};

struct TSmsSession {
  TSmsConfig config;
};

std::wstring ConfigFile() { return ModuleFolder(g_module) + L"SMS.ini"; }

HRESULT Fail(uint16_t result) { return static_cast<HRESULT>(SmsErrorCode(result)); }

std::u16string U16(const wchar_t* text, size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

uint16_t SendByModem(const TSmsConfig& config, const std::u16string& number, const std::u16string& text) {
  TComPort port;
  if (!port.Open(config.port, config.baud)) return kSmsRadioUnavailable;
  // Parts of one long message share a reference number; the next message gets the next one.
  const uint8_t reference = static_cast<uint8_t>(GetTickCount() + g_messageCount);
  return SendThroughModem(port, number, text, reference, {config.commandTimeoutMs, config.sendTimeoutMs});
}

uint16_t SendBySpool(const TSmsConfig& config, const std::u16string& number, const std::u16string& text) {
  const std::string content = SpoolFileContent(number, text);
  if (content.empty()) return kSmsInvalidAddress;
  // Written under a hidden name first, then renamed: the daemon never sees half a file.
  const std::wstring name = L"zelkor-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(g_messageCount);
  const std::wstring temporary = config.spoolDir + L"." + name;
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return kSmsStorage;
  DWORD written = 0;
  // Flushed before the rename: after a crash the daemon finds a whole message or none.
  const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                  written == content.size() && FlushFileBuffers(file);
  CloseHandle(file);
  if (!ok || !MoveFileExW(temporary.c_str(), (config.spoolDir + name).c_str(), 0)) {
    DeleteFileW(temporary.c_str());
    return kSmsStorage;
  }
  return 0;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
    // Without a usable configuration the library does not load: the program
    // then offers no text messages, as on a device without them.
    return ReadSmsConfig(ConfigFile()).has_value() ? TRUE : FALSE;
  }
  return TRUE;
}

__declspec(dllexport) HRESULT WINAPI SmsOpen(const wchar_t* protocol, DWORD modes, TSmsHandle* handle,
                                             HANDLE* event) {
  if (!handle) return Fail(kSmsBadParam);
  *handle = nullptr;
  if (event) *event = nullptr;
  if (!protocol || wcscmp(protocol, kSmsTextProtocol) != 0) return Fail(kSmsInvalidProtocol);
  if (modes != kSmsModeSend) return Fail(kSmsBadParam);
  const std::optional<TSmsConfig> config = ReadSmsConfig(ConfigFile());
  if (!config) return Fail(kSmsRadioUnavailable);
  *handle = new TSmsSession{*config};
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI SmsSendMessage(TSmsHandle handle, const TSmsAddress*,
                                                    const TSmsAddress* destination, const SYSTEMTIME*,
                                                    const BYTE* data, DWORD dataSize, const BYTE*, DWORD,
                                                    DWORD encoding, DWORD, DWORD* messageId) {
  if (!handle || !destination || (dataSize && !data)) return Fail(kSmsBadParam);
  if (encoding != kSmsEncodingUcs2 || dataSize % 2 != 0) return Fail(kSmsInvalidData);
  const TSmsSession& session = *static_cast<TSmsSession*>(handle);
  const std::u16string number = NormalizePhoneNumber(U16(destination->address, wcsnlen(destination->address, 256)));
  const std::u16string text = U16(reinterpret_cast<const wchar_t*>(data), dataSize / 2);
  const unsigned id = ++g_messageCount;
  const uint16_t result = session.config.backend == TSmsBackend::Modem ? SendByModem(session.config, number, text)
                                                                       : SendBySpool(session.config, number, text);
  if (result != 0) return Fail(result);
  if (messageId) *messageId = id;
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI SmsClose(TSmsHandle handle) {
  if (!handle) return Fail(kSmsBadParam);
  delete static_cast<TSmsSession*>(handle);
  return S_OK;
}

}  // extern "C"
