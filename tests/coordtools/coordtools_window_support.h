// What the coordinate tool window tests share: the fixture (minutes shown,
// the zones as at program start, links recorded instead of opened) and small
// helpers to read fields and files and to word a refused field's box.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/ui/tool_table.h"
#include "framework/coord_text.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/gfx_jpeg.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "geo/gauss_krueger.h"
#include "geo/ui/coord_converter_dlg.h"
#include "geo/ui/cross_bearing_dlg.h"
#include "geo/ui/map_calibration_dlg.h"
#include "geo/ui/ozi_link.h"
#include "geo/ui/projection_dlg.h"
#include "geo/utm.h"
#include "platform/device_screen.h"
#include "tests/framework/fake_ozi.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

namespace fs = std::filesystem;

inline std::wstring Text(int n) { return LanguageText(n); }

// The box for a refused field: the field's name and the values it allows.
inline std::wstring Refused(const std::wstring& field, const std::wstring& low, const std::wstring& high) {
  const std::u16string allowed = FormatText(Lingua.GetText(1201), {U16FromWide(low), U16FromWide(high)});
  return WideFromU16(FormatText(Lingua.GetText(1200), {U16FromWide(field), allowed}));
}

// The box for a field with a visible character that cannot be read: the
// field, the character in the language's quotation marks and its position.
inline std::wstring Unreadable(const std::wstring& field, const std::wstring& character, int position) {
  const std::u16string quoted = FormatText(Lingua.GetText(2074), {U16FromWide(character)});
  return WideFromU16(FormatText(Lingua.GetText(2000), {U16FromWide(field), quoted, position}));
}

inline double Coordinate(TMiniAppEdit* field) {
  double v = 0;
  ParseCoordinate(AnsiFromWide(field->GetText()), v);
  return v;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CoordToolsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    CoordDisplayMode = cdmMinutes;
    ResetUTMZoneState();
    ResetGKZoneState();
    previousShell = SetShellOpenHook([this](const std::wstring& path) { opened.push_back(path); });
  }
  void TearDown() override {
    SetShellOpenHook(previousShell);
    ToolWindowTest::TearDown();
  }

  std::vector<std::wstring> opened;
  ShellOpenHook previousShell;
};

}  // namespace zelkor::test
