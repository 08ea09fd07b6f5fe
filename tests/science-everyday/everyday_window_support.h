// What the windows of the everyday tools (sun, Easter, wind chill, throw,
// tables) share under Wine: the fixture with its own folder and help-page
// hook, and the readers of what a window shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/coord_text.h"
#include "framework/dialog_state.h"
#include "framework/file_error.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/date_time.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "platform/device_screen.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

namespace fs = std::filesystem;

inline std::wstring Text(int n) { return LanguageText(n); }

inline double Coordinate(TMiniAppEdit* field) {
  double v = 0;
  ParseCoordinate(AnsiFromWide(field->GetText()), v);
  return v;
}

// The system's long time format of a time of day, as the sun window shows it.
inline std::wstring LongTime(int h, int m, int s) {
  SYSTEMTIME st{};
  st.wYear = 2000;
  st.wMonth = 1;
  st.wDay = 1;
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(m);
  st.wSecond = static_cast<WORD>(s);
  wchar_t buffer[64] = {};
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 64);
  return buffer;
}

// A small BMP of one colour, written by hand (24 bits, bottom-up).
inline void WriteBmp(const fs::path& path, int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t size = 54 + stride * height;
  std::string b(size, '\0');
  auto put32 = [&](int at, uint32_t v) { memcpy(&b[at], &v, 4); };
  auto put16 = [&](int at, uint16_t v) { memcpy(&b[at], &v, 2); };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  put16(26, 1);
  put16(28, 24);
  for (int i = 54; i < static_cast<int>(size); ++i) b[i] = static_cast<char>(0xC0);
  std::ofstream(path, std::ios::binary) << b;
}

// A shipped help page as it stands in the file (Windows-1252, HTML entities).
inline std::string HelpPage(const std::wstring& name) {
  std::ifstream in(fs::path(std::wstring(ZELKOR_DATA_DIR) + L"help/" + name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class EverydayToolsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    fs::create_directories(dir / "tables");
    Settings.AppDir = U16FromWide(dir.wstring() + L"\\");
    Settings.WorkDir = Settings.AppDir;
    CoordDisplayMode = cdmMinutes;
    previousShell = SetShellOpenHook([this](const std::wstring& path) { opened.push_back(path); });
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    SetShellOpenHook(previousShell);
    ToolWindowTest::TearDown();
  }
  void WriteFile(const fs::path& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }

  std::vector<std::wstring> opened;
  ShellOpenHook previousShell;
};

}  // namespace zelkor::test
