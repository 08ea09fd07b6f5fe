/*
 * Runs a GPS driver session in which a reader thread turns the driver's events into stored records
 * and window messages. Open creates the events, gets the driver handle and starts the thread with
 * duplicated event handles; Close ends all of it and is also Open's cleanup path. The records,
 * their error codes and the record-size flag are shared between the threads under lock_. The
 * handle members are used without it, so Open and Close belong on one thread.
 */
#include "field/ui/gps_device.h"

#include <cstring>
#include <memory>

namespace zelkor {
namespace {

HANDLE Duplicate(HANDLE h) {
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return copy;
}

void CloseIf(HANDLE& h) {
  if (h) CloseHandle(h);
  h = nullptr;
}

// What the reader thread gets: the device and its own copies of the events.
struct TReaderStart {
  TGPSDevice* device;
  // driverHandle is no duplicate but the driver's own handle, passed by value so that the thread
  // never reads device_, which Close sets to null.
  HANDLE driverHandle, positionEvent, stateEvent, stopEvent;
};

}  // namespace

std::wstring GPSServiceStateName(int64_t state) {
  static const wchar_t* const names[] = {L"OFF",           L"ON",        L"STARTING_UP",
                                         L"SHUTTING_DOWN", L"UNLOADING", L"UNINITIALIZED"};
  return state >= 0 && state < 6 ? names[state] : L"UNKNOWN";
}

// The call table is copied; one with a null OpenDevice makes Open return false.
TGPSDevice::TGPSDevice(const TGpsDriver& driver, DWORD waitMs) : driver_(driver), waitMs_(waitMs) {}

TGPSDevice::~TGPSDevice() { Close(); }

bool TGPSDevice::Open() {
  Close();
  // Auto-reset: one signal ends one wait, and signals that arrive before the next wait merge into
  // one.
  positionEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  stateEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  stopEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (positionEvent_ && stateEvent_ && stopEvent_ && driver_.OpenDevice) {
    device_ = driver_.OpenDevice(positionEvent_, stateEvent_, nullptr, 0);
  }
  if (!device_) {
    Close();
    return false;
  }
  auto start = std::make_unique<TReaderStart>(TReaderStart{this, device_, Duplicate(positionEvent_),
                                                           Duplicate(stateEvent_), Duplicate(stopEvent_)});
  if (start->positionEvent && start->stateEvent && start->stopEvent) {
    thread_ = CreateThread(nullptr, 0, &TGPSDevice::ReaderThread, start.get(), 0, nullptr);
  }
  // Without a thread nobody else closes the duplicates; Close then frees the driver handle and the
  // original events.
  if (!thread_) {
    CloseIf(start->positionEvent);
    CloseIf(start->stateEvent);
    CloseIf(start->stopEvent);
    Close();
    return false;
  }
  // The thread owns the block from here on and may already have deleted it, so it must not be read
  // again.
  start.release();
  return true;
}

bool TGPSDevice::Close() {
  if (device_) {
    closeResult_ = driver_.CloseDevice ? driver_.CloseDevice(device_) : 0;
    device_ = nullptr;
  }
  if (thread_) {
    // This wakes the thread through its duplicate, since both handles name the same event.
    SetEvent(stopEvent_);
    // The driver's calls return promptly, so the thread ends soon; waiting
    // for it means it never touches a device that is gone.
    WaitForSingleObject(thread_, INFINITE);
    CloseIf(thread_);
  }
  CloseIf(positionEvent_);
  CloseIf(stateEvent_);
  CloseIf(stopEvent_);
  return closeResult_ == 0;
}

GPS_POSITION TGPSDevice::Position() {
  std::lock_guard<std::mutex> hold(lock_);
  return position_;
}

GPS_DEVICE TGPSDevice::DeviceState() {
  std::lock_guard<std::mutex> hold(lock_);
  return deviceState_;
}

uint32_t TGPSDevice::PositionError() {
  std::lock_guard<std::mutex> hold(lock_);
  return positionError_;
}

uint32_t TGPSDevice::DeviceStateError() {
  std::lock_guard<std::mutex> hold(lock_);
  return deviceStateError_;
}

bool TGPSDevice::LargeRecord() {
  std::lock_guard<std::mutex> hold(lock_);
  return largeRecord_;
}

DWORD WINAPI TGPSDevice::ReaderThread(LPVOID parameter) {
  std::unique_ptr<TReaderStart> start(static_cast<TReaderStart*>(parameter));
  MessageBeep(MB_ICONEXCLAMATION);
  start->device->Read(start->driverHandle, start->positionEvent, start->stateEvent, start->stopEvent);
  CloseHandle(start->positionEvent);
  CloseHandle(start->stateEvent);
  CloseHandle(start->stopEvent);
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}

void TGPSDevice::Post(TGPSEvent kind, LPARAM lParam) {
  // Posted, not sent: a window thread waiting in Close cannot answer a sent message, and both
  // threads would hang. Without a target window the notification is dropped.
  if (TargetWindow) PostMessageW(TargetWindow, Message, kind, lParam);
}

void TGPSDevice::Read(HANDLE device, HANDLE positionEvent, HANDLE stateEvent, HANDLE stopEvent) {
  const HANDLE events[3] = {positionEvent, stateEvent, stopEvent};
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(3, events, FALSE, waitMs_);
    if (woken == WAIT_OBJECT_0) {
      GPS_POSITION record;
      std::memset(&record, 0, sizeof record);
      record.dwVersion = 1;
      bool large;
      {
        // The lock covers only the flag, not the driver call, so the getters never wait for the
        // driver.
        std::lock_guard<std::mutex> hold(lock_);
        large = largeRecord_;
      }
      DWORD result = 0;
      if (!large) {
        record.dwSize = kGpsPositionSizeSmall;
        result = driver_.GetPosition(device, &record, 1000, 0);
        // A driver of the larger record refuses the smaller one with 87.
        if (result == kGpsErrorInvalidParameter) large = true;
      }
      // Once set, the flag stays set: a driver that refuses the smaller record costs two calls the
      // first time, and later positions come straight here.
      if (large) {
        std::memset(&record, 0, sizeof record);
        record.dwVersion = 1;
        record.dwSize = kGpsPositionSizeLarge;
        result = driver_.GetPosition(device, &record, 1000, 0);
      }
      {
        std::lock_guard<std::mutex> hold(lock_);
        largeRecord_ = large;
        if (result == 0) {
          position_ = record;
        } else {
          positionError_ = result;
        }
      }
      if (result == 0) {
        // lParam points at the shared record, which the next event may overwrite, so the receiver
        // calls Position() for a copy.
        Post(gePosition, reinterpret_cast<LPARAM>(&position_));
      } else {
        Post(gePositionError, reinterpret_cast<LPARAM>(&positionError_));
      }
    } else if (woken == WAIT_OBJECT_0 + 1) {
      GPS_DEVICE record;
      std::memset(&record, 0, sizeof record);
      record.dwVersion = 1;
      record.dwSize = kGpsDeviceSize;
      const DWORD result = driver_.GetDeviceState(&record);
      {
        std::lock_guard<std::mutex> hold(lock_);
        if (result == 0) {
          deviceState_ = record;
        } else {
          deviceStateError_ = result;
        }
      }
      if (result == 0) {
        Post(geDeviceState, reinterpret_cast<LPARAM>(&deviceState_));
      } else {
        Post(geDeviceStateError, reinterpret_cast<LPARAM>(&deviceStateError_));
      }
    } else if (woken == WAIT_OBJECT_0 + 2) {
      return;
    } else if (woken == WAIT_TIMEOUT) {
      // No record changes here; the loop just waits for another waitMs_.
      Post(geTimeout, 0);
    } else {
      // Waiting cannot go on: say so once and end.
      Post(geWaitFailed, 0);
      return;
    }
  }
}

}  // namespace zelkor
