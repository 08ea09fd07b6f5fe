// TGPSDevice: one open connection to the GPS driver and its reader thread.
// The thread waits for the driver's position and device-state events, copies
// the driver's records into the device under its lock and posts the target
// window a notification; the window then takes a copy of the record
// (Position, DeviceState) on its own thread.
//
// The thread works on duplicates of the events, so closing them here never
// pulls them from under it; it ends on the stop event or when waiting fails,
// and Close waits for it to end, so no thread outlives the device.
#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "field/gps_records.h"
#include "field/ui/gps_binding.h"

namespace zelkor {

inline constexpr UINT WM_GPSNOTIFY = WM_USER + 1;  // the tools' WM_TOOLNOTIFY

// The notification kinds, posted as wParam.
enum TGPSEvent : WPARAM {
  gePosition = 0,
  gePositionError = 1,
  geDeviceState = 2,
  geDeviceStateError = 3,
  geTimeout = 4,
  geWaitFailed = 5,
};

// The names of the driver's service and device states ("UNKNOWN" for others).
std::wstring GPSServiceStateName(int64_t state);

class TGPSDevice {
 public:
  // driver: the calls to use (tests pass a fake); waitMs: how long the thread
  // waits for an event before it reports a time-out.
  explicit TGPSDevice(const TGpsDriver& driver = GPSDriver(), DWORD waitMs = 2000);
  ~TGPSDevice();
  TGPSDevice(const TGPSDevice&) = delete;
  TGPSDevice& operator=(const TGPSDevice&) = delete;

  // Closes an open device first; false when the driver gives no handle.
  bool Open();
  // True when the driver's close reported success (also when nothing was open).
  bool Close();
  bool IsOpen() const { return device_ != nullptr; }

  // Copies of the last records and codes, taken under the lock.
  GPS_POSITION Position();
  GPS_DEVICE DeviceState();
  uint32_t PositionError();
  uint32_t DeviceStateError();
  bool LargeRecord();

  HWND TargetWindow = nullptr;
  UINT Message = WM_GPSNOTIFY;

 private:
  static DWORD WINAPI ReaderThread(LPVOID self);
  void Read(HANDLE device, HANDLE positionEvent, HANDLE stateEvent, HANDLE stopEvent);
  void Post(TGPSEvent kind, LPARAM lParam);

  const TGpsDriver driver_;
  const DWORD waitMs_;
  HANDLE device_ = nullptr;
  HANDLE positionEvent_ = nullptr, stateEvent_ = nullptr, stopEvent_ = nullptr;
  DWORD closeResult_ = 0;
  HANDLE thread_ = nullptr;
  std::mutex lock_;
  bool largeRecord_ = false;
  GPS_POSITION position_{};
  GPS_DEVICE deviceState_{};
  uint32_t deviceStateError_ = 0;
  uint32_t positionError_ = 0;
};

}  // namespace zelkor
