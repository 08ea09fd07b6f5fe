// What the celestial navigation window's tests share under Wine: the fixture
// and the helpers that type an instant and a sight.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ui/tool_table.h"
#include "framework/coord_text.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/date_time.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "platform/device_screen.h"
#include "science/ui/astro_planet_dlg.h"
#include "tests/framework/fixed_zone_clock.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

namespace fs = std::filesystem;
using F = TAstro_Planet;

// These helpers put values into the window's controls and read coordinates back as numbers, so
// that tests can compare with a tolerance whatever notation is shown. A test normally sets the
// instant and the inputs, clicks Compute and then reads the result fields. An empty result has to
// be checked on the field's text, not through the number.
inline double Coordinate(TMiniAppEdit* field) {
  double v = 0;
  ParseCoordinate(AnsiFromWide(field->GetText()), v);
  return v;
}

// Both controls get the full date and time, so neither is left with the moment the window was
// opened.
inline void SetInstant(F& w, int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  st.wSecond = static_cast<WORD>(second);
  w.Date()->SetDate(DateTimeFromSystemTime(st));
  w.Time()->SetTime(DateTimeFromSystemTime(st));
}

inline void SetInputs(F& w, const wchar_t* lat, const wchar_t* lon, const wchar_t* hs, const wchar_t* eye) {
  w.Edit(F::Latitude)->SetText(lat);
  w.Edit(F::Longitude)->SetText(lon);
  w.Edit(F::SextantAltitude)->SetText(hs);
  w.Edit(F::HeightOfEye)->SetText(eye);
}

class AstroPlanetTest : public ToolWindowTest {
 protected:
  // The base class runs first because dir comes from it. The notation is set for each test, since
  // the windows rewrite their inputs in it.
  void SetUp() override {
    ToolWindowTest::SetUp();
    Settings.AppDir = U16FromWide(dir.wstring() + L"\\");
    CoordDisplayMode = cdmMinutes;
  }
};

}  // namespace zelkor::test
