// The four coordinate tool windows under Wine, driven through their controls:
// fields filled by message, buttons pressed, outputs read back; message boxes
// answered by the test, links recorded instead of opened, and a fake
// OziExplorer CE window that records the live-link message and file.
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
namespace {

namespace fs = std::filesystem;

std::wstring Text(int n) { return LanguageText(n); }

// The box for a refused field: the field's name and the values it allows.
std::wstring Refused(const std::wstring& field, const std::wstring& low, const std::wstring& high) {
  const std::u16string allowed = FormatText(Lingua.GetText(1201), {U16FromWide(low), U16FromWide(high)});
  return WideFromU16(FormatText(Lingua.GetText(1200), {U16FromWide(field), allowed}));
}

// The box for a field with a character that cannot be read: the field, the
// character and its position.
std::wstring Unreadable(const std::wstring& field, const std::wstring& character, int position) {
  return WideFromU16(FormatText(Lingua.GetText(2000), {U16FromWide(field), U16FromWide(character), position}));
}

double Coordinate(TMiniAppEdit* field) {
  double v = 0;
  ParseCoordinate(AnsiFromWide(field->GetText()), v);
  return v;
}

std::string ReadFile(const fs::path& path) {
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

// ---------------------------------------------------------------- projection

TEST_F(CoordToolsTest, ProjectionOnWgs84AgreesWithGeodSolve) {
  TGC_projection w(owner.get());
  EXPECT_EQ(w.Method()->GetItemIndex(), 1);
  EXPECT_EQ(w.Edit(TGC_projection::Radius)->GetText(), L"");
  w.Edit(TGC_projection::StartLat)->SetText(L"N 50\u00B0 00.000");
  w.Edit(TGC_projection::StartLon)->SetText(L"E 8\u00B0 00.000");
  w.Edit(TGC_projection::Bearing)->SetText(L"45");
  w.Edit(TGC_projection::Distance)->SetText(L"1000");
  Click(w, w.ProjectButton());
  // GeodSolve -D (GeographicLib): 50 8 45 1000 -> 50.006356789657573 8.009863904036425.
  // The fields show 1/10000 minute: within 1e-6 degrees.
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLat)), 50.006356789657573, 1e-6);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLon)), 8.009863904036425, 1e-6);
  EXPECT_EQ(w.Edit(TGC_projection::TargetLat)->GetText().substr(0, 2), L"N ");

  w.Edit(TGC_projection::Bearing)->SetText(L"");
  w.Edit(TGC_projection::Distance)->SetText(L"");
  w.Edit(TGC_projection::TargetLat)->SetText(L"50.006356789657573");
  w.Edit(TGC_projection::TargetLon)->SetText(L"8.009863904036425");
  Click(w, w.BearingButton());
  EXPECT_EQ(w.Edit(TGC_projection::Distance)->GetText(), L"1000.00");
  EXPECT_EQ(w.Edit(TGC_projection::Bearing)->GetText(), L"45.0000");
  Snapshot(w, L"coordtools_projection.png");
}

TEST_F(CoordToolsTest, ProjectionOnTheSphere) {
  TGC_projection w(owner.get());
  Select(w, w.Method(), 0);
  EXPECT_EQ(w.Edit(TGC_projection::Radius)->GetText(), L"6366707.02");
  Select(w, w.Method(), 1);
  EXPECT_EQ(w.Edit(TGC_projection::Radius)->GetText(), L"6378137.00");
  Select(w, w.Method(), 0);
  w.Edit(TGC_projection::StartLat)->SetText(L"50");
  w.Edit(TGC_projection::StartLon)->SetText(L"8");
  w.Edit(TGC_projection::Bearing)->SetText(L"45");
  w.Edit(TGC_projection::Distance)->SetText(L"1000");
  Click(w, w.ProjectButton());
  // GeodSolve -e 6366707.0194937074 0: 50.006363030752581 8.009901084316670.
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLat)), 50.006363030752581, 1e-6);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLon)), 8.009901084316670, 1e-6);
}

TEST_F(CoordToolsTest, ProjectionReverseBearing) {
  TGC_projection w(owner.get());
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"270", L"90.0000"}, {L"180", L"360.0000"}, {L"45\u00B0 30.000", L"225.5000"},
               // An empty field is the bearing 0 (it was once refused).
               {L"", L"180.0000"}, {L" ", L"180.0000"}};
  for (const auto& c : cases) {
    w.Edit(TGC_projection::Bearing)->SetText(c.in);
    Click(w, w.ReverseButton());
    EXPECT_EQ(w.Edit(TGC_projection::Bearing)->GetText(), c.out) << c.in;
  }
  w.Edit(TGC_projection::StartLat)->SetText(L"50.5");
  w.Edit(TGC_projection::StartLon)->SetText(L"-8.25");
  w.Edit(TGC_projection::Distance)->SetText(L"0");
  Click(w, w.ProjectButton());
  EXPECT_EQ(AnsiFromWide(w.Edit(TGC_projection::TargetLat)->GetText()), FormatLatitude(50.5, true));
  EXPECT_EQ(AnsiFromWide(w.Edit(TGC_projection::TargetLon)->GetText()), FormatLongitude(-8.25, true));
}

// Nothing is computed from a field that is unreadable, empty or outside its
// domain (these were once taken as 0, or gave "N nan"): an error box names
// the field and the results stay as they were.
TEST_F(CoordToolsTest, ProjectionRefusesBadInputByField) {
  const struct {
    TGC_projection::Field field;
    const wchar_t* text;
    int method;  // 0: sphere, 1: WGS84
    const wchar_t* unreadable;  // the character the box names, or none: the range
    int position;
  } cases[] = {
      {TGC_projection::Bearing, L"abc", 1, L"a", 1},     {TGC_projection::Bearing, L"nan", 1, L"n", 1},
      {TGC_projection::Bearing, L"", 1, nullptr, 0},     {TGC_projection::Bearing, L"inf", 1, L"i", 1},
      {TGC_projection::Distance, L"abc", 1, L"a", 1},    {TGC_projection::Distance, L"", 1, nullptr, 0},
      {TGC_projection::Distance, L"inf", 1, L"i", 1},    {TGC_projection::Distance, L"-5", 1, nullptr, 0},
      {TGC_projection::StartLat, L"95", 1, nullptr, 0},  {TGC_projection::StartLon, L"E 190", 1, nullptr, 0},
      {TGC_projection::Radius, L"0", 0, nullptr, 0},     {TGC_projection::Radius, L"-1", 0, nullptr, 0},
      {TGC_projection::Radius, L"abc", 0, L"a", 1},
      {TGC_projection::Distance, L"1000m", 1, L"m", 5},  {TGC_projection::Distance, L"1 000", 1, nullptr, -2},
      {TGC_projection::StartLat, L"52\u00b030\u2034", 1, L"\u2034", 6},
  };
  const int rows[TGC_projection::FieldCount] = {75, 76, 77, 78, 79, 80, 414};
  const wchar_t* allowed[TGC_projection::FieldCount][2] = {{L"-90", L"90"}, {L"-180", L"180"}, {L"-360", L"360"},
                                                           {L"0", L"100000000"}, {L"-90", L"90"}, {L"-180", L"180"},
                                                           {L"1", L"6400000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << AnsiFromWide(c.text));
    MessageBoxRecorder boxes;
    TGC_projection w(owner.get());
    Select(w, w.Method(), c.method);
    w.Edit(TGC_projection::StartLat)->SetText(L"50");
    w.Edit(TGC_projection::StartLon)->SetText(L"8");
    w.Edit(TGC_projection::Bearing)->SetText(L"45");
    w.Edit(TGC_projection::Distance)->SetText(L"1000");
    w.Edit(TGC_projection::TargetLat)->SetText(L"old");
    w.Edit(c.field)->SetText(c.text);
    Click(w, w.ProjectButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const std::wstring name = Text(rows[c.field]);
    const std::wstring blank =
        WideFromU16(FormatText(Lingua.GetText(2001), {U16FromWide(name), -c.position}));
    EXPECT_EQ(boxes.boxes[0].text, c.unreadable     ? Unreadable(name, c.unreadable, c.position)
                                   : c.position < 0 ? blank
                                                    : Refused(name, allowed[c.field][0], allowed[c.field][1]));
    EXPECT_EQ(w.Edit(TGC_projection::TargetLat)->GetText(), L"old");
  }
}

// Within half a degree of the antipode the distance is solved too (it was
// once refused): GeodSolve -i gives 9.54567269474 and 20003008.421509 m.
TEST_F(CoordToolsTest, ProjectionSolvesANearlyAntipodalPair) {
  MessageBoxRecorder boxes;
  TGC_projection w(owner.get());
  w.Edit(TGC_projection::StartLat)->SetText(L"0");
  w.Edit(TGC_projection::StartLon)->SetText(L"0");
  w.Edit(TGC_projection::TargetLat)->SetText(L"0");
  w.Edit(TGC_projection::TargetLon)->SetText(L"179.9");
  Click(w, w.BearingButton());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(w.Edit(TGC_projection::Distance)->GetText(), L"20003008.42");
  EXPECT_EQ(w.Edit(TGC_projection::Bearing)->GetText(), L"9.5457");
}

TEST_F(CoordToolsTest, ProjectionPasteAndLastPosition) {
  MessageBoxRecorder boxes;
  TGC_projection w(owner.get());
  SetClipboardText(L"");
  w.PasteStart(nullptr);
  SetClipboardText(L"no position here");
  w.PasteTarget(nullptr);
  w.UseLastPosition(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[0].text, Text(295));
  EXPECT_EQ(boxes.boxes[1].text, L"No coordinates found in: no position here");
  EXPECT_EQ(boxes.boxes[2].text, Text(323));
  EXPECT_EQ(w.Edit(TGC_projection::TargetLat)->GetText(), L"");

  // A long run of digits before the position must not hang the paste.
  SetClipboardText(std::wstring(20000, L'4') + L" Final: N 50\u00B0 07.500 E 008\u00B0 30.000");
  w.Edit(TGC_projection::Distance)->SetText(L"0");
  w.Edit(TGC_projection::Bearing)->SetText(L"0");
  w.PasteStart(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::StartLat)), 50.125, 1e-9);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLon)), 8.5, 1e-9);  // projected at once

  Settings.LastPositionText = {u"N 51\u00B0 00.000", u"E 7\u00B0 00.000"};
  w.UseLastPosition(nullptr);
  EXPECT_EQ(w.Edit(TGC_projection::StartLat)->GetText(), L"N 51\u00B0 00.000");
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLat)), 51.0, 1e-9);
  EXPECT_EQ(boxes.boxes.size(), 3u);
}

TEST_F(CoordToolsTest, ProjectionRemembersItsValues) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    TGC_projection w(owner.get());
    for (int i = 0; i < TGC_projection::FieldCount; ++i) w.Edit(static_cast<TGC_projection::Field>(i))->SetText(L"v" + std::to_wstring(i));
    w.Method()->SetItemIndex(17);
    SaveState(w, ini, w.ClassName());
  }
  TGC_projection w(owner.get());
  LoadState(w, ini, L"ProjectionDlg");
  for (int i = 0; i < TGC_projection::FieldCount; ++i) {
    EXPECT_EQ(w.Edit(static_cast<TGC_projection::Field>(i))->GetText(), L"v" + std::to_wstring(i));
  }
  EXPECT_EQ(w.Method()->GetItemIndex(), 17);
  w.SetValue(7, L"x");
  EXPECT_EQ(w.Method()->GetItemIndex(), 1);
}

// ------------------------------------------------------------- OziExplorer link

TEST_F(CoordToolsTest, OziLinkWritesTheFileThenSendsTheMessage) {
  MessageBoxRecorder boxes;
  TGC_projection w(owner.get());
  w.Edit(TGC_projection::TargetLat)->SetText(L"N 52\u00B0 30.000");
  w.Edit(TGC_projection::TargetLon)->SetText(L"E 13\u00B0 15.000");
  // No map program running.
  w.SendToOzi(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(99));
  EXPECT_FALSE(fs::exists(dir / "apidata1.$$$"));

  FakeOzi ozi;
  FakeOzi::file = dir / "apidata1.$$$";
  // The folder is typed without its closing separator.
  Settings.OziPath = U16FromWide(dir.wstring());
  w.SendToOzi(nullptr);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(FakeOzi::message, WM_USER + 5);
  EXPECT_EQ(FakeOzi::wParam, reinterpret_cast<WPARAM>(w.Handle));
  EXPECT_EQ(FakeOzi::lParam, 110);
  EXPECT_EQ(FakeOzi::fileSeen, "52.500000\r\n13.250000\r\n");

  // A folder that cannot take the file: no message.
  FakeOzi::message = 0;
  Settings.OziPath = U16FromWide((dir / "missing" / "deeper").wstring() + L"\\");
  w.SendToOzi(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, Text(100));
  EXPECT_EQ(FakeOzi::message, 0u);
}

TEST_F(CoordToolsTest, OziLinkGivesUpOnAHungMapProgram) {
  // The map program's window lives on a thread that stops taking messages.
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> release{false};
  std::thread hung([&] {
    FakeOzi ozi;
    window = ozi.hwnd;
    while (!release) Sleep(20);
  });
  while (!window) Sleep(5);
  const auto start = std::chrono::steady_clock::now();
  const int result = OziMoveTo(owner->Handle, 1, 2, dir.wstring());
  const auto waited = std::chrono::steady_clock::now() - start;
  release = true;
  hung.join();
  EXPECT_EQ(result, kOziNotRunning);
  EXPECT_LT(waited, std::chrono::seconds(30));  // returns at all: no endless wait
}

// ---------------------------------------------------------------- cross bearing

TEST_F(CoordToolsTest, CrossBearingTargetAndBearingsAgree) {
  TGC_Kreuzpeilung w(owner.get());
  const wchar_t* inputs[6] = {L"N 50\u00B0 00.000", L"E 8\u00B0 00.000", L"45", L"N 50\u00B0 00.000", L"E 8\u00B0 03.000", L"315"};
  for (int i = 0; i < 6; ++i) w.Edit(i)->SetText(inputs[i]);
  Click(w, w.ComputeButton());
  const double lat = Coordinate(w.Edit(TGC_Kreuzpeilung::TargetLat));
  const double lon = Coordinate(w.Edit(TGC_Kreuzpeilung::TargetLon));
  // Observers 3' of longitude apart: the target lies about half-way between
  // them and north by about half the base line (not exactly: the bearings
  // are true bearings, the geodesics converge towards the pole).
  EXPECT_NEAR(lon, 8.025, 1e-3);
  EXPECT_GT(lat, 50.0);
  EXPECT_NEAR((lat - 50.0) * 111229, 3584 / 2.0, 40);  // metres north: half the base line

  w.Edit(TGC_Kreuzpeilung::Bearing1)->SetText(L"");
  w.Edit(TGC_Kreuzpeilung::Bearing2)->SetText(L"");
  Click(w, w.BearingsButton());
  EXPECT_NEAR(std::stod(w.Edit(TGC_Kreuzpeilung::Bearing1)->GetText()), 45.0, 0.01);
  EXPECT_NEAR(std::stod(w.Edit(TGC_Kreuzpeilung::Bearing2)->GetText()), 315.0, 0.01);
  EXPECT_EQ(w.Edit(TGC_Kreuzpeilung::Bearing1)->GetText().find(L'.') + 5, w.Edit(TGC_Kreuzpeilung::Bearing1)->GetText().size());

  // A bearing in degrees and minutes reads as its decimal value.
  const std::wstring before = w.Edit(TGC_Kreuzpeilung::TargetLat)->GetText();
  w.Edit(TGC_Kreuzpeilung::Bearing1)->SetText(L"45\u00B0 0.000");
  w.Edit(TGC_Kreuzpeilung::Bearing2)->SetText(L"315");
  Click(w, w.ComputeButton());
  EXPECT_EQ(w.Edit(TGC_Kreuzpeilung::TargetLat)->GetText(), before);

  // A base line of 1,500 km: the geodesic east from 50 N 8 E crosses the
  // meridian of 20 E at 49.3737315 N (GeodSolve: azimuths 90 and 0 from the
  // observers); the plane of one zone once showed N 49 52.098 E 9 21.535.
  const wchar_t* longBase[6] = {L"50", L"8", L"90", L"40", L"20", L"0"};
  for (int i = 0; i < 6; ++i) w.Edit(i)->SetText(longBase[i]);
  Click(w, w.ComputeButton());
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Kreuzpeilung::TargetLat)), 49.3737315, 1e-6);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Kreuzpeilung::TargetLon)), 20.0, 1e-6);
  w.Edit(TGC_Kreuzpeilung::Bearing1)->SetText(L"");
  w.Edit(TGC_Kreuzpeilung::Bearing2)->SetText(L"");
  Click(w, w.BearingsButton());
  EXPECT_NEAR(std::stod(w.Edit(TGC_Kreuzpeilung::Bearing1)->GetText()), 90.0, 1e-4);
  EXPECT_NEAR(std::fmod(std::stod(w.Edit(TGC_Kreuzpeilung::Bearing2)->GetText()) + 180, 360) - 180, 0.0, 1e-4);
  for (int i = 0; i < 6; ++i) w.Edit(i)->SetText(inputs[i]);
  Click(w, w.ComputeButton());
  Snapshot(w, L"coordtools_cross_bearing.png");
}

// Bearing lines that do not cross ahead of both observers have no target:
// the tool says so and never shows an observer as the target; unreadable
// fields are named.
TEST_F(CoordToolsTest, CrossBearingRefusesParallelLinesAndBadFields) {
  const struct {
    const wchar_t* inputs[6];
    int text;  // the message; 1200 names the field and what it allows, 2000 the character
    int field;
    const wchar_t* low;  // 2000: the character
    const wchar_t* high;  // 2000: its position
  } cases[] = {
      // Side by side looking east: the geodesics meet ahead of the first
      // observer but behind the second.
      {{L"52", L"13", L"90", L"52", L"14", L"90"}, 1630, -1, L"", L""},
      {{L"50", L"8", L"225", L"50", L"8.02", L"315"}, 1630, -1, L"", L""},  // behind the first
      {{L"50", L"8", L"180", L"50", L"8.02", L"0"}, 1630, -1, L"", L""},    // apart, to the poles
      {{L"51", L"13", L"0", L"52", L"13", L"0"}, 1630, -1, L"", L""},       // one meridian
      {{L"52", L"13", L"45", L"52", L"13", L"225"}, 1630, -1, L"", L""},    // one observer, one line
      {{L"52", L"13", L"abc", L"52", L"14", L"0"}, 2000, TGC_Kreuzpeilung::Bearing1, L"a", L"1"},
      {{L"52", L"13", L"45", L"nan", L"14", L"0"}, 2000, TGC_Kreuzpeilung::Lat2, L"a", L"2"},  // "n" is north
      {{L"52", L"", L"45", L"52", L"14", L"0"}, 1200, TGC_Kreuzpeilung::Lon1, L"-180", L"180"},
      {{L"52", L"13", L"45", L"52", L"14", L"400"}, 1200, TGC_Kreuzpeilung::Bearing2, L"-360", L"360"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << c.field);
    MessageBoxRecorder boxes;
    TGC_Kreuzpeilung w(owner.get());
    for (int i = 0; i < 6; ++i) w.Edit(i)->SetText(c.inputs[i]);
    w.Edit(TGC_Kreuzpeilung::TargetLat)->SetText(L"old");
    Click(w, w.ComputeButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const std::wstring expected = c.text == 1630   ? Text(1630)
                                  : c.text == 2000 ? Unreadable(Text(138 + c.field), c.low, std::stoi(c.high))
                                                   : Refused(Text(138 + c.field), c.low, c.high);
    EXPECT_EQ(boxes.boxes[0].text, expected);
    EXPECT_EQ(w.Edit(TGC_Kreuzpeilung::TargetLat)->GetText(), L"old");
  }
}

// The arrows of the scroll bar move one row (they once moved one pixel), and
// the mouse wheel scrolls rows too.
TEST_F(CoordToolsTest, ScrollingMovesByRowsAndFollowsTheWheel) {
  TGC_projection w(owner.get());
  SetWindowPos(w.Handle, nullptr, 0, 0, 240, 160, SWP_NOMOVE | SWP_NOZORDER);
  Pump(20);
  const int row = w.ScrollRow();
  ASSERT_GT(row, 10);
  SendMessageW(w.Handle, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(w.Handle, SB_VERT), row);
  SendMessageW(w.Handle, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(GetScrollPos(w.Handle, SB_VERT), 0);
  // One notch towards the user scrolls down by the system's rows per notch.
  UINT rows = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &rows, 0);
  const RECT field = [&] {
    RECT r{};
    GetWindowRect(w.Edit(TGC_projection::Bearing)->Handle, &r);
    return r;
  }();
  SendMessageW(w.Handle, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(w.Handle, SB_VERT, &si);
  const int expected = std::min<int>(static_cast<int>(rows) * row, si.nMax - static_cast<int>(si.nPage) + 1);
  EXPECT_EQ(si.nPos, expected);
  RECT moved{};
  GetWindowRect(w.Edit(TGC_projection::Bearing)->Handle, &moved);
  EXPECT_EQ(field.top - moved.top, expected);  // the controls moved with the content
  // Half a notch at a time adds up to one.
  SendMessageW(w.Handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(GetScrollPos(w.Handle, SB_VERT), expected);
  SendMessageW(w.Handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(GetScrollPos(w.Handle, SB_VERT), std::max(0, expected - static_cast<int>(rows) * row));
}

// ---------------------------------------------------------- coordinate converter

TEST_F(CoordToolsTest, ConverterFillsEveryBlockFromDegrees) {
  TGC_Koord w(owner.get());
  w.Edit(cfLatitude)->SetText(L"N 50\u00B0 00.000");
  w.Edit(cfLongitude)->SetText(L"E 8\u00B0 00.000");
  Click(w, w.ConvertButton(TConverterBlock::Degrees));
  EXPECT_EQ(w.Edit(cfLatitude)->GetText(), L"N 50\u00B0 00.000");
  // UTM of (50, 8) as PROJ's cs2cs gives it.
  EXPECT_EQ(w.Edit(cfZone)->GetText(), L"32");
  EXPECT_EQ(w.Edit(cfBand)->GetText(), L"U");
  EXPECT_EQ(w.Edit(cfEasting)->GetText(), L"428333.55");
  EXPECT_EQ(w.Edit(cfNorthing)->GetText(), L"5539109.82");
  EXPECT_EQ(w.Edit(cfLocator)->GetText().substr(0, 4), L"JO40");
  // The Dutch and Swiss grids have no value this far from their countries.
  for (int i = 0; i < ConverterFieldCount; ++i) {
    const bool outside = BlockOf(i) == TConverterBlock::RD || BlockOf(i) == TConverterBlock::Swiss;
    EXPECT_EQ(w.Edit(i)->GetText().empty(), outside) << i;
  }

  // Back from each grid block: the degree fields show the same position.
  const TConverterBlock blocks[] = {TConverterBlock::UTM, TConverterBlock::GaussKrueger, TConverterBlock::QuadKey};
  for (TConverterBlock b : blocks) {
    w.Edit(cfLatitude)->SetText(L"");
    Click(w, w.ConvertButton(b));
    EXPECT_NEAR(Coordinate(w.Edit(cfLatitude)), 50.0, 2e-6) << static_cast<int>(b);
    EXPECT_NEAR(Coordinate(w.Edit(cfLongitude)), 8.0, 2e-6) << static_cast<int>(b);
  }
  Snapshot(w, L"coordtools_converter.png");
}

TEST_F(CoordToolsTest, NotationChosenInTheMenuIsUsedByTheNextConversion) {
  TGC_Koord w(owner.get());
  HMENU popup = GetSubMenu(GetMenu(w.Handle), 1);
  HMENU notation = nullptr;
  for (int i = 0; i < GetMenuItemCount(popup) && !notation; ++i) notation = GetSubMenu(popup, i);
  ASSERT_TRUE(notation);
  const struct {
    int item;  // decimal degrees, minutes and seconds, minutes
  } cases[] = {{0}, {2}, {1}};
  for (const auto& c : cases) {
    SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(GetMenuItemID(notation, c.item), 0), 0);
    w.Edit(cfLocator)->SetText(L"JO40");
    w.Edit(cfQuadKey)->SetText(L"");
    w.Edit(cfEasting)->SetText(L"428333.55");
    w.Edit(cfNorthing)->SetText(L"5539109.82");
    w.Edit(cfZone)->SetText(L"32");
    w.Edit(cfBand)->SetText(L"U");
    w.Edit(cfLatitude)->SetText(L"");
    Click(w, w.ConvertButton(TConverterBlock::UTM));
    const std::wstring shown = w.Edit(cfLatitude)->GetText();
    // Decimal degrees have one blank (after "N"), the others one more after
    // the degree sign; only the seconds notation has a minute mark.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), L' '), c.item == 0 ? 1 : c.item == 1 ? 2 : 3) << shown;
    EXPECT_EQ(shown.find(L'\'') != std::wstring::npos, c.item == 2) << shown;
    EXPECT_EQ(CoordDisplayMode, c.item == 0 ? cdmDegrees : c.item == 1 ? cdmMinutes : cdmMinutesSeconds);
    EXPECT_NEAR(Coordinate(w.Edit(cfLatitude)), 50.0, 2e-6);
  }
}

TEST_F(CoordToolsTest, ConverterReportsWhatItCannotRead) {
  MessageBoxRecorder boxes;
  TGC_Koord w(owner.get());
  w.Edit(cfLatitude)->SetText(L"50");
  w.Edit(cfLongitude)->SetText(L"8");
  Click(w, w.ConvertButton(TConverterBlock::Degrees));
  w.Edit(cfNorthing)->SetText(L"5539109,82");
  Click(w, w.ConvertButton(TConverterBlock::UTM));
  w.Edit(cfLocator)->SetText(L"ZZ99");
  Click(w, w.ConvertButton(TConverterBlock::Locator));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // A decimal comma is named as what is wrong, not the range.
  EXPECT_EQ(boxes.boxes[0].text,
            L"Invalid value in the field \"UTM: Northing\": numbers are written with a decimal point (1.5, not 1,5).");
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(boxes.boxes[1].text, Text(333));
  EXPECT_EQ(w.Edit(cfLatitude)->GetText(), L"50");
  EXPECT_EQ(w.Model().Latitude, 50.0);

  // The band field allows letters, and says which.
  ASSERT_FALSE(Lingua.GetText(1380).empty());
  w.Edit(cfNorthing)->SetText(L"5539109.82");
  w.Edit(cfBand)->SetText(L"I");
  Click(w, w.ConvertButton(TConverterBlock::UTM));
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[2].text, WideFromU16(FormatText(Lingua.GetText(1200), {Lingua.GetText(123) + u": " +
                                                                                  Lingua.GetText(125),
                                                                              Lingua.GetText(1380)})));
  // An empty band takes the band of the last conversion and shows it; an
  // empty grid value takes 0 and shows it.
  w.Edit(cfBand)->SetText(L"");
  w.Edit(cfEasting)->SetText(L" ");
  Click(w, w.ConvertButton(TConverterBlock::UTM));
  EXPECT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(w.Edit(cfBand)->GetText(), L"U");
  EXPECT_EQ(w.Edit(cfEasting)->GetText(), L"0");
  EXPECT_LT(w.Model().Longitude, 8.0);
}

// Positions as typed or copied from web pages are read (small hemisphere
// letters, typographic marks, full-width digits); a value inside its range
// with one character that cannot be read is refused with that character and
// its position, in the words of either language, never with the range.
TEST_F(CoordToolsTest, ConverterNamesTheCharacterItCannotReadInBothLanguages) {
  const struct {
    const wchar_t* lat;
    const wchar_t* lon;
    double latitude;  // read; NaN: refused
    const wchar_t* german;
    const wchar_t* english;
  } cases[] = {
      {L"n 52 30.000", L"e13.4", 52.5, nullptr, nullptr},
      {L"52\u00b030\u203215\u2033", L"w 13", 52 + 30 / 60.0 + 15 / 3600.0, nullptr, nullptr},
      {L"52\u00b030\u2019", L"E 13", 52.5, nullptr, nullptr},
      {L"\uff15\uff12", L"\uff11\uff13", 52, nullptr, nullptr},
      {L"N 52 3O.000", L"E 13", NAN,
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: Das Zeichen \u201eO\u201c an Stelle 7 kann nicht gelesen werden.",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": the character \"O\" at position 7 cannot be read."},
      {L"52\u00b0 30\u2034", L"E 13", NAN,
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: Das Zeichen \u201e\u2034\u201c an Stelle 7 kann nicht gelesen werden.",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": the character \"\u2034\" at position 7 cannot be read."},
      {L"N 52 60", L"E 13", NAN,
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: Minuten und Sekunden m\u00fcssen kleiner als 60 sein (Stelle 6).",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": minutes and seconds must be less than 60 (position 6)."},
  };
  for (const wchar_t* language : {L"germany", L"english"}) {
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(language) + L".lng"));
    const bool german = language == std::wstring(L"germany");
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << AnsiFromWide(language) << " " << AnsiFromWide(c.lat));
      MessageBoxRecorder boxes;
      TGC_Koord w(owner.get());
      w.Edit(cfLatitude)->SetText(c.lat);
      w.Edit(cfLongitude)->SetText(c.lon);
      Click(w, w.ConvertButton(TConverterBlock::Degrees));
      if (std::isnan(c.latitude)) {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, german ? c.german : c.english);
      } else {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_NEAR(w.Model().Latitude, c.latitude, 1e-9);
      }
    }
  }
}

// A grid without a value at the position leaves its block empty and says so
// after its heading, in both languages: the poles (once a "cannot compute"
// box, RD "nan" and half the blocks filled) and Sydney (once Gauss-Krueger,
// RD and Swiss values that the window refuses as input). No box, no "nan";
// the next position inside a grid takes the note away again.
TEST_F(CoordToolsTest, ConverterBlocksOutsideTheirGridSaySoInBothLanguages) {
  using B = TConverterBlock;
  const struct {
    const wchar_t* language;
    const wchar_t* note;
  } languages[] = {{L"germany", L"au\u00DFerhalb des Gitters"}, {L"english", L"outside the grid"}};
  const struct {
    const wchar_t* lat;
    const wchar_t* lon;
    std::vector<B> outside;
  } cases[] = {
      {L"N 90", L"E 0", {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      {L"S 33 51.408", L"E 151 12.918", {B::GaussKrueger, B::RD, B::Swiss}},
      {L"S 90", L"W 45", {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      {L"N 52 9.3", L"O 5 23.22", {B::Swiss}},
  };
  const int headings[] = {120, 123, 128, 132, 376, 218, 332};
  for (const auto& l : languages) {
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(l.language) + L".lng"));
    MessageBoxRecorder boxes;
    TGC_Koord w(owner.get());
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << AnsiFromWide(l.language) << " " << AnsiFromWide(c.lat));
      w.Edit(cfLatitude)->SetText(c.lat);
      w.Edit(cfLongitude)->SetText(c.lon);
      Click(w, w.ConvertButton(B::Degrees));
      EXPECT_TRUE(boxes.boxes.empty());
      for (int i = 0; i < ConverterFieldCount; ++i) {
        const bool outside = std::find(c.outside.begin(), c.outside.end(), BlockOf(i)) != c.outside.end();
        const std::wstring text = w.Edit(i)->GetText();
        EXPECT_EQ(text.empty(), outside) << i;
        EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << i;
      }
      for (int b = 0; b < 7; ++b) {
        const bool outside = std::find(c.outside.begin(), c.outside.end(), static_cast<B>(b)) != c.outside.end();
        const std::wstring shown = w.Heading(static_cast<B>(b))->GetText();
        if (outside) {
          // The note after the heading, or in its place where both do not fit.
          EXPECT_TRUE(shown == Text(headings[b]) + L": " + l.note || shown == l.note) << b << " " << AnsiFromWide(shown);
        } else {
          EXPECT_EQ(shown, Text(headings[b])) << b;
        }
      }
    }
    Snapshot(w, (std::wstring(L"coordtools_converter_outside_") + l.language + L".png").c_str());
  }
}

TEST_F(CoordToolsTest, ConverterLinksPasteAndHandOff) {
  MessageBoxRecorder boxes;
  TGC_Koord w(owner.get());
  w.ShowWebMap(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], L"https://maps.google.com/maps?f=q&hl=de&geocode=&q=0.0000000+0.0000000%20(Zelkor)");

  SetClipboardText(std::wstring(50000, L'1') + L"\r\nN 50\u00B0 07.500 E 008\u00B0 30.000");
  w.PasteCommand(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(cfLatitude)), 50.125, 1e-9);
  EXPECT_EQ(w.Edit(cfZone)->GetText(), L"32");
  w.Edit(cfQuadKey)->SetText(L"t0123012301230123012301");
  w.ShowSatelliteTile(nullptr);
  w.ShowWebMap(nullptr);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[1], L"https://khm.google.com/kh?v=3&t=t012301230123012301");
  EXPECT_EQ(opened[2], L"https://maps.google.com/maps?f=q&hl=de&geocode=&q=50.1250000+8.5000000%20(Zelkor)");

  SetClipboardText(L"12345");
  w.PasteCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"No coordinates found in: 12345");
  // A failed paste changes nothing: the link still shows the last position.
  w.ShowWebMap(nullptr);
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[3], opened[2]);
  // Outside text is quoted in part: 80 characters, then "...".
  SetClipboardText(std::wstring(10000, L'x'));
  w.PasteCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, L"No coordinates found in: " + std::wstring(80, L'x') + L"...");

  FakeOzi ozi;
  FakeOzi::file = dir / "apidata1.$$$";
  Settings.OziPath = U16FromWide(dir.wstring() + L"\\");
  w.SendToOzi(nullptr);
  EXPECT_EQ(FakeOzi::fileSeen, "50.125000\r\n8.500000\r\n");
  EXPECT_EQ(boxes.boxes.size(), 2u);

}

TEST_F(CoordToolsTest, ConverterRemembersItsFourteenFields) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    TGC_Koord w(owner.get());
    for (int i = 0; i < ConverterFieldCount; ++i) w.Edit(i)->SetText(L"f" + std::to_wstring(i));
    SaveState(w, ini, w.ClassName());
  }
  TGC_Koord w(owner.get());
  LoadState(w, ini, L"KoordDlg");
  for (int i = 0; i < ConverterFieldCount; ++i) EXPECT_EQ(w.Edit(i)->GetText(), L"f" + std::to_wstring(i));
  EXPECT_EQ(w.Model().Latitude, 0.0);  // restoring converts nothing
}

// A value of a megabyte in the remembered values (once it froze the window
// for minutes) restores as the field's first kSingleLineTextLimit characters;
// the other fields as they were; typing stops at the same limit.
TEST_F(CoordToolsTest, ConverterRestoresALongValueCutToTheFieldsLimit) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  std::string huge(1 << 20, '7');
  huge[10] = '|';
  {
    std::ofstream out(dir / "dlg.ini", std::ios::binary);
    out << "[KoordDlg]\r\nI0=" << huge << "\r\nI1=E 8\r\n";
  }
  TGC_Koord w(owner.get());
  LoadState(w, ini, L"KoordDlg");
  const std::wstring restored = w.Edit(cfLatitude)->GetText();
  ASSERT_EQ(restored.size(), kSingleLineTextLimit);
  EXPECT_EQ(restored.substr(8, 6), L"77\r\n77");
  EXPECT_EQ(w.Edit(cfLongitude)->GetText(), L"E 8");
  EXPECT_EQ(SendMessageW(w.Edit(cfLatitude)->Handle, EM_GETLIMITTEXT, 0, 0),
            static_cast<LRESULT>(kSingleLineTextLimit));
}

// Every label and button shows its whole text, measured with the control's
// own font, and lies inside the window, in both languages at both screen
// sizes ("Start Breite", "Longitud" and "eilung rechne" were once cut).
TEST_F(CoordToolsTest, LabelsFitAtBothScreenSizesInBothLanguages) {
  const platform::DeviceScreenSize before = platform::GetDeviceScreen();
  for (const platform::DeviceScreenSize screen : {platform::DeviceScreenSize{480, 640}, platform::DeviceScreenSize{240, 320}}) {
    for (const wchar_t* language : {L"germany", L"english"}) {
      platform::SetDeviceScreen(screen);
      CreateLingua();
      Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(language) + L".lng"));
      std::vector<std::unique_ptr<TMiniAppWindow>> windows;
      windows.push_back(std::make_unique<TGC_projection>(owner.get()));
      windows.push_back(std::make_unique<TGC_Kreuzpeilung>(owner.get()));
      windows.push_back(std::make_unique<TGC_Koord>(owner.get()));
      for (auto& w : windows) {
        if (auto* converter = dynamic_cast<TGC_Koord*>(w.get())) {
          // At a pole five blocks say after their heading that their grid has no value there.
          converter->Edit(cfLatitude)->SetText(L"S 90");
          converter->Edit(cfLongitude)->SetText(L"E 0");
          converter->ConvertFrom(TConverterBlock::Degrees);
          ASSERT_EQ(converter->Edit(cfZone)->GetText(), L"");
        }
        RECT client{};
        GetClientRect(w->Handle, &client);
        for (HWND child = GetWindow(w->Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
          wchar_t kind[32] = {};
          GetClassNameW(child, kind, 32);
          if (_wcsicmp(kind, L"Static") != 0 && _wcsicmp(kind, L"Button") != 0) continue;
          wchar_t text[256] = {};
          GetWindowTextW(child, text, 256);
          RECT r{};
          GetWindowRect(child, &r);
          MapWindowPoints(nullptr, w->Handle, reinterpret_cast<POINT*>(&r), 2);
          HDC dc = GetDC(child);
          HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
          SIZE size{};
          GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
          SelectObject(dc, old);
          ReleaseDC(child, dc);
          const int padding = _wcsicmp(kind, L"Button") == 0 ? 6 : 0;
          SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language)
                                          << " " << AnsiFromWide(w->ClassName()) << " \"" << AnsiFromWide(text) << "\"");
          EXPECT_LE(size.cx + padding, r.right - r.left);
          EXPECT_LE(r.right, client.right);
        }
        Snapshot(*w, (std::wstring(L"layout_") + w->ClassName() + L"_" + language + L"_" +
                      std::to_wstring(screen.width) + L".png").c_str());
      }
    }
  }
  platform::SetDeviceScreen(before);
}

TEST_F(CoordToolsTest, ToolMenuLaunchesTheFourWindows) {
  const struct {
    int row;
    const wchar_t* key;
    const wchar_t* help;
  } tools[] = {{3, L"ProjectionDlg", L"Projektion.html"},
               {4, L"KreuzDlg", L"Kreuzpeilung.html"},
               {5, L"KoordDlg", L"Koordinaten.html"},
               {41, L"OziCalDlg", L"Kalibrierung.html"}};
  for (const auto& t : tools) {
    const TToolRow& row = ToolTable()[t.row];
    ASSERT_TRUE(row.factory) << t.key;
    std::unique_ptr<TMiniAppWindow> w = row.factory(owner.get());
    EXPECT_EQ(w->ClassName(), t.key);
    // The popup's first item opens the tool's help page.
    HMENU popup = GetSubMenu(GetMenu(w->Handle), 1);
    ASSERT_TRUE(popup) << t.key;
    SendMessageW(w->Handle, WM_COMMAND, MAKEWPARAM(GetMenuItemID(popup, 0), 0), 0);
    ASSERT_FALSE(opened.empty()) << t.key;
    EXPECT_EQ(opened.back(), WideFromU16(Settings.AppDir) + L"help\\" + t.help);
  }
}

// ------------------------------------------------------------- map calibration

class CalibrationTest : public CoordToolsTest {
 protected:
  void SetUp() override {
    CoordToolsTest::SetUp();
    TBitmap picture;
    picture.SetSize(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) picture.Canvas().SetPixel(x, y, RGB(4 * x, 5 * y, 128));
    picture.SaveToFile(dir / "map.bmp");
    TJPEGImage jpeg;
    jpeg.Assign(picture);
    jpeg.SaveToFile(dir / "map.jpg");
    std::ofstream(dir / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 not really";
    std::ofstream(dir / "picture.png", std::ios::binary) << "\x89PNG\r\n\x1A\n";
  }
  void Tap(TGC_OziCal& w, int x, int y) {
    SendMessageW(w.MapView()->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  void TypePoint(TGC_OziCal& w, const wchar_t* lat, const wchar_t* lon) {
    w.LatitudeField()->SetText(lat);
    w.LongitudeField()->SetText(lon);
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

TEST_F(CalibrationTest, PointsOnAJpegGiveTheExpectedMapFile) {
  MessageBoxRecorder boxes({IDYES});
  TGC_OziCal w(owner.get());
  w.ImagePath = (dir / "map.jpg").wstring();
  w.LoadImage();
  ASSERT_TRUE(w.ImageLoaded());
  EXPECT_EQ(w.FileLabel()->GetText(), L"map.jpg");
  Tap(w, 10, 20);
  EXPECT_EQ(AnsiFromWide(w.LatitudeField()->GetText()), FormatLatitude(49.346284, true));
  EXPECT_EQ(w.RowField()->GetText(), L"20");
  EXPECT_EQ(w.ColumnField()->GetText(), L"10");
  TypePoint(w, L"N 50\u00B0 00.000", L"E 8\u00B0 00.000");
  Click(w, w.NextButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"2");
  Tap(w, 60, 40);
  TypePoint(w, L"N 49\u00B0 59.000", L"E 8\u00B0 02.000");
  Click(w, w.NextButton());
  Click(w, w.NextButton());  // point 3 not placed: moves on without a word
  EXPECT_EQ(w.PointLabel()->GetText(), L"4");
  Click(w, w.PrevButton());
  Click(w, w.PrevButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"2");
  EXPECT_EQ(w.ColumnField()->GetText(), L"60");
  Snapshot(w, L"coordtools_calibration.png");
  w.WriteMapCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(226));
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));

  const std::string text = ReadFile(dir / "map.map");
  std::ofstream(fs::path(SnapshotPath(L"coordtools_calibration.map")), std::ios::binary) << text;
  const std::vector<std::string> written = Lines(text);
  const std::vector<std::string> expected =
      Lines(ReadFile(fs::path(ZELKOR_TEST_DATA_DIR) / "coordtools" / "calibration.map"));
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < written.size(); ++i) {
    if (i == 2) {  // the image path: the test's own folder
      EXPECT_EQ(written[i], AnsiFromWide((dir / "map.jpg").wstring()));
    } else {
      EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
    }
  }
}

// The image chooser starts in the program's data folder before the first
// map (not in the process's current folder), later in the last map's
// folder; the chosen image is held with its full path, which the map file's
// third line names.
TEST_F(CalibrationTest, TheImageChooserStartsInAKnownFolderAndTheMapNamesTheFullPath) {
  const std::u16string savedData = Settings.DataDir;
  Settings.DataDir = U16FromWide(dir.wstring() + L"\\");
  MessageBoxRecorder boxes({IDYES});
  TGC_OziCal w(owner.get());
  std::vector<std::wstring> startFolders;
  SetDialogShownHook([&](TMiniAppWindow* dialog) {
    auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog);
    ASSERT_NE(chooser, nullptr);
    RunLater(30, [&startFolders, chooser] {
      startFolders.push_back(chooser->GetFolder());
      chooser->SetFileName(L"map.jpg");
      chooser->Accept();
    });
  });
  w.OpenImage(nullptr);
  Pump(100);  // the image loads from a posted message
  const std::wstring firstChoice = w.ImagePath;
  const bool firstLoaded = w.ImageLoaded();
  fs::create_directories(dir / "other");
  w.ImagePath = (dir / "other" / "x.jpg").wstring();
  w.OpenImage(nullptr);
  SetDialogShownHook(nullptr);
  Settings.DataDir = savedData;
  ASSERT_EQ(startFolders.size(), 2u);
  EXPECT_EQ(startFolders[0], dir.wstring() + L"\\");
  EXPECT_EQ(startFolders[1], (dir / "other").wstring() + L"\\");
  EXPECT_EQ(firstChoice, (dir / "map.jpg").wstring());
  ASSERT_TRUE(firstLoaded);
  // The second named no file there and changed nothing.
  EXPECT_EQ(w.ImagePath, (dir / "other" / "x.jpg").wstring());
  w.ImagePath = firstChoice;
  w.WriteMapCommand(nullptr);
  const std::vector<std::string> written = Lines(ReadFile(dir / "map.map"));
  ASSERT_GT(written.size(), 2u);
  EXPECT_EQ(written[2], AnsiFromWide((dir / "map.jpg").wstring()));
}

TEST_F(CalibrationTest, FailuresAreReportedAndChangeNothing) {
  MessageBoxRecorder boxes(std::deque<int>(10, IDYES));
  TGC_OziCal w(owner.get());
  // No image yet: a message and no ".map" file.
  w.WriteMapCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(902));
  EXPECT_FALSE(fs::exists(fs::current_path() / ".map"));

  w.ImagePath = (dir / "map.BmP").wstring();
  fs::rename(dir / "map.bmp", dir / "map.BmP");
  w.LoadImage();
  ASSERT_TRUE(w.ImageLoaded());
  Tap(w, 5, 6);
  for (const char* bad : {"broken.jpg", "picture.png", "absent.jpg"}) {
    w.ImagePath = (dir / bad).wstring();
    w.LoadImage();
    EXPECT_EQ(boxes.boxes.back().text, L"The image cannot be loaded: " + WideFromAnsi(bad));
  }
  EXPECT_EQ(boxes.boxes.size(), 4u);
  EXPECT_EQ(w.FileLabel()->GetText(), L"map.BmP");  // the image and its point stay
  EXPECT_EQ(w.ColumnField()->GetText(), L"5");

  EXPECT_EQ(w.ImagePath, (dir / "map.BmP").wstring());  // still the image shown

  // A field that cannot be read stops next and write; the box names it.
  w.RowField()->SetText(L"6.5");
  Click(w, w.NextButton());
  // A whole number is needed there, which the box says with the range.
  const std::wstring rowRefused =
      WideFromU16(FormatText(Lingua.GetText(2002), {Lingua.GetText(1203), FormatText(Lingua.GetText(1201), {u"0", u"2147483647"})}));
  EXPECT_EQ(boxes.boxes.back().text, rowRefused);
  EXPECT_EQ(w.PointLabel()->GetText(), L"1");
  w.WriteMapCommand(nullptr);
  EXPECT_EQ(boxes.boxes.back().text, rowRefused);
  EXPECT_FALSE(fs::exists(dir / "map.map"));

  // The map file's place is taken by a folder: it cannot be written.
  w.RowField()->SetText(L"6");
  fs::create_directory(dir / "map.map");
  w.WriteMapCommand(nullptr);
  EXPECT_EQ(boxes.boxes.back().text.rfind(L"The .map file cannot be written: ", 0), 0u);
  EXPECT_EQ(boxes.boxes.size(), 9u);
}

TEST_F(CalibrationTest, ScrollingMovesWhereATapLands) {
  MessageBoxRecorder boxes;
  TBitmap large;
  large.SetSize(1500, 1200);
  large.SaveToFile(dir / "large.bmp");
  TGC_OziCal w(owner.get());
  w.ImagePath = (dir / "large.bmp").wstring();
  w.LoadImage();
  ASSERT_TRUE(w.ImageLoaded());
  // A point typed far into the image; stepping back to it centres it.
  Tap(w, 10, 20);
  w.RowField()->SetText(L"900");
  w.ColumnField()->SetText(L"1000");
  Click(w, w.NextButton());
  Click(w, w.PrevButton());
  EXPECT_GT(w.OffsetX(), 0);
  EXPECT_GT(w.OffsetY(), 0);
  const int offsetX = w.OffsetX(), offsetY = w.OffsetY();
  Tap(w, 10, 20);
  EXPECT_EQ(w.ColumnField()->GetText(), std::to_wstring(10 + offsetX));
  EXPECT_EQ(w.RowField()->GetText(), std::to_wstring(20 + offsetY));
  // The bars move the view; past the left edge the offset stays at 0.
  w.MapView()->Scroll(SB_HORZ, SB_PAGEDOWN);
  EXPECT_GT(w.OffsetX(), offsetX);
  for (int i = 0; i < 20; ++i) w.MapView()->Scroll(SB_HORZ, SB_PAGEUP);
  EXPECT_EQ(w.OffsetX(), 0);
  Tap(w, 10, 20);
  EXPECT_EQ(w.ColumnField()->GetText(), L"10");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(CalibrationTest, DeleteAndTheEnds) {
  MessageBoxRecorder boxes;
  TGC_OziCal w(owner.get());
  w.ImagePath = (dir / "map.bmp").wstring();
  w.LoadImage();
  for (int i = 0; i < 5; ++i) {
    Tap(w, 10 * (i + 1), 2 * (i + 1));
    Click(w, w.NextButton());
  }
  for (int i = 0; i < 3; ++i) Click(w, w.PrevButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"3");
  Click(w, w.DeleteButton());
  EXPECT_EQ(w.ColumnField()->GetText(), L"40");  // the former point 4
  EXPECT_EQ(w.Session().Points[3].x, 50);
  EXPECT_FALSE(w.Session().Points[4].set);
  for (int i = 0; i < 5; ++i) Click(w, w.PrevButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"1");
  for (int i = 0; i < 40; ++i) Click(w, w.NextButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"30");
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace zelkor::test
