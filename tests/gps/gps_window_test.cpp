// The GPS device and the position page under Wine, against a fake driver:
// the reader thread's record sizes, errors, time-outs and stop, the page's
// rows, averages, counters, status line, copies, text file and the position
// it leaves behind; and the binding that accepts only a complete driver.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <functional>
#include <sstream>

#include "field/ui/gps_binding.h"
#include "field/ui/gps_device.h"
#include "field/ui/locator_dlg.h"
#include "framework/coord_text.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"
#include "script/script_check.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"
#include "tests/gps/fake_gps_driver.h"
#include "tests/gps/gps_test_support.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

std::wstring ClipboardText() { return GetClipboardFormatText(CF_UNICODETEXT, nullptr); }

int ThreadCount() {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 e{};
  e.dwSize = sizeof e;
  int n = 0;
  for (BOOL ok = Thread32First(snap, &e); ok; ok = Thread32Next(snap, &e)) {
    if (e.th32OwnerProcessID == GetCurrentProcessId()) ++n;
  }
  CloseHandle(snap);
  return n;
}

void SetFriendlyName(GPS_DEVICE& d, const wchar_t* name) {
  for (int i = 0; name[i]; ++i) d.szGPSFriendlyName[i] = static_cast<char16_t>(name[i]);
}

class GpsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    FakeGpsDriver::Reset();
    CoordDisplayMode = cdmMinutes;
    owner->onMessage = [this](UINT m, WPARAM w, LPARAM, LRESULT&) {
      if (m == WM_GPSNOTIFY) kinds.push_back(w);
      return m == WM_GPSNOTIFY;
    };
  }
  void TearDown() override {
    ToolWindowTest::TearDown();
  }
  int Seen(TGPSEvent kind) const { return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind)); }
  // Signals the position event and waits for its notification.
  void FirePosition(TGPSEvent expected = gePosition) {
    const int before = Seen(expected);
    SetEvent(FakeGpsDriver::positionEvent);
    ASSERT_TRUE(PumpUntil([&] { return Seen(expected) > before; }));
  }

  std::vector<WPARAM> kinds;
};

// ------------------------------------------------------------------ device

TEST_F(GpsTest, DeviceAsksForTheLargeRecordOnlyAfterError87) {
  FakeGpsDriver::smallRecordAnswer = 87;
  FakeGpsDriver::position.dblLatitude = 48.5;
  TGPSDevice d(FakeGpsDriver::Driver());
  d.TargetWindow = owner->Handle;
  ASSERT_TRUE(d.Open());
  FirePosition();
  FirePosition();
  EXPECT_EQ(FakeGpsDriver::Sizes(), (std::vector<DWORD>{344, 376, 376}));
  EXPECT_TRUE(d.LargeRecord());
  EXPECT_EQ(d.Position().dblLatitude, 48.5);
  EXPECT_EQ(d.Position().dwSize, 376u);
  // The flag lives as long as the object, across closing and opening.
  ASSERT_TRUE(d.Open());
  FirePosition();
  EXPECT_EQ(FakeGpsDriver::Sizes().back(), 376u);
  EXPECT_EQ(FakeGpsDriver::Sizes().size(), 4u);
}

TEST_F(GpsTest, DeviceReportsOtherRefusalsAndNeverTriesTheLargeRecord) {
  FakeGpsDriver::smallRecordAnswer = 1167;
  FakeGpsDriver::stateAnswer = 21;
  TGPSDevice d(FakeGpsDriver::Driver());
  d.TargetWindow = owner->Handle;
  ASSERT_TRUE(d.Open());
  FirePosition(gePositionError);
  FirePosition(gePositionError);
  EXPECT_EQ(FakeGpsDriver::Sizes(), (std::vector<DWORD>{344, 344}));
  EXPECT_EQ(d.PositionError(), 1167u);
  SetEvent(FakeGpsDriver::stateEvent);
  ASSERT_TRUE(PumpUntil([&] { return Seen(geDeviceStateError) == 1; }));
  EXPECT_EQ(d.DeviceStateError(), 21u);
}

TEST_F(GpsTest, DeviceReportsSilenceAndReadsAPendingPositionBeforeStopping) {
  TGPSDevice d(FakeGpsDriver::Driver(), 30);
  d.TargetWindow = owner->Handle;
  ASSERT_TRUE(d.Open());
  ASSERT_TRUE(PumpUntil([&] { return Seen(geTimeout) >= 3; }));
  // A position signalled just before closing is still read.
  SetEvent(FakeGpsDriver::positionEvent);
  EXPECT_TRUE(d.Close());
  EXPECT_EQ(FakeGpsDriver::Sizes().size(), 1u);
  EXPECT_EQ(FakeGpsDriver::closes, 1);
}

TEST_F(GpsTest, DeviceOpenTwiceKeepsOneReaderAndCloseWithoutOpenSucceeds) {
  TGPSDevice never(FakeGpsDriver::Driver());
  EXPECT_TRUE(never.Close());
  EXPECT_EQ(FakeGpsDriver::closes, 0);

  const int threads = ThreadCount();
  TGPSDevice d(FakeGpsDriver::Driver());
  d.TargetWindow = owner->Handle;
  ASSERT_TRUE(d.Open());
  const int withReader = ThreadCount();
  EXPECT_EQ(withReader, threads + 1);
  ASSERT_TRUE(d.Open());
  EXPECT_EQ(FakeGpsDriver::opens, 2);
  EXPECT_EQ(FakeGpsDriver::closes, 1);
  EXPECT_EQ(ThreadCount(), withReader);
  d.Close();
  EXPECT_EQ(ThreadCount(), threads) << "no reader outlives Close";

  FakeGpsDriver::handle = nullptr;
  EXPECT_FALSE(d.Open());
  EXPECT_EQ(ThreadCount(), threads);
}

TEST_F(GpsTest, StateNames) {
  const struct {
    int64_t state;
    const wchar_t* name;
  } cases[] = {{0, L"OFF"},       {1, L"ON"},           {2, L"STARTING_UP"}, {3, L"SHUTTING_DOWN"},
               {4, L"UNLOADING"}, {5, L"UNINITIALIZED"}, {6, L"UNKNOWN"},     {-1, L"UNKNOWN"}};
  for (const auto& c : cases) EXPECT_EQ(GPSServiceStateName(c.state), c.name);
}

// ------------------------------------------------------------------ page

GPS_POSITION FullRecord(double lat, double lon, float hdop) {
  GPS_POSITION p{};
  p.dwValidFields = 0x3FFF;
  p.dblLatitude = lat;
  p.dblLongitude = lon;
  p.flSpeed = 1.25f;
  p.flHeading = 270.5f;
  p.dblMagneticVariation = -3.1;
  p.flAltitudeWRTSeaLevel = 545.4f;
  p.flAltitudeWRTEllipsoid = 592.3f;
  p.flPositionDilutionOfPrecision = 1.8f;
  p.flHorizontalDilutionOfPrecision = hdop;
  p.flVerticalDilutionOfPrecision = 1.5f;
  p.dwSatelliteCount = 8;
  p.dwSatellitesInView = 11;
  return p;
}

class LocatorTest : public GpsTest {
 protected:
  void Feed(TGC_Locator& w, const GPS_POSITION& p) {
    {
      std::lock_guard<std::mutex> hold(FakeGpsDriver::lock);
      FakeGpsDriver::position = p;
    }
    const std::wstring before = w.MessageCountLabel()->GetText();
    SetEvent(FakeGpsDriver::positionEvent);
    ASSERT_TRUE(PumpUntil([&] { return w.MessageCountLabel()->GetText() != before; }));
  }
};

TEST_F(LocatorTest, ShowsAndAveragesTheReceivedPositions) {
  MessageBoxRecorder boxes;
  TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
  for (int row = 0; row < TGC_Locator::RowCount; ++row) EXPECT_EQ(w.RowValue(row)->GetText(), L"#");
  Click(w, w.OnButton());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(w.MessageCountLabel()->GetText(), L"0");
  GPS_DEVICE state{};
  state.dwServiceState = 1;
  state.dwDeviceState = 2;
  SetFriendlyName(state, L"Fake receiver");
  FakeGpsDriver::device = state;
  SetEvent(FakeGpsDriver::stateEvent);
  ASSERT_TRUE(PumpUntil([&] { return w.StatusLine()->GetText() == L"ON STARTING_UP Fake receiver"; }));

  Feed(w, FullRecord(48.5, 11.25, 0.9f));
  // The first record: the value itself as mean, deviation 0.
  EXPECT_EQ(w.RowValue(0)->GetText(), WideFromAnsi(FormatLatitude(48.5, true)));
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanLatitude)->GetText(), w.RowValue(0)->GetText());
  EXPECT_EQ(w.AverageLabel(TGC_Locator::LatitudeDeviation)->GetText(), L"+-0.000000");
  const wchar_t* rows[] = {nullptr, nullptr, L"1.25", L"270.50", L"-3.10", L"545.40", L"592.30",
                           L"1.80",  L"0.90",  L"1.50", L"8",      L"8",     L"11"};
  for (int row = 2; row < TGC_Locator::RowCount; ++row) EXPECT_EQ(w.RowValue(row)->GetText(), rows[row]) << row;

  Feed(w, FullRecord(48.5 + 0.001, 11.25 - 0.002, 1.1f));
  Feed(w, FullRecord(48.5 + 0.002, 11.25 + 0.002, 1.3f));
  // python3: statistics.pstdev([0, 0.001, 0.002]) * 60 = 0.048990 (minutes);
  // pstdev([0, -0.002, 0.002]) * 60 = 0.097980; pstdev([0.9, 1.1, 1.3]) = 0.163.
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanLatitude)->GetText(), WideFromAnsi(FormatLatitude(48.501, true)));
  EXPECT_EQ(w.AverageLabel(TGC_Locator::LatitudeDeviation)->GetText(), L"+-0.048990");
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanLongitude)->GetText(), WideFromAnsi(FormatLongitude(11.25, true)));
  EXPECT_EQ(w.AverageLabel(TGC_Locator::LongitudeDeviation)->GetText(), L"+-0.097980");
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanHdop)->GetText(), L"1.10");
  EXPECT_EQ(w.AverageLabel(TGC_Locator::HdopDeviation)->GetText(), L"+-0.163");
  EXPECT_EQ(w.PositionCountLabel()->GetText(), L"3");
  EXPECT_EQ(w.MessageCountLabel()->GetText(), L"4");

  // Only a latitude: its mean moves, the position count does not.
  GPS_POSITION latOnly{};
  latOnly.dwValidFields = kGpsValidLatitude | kGpsValidSatellitesUsedPrns;
  latOnly.dblLatitude = 48.503;
  latOnly.dwSatelliteCount = 5;
  Feed(w, latOnly);
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanLatitude)->GetText(), WideFromAnsi(FormatLatitude(48.5015, true)));
  EXPECT_EQ(w.PositionCountLabel()->GetText(), L"3");
  // 0x1000 without 0x800: the count shows in row 11 only.
  EXPECT_EQ(w.RowValue(11)->GetText(), L"5");
  EXPECT_EQ(w.RowValue(10)->GetText(), L"8");

  Snapshot(w, L"gps_locator.png");
  // The text file, against its golden copy.
  w.WritePage((dir / "page.dat").wstring());
  EXPECT_FALSE(fs::exists(dir / "page.dat"));
  EXPECT_EQ(ReadFile(dir / "page.txt"), ReadFile(fs::path(ZELKOR_TEST_DATA_DIR) / "gps" / "locator_page.txt"));
  w.WritePage((dir / "plain").wstring());
  EXPECT_TRUE(fs::exists(dir / "plain.txt"));

  // Copies of the mean position.
  const std::wstring lat = w.AverageLabel(TGC_Locator::MeanLatitude)->GetText();
  const std::wstring lon = w.AverageLabel(TGC_Locator::MeanLongitude)->GetText();
  w.CopyPosition(nullptr);
  EXPECT_EQ(ClipboardText(), lat + L" " + lon);
  // As script: pasted into a program it compiles and holds the position.
  w.CopyAsScript(nullptr);
  const std::string program = "PROGRAM P;\r\nVAR Lat, Lon: REAL;\r\nBEGIN\r\n" + AnsiFromWide(ClipboardText()) +
                              "\r\nWRITELN(WGS84(Lat, Lon));\r\nEND.";
  const TScriptCheckResult compiled = ScriptCheck(program, {});
  EXPECT_TRUE(compiled.Ok) << compiled.Text;
  EXPECT_EQ(compiled.Text, AnsiFromWide(lat + L" " + lon) + "\r\n");

  // GPS off keeps the values and clears the status line; time-outs count nothing.
  Click(w, w.OffButton());
  EXPECT_EQ(w.StatusLine()->GetText(), L"");
  EXPECT_EQ(w.RowValue(0)->GetText(), WideFromAnsi(FormatLatitude(48.503, true)));
  SendMessageW(w.Handle, WM_GPSNOTIFY, geTimeout, 0);
  EXPECT_EQ(w.MessageCountLabel()->GetText(), L"5");
  SendMessageW(w.Handle, WM_GPSNOTIFY, geWaitFailed, 0);
  EXPECT_EQ(w.StatusLine()->GetText(), L"ERROR");
  EXPECT_EQ(w.MessageCountLabel()->GetText(), L"6");
}

TEST_F(LocatorTest, GpsOnAgainStartsAfreshAndClosingLeavesTheMean) {
  {
    TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
    Click(w, w.OnButton());
    Feed(w, FullRecord(50, 8, 1));
    Click(w, w.OnButton());
    for (int row = 0; row < TGC_Locator::RowCount; ++row) EXPECT_EQ(w.RowValue(row)->GetText(), L"#");
    EXPECT_EQ(w.PositionCountLabel()->GetText(), L"0");
    Feed(w, FullRecord(51, 9, 1));
    EXPECT_EQ(w.AverageLabel(TGC_Locator::LatitudeDeviation)->GetText(), L"+-0.000000");
    EXPECT_EQ(w.GetValue(0), WideFromAnsi(FormatLatitude(51, true)));
  }
  EXPECT_EQ(Settings.LastPositionText[0], U16FromWide(WideFromAnsi(FormatLatitude(51, true))));
  EXPECT_EQ(Settings.LastPositionText[1], U16FromWide(WideFromAnsi(FormatLongitude(9, true))));
  {
    // Restored values stay when the GPS is never switched on.
    TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
    w.SetValue(0, L"N 1");
    w.SetValue(1, L"E 2");
    w.SetValue(2, L"ignored");
    EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanLatitude)->GetText(), L"N 1");
    EXPECT_EQ(w.GetValue(2), L"");
  }
  EXPECT_EQ(Settings.LastPositionText[0], u"N 1");
  {
    // GPS on without a position: nothing is left behind ("#" is no position).
    TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
    Click(w, w.OnButton());
  }
  EXPECT_EQ(Settings.LastPositionText[0], u"");
  EXPECT_EQ(Settings.LastPositionText[1], u"");
}

// Fixes 22 m apart on either side of the date line average to the date line,
// with the spread of their true distance, and the copies and the position
// the other tools take over are that mean. Once their mean was Greenwich,
// with a spread of 10799.994'.
TEST_F(LocatorTest, FixesAcrossTheDateLineAverageToIt) {
  const double east = 179 + 59.994 / 60;
  {
    TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
    Click(w, w.OnButton());
    for (int i = 0; i < 6; ++i) Feed(w, FullRecord(-16.8, i % 2 == 0 ? east : -east, 1));
    const std::wstring mean = w.AverageLabel(TGC_Locator::MeanLongitude)->GetText();
    EXPECT_EQ(mean, WideFromAnsi(FormatLongitude(180, true)));
    EXPECT_EQ(w.AverageLabel(TGC_Locator::LongitudeDeviation)->GetText(), L"+-0.006000");
    w.CopyPosition(nullptr);
    EXPECT_EQ(ClipboardText(), WideFromAnsi(FormatLatitude(-16.8, true)) + L" " + mean);
  }
  EXPECT_EQ(Settings.LastPositionText[1], U16FromWide(WideFromAnsi(FormatLongitude(180, true))));
}

TEST_F(LocatorTest, ErrorsAndTheTextMessageEntry) {
  MessageBoxRecorder boxes;
  TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
  FakeGpsDriver::handle = nullptr;
  Click(w, w.OnButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, LanguageText(199));
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
  FakeGpsDriver::handle = reinterpret_cast<HANDLE>(0x4711);
  FakeGpsDriver::smallRecordAnswer = 1167;
  Click(w, w.OnButton());
  SetEvent(FakeGpsDriver::positionEvent);
  ASSERT_TRUE(PumpUntil([&] { return w.StatusLine()->GetText() == L"1167"; }));
  w.SendPositionBySMS(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, LanguageText(630));
}

// A driver whose receiver stays off (its replay file or port is missing,
// or the file holds no NMEA sentence) is told in one box per switching on,
// however often it reports, and the box says which of the two it is.
TEST_F(LocatorTest, AnUnreadableSourceIsToldOnce) {
  for (const bool noSentence : {false, true}) {
    SCOPED_TRACE(noSentence);
    MessageBoxRecorder boxes;
    TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
    GPS_DEVICE state{};
    state.dwServiceState = 1;
    state.dwDeviceState = 0;
    SetFriendlyName(state, L"NMEA missing.nmea");
    if (noSentence) {
      std::copy_n(kGpsSourceHoldsNoSentence, std::size(kGpsSourceHoldsNoSentence), state.szGPSDriverPrefix);
    }
    FakeGpsDriver::device = state;
    const std::wstring told = WideFromU16(LanguageFormat(noSentence ? 1951 : 1301, {u"NMEA missing.nmea"}));
    for (int round = 1; round <= 2; ++round) {
      Click(w, w.OnButton());
      for (int report = 0; report < 3; ++report) {
        const std::wstring count = w.MessageCountLabel()->GetText();
        SetEvent(FakeGpsDriver::stateEvent);
        ASSERT_TRUE(PumpUntil([&] { return w.MessageCountLabel()->GetText() != count; }));
      }
      ASSERT_EQ(boxes.boxes.size(), static_cast<size_t>(round));
      EXPECT_EQ(boxes.boxes.back().text, told);
      EXPECT_EQ(w.StatusLine()->GetText(), L"ON OFF NMEA missing.nmea");
    }
  }
}

// With a position on the page, at the default and large font heights on both
// screens and in both languages: every caption and reading shows its whole
// text, lies where the page can show it and leaves the others alone.
TEST_F(LocatorTest, EveryLabelShowsItsTextWholeAtLargeFonts) {
  const platform::DeviceScreenSize screenBefore = platform::GetDeviceScreen();
  const struct {
    platform::DeviceScreenSize screen;
    int32_t height;
  } cases[] = {{{480, 640}, 8}, {{480, 640}, 14}, {{480, 640}, 24}, {{240, 320}, 8}, {{240, 320}, 12},
               {{240, 320}, 16}};
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << language << " " << c.screen.width << " h" << c.height);
      platform::SetDeviceScreen(c.screen);
      Settings.GlobalFontHeigth = c.height;
      MessageBoxRecorder boxes;
      TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
      Click(w, w.OnButton());
      // The widest readings: a southern and western position, and counts
      // of several digits.
      for (int i = 0; i < 12; ++i) Feed(w, FullRecord(-48.987654 - i * 0.001, -179.987654, 12.25f));
      Pump(20);
      const int reach = ShownReach(w.Handle, SB_HORZ);
      std::vector<RECT> shown;
      for (HWND child = GetWindow(w.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = WindowText(child);
        if (!IsWindowVisible(child) || text.empty()) continue;
        const RECT r = RectInWindow(w.Handle, child);
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        // A push button draws its text inside a 2-pixel border; the status
        // line, two rows high, wraps its text.
        const bool button = _wcsicmp(kind, L"Button") == 0;
        if (child != w.StatusLine()->Handle) {
          EXPECT_LE(DrawnTextWidth(child, text) + (button ? 4 : 0), r.right - r.left) << AnsiFromWide(text);
        }
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= reach) << AnsiFromWide(text) << " at " << r.left << ","
                                                                  << r.top << "-" << r.right << " of " << reach;
        for (const RECT& other : shown) {
          RECT both{};
          EXPECT_FALSE(IntersectRect(&both, &r, &other)) << AnsiFromWide(text) << " covers another label";
        }
        shown.push_back(r);
      }
      EXPECT_GE(shown.size(), 2u * TGC_Locator::RowCount + TGC_Locator::AverageCount + 3);
    }
  }
  platform::SetDeviceScreen(screenBefore);
}

// A notification about once a second must not re-activate the page each time.
TEST_F(LocatorTest, NotificationsDoNotReactivateThePage) {
  TGC_Locator w(owner.get(), FakeGpsDriver::Driver());
  MSG m;
  while (PeekMessageW(&m, w.Handle, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  PostMessageW(w.Handle, WM_GPSNOTIFY, geTimeout, 0);
  ASSERT_TRUE(PeekMessageW(&m, w.Handle, WM_GPSNOTIFY, WM_GPSNOTIFY, PM_REMOVE));
  DispatchMessageW(&m);
  EXPECT_FALSE(PeekMessageW(&m, w.Handle, WM_MINIAPP_SYNTHETIC_ACTIVATE, WM_MINIAPP_SYNTHETIC_ACTIVATE, PM_NOREMOVE));
}

TEST_F(GpsTest, BindingNeedsAllFourCallsFromTheProgramFolder) {
  EXPECT_FALSE(GPSAvailable());
  LoadGPSApi((dir / "").wstring());  // no driver there
  EXPECT_FALSE(GPSAvailable());
  LoadGPSApi(ZELKOR_PARTIAL_DRIVER_DIR);
  EXPECT_FALSE(GPSAvailable());
  EXPECT_EQ(GPSDriver().OpenDevice, nullptr);
  LoadGPSApi(ZELKOR_DRIVER_DIR);
  EXPECT_TRUE(GPSAvailable());
  EXPECT_NE(GPSDriver().GetDeviceState, nullptr);
  // Our driver without gpsapi.ini beside it: no source, no device.
  TGPSDevice d;
  EXPECT_FALSE(d.Open());
  UnloadGPSApi();
  EXPECT_FALSE(GPSAvailable());
  // Bound at start, loaded only when first asked for.
  LoadGPSApiWhenFirstUsed(ZELKOR_DRIVER_DIR);
  EXPECT_EQ(GetModuleHandleW(L"gpsapi.dll"), nullptr);
  EXPECT_NE(GPSDriver().GetPosition, nullptr);
  EXPECT_NE(GetModuleHandleW(L"gpsapi.dll"), nullptr);
  EXPECT_TRUE(GPSAvailable());
  UnloadGPSApi();
  LoadGPSApiWhenFirstUsed((dir / "").wstring());  // no driver there
  EXPECT_FALSE(GPSAvailable());
}

}  // namespace
}  // namespace zelkor::test
