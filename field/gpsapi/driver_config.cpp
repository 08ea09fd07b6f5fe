/*
 * Builds a TDriverConfig from the ini file in the module's own folder, starting from the struct's
 * defaults. If the module path or the file cannot be had, it returns early with Kind still None.
 * Otherwise the keys are read with those defaults as fallbacks, and the checks at the end replace
 * unusable numbers and turn a source that lacks its port or file back into None.
 */
#include "field/gpsapi/driver_config.h"

#include <cwchar>

#include "field/nmea_replay.h"

namespace zelkor::gpsapi {
namespace {

std::wstring ReadString(const std::wstring& ini, const wchar_t* key, const std::wstring& fallback) {
  wchar_t buffer[1024];
  GetPrivateProfileStringW(L"Source", key, fallback.c_str(), buffer, 1024, ini.c_str());
  return buffer;
}

std::wstring Upper(std::wstring s) {
  for (wchar_t& c : s) c = towupper(c);
  return s;
}

}  // namespace

std::wstring TDriverConfig::FriendlyName() const {
  switch (Kind) {
    case TSourceKind::Serial: return Port;
    case TSourceKind::Gpsd: return L"gpsd " + Host + L":" + std::to_wstring(TcpPort);
    case TSourceKind::File: {
      const size_t cut = File.find_last_of(L"\\/");
      return L"NMEA " + (cut == std::wstring::npos ? File : File.substr(cut + 1));
    }
    case TSourceKind::None: break;
  }
  return {};
}

TDriverConfig ReadDriverConfig(HMODULE module) {
  TDriverConfig c;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A path that does not fit is cut and the buffer size returned, so only n below the size
    // proves it whole; otherwise the buffer doubles, from 260 to 520 and on.
    const DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return c;
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t cut = path.find_last_of(L"\\/");
  const std::wstring ini = path.substr(0, cut == std::wstring::npos ? 0 : cut + 1) + L"gpsapi.ini";
  if (GetFileAttributesW(ini.c_str()) == INVALID_FILE_ATTRIBUTES) return c;

  const std::wstring type = Upper(ReadString(ini, L"Type", L""));
  c.Kind = type == L"COM" ? TSourceKind::Serial
           : type == L"GPSD" ? TSourceKind::Gpsd
           : type == L"FILE" ? TSourceKind::File
                             : TSourceKind::None;
  // The fallback serves a missing key only; "Port=" with nothing after it gives an empty string,
  // which the last check catches.
  c.Port = Upper(ReadString(ini, L"Port", c.Port));
  c.Baud = GetPrivateProfileIntW(L"Source", L"Baud", static_cast<int>(c.Baud), ini.c_str());
  c.Host = ReadString(ini, L"Host", c.Host);
  c.TcpPort = GetPrivateProfileIntW(L"Source", L"TcpPort", c.TcpPort, ini.c_str());
  c.File = ReadString(ini, L"File", L"");
  const double rate = std::wcstod(ReadString(ini, L"EpochsPerSecond", L"1").c_str(), nullptr);
  c.EpochsPerSecond = ClampReplayRate(rate);
  c.RefuseSmallRecord = GetPrivateProfileIntW(L"Source", L"RefuseSmallRecord", 0, ini.c_str()) != 0;
  // Text that is not a number reads as 0, so it ends here too.
  if (c.Baud == 0) c.Baud = 4800;
  if (c.TcpPort <= 0 || c.TcpPort > 65535) c.TcpPort = 2947;
  if ((c.Kind == TSourceKind::File && c.File.empty()) || (c.Kind == TSourceKind::Serial && c.Port.empty())) {
    c.Kind = TSourceKind::None;
  }
  return c;
}

}  // namespace zelkor::gpsapi
