// A GPS driver for tests: the four calls of gpsapi.dll over a scripted
// state. It records the record sizes it was asked for and hands back the
// position the test set; the test signals the caller's events itself.
#pragma once

#include <windows.h>

#include <mutex>
#include <vector>

#include "field/ui/gps_binding.h"

namespace zelkor::test {

struct FakeGpsDriver {
  static inline std::mutex lock;
  static inline HANDLE handle = reinterpret_cast<HANDLE>(0x4711);  // null: opening fails
  static inline HANDLE positionEvent = nullptr, stateEvent = nullptr;
  static inline DWORD smallRecordAnswer = 0;  // 0: the 344-byte record is taken
  static inline DWORD stateAnswer = 0;
  static inline GPS_POSITION position{};
  static inline GPS_DEVICE device{};
  static inline std::vector<DWORD> sizesAsked;
  static inline int opens = 0, closes = 0;

  static void Reset() {
    std::lock_guard<std::mutex> hold(lock);
    handle = reinterpret_cast<HANDLE>(0x4711);
    positionEvent = stateEvent = nullptr;
    smallRecordAnswer = stateAnswer = 0;
    position = GPS_POSITION{};
    device = GPS_DEVICE{};
    sizesAsked.clear();
    opens = closes = 0;
  }
  static std::vector<DWORD> Sizes() {
    std::lock_guard<std::mutex> hold(lock);
    return sizesAsked;
  }

  static HANDLE WINAPI Open(HANDLE p, HANDLE s, const WCHAR*, DWORD) {
    std::lock_guard<std::mutex> hold(lock);
    ++opens;
    positionEvent = p;
    stateEvent = s;
    return handle;
  }
  static DWORD WINAPI Close(HANDLE) {
    std::lock_guard<std::mutex> hold(lock);
    ++closes;
    return 0;
  }
  static DWORD WINAPI GetPosition(HANDLE, GPS_POSITION* p, DWORD, DWORD) {
    std::lock_guard<std::mutex> hold(lock);
    sizesAsked.push_back(p->dwSize);
    if (p->dwSize == kGpsPositionSizeSmall && smallRecordAnswer != 0) return smallRecordAnswer;
    const DWORD size = p->dwSize;
    memcpy(p, &position, kGpsPositionSizeSmall);
    p->dwSize = size;
    return 0;
  }
  static DWORD WINAPI GetDeviceState(GPS_DEVICE* d) {
    std::lock_guard<std::mutex> hold(lock);
    if (stateAnswer != 0) return stateAnswer;
    *d = device;
    return 0;
  }
  static TGpsDriver Driver() { return {&Open, &Close, &GetPosition, &GetDeviceState}; }
};

}  // namespace zelkor::test
