/*
 * Turns the [SMS] section of an ini file into settings, or into nothing when the back end is
 * unknown or its port or spool folder is empty.
 */
#include "field/sms/sms_config.h"

namespace zelkor {
namespace {

std::wstring IniText(const std::wstring& file, const wchar_t* key) {
  wchar_t buffer[MAX_PATH] = {};
  // A missing key reads as an empty text, so ReadSmsConfig treats it like an empty value.
  GetPrivateProfileStringW(L"SMS", key, L"", buffer, MAX_PATH, file.c_str());
  return buffer;
}

}  // namespace

std::wstring ModuleFolder(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring folder(path, n);
  // Without a separator, npos + 1 wraps to 0 and the folder is empty.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::optional<TSmsConfig> ReadSmsConfig(const std::wstring& iniFile) {
  TSmsConfig config;
  const std::wstring backend = IniText(iniFile, L"Backend");
  if (_wcsicmp(backend.c_str(), L"modem") == 0) {
    config.backend = TSmsBackend::Modem;
    config.port = IniText(iniFile, L"Port");
    if (config.port.empty()) return std::nullopt;
  } else if (_wcsicmp(backend.c_str(), L"spool") == 0) {
    config.backend = TSmsBackend::Spool;
    config.spoolDir = IniText(iniFile, L"SpoolDir");
    if (config.spoolDir.empty()) return std::nullopt;
    if (config.spoolDir.back() != L'\\' && config.spoolDir.back() != L'/') config.spoolDir += L'\\';
  } else {
    return std::nullopt;
  }
  config.baud = GetPrivateProfileIntW(L"SMS", L"Baud", 115200, iniFile.c_str());
  config.commandTimeoutMs = static_cast<int>(GetPrivateProfileIntW(L"SMS", L"CommandTimeout", 5000, iniFile.c_str()));
  config.sendTimeoutMs = static_cast<int>(GetPrivateProfileIntW(L"SMS", L"SendTimeout", 60000, iniFile.c_str()));
  return config;
}

}  // namespace zelkor
