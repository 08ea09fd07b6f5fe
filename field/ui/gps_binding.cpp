#include "field/ui/gps_binding.h"

#include <optional>

namespace zelkor {
namespace {

HMODULE Library = nullptr;
TGpsDriver Driver{};
// The folder of a library to load when the driver is first asked for.
std::optional<std::wstring> PendingFolder;

template <class F>
bool Find(F& f, const char* name) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Library, name)));
  return f != nullptr;
}

}  // namespace

void LoadGPSApi(const std::wstring& folder) {
  PendingFolder.reset();
  if (Library) return;
  std::wstring path = folder + L"gpsapi.dll";
  // A full path with backslashes: the library is never looked for elsewhere.
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  Library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!Library) return;
  const bool all = Find(Driver.OpenDevice, "GPSOpenDevice") & Find(Driver.CloseDevice, "GPSCloseDevice") &
                   Find(Driver.GetPosition, "GPSGetPosition") & Find(Driver.GetDeviceState, "GPSGetDeviceState");
  if (!all) UnloadGPSApi();
}

namespace {

void LoadPending() {
  if (PendingFolder) LoadGPSApi(std::wstring(*PendingFolder));
}

}  // namespace

void LoadGPSApiWhenFirstUsed(const std::wstring& folder) {
  if (!Library) PendingFolder = folder;
}

void UnloadGPSApi() {
  PendingFolder.reset();
  if (Library) FreeLibrary(Library);
  Library = nullptr;
  Driver = TGpsDriver{};
}

bool GPSAvailable() {
  LoadPending();
  return Library != nullptr;
}

const TGpsDriver& GPSDriver() {
  LoadPending();
  return Driver;
}

}  // namespace zelkor
