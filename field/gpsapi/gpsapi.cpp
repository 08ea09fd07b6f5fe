// The four entry points of gpsapi.dll. Each open device has a reader thread
// that reads NMEA from the configured source, assembles fixes and signals the
// caller's events: the position event for every complete epoch, the
// device-state event whenever the receiver's state changes (starting up,
// data flowing, lost). The driver keeps duplicates of the caller's events, so
// it never signals a handle the caller has closed, and its thread has ended
// when GPSCloseDevice returns.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "field/gps_fix_assembler.h"
#include "field/gps_records.h"
#include "field/gpsapi/driver_config.h"
#include "field/gpsapi/nmea_sources.h"
#include "field/nmea_sentence.h"

namespace zelkor::gpsapi {
namespace {

// A receiver that has said nothing for this long counts as lost.
constexpr int64_t kSilenceMs = 3000;
// A burst is complete when the line has been quiet for this long.
constexpr int64_t kEpochIdleMs = 250;
// Pause before the next Open after a failed one or a lost source; it is spent waiting on the stop
// event, so closing cuts it short.
constexpr DWORD kRetryMs = 1000;

// Set in DllMain, so that the ini file is looked for beside this DLL and not beside the program
// that loaded it.
HMODULE Module = nullptr;

int64_t NowMs() { return static_cast<int64_t>(GetTickCount64()); }

// Gives null for a null handle or a failed duplication; Signal and the destructor skip null, so a
// caller may leave out either event.
HANDLE Duplicate(HANDLE h) {
  HANDLE copy = nullptr;
  if (!h || !DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

class TDevice {
 public:
  // The stop event is manual-reset: once set it stays set, so the reader loop and the source's own
  // waits all see it.
  TDevice(const TDriverConfig& config, HANDLE positionEvent, HANDLE stateEvent)
      : config_(config),
        positionEvent_(Duplicate(positionEvent)),
        stateEvent_(Duplicate(stateEvent)),
        stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    state_.dwVersion = 1;
    state_.dwSize = kGpsDeviceSize;
    state_.dwServiceState = kGpsStateOn;
    state_.dwDeviceState = kGpsStateStartingUp;
    const std::wstring name = config.FriendlyName();
    // Stops at 63 characters, so the last of the 64 places keeps the zero from state_'s
    // initialisation.
    for (size_t i = 0; i < name.size() && i < 63; ++i) state_.szGPSFriendlyName[i] = static_cast<char16_t>(name[i]);
    const wchar_t prefix[] = L"GPD0:";
    for (size_t i = 0; prefix[i]; ++i) state_.szGPSMultiplexPrefix[i] = static_cast<char16_t>(prefix[i]);
  }

  ~TDevice() {
    // The thread must have ended before the handles it signals and waits on are closed.
    Stop();
    for (HANDLE h : {positionEvent_, stateEvent_, stop_}) {
      if (h) CloseHandle(h);
    }
  }

  bool Start() {
    if (!stop_) return false;
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (...) {
      return false;
    }
    Signal(stateEvent_);
    return true;
  }

  // May be called twice, as GPSCloseDevice and then the destructor do: after the first join the
  // thread is no longer joinable.
  void Stop() {
    if (stop_) SetEvent(stop_);
    if (thread_.joinable()) thread_.join();
  }

  uint32_t GetPosition(GPS_POSITION* record, DWORD maxAgeMs) {
    std::lock_guard<std::mutex> hold(lock_);
    return fix_.GetPosition(record, maxAgeMs, NowMs(), !config_.RefuseSmallRecord);
  }

  void GetState(GPS_DEVICE& out) {
    std::lock_guard<std::mutex> hold(lock_);
    out = state_;
  }

 private:
  void Signal(HANDLE h) {
    if (h) SetEvent(h);
  }

  bool Stopping() const { return WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0; }

  // Signals only on a real change, and after the lock is released, so a caller woken by the event
  // can read the state at once.
  void SetDeviceState(uint32_t s) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (state_.dwDeviceState == s) return;
      state_.dwDeviceState = s;
    }
    Signal(stateEvent_);
  }

  void SetOffReason(std::u16string_view reason) {
    std::lock_guard<std::mutex> hold(lock_);
    // Clears all 16 places first, so a shorter reason leaves no tail of a longer one; at most 15
    // are then filled, which keeps the closing zero.
    std::fill(std::begin(state_.szGPSDriverPrefix), std::end(state_.szGPSDriverPrefix), u'\0');
    std::copy_n(reason.begin(), std::min<size_t>(reason.size(), std::size(state_.szGPSDriverPrefix) - 1),
                state_.szGPSDriverPrefix);
  }

  void NoteData() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    std::lock_guard<std::mutex> hold(lock_);
    state_.ftLastDataReceived[0] = now.dwLowDateTime;
    state_.ftLastDataReceived[1] = now.dwHighDateTime;
  }

  void Run() {
    std::unique_ptr<TNmeaSource> source = MakeNmeaSource(config_, stop_);
    if (!source) return;
    TNmeaLineSplitter lines;
    // TFileSource::Read gives up with -1 unless the buffer holds its longest line plus two bytes
    // for the line end, so this size must not fall below that.
    char buffer[512];
    while (!Stopping()) {
      if (!source->Open()) {
        // The reason goes in before the state changes, so a caller woken by the change to off
        // finds it already there.
        SetOffReason(source->OffReason());
        SetDeviceState(kGpsStateOff);
        WaitForSingleObject(stop_, kRetryMs);
        continue;
      }
      // Drops a half line left from the previous connection, which would otherwise be joined to
      // the first bytes of this one.
      lines.Reset();
      // Counting from the open gives a new source the full 3000 ms to deliver its first sentence.
      int64_t lastData = NowMs();
      while (!Stopping()) {
        const int got = source->Read(buffer, sizeof buffer);
        const int64_t now = NowMs();
        if (got < 0) break;
        bool completed = false;
        if (got > 0) {
          bool sentence = false;
          std::lock_guard<std::mutex> hold(lock_);
          lines.Append(buffer, static_cast<size_t>(got), [&](std::string_view line) {
            const uint64_t before = fix_.AcceptedCount();
            // Feed stands first in the expression because || skips its right side: the other way
            // round, lines after a completed epoch in the same read would never be fed.
            completed = fix_.Feed(line, now) || completed;
            sentence = sentence || fix_.AcceptedCount() != before;
          });
          // Bytes alone do not renew the time; a line must raise AcceptedCount, so a stream of
          // noise still ends in silence and the off state.
          if (sentence) lastData = now;
        } else {
          std::lock_guard<std::mutex> hold(lock_);
          // A replayed log says itself when its epoch is over, so nothing more need be waited for;
          // other sources need 250 ms of quiet.
          completed = fix_.FlushIfIdle(now, source->EpochEnded() ? 0 : kEpochIdleMs);
        }
        if (lastData == now) {
          NoteData();
          SetDeviceState(kGpsStateOn);
        } else if (now - lastData > kSilenceMs) {
          // The source stays open and is still read, so the next accepted sentence turns the state
          // on again without a new Open.
          SetDeviceState(kGpsStateOff);
        }
        if (completed) Signal(positionEvent_);
      }
      source->Close();
      if (!Stopping()) {
        SetDeviceState(kGpsStateOff);
        WaitForSingleObject(stop_, kRetryMs);
      }
    }
  }

  TDriverConfig config_;
  HANDLE positionEvent_, stateEvent_, stop_;
  std::thread thread_;
  // Guards fix_ and state_, which the reader thread writes while callers read them. Where both
  // locks are needed, DevicesLock is taken first; the reader thread never takes DevicesLock, so
  // joining it cannot deadlock.
  std::mutex lock_;
  TGpsFixAssembler fix_;
  GPS_DEVICE state_{};
};

// Open devices; a handle the driver did not give out is refused.
std::mutex DevicesLock;
// Owning pointers, guarded by DevicesLock: GPSOpenDevice releases a device into the list and
// GPSCloseDevice deletes it.
std::vector<TDevice*> Devices;
GPS_DEVICE LastClosedState{};

// Compares addresses without following the pointer, so a stale handle can be tested; the caller
// must hold DevicesLock.
bool Known(TDevice* d) { return std::find(Devices.begin(), Devices.end(), d) != Devices.end(); }

}  // namespace
}  // namespace zelkor::gpsapi

using namespace zelkor;
using namespace zelkor::gpsapi;

extern "C" {

__declspec(dllexport) HANDLE WINAPI GPSOpenDevice(HANDLE newLocationData, HANDLE deviceStateChange,
                                                  const WCHAR* deviceName, DWORD flags) {
  const TDriverConfig config = ReadDriverConfig(Module);
  if (config.Kind == TSourceKind::None) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto device = std::make_unique<TDevice>(config, newLocationData, deviceStateChange);
  if (!device->Start()) return nullptr;
  std::lock_guard<std::mutex> hold(DevicesLock);
  Devices.push_back(device.get());
  return device.release();
}

__declspec(dllexport) DWORD WINAPI GPSCloseDevice(HANDLE handle) {
  auto* device = static_cast<TDevice*>(handle);
  {
    std::lock_guard<std::mutex> hold(DevicesLock);
    if (!Known(device)) return ERROR_INVALID_HANDLE;
    // Once off the list the device is out of reach of other calls, and those already using it held
    // DevicesLock until done. Stop can therefore join outside the lock without holding up other
    // devices.
    Devices.erase(std::find(Devices.begin(), Devices.end(), device));
  }
  device->Stop();
  GPS_DEVICE last;
  device->GetState(last);
  delete device;
  std::lock_guard<std::mutex> hold(DevicesLock);
  last.dwServiceState = kGpsStateOff;
  last.dwDeviceState = kGpsStateOff;
  LastClosedState = last;
  return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI GPSGetPosition(HANDLE handle, GPS_POSITION* position, DWORD maximumAge,
                                                  DWORD flags) {
  // Held during the whole call, so the device cannot be deleted between the check and its use.
  std::lock_guard<std::mutex> hold(DevicesLock);
  auto* device = static_cast<TDevice*>(handle);
  if (!Known(device)) return ERROR_INVALID_HANDLE;
  return device->GetPosition(position, maximumAge);
}

__declspec(dllexport) DWORD WINAPI GPSGetDeviceState(GPS_DEVICE* state) {
  if (!state || state->dwSize != kGpsDeviceSize) return kGpsErrorInvalidParameter;
  std::lock_guard<std::mutex> hold(DevicesLock);
  GPS_DEVICE s = LastClosedState;
  // With several devices open, the one opened last answers; with none, the state saved at the last
  // close does.
  if (!Devices.empty()) Devices.back()->GetState(s);
  // A size of 0 means no device is open and none has been closed yet, so the record is still all
  // zero.
  if (s.dwSize == 0) {
    s.dwServiceState = s.dwDeviceState = kGpsStateOff;
  }
  s.dwVersion = state->dwVersion;
  s.dwSize = kGpsDeviceSize;
  *state = s;
  return ERROR_SUCCESS;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    Module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

}  // extern "C"
