// The sun, Easter, wind chill, throw and table windows under Wine, driven
// through their controls: fields filled, buttons pressed, results and boxes
// read back, values saved and restored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ui/tool_table.h"
#include "framework/coord_text.h"
#include "framework/dialog_state.h"
#include "framework/file_error.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/date_time.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "platform/device_screen.h"
#include "science/sun_times.h"
#include "science/ui/easter_dlg.h"
#include "science/ui/sunset_dlg.h"
#include "science/ui/table_viewer_dlg.h"
#include "science/ui/throw_dlg.h"
#include "science/ui/windchill_dlg.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

std::wstring Text(int n) { return LanguageText(n); }

double Coordinate(TMiniAppEdit* field) {
  double v = 0;
  ParseCoordinate(AnsiFromWide(field->GetText()), v);
  return v;
}

// The system's long time format of a time of day, as the sun window shows it.
std::wstring LongTime(int h, int m, int s) {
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
void WriteBmp(const fs::path& path, int width, int height) {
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
std::string HelpPage(const std::wstring& name) {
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

// ----------------------------------------------------------------- tool menu

TEST_F(EverydayToolsTest, TheFiveToolsOpenFromTheToolTable) {
  Settings.AppDir = U16FromWide(ZELKOR_DATA_DIR);  // with WurfMaterial.txt
  const struct {
    const wchar_t* row;
    const wchar_t* key;
  } rows[] = {{L"SUNSET", L"SunsetDlg"}, {L"OSTERN", L"OsternDlg"}, {L"WINDCHILL", L"WindchillDlg"},
              {L"WURF", L"WurfDlg"}, {L"TABELLE", L"TabelleDlg"}};
  for (const auto& r : rows) {
    const TToolRow* found = nullptr;
    for (const TToolRow& row : ToolTable()) {
      if (row.base == r.row) found = &row;
    }
    ASSERT_NE(found, nullptr) << r.row;
    ASSERT_TRUE(found->factory) << r.row;
    auto w = found->factory(owner.get());
    ASSERT_NE(w, nullptr) << r.row;
    EXPECT_EQ(w->ClassName(), r.key);
  }
}

// ------------------------------------------------------------------------ sun

TEST_F(EverydayToolsTest, SunsetBerlinMidsummerInLocalTime) {
  MessageBoxRecorder boxes;
  TGC_Sunset w(owner.get());
  // A first use starts at the computer's own offset.
  EXPECT_EQ(w.GetZoneMinutes(), LocalUtcOffsetMinutes());
  w.SetZoneMinutes(120);
  w.Edit(TGC_Sunset::Latitude)->SetText(L"52.52");
  w.Edit(TGC_Sunset::Longitude)->SetText(L"13.405");
  SYSTEMTIME day{};
  day.wYear = 2011;
  day.wMonth = 6;
  day.wDay = 21;
  day.wHour = 17;  // the time of day is ignored
  w.Date()->SetDate(DateTimeFromSystemTime(day));
  Click(w, w.ComputeButton());
  EXPECT_TRUE(boxes.boxes.empty());
  // Rewritten in the chosen notation (degrees and minutes).
  EXPECT_EQ(AnsiFromWide(w.Edit(TGC_Sunset::Latitude)->GetText()), FormatLatitude(52.52, true));
  EXPECT_EQ(w.Edit(TGC_Sunset::Longitude)->GetText().substr(0, 2), L"E ");
  EXPECT_EQ(w.Result(SunEvent::Sunrise)->GetText(), LongTime(4, 42, 58));
  EXPECT_EQ(w.Result(SunEvent::Sunset)->GetText(), LongTime(21, 33, 11));
  // Astronomical dusk is clamped to twelve hours after solar noon: 01:08 on the next local day.
  EXPECT_EQ(w.Result(SunEvent::AstronomicalDusk)->GetText(), LongTime(1, 8, 11) + L" (+1)");

  // One zone item down: every time an hour earlier, at once.
  Select(w, w.TimeZone(), w.TimeZone()->GetItemIndex() - 1);
  EXPECT_EQ(w.GetZoneMinutes(), 60);
  EXPECT_EQ(w.Result(SunEvent::Sunrise)->GetText(), LongTime(3, 42, 58));
  EXPECT_EQ(w.Result(SunEvent::AstronomicalDusk)->GetText(), LongTime(0, 8, 11) + L" (+1)");
  Select(w, w.TimeZone(), w.TimeZone()->GetItemIndex() - 1);  // UTC
  EXPECT_EQ(w.Result(SunEvent::AstronomicalDusk)->GetText(), LongTime(23, 8, 11));
  EXPECT_EQ(w.TimeZone()->GetText(), L"UTC");
  // India: half an hour; Nepal: a quarter.
  w.SetZoneMinutes(330);
  Click(w, w.ComputeButton());
  EXPECT_EQ(w.Result(SunEvent::AstronomicalDusk)->GetText(), LongTime(4, 38, 11) + L" (+1)");
  w.SetZoneMinutes(345);
  Click(w, w.ComputeButton());
  EXPECT_EQ(w.Result(SunEvent::AstronomicalDusk)->GetText(), LongTime(4, 53, 11) + L" (+1)");
  Snapshot(w, L"everyday_sunset.png");
}

TEST_F(EverydayToolsTest, SunsetPolarPositionsNeverFailAndUnreadableOnesComputeNothing) {
  MessageBoxRecorder boxes;
  TGC_Sunset w(owner.get());
  w.SetZoneMinutes(120);
  SYSTEMTIME day{};
  day.wYear = 2020;
  day.wMonth = 6;
  day.wDay = 21;
  w.Date()->SetDate(DateTimeFromSystemTime(day));
  for (const wchar_t* lat : {L"N 80 00.000", L"90", L"-90"}) {
    w.Edit(TGC_Sunset::Latitude)->SetText(lat);
    w.Edit(TGC_Sunset::Longitude)->SetText(L"E 15 00.000");
    Click(w, w.ComputeButton());
    for (int e = 0; e < kSunEventCount; ++e) {
      const std::wstring t = w.Result(static_cast<SunEvent>(e))->GetText();
      EXPECT_FALSE(t.empty()) << lat;
      EXPECT_EQ(t.find(L"nan"), std::wstring::npos) << lat;
    }
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // At N 80 on the solstice the Sun does not set: sunrise and sunset stand
  // twelve hours before and after solar noon, the same clock time a day
  // apart (to the seconds the equation of time moves in a day).
  w.Edit(TGC_Sunset::Latitude)->SetText(L"N 80 00.000");
  Click(w, w.ComputeButton());
  const std::wstring sunrise = w.Result(SunEvent::Sunrise)->GetText();
  const std::wstring sunset = w.Result(SunEvent::Sunset)->GetText();
  ASSERT_GE(sunset.size(), 5u);
  EXPECT_EQ(sunset.substr(sunset.size() - 5), L" (+1)") << AnsiFromWide(sunset);
  const auto secondOfDay = [](const std::wstring& clock) {
    for (int second = 0; second < 86400; ++second) {
      if (LongTime(second / 3600, second / 60 % 60, second % 60) == clock) return second;
    }
    return -1;
  };
  const int rise = secondOfDay(sunrise), set = secondOfDay(sunset.substr(0, sunset.size() - 5));
  ASSERT_GE(rise, 0) << AnsiFromWide(sunrise);
  ASSERT_GE(set, 0) << AnsiFromWide(sunset);
  EXPECT_NEAR(set, rise, 30);
  // Not the equator's times: an error box naming the latitude and what is
  // wrong with it (the character that cannot be read, or what it allows),
  // and no times. "n" is north.
  const struct {
    const wchar_t* lat;
    const wchar_t* says;
  } refused[] = {{L"no digits", L"\"o\" at position 2"}, {L"1e300", L"\"e\" at position 2"}, {L"N 95", L"-90 to 90"}};
  for (const auto& [lat, says] : refused) {
    boxes.boxes.clear();
    w.Edit(TGC_Sunset::Latitude)->SetText(lat);
    Click(w, w.ComputeButton());
    ASSERT_EQ(boxes.boxes.size(), 1u) << lat;
    EXPECT_NE(boxes.boxes[0].text.find(says), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
    for (int e = 0; e < kSunEventCount; ++e) EXPECT_EQ(w.Result(static_cast<SunEvent>(e))->GetText(), L"") << lat;
  }
}

TEST_F(EverydayToolsTest, SunsetPastePositionAndGps) {
  MessageBoxRecorder boxes;
  TGC_Sunset w(owner.get());
  SetClipboardText(L"");
  w.PastePosition(nullptr);
  SetClipboardText(L"nothing here");
  w.PastePosition(nullptr);
  w.TakeGPSPosition(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[0].text, Text(295));
  EXPECT_EQ(boxes.boxes[1].text, L"No coordinates found in: nothing here");
  EXPECT_EQ(boxes.boxes[2].text, Text(323));
  EXPECT_EQ(w.Edit(TGC_Sunset::Latitude)->GetText(), L"");

  // Two pairs: the last one wins, and the times follow at once.
  SetClipboardText(L"Start N 48\u00B0 08.000 E 011\u00B0 34.000, final N 52\u00B0 31.200 E 013\u00B0 24.300.");
  w.PastePosition(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Sunset::Latitude)), 52.52, 1e-9);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Sunset::Longitude)), 13.405, 1e-9);
  EXPECT_FALSE(w.Result(SunEvent::Sunrise)->GetText().empty());

  Settings.LastPositionText = {u"N 50\u00B0 00.000", u"E 8\u00B0 00.000"};
  w.TakeGPSPosition(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Sunset::Latitude)), 50.0, 1e-9);
  EXPECT_EQ(boxes.boxes.size(), 3u);
}

// The zone list: UTC from -12 to +14 with the half- and quarter-hour zones.
TEST_F(EverydayToolsTest, SunsetZonesAreUtcOffsets) {
  TGC_Sunset w(owner.get());
  ASSERT_GT(w.TimeZone()->GetCount(), 0);
  const struct {
    int minutes;
    const wchar_t* text;
  } zones[] = {{-720, L"UTC-12"}, {-570, L"UTC-9:30"}, {-210, L"UTC-3:30"}, {0, L"UTC"},
               {60, L"UTC+1"},    {330, L"UTC+5:30"},  {345, L"UTC+5:45"},  {525, L"UTC+8:45"},
               {765, L"UTC+12:45"}, {840, L"UTC+14"}};
  for (const auto& z : zones) {
    w.SetZoneMinutes(z.minutes);
    EXPECT_EQ(w.GetZoneMinutes(), z.minutes) << z.minutes;
    EXPECT_EQ(w.TimeZone()->GetText(), z.text) << z.minutes;
  }
  SendMessageW(w.TimeZone()->Handle, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(w.TimeZone()->GetText(), L"UTC-12");
  SendMessageW(w.TimeZone()->Handle, CB_SETCURSEL, w.TimeZone()->GetCount() - 1, 0);
  EXPECT_EQ(w.TimeZone()->GetText(), L"UTC+14");
  for (int i = 0; i < w.TimeZone()->GetCount(); ++i) {
    SendMessageW(w.TimeZone()->Handle, CB_SETCURSEL, i, 0);
    EXPECT_EQ(w.TimeZone()->GetText().find(L"UTM"), std::wstring::npos);
  }
  EXPECT_EQ(SunsetZoneText(-30), L"UTC-0:30");
  EXPECT_NE(HelpPage(L"Sunset.html").find("UTC-12"), std::string::npos);
}

// Closed and opened again, the window shows the times with the date and zone
// they belong to: a New York sunrise stays a New York sunrise in the morning.
TEST_F(EverydayToolsTest, SunsetRemembersDateAndZoneWithItsTimes) {
  MessageBoxRecorder boxes;
  const std::wstring ini = (dir / "dlg.ini").wstring();
  std::vector<std::wstring> before;
  {
    TGC_Sunset w(owner.get());
    w.Edit(TGC_Sunset::Latitude)->SetText(L"N 40 42.768");
    w.Edit(TGC_Sunset::Longitude)->SetText(L"W 74 00.360");
    SYSTEMTIME day{};
    day.wYear = 2024;
    day.wMonth = 6;
    day.wDay = 21;
    w.Date()->SetDate(DateTimeFromSystemTime(day));
    w.SetZoneMinutes(-240);
    Click(w, w.ComputeButton());
    for (int e = 0; e < kSunEventCount; ++e) before.push_back(w.Result(static_cast<SunEvent>(e))->GetText());
    SaveState(w, ini, w.ClassName());
  }
  // Sunrise a little before half past five in the morning, local time.
  const double sunrise = SunEventTime(SunEvent::Sunrise, {2024, 6, 21}, 40.7128, -74.006) - 240 / 1440.0;
  EXPECT_GT(sunrise, 5.0 / 24);
  EXPECT_LT(sunrise, 5.5 / 24);
  EXPECT_EQ(before[static_cast<int>(SunEvent::Sunrise)], EventTimeText(sunrise));
  TGC_Sunset w(owner.get());
  w.SetZoneMinutes(120);  // what a first use in Berlin would show
  LoadState(w, ini, L"SunsetDlg");
  EXPECT_EQ(w.GetZoneMinutes(), -240);
  EXPECT_EQ(w.TimeZone()->GetText(), L"UTC-4");
  const SYSTEMTIME shown = SystemTimeFromDateTime(w.Date()->GetDate());
  EXPECT_EQ(shown.wYear, 2024);
  EXPECT_EQ(shown.wMonth, 6);
  EXPECT_EQ(shown.wDay, 21);
  for (int e = 0; e < kSunEventCount; ++e) EXPECT_EQ(w.Result(static_cast<SunEvent>(e))->GetText(), before[e]) << e;
  Click(w, w.ComputeButton());
  for (int e = 0; e < kSunEventCount; ++e) EXPECT_EQ(w.Result(static_cast<SunEvent>(e))->GetText(), before[e]) << e;
  EXPECT_TRUE(boxes.boxes.empty());
}

// Times kept without their date and zone (an older state file) cannot be
// told from another day's: the position is kept, the times are not.
TEST_F(EverydayToolsTest, SunsetDropsTimesKeptWithoutTheirDateAndZone) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  std::vector<std::string> values;
  for (int i = 0; i < TGC_Sunset::FieldCount; ++i) values.push_back("v" + std::to_string(i));
  SaveDialogState(StateFileNameForSave(fs::path(ini)), "SunsetDlg", values);
  TGC_Sunset w(owner.get());
  LoadState(w, ini, L"SunsetDlg");
  for (int i = 0; i < TGC_Sunset::FieldCount; ++i) {
    EXPECT_EQ(w.Edit(i)->GetText(), i < TGC_Sunset::FirstResult ? L"v" + std::to_wstring(i) : L"") << i;
  }
  EXPECT_EQ(w.GetZoneMinutes(), LocalUtcOffsetMinutes());
  EXPECT_NEAR(w.Date()->GetDate(), NowAsDateTime(), 1.0);
}

// --------------------------------------------------------------------- Easter

std::wstring Unwrapped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c != L'\r' && c != L'\n' && c != L' ') out += c;
  }
  return out;
}

TEST_F(EverydayToolsTest, EasterListsSearchesAndRefusesOddYears) {
  MessageBoxRecorder boxes;
  TGC_Ostern w(owner.get());
  EXPECT_EQ(w.FeastBox()->GetItemIndex(), 4);
  Click(w, w.ListButton());
  EXPECT_EQ(w.FirstYearEdit()->GetText(), L"1583");
  EXPECT_EQ(w.LastYearEdit()->GetText(), L"8702");
  const std::wstring all = w.ResultEdit()->GetText();
  EXPECT_EQ(Unwrapped(all).size(), 7120u * 8u);  // the whole list, not cut by the field
  EXPECT_EQ(all.substr(0, 8), L"10041583");
  // Wrapped to the field's width.
  EXPECT_LE(all.find(L"\r\n"), static_cast<size_t>(w.WrapWidth()));

  Select(w, w.FeastBox(), 8);
  w.FirstYearEdit()->SetText(L"2011");
  w.LastYearEdit()->SetText(L"2011");
  Click(w, w.ListButton());
  EXPECT_EQ(w.ResultEdit()->GetText(), L"13062011 ");

  Select(w, w.FeastBox(), 4);
  w.FirstYearEdit()->SetText(L"1900");
  w.LastYearEdit()->SetText(L"2100");
  w.DigitsEdit()->SetText(L"2403");
  Click(w, w.SearchButton());
  EXPECT_EQ(w.ResultEdit()->GetText(), L"24031940 ");
  EXPECT_TRUE(boxes.boxes.empty());
  // Nothing to list is never an empty list without a word: a reversed range
  // and search digits that are not digits are refused naming why, and a
  // search that finds nothing says so. The result stays.
  const struct {
    const wchar_t *first, *last, *digits;
    bool search;
    std::wstring says;
    UINT icon;
  } refusals[] = {
      {L"2030", L"2020", L"", false, L"(2030) lies after the last one (2020)", MB_ICONHAND},
      {L"2030", L"2020", L"24", true, L"(2030) lies after the last one (2020)", MB_ICONHAND},
      {L"1900", L"2100", L"31x", true, L"\"" + Text(364) + L"\"", MB_ICONHAND},
      {L"1900", L"2100", L"", true, Text(1866), MB_ICONHAND},
      {L"1900", L"2100", L"123456789", true, Text(1866), MB_ICONHAND},
      {L"1900", L"2100", L"3102", true, Text(1867), MB_ICONASTERISK},  // no 31 February
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(AnsiFromWide(std::wstring(r.first) + L" " + r.last + L" " + r.digits));
    boxes.boxes.clear();
    w.ResultEdit()->SetText(L"kept");
    w.FirstYearEdit()->SetText(r.first);
    w.LastYearEdit()->SetText(r.last);
    w.DigitsEdit()->SetText(r.digits);
    Click(w, r.search ? w.SearchButton() : w.ListButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(r.says), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
    EXPECT_EQ(boxes.boxes[0].flags & r.icon, r.icon);
    if (r.icon == MB_ICONHAND) EXPECT_EQ(w.ResultEdit()->GetText(), L"kept");
  }
  const std::string page = HelpPage(L"Ostern.html");
  EXPECT_NE(page.find("A first year after the last one is refused"), std::string::npos);
  boxes.boxes.clear();

  // Years without a date: an error box; the window and its inputs stay.
  w.ResultEdit()->SetText(L"kept");
  for (const wchar_t* year : {L"0", L"-5"}) {
    w.FirstYearEdit()->SetText(year);
    w.LastYearEdit()->SetText(L"2000");
    Click(w, w.ListButton());
    EXPECT_EQ(w.FirstYearEdit()->GetText(), year);
  }
  w.FirstYearEdit()->SetText(L"9999");
  w.LastYearEdit()->SetText(L"10000");
  w.DigitsEdit()->SetText(L"24");
  Click(w, w.SearchButton());
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_NE(boxes.boxes[0].text.find(L"1 to 9999"), std::wstring::npos);
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONHAND, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(w.ResultEdit()->GetText(), L"kept");
  Snapshot(w, L"everyday_easter.png");
}

TEST_F(EverydayToolsTest, EasterSavesTheResultAndRestoresOnlyAValidFeast) {
  TGC_Ostern w(owner.get());
  w.FirstYearEdit()->SetText(L"2024");
  w.LastYearEdit()->SetText(L"2025");
  Click(w, w.ListButton());
  ChooseFile(L"easter.txt");
  w.SaveResult(nullptr);
  std::ifstream in(dir / "easter.txt", std::ios::binary);
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_EQ(saved.str(), "31032024 20042025 \r\n");

  for (const auto& [text, want] : std::vector<std::pair<std::wstring, int>>{
           {L"8", 8}, {L"x", 8}, {L"10", 8}, {L"-1", 8}, {L"0", 0}}) {
    w.SetValue(TGC_Ostern::Feast, text);
    EXPECT_EQ(w.FeastBox()->GetItemIndex(), want) << text;
  }
  EXPECT_EQ(w.GetValue(TGC_Ostern::Feast), L"0");
}

// On the small screen at every font height it takes, in both languages:
// each caption and button shows its whole text and lies where the window
// can show it (a short width cut the last column to nothing once).
TEST_F(EverydayToolsTest, EasterShowsEveryCaptionWholeAtLargeFonts) {
  const platform::DeviceScreenSize screenBefore = platform::GetDeviceScreen();
  platform::SetDeviceScreen({240, 320});
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const int32_t height : {8, 10, 12, 14, 16}) {
      SCOPED_TRACE(testing::Message() << language << " h" << height);
      Settings.GlobalFontHeigth = height;
      TGC_Ostern w(owner.get());
      Pump(20);
      const int reach = ShownReach(w.Handle, SB_HORZ);
      int shown = 0;
      for (HWND child = GetWindow(w.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        const bool button = _wcsicmp(kind, L"Button") == 0;
        const std::wstring text = WindowText(child);
        if ((!button && _wcsicmp(kind, L"Static") != 0) || text.empty() || !IsWindowVisible(child)) continue;
        const RECT r = RectInWindow(w.Handle, child);
        EXPECT_LE(DrawnTextWidth(child, text) + (button ? 4 : 0), r.right - r.left) << AnsiFromWide(text);
        EXPECT_TRUE(r.left >= 0 && r.right <= reach) << AnsiFromWide(text) << " at " << r.left << "-" << r.right;
        ++shown;
      }
      EXPECT_GE(shown, 5);
    }
  }
  platform::SetDeviceScreen(screenBefore);
}

// ----------------------------------------------------------------- wind chill

TEST_F(EverydayToolsTest, WindChillAndHeatIndexWithTheirBands) {
  MessageBoxRecorder boxes;
  TGC_Windchill w(owner.get());
  const struct {
    bool wind;
    const wchar_t *a, *b, *shown;
    int text;
    COLORREF colour;
  } cases[] = {
      {true, L"-10", L"30", L"-20", 285, RGB(255, 255, 255)},
      {true, L"-30", L"50", L"-49", 282, RGB(90, 180, 180)},
      {true, L"", L" ", L"0", 1651, RGB(255, 255, 255)},  // empty inputs count as 0: calm air
      {false, L"30", L"50", L"31", 287, RGB(180, 255, 180)},
      {false, L"40", L"60", L"63", 290, RGB(255, 180, 180)},
      // Outside where an index is defined: the air temperature, a note and
      // no advice (not "dress warmly" at 25 degrees, nor heat stroke at 0).
      {true, L"25", L"20", L"25", 1651, RGB(255, 255, 255)},
      {true, L"-5", L"3", L"-5", 1651, RGB(255, 255, 255)},
      {false, L"0", L"50", L"0", 1652, RGB(255, 255, 255)},
      {false, L"-10", L"50", L"-10", 1652, RGB(255, 255, 255)},
      // The NWS procedure: the regression below 80 F in humid air, its
      // humid-air adjustment from 80 F, the dry-air one, the simple formula
      // in dry air.
      {false, L"26.4", L"100", L"30", 286, RGB(255, 255, 255)},  // 29.7
      {false, L"26.6", L"100", L"30", 287, RGB(180, 255, 180)},  // 30.4
      {false, L"27", L"100", L"33", 287, RGB(180, 255, 180)},    // 32.9
      {false, L"35", L"5", L"31", 287, RGB(180, 255, 180)},      // 31.2
      {false, L"26.7", L"0", L"25", 286, RGB(255, 255, 255)},
      // Far beyond the charts: no value and no advice.
      {false, L"100", L"100", L"", 1861, RGB(255, 255, 255)},
      {true, L"-100", L"500", L"", 1860, RGB(255, 255, 255)},
      {true, L"-0.3", L"4", L"0", 1651, RGB(255, 255, 255)},  // never "-0"
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    const int t = c.wind ? TGC_Windchill::ChillTemperature : TGC_Windchill::HeatTemperature;
    const int result = c.wind ? TGC_Windchill::ChillResult : TGC_Windchill::HeatResult;
    w.Edit(t)->SetText(c.a);
    w.Edit(t + 1)->SetText(c.b);
    Click(w, c.wind ? w.ChillButton() : w.HeatButton());
    EXPECT_EQ(w.Edit(result)->GetText(), c.shown) << c.a << ' ' << c.b;
    EXPECT_EQ(w.Edit(result)->BackColor, c.colour) << c.a << ' ' << c.b;
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Text(c.text));
    EXPECT_EQ(boxes.boxes[0].flags & MB_ICONASTERISK, static_cast<UINT>(MB_ICONASTERISK));
  }
  Snapshot(w, L"everyday_windchill.png");
  // The page says what the empty inputs above did, in both languages.
  const std::string page = HelpPage(L"Windchill.html");
  for (const char* sentence : {"An empty field counts as 0 and shows the 0", "Ein leeres Feld z&#228;hlt als 0 und zeigt die 0",
                               "\"-0\" is never shown", "Far beyond the charts the index does not apply"}) {
    EXPECT_NE(page.find(sentence), std::string::npos) << sentence;
  }
  EXPECT_EQ(page.find("without a number counts as 0"), std::string::npos);

  // A negative wind has no index: an error box naming the wind and what it
  // allows; no index is shown for it.
  boxes.boxes.clear();
  w.Edit(TGC_Windchill::ChillTemperature)->SetText(L"-10");
  w.Edit(TGC_Windchill::Wind)->SetText(L"-5");
  Click(w, w.ChillButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"0 to 500"), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_NE(w.Edit(TGC_Windchill::ChillResult)->GetText(), L"13");

  // A typo is never computed as 0: a decimal comma gets a box that says so,
  // a stray letter the box that names it and its position; no index is
  // shown for either. Blanks around a number are ignored, and full-width
  // digits read as digits.
  const struct {
    const wchar_t* temperature;
    const wchar_t* says;  // part of the box, or nothing for a result
  } typos[] = {{L"30,5", L"decimal point"}, {L"30x", L"\"x\" at position 3"}, {L"\uff13\uff10", nullptr},
               {L" 30 ", nullptr}};
  for (const auto& t : typos) {
    boxes.boxes.clear();
    w.Edit(TGC_Windchill::HeatResult)->SetText(L"");
    w.Edit(TGC_Windchill::HeatTemperature)->SetText(t.temperature);
    w.Edit(TGC_Windchill::Humidity)->SetText(L"50");
    Click(w, w.HeatButton());
    SCOPED_TRACE(AnsiFromWide(t.temperature));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    if (t.says) {
      EXPECT_NE(boxes.boxes[0].text.find(t.says), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
      EXPECT_NE(boxes.boxes[0].text.find(Text(278)), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
      EXPECT_EQ(w.Edit(TGC_Windchill::HeatResult)->GetText(), L"");
    } else {
      EXPECT_EQ(w.Edit(TGC_Windchill::HeatResult)->GetText(), L"31");
    }
  }
}

// A language file whose decimal-comma row lost its directive: the box still
// says what is wrong and names the field, in the program's own wording.
TEST_F(EverydayToolsTest, ABrokenDecimalCommaRowStillGivesTheMessage) {
  std::string texts = ReadFileBytes(std::filesystem::path(ZELKOR_DATA_DIR) / "english.lng");
  size_t line = 0;
  for (int n = 0; n < 1820; ++n) line = texts.find('\n', line) + 1;
  texts.replace(line, texts.find('\r', line) - line, "Invalid format %d");
  CreateLingua();
  Lingua.LoadFromText(texts);
  MessageBoxRecorder boxes;
  TGC_Windchill w(owner.get());
  w.Edit(TGC_Windchill::HeatTemperature)->SetText(L"30,5");
  w.Edit(TGC_Windchill::Humidity)->SetText(L"50");
  Click(w, w.HeatButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"decimal point"), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_NE(boxes.boxes[0].text.find(Text(278)), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
}

TEST_F(EverydayToolsTest, WindChillRemembersItsTextsInItsOwnSection) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    MessageBoxRecorder boxes;
    TGC_Windchill w(owner.get());
    w.Edit(TGC_Windchill::ChillTemperature)->SetText(L"-30");
    w.Edit(TGC_Windchill::Wind)->SetText(L"50");
    Click(w, w.ChillButton());
    SaveState(w, ini, w.ClassName());
  }
  TGC_Windchill w(owner.get());
  LoadState(w, ini, L"WindchillDlg");
  EXPECT_EQ(w.Edit(TGC_Windchill::ChillResult)->GetText(), L"-49");
  EXPECT_EQ(w.Edit(TGC_Windchill::ChillResult)->BackColor, RGB(255, 255, 255));
  std::ifstream in{fs::path(ini)};
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 14), "[WindchillDlg]");
}

// ---------------------------------------------------------------------- throw

TEST_F(EverydayToolsTest, ThrowInVacuumAndWithMaterials) {
  WriteFile("WurfMaterial.txt",
            "(none)=\r\nTennis ball=57.7,0.55,0.067\r\nTwo fields=10,0.8\r\nno equals sign\r\n");
  MessageBoxRecorder boxes;
  TGC_Wurf w(owner.get());
  EXPECT_EQ(w.Edit(TGC_Wurf::Gravity)->GetText(), L"9.81");
  EXPECT_EQ(w.Edit(TGC_Wurf::AirDensity)->GetText(), L"1.293");
  ASSERT_EQ(w.MaterialBox()->GetCount(), 4);
  EXPECT_EQ(w.MaterialBox()->GetItemIndex(), 0);
  w.Edit(TGC_Wurf::Speed)->SetText(L"20");
  w.Edit(TGC_Wurf::Angle)->SetText(L"45");
  Click(w, w.SimulateButton());
  EXPECT_EQ(w.Edit(TGC_Wurf::FlightTime)->GetText(), L"2.9 s");
  EXPECT_EQ(w.Edit(TGC_Wurf::Height)->GetText(), L"10.2 m");
  EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"40.8 m");

  // The elevation is an angle and may carry its degree sign.
  for (const wchar_t* angle : {L"45\u00B0", L"45\u00B0 00'", L" 45 "}) {
    w.Edit(TGC_Wurf::Distance)->SetText(L"");
    w.Edit(TGC_Wurf::Angle)->SetText(angle);
    Click(w, w.SimulateButton());
    EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"40.8 m") << AnsiFromWide(angle);
  }
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_NE(HelpPage(L"Wurf.html").find("also with the degree sign: 45&#176; or 45&#176; 30'"), std::string::npos);
  w.Edit(TGC_Wurf::Angle)->SetText(L"91\u00B0");
  Click(w, w.SimulateButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"0 to 90"), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"");
  boxes.boxes.clear();
  w.Edit(TGC_Wurf::Angle)->SetText(L"45");

  Select(w, w.MaterialBox(), 1);
  EXPECT_EQ(w.Edit(TGC_Wurf::Mass)->GetText(), L"57.7");
  EXPECT_EQ(w.Edit(TGC_Wurf::DragCoefficient)->GetText(), L"0.55");
  EXPECT_EQ(w.Edit(TGC_Wurf::Diameter)->GetText(), L"0.067");
  EXPECT_TRUE(w.DragBox()->GetChecked());
  Click(w, w.SimulateButton());
  EXPECT_NE(w.Edit(TGC_Wurf::Distance)->GetText(), L"40.8 m");  // drag shortens it
  Snapshot(w, L"everyday_throw.png");

  Select(w, w.MaterialBox(), 2);
  EXPECT_EQ(w.Edit(TGC_Wurf::Diameter)->GetText(), L"");
  Select(w, w.MaterialBox(), 3);  // a line without "=": an empty item
  EXPECT_EQ(w.Edit(TGC_Wurf::Mass)->GetText(), L"");
  EXPECT_TRUE(w.DragBox()->GetChecked());
  EXPECT_TRUE(boxes.boxes.empty());

  // With drag and no body data there is no flight: the mass is named in the
  // error box (no mass of 0), and no results are shown.
  Click(w, w.SimulateButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"\"" + Text(567) + L"\""), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"");
  Select(w, w.MaterialBox(), 0);
  EXPECT_FALSE(w.DragBox()->GetChecked());
  EXPECT_EQ(w.Edit(TGC_Wurf::Diameter)->GetText(), L"");
  w.Edit(TGC_Wurf::Gravity)->SetText(L"0");
  Click(w, w.SimulateButton());
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(w.Edit(TGC_Wurf::FlightTime)->GetText().find(L"inf"), std::wstring::npos);
}

TEST_F(EverydayToolsTest, ThrowRestoresTheDragBoxAndLocksTheBodyFields) {
  WriteFile("WurfMaterial.txt", "(none)=\r\n");
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    TGC_Wurf w(owner.get());
    w.Edit(TGC_Wurf::Speed)->SetText(L"12");
    w.DragBox()->SetChecked(false);
    SaveState(w, ini, w.ClassName());
  }
  TGC_Wurf w(owner.get());
  LoadState(w, ini, L"WurfDlg");
  EXPECT_EQ(w.Edit(TGC_Wurf::Speed)->GetText(), L"12");
  EXPECT_EQ(w.GetValue(10), L"0");
  EXPECT_TRUE(GetWindowLongW(w.Edit(TGC_Wurf::Mass)->Handle, GWL_STYLE) & ES_READONLY);
  w.SetValue(10, L"1");
  w.AfterLoadState();
  EXPECT_FALSE(GetWindowLongW(w.Edit(TGC_Wurf::Mass)->Handle, GWL_STYLE) & ES_READONLY);
}

// The shipped material list names its materials in the interface's language.
TEST_F(EverydayToolsTest, ThrowMaterialsInTheInterfaceLanguage) {
  Settings.AppDir = U16FromWide(ZELKOR_DATA_DIR);
  const struct {
    const char* language;
    const wchar_t *none, *tennis;
  } languages[] = {{"germany", L"(keins)", L"Tennisball"}, {"english", L"(none)", L"Tennis ball"}};
  for (const auto& l : languages) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, l.language);
    TGC_Wurf w(owner.get());
    ASSERT_GT(w.MaterialBox()->GetCount(), 1) << l.language;
    EXPECT_EQ(w.MaterialBox()->GetText(), l.none) << l.language;
    Select(w, w.MaterialBox(), 1);
    EXPECT_EQ(w.MaterialBox()->GetText(), l.tennis) << l.language;
    EXPECT_EQ(w.Edit(TGC_Wurf::Mass)->GetText(), L"57.7") << l.language;
  }
}

TEST_F(EverydayToolsTest, ThrowWithoutItsMaterialFileIsNotMade) {
  EXPECT_THROW(TGC_Wurf w(owner.get()), FileException);
  // An empty list still makes a window whose list does nothing.
  WriteFile("WurfMaterial.txt", "");
  TGC_Wurf w(owner.get());
  EXPECT_EQ(w.MaterialBox()->GetCount(), 0);
  w.ApplyMaterial(nullptr);
}

// --------------------------------------------------------------------- tables

TEST_F(EverydayToolsTest, TablesSortedLoadedCentredAndScrolled) {
  WriteBmp(dir / "tables" / "b.bmp", 40, 30);
  WriteBmp(dir / "tables" / "A.bmp", 1200, 900);
  WriteBmp(dir / "tables" / "c.bmp", 10, 10);
  WriteFile(fs::path("tables") / "Z.bmp", "not a bitmap");
  MessageBoxRecorder boxes;
  TGC_Tabelle w(owner.get());
  ASSERT_EQ(w.TableBox()->GetCount(), 4);
  std::vector<std::wstring> names;
  for (int i = 0; i < 4; ++i) {
    SendMessageW(w.TableBox()->Handle, CB_SETCURSEL, i, 0);
    names.push_back(w.TableBox()->GetText());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"b", L"c", L"Z"}));
  w.TableBox()->SetItemIndex(0);
  EXPECT_TRUE(w.Picture().Empty());  // nothing loaded before a choice

  // Restoring index 1 loads "b" at once; it is small, so centred.
  w.SetValue(0, L"1");
  EXPECT_EQ(w.Picture().Width(), 40);
  RECT c{};
  w.View()->GetClientRect(c);
  EXPECT_EQ(w.PicturePosition().x, (c.right - c.left - 40) / 2);
  EXPECT_EQ(w.PicturePosition().y, (c.bottom - c.top - 30) / 2);
  const int loads = w.LoadCount();
  Select(w, w.TableBox(), 1);  // the same table again: no reload
  Pump(50);
  EXPECT_EQ(w.LoadCount(), loads);

  // The large one starts 4 pixels in and scrolls by the bar's change.
  Select(w, w.TableBox(), 0);
  Pump(100);
  EXPECT_EQ(w.Picture().Width(), 1200);
  EXPECT_EQ(w.PicturePosition().x, 4);
  EXPECT_EQ(w.View()->GetHorzScroll().max, 1208);
  SendMessageW(w.View()->Handle, WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(w.View()->HorzBar));
  EXPECT_GT(w.OffsetX(), 0);
  EXPECT_EQ(w.PicturePosition().x, 4 - w.OffsetX());
  Snapshot(w, L"everyday_tables.png");

  // Restored indexes out of range change nothing; a broken file is an error box.
  w.SetValue(0, L"9");
  w.SetValue(0, L"x9");
  EXPECT_EQ(w.Picture().Width(), 1200);
  EXPECT_TRUE(boxes.boxes.empty());
  Select(w, w.TableBox(), 3);
  Pump(100);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(w.Picture().Empty());
  EXPECT_EQ(w.GetValue(0), L"3");
}

TEST_F(EverydayToolsTest, TablesWithoutAFolderShowAnEmptyList) {
  fs::remove_all(dir / "tables");
  TGC_Tabelle w(owner.get());
  EXPECT_EQ(w.TableBox()->GetCount(), 0);
  EXPECT_EQ(w.GetValue(0), L"-1");
  w.SetValue(0, L"0");
  EXPECT_TRUE(w.Picture().Empty());
}

TEST_F(EverydayToolsTest, ShippedTablesAllLoad) {
  Settings.AppDir = U16FromWide(ZELKOR_BIN_DIR);
  MessageBoxRecorder boxes;
  TGC_Tabelle w(owner.get());
  ASSERT_GE(w.TableBox()->GetCount(), 6);
  for (int i = 0; i < w.TableBox()->GetCount(); ++i) {
    w.SetValue(0, std::to_wstring(i));
    EXPECT_FALSE(w.Picture().Empty()) << i;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  w.SetValue(0, L"4");
  Snapshot(w, L"everyday_tables_shipped.png");
}

}  // namespace
}  // namespace zelkor::test
