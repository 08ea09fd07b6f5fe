// The ADFGX key search through its window, as a user runs it: the texts put
// into the fields, the search button pressed, the window handling its
// messages between slices of the search. Searches the whole key space with
// crib N (the same texts as bench/adfgx_search_bench.cpp) and prints
// "<seconds> <fingerprint of the texts>"; a key that passes the crib stops
// the search, which is then started again, as the user would.
// Usage (under Wine): adfgx_window_bench.exe N
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/adfgx_bench_texts.h"
#include "ciphers/ui/adfgx_dlg.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"

using namespace zelkor;

namespace {

class TOwnerWindow : public TMiniAppWindow {
 public:
  TOwnerWindow() : TMiniAppWindow(nullptr, false) { CreateWnd(L"AdfgxBenchOwner", 8, false, false); }
};

void Press(TMiniAppWindow& w, TMiniAppControl* button) {
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button->Handle));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: adfgx_window_bench N\n");
    return 2;
  }
  const int n = _wtoi(argv[1]);
  const bench::TAdfgxBenchTexts texts = bench::AdfgxBenchTexts(n);
  InitMiniApp();
  platform::SetDeviceScreen({480, 640});
  CreateLingua();
  Lingua.LoadFromFile(std::filesystem::path(ZELKOR_DATA_DIR) / "english.lng");
  TOwnerWindow owner;
  TGC_ADFGX w(&owner);
  w.CipherPane()->SetText(WideFromAnsi(texts.cipher));
  w.CribField->SetText(WideFromAnsi(texts.crib));
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  const auto start = std::chrono::steady_clock::now();
  do {
    Press(w, w.SearchButton);
  } while (w.StatusLabel->GetText() == L"OK");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (w.StatusLabel->GetText() != L"Error") {
    std::fprintf(stderr, "the search did not run through the key space\n");
    return 1;
  }
  std::printf("%.6f %08x\n", seconds, bench::AdfgxBenchFingerprint(texts));
  return 0;
}
