// The phone list window opened on a telefon.csv of N entries, as the user
// opens it: the file read, the list filled and the window shown and painted.
// Prints "<seconds>" for the opening alone (the file is written before).
// Usage (under Wine): phone_list_bench.exe N
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "field/ui/telefon_list_dlg.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/registries.h"
#include "platform/device_screen.h"

using namespace zelkor;

namespace {

class TOwnerWindow : public TMiniAppWindow {
 public:
  TOwnerWindow() : TMiniAppWindow(nullptr, false) { CreateWnd(L"PhoneListBenchOwner", 8, false, false); }
};

// A header line and n entries of about 100 bytes, as a large address book is.
void WritePhoneList(const std::filesystem::path& file, int n) {
  std::ofstream out(file, std::ios::binary);
  out << "Name;Notiz;Handy;Telefon\r\n";
  for (int i = 0; i < n; ++i) {
    out << "Cacher number " << i << " from the regular meeting;Notes on entry " << i << ";+49 170 " << 1000000 + i
        << ";+49 30 " << 2000000 + i << "\r\n";
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: phone_list_bench N\n");
    return 2;
  }
  const int n = _wtoi(argv[1]);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zelkor_phone_bench_" + std::to_string(GetCurrentProcessId()) + ".csv");
  WritePhoneList(file, n);
  InitMiniApp();
  // Loaded before the clock starts, as in a program that has shown a control.
  EnsureCommonControls();
  platform::SetDeviceScreen({480, 640});
  CreateLingua();
  Lingua.LoadFromFile(std::filesystem::path(ZELKOR_DATA_DIR) / "english.lng");
  Settings.TelefonFileName = file.u16string();
  TOwnerWindow owner;
  const auto start = std::chrono::steady_clock::now();
  int rows = 0;
  {
    TGC_Telefonlist w(&owner);
    ShowWindow(w.Handle, SW_SHOW);
    UpdateWindow(w.Handle);
    rows = w.List()->ItemCount();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(file);
  if (rows != n) {
    std::fprintf(stderr, "the list shows %d rows of %d\n", rows, n);
    return 1;
  }
  std::printf("%.6f\n", seconds);
  return 0;
}
