// A "gpsapi.dll" that lacks GPSGetDeviceState: the program must not count it
// as a GPS driver.
#include <windows.h>

extern "C" {
__declspec(dllexport) HANDLE WINAPI GPSOpenDevice(HANDLE, HANDLE, const WCHAR*, DWORD) { return nullptr; }
__declspec(dllexport) DWORD WINAPI GPSCloseDevice(HANDLE) { return 0; }
__declspec(dllexport) DWORD WINAPI GPSGetPosition(HANDLE, void*, DWORD, DWORD) { return 87; }
}
