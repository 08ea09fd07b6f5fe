// The binding of the GPS driver library "gpsapi.dll": loaded once from the
// program's own folder (never from the search path), usable only when all
// four entry points are there.
#pragma once

#include <windows.h>

#include <string>

#include "field/gps_records.h"

namespace zelkor {

// The driver's four calls.
struct TGpsDriver {
  HANDLE(WINAPI* OpenDevice)(HANDLE newLocationData, HANDLE deviceStateChange, const WCHAR* deviceName, DWORD flags);
  DWORD(WINAPI* CloseDevice)(HANDLE device);
  DWORD(WINAPI* GetPosition)(HANDLE device, GPS_POSITION* position, DWORD maximumAge, DWORD flags);
  DWORD(WINAPI* GetDeviceState)(GPS_DEVICE* device);
};

// Loads folder + "gpsapi.dll" (folder ends in "\") unless it is loaded
// already. A library that lacks one of the four calls is freed again and
// counts as missing.
void LoadGPSApi(const std::wstring& folder);
// The same, done when the driver is first asked for (GPSAvailable,
// GPSDriver): the program starts without loading the library and the
// network layer it brings.
void LoadGPSApiWhenFirstUsed(const std::wstring& folder);
void UnloadGPSApi();
bool GPSAvailable();
// The bound calls (all null when not available).
const TGpsDriver& GPSDriver();

}  // namespace zelkor
