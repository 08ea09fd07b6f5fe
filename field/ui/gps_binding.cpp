#include "field/ui/gps_binding.h"

namespace zelkor {
namespace {

HMODULE Library = nullptr;
TGpsDriver Driver{};

template <class F>
bool Find(F& f, const char* name) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Library, name)));
  return f != nullptr;
}

}  // namespace

void LoadGPSApi(const std::wstring& folder) {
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

void UnloadGPSApi() {
  if (Library) FreeLibrary(Library);
  Library = nullptr;
  Driver = TGpsDriver{};
}

bool GPSAvailable() { return Library != nullptr; }

const TGpsDriver& GPSDriver() { return Driver; }

}  // namespace zelkor
