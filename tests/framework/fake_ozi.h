// A stand-in for OziExplorer CE in window tests: a window of class
// "OziExplorer" that records the live-link message and what the shared file
// held when the message came.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "geo/ui/ozi_link.h"

namespace zelkor::test {

struct FakeOzi {
  static inline UINT message = 0;
  static inline WPARAM wParam = 0;
  static inline LPARAM lParam = 0;
  static inline std::filesystem::path file;
  static inline std::string fileSeen;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_OZI_MOVETO) {
      message = msg;
      wParam = wp;
      lParam = lp;
      std::ifstream in(file, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      fileSeen = s.str();
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  FakeOzi() {
    message = 0;
    fileSeen.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = OziWindowClass;
    RegisterClassW(&wc);
    hwnd = CreateWindowW(OziWindowClass, L"map", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~FakeOzi() { DestroyWindow(hwnd); }
  HWND hwnd;
};


}  // namespace zelkor::test
