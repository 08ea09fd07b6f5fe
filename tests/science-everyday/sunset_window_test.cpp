// The five everyday tools open from the tool table; the sun window under Wine,
// driven through its controls: position, date and zone typed, times read back,
// saved and restored.
#include "tests/science-everyday/everyday_window_support.h"

#include "app/ui/tool_table.h"
#include "science/sun_times.h"
#include "science/sun_zones.h"
#include "science/ui/sunset_dlg.h"
#include "tests/framework/fixed_zone_clock.h"

namespace zelkor::test {
namespace {


// Types a place, picks a date and a zone, and presses Compute.
void ComputeSunTimes(TGC_Sunset& w, const wchar_t* latitude, const wchar_t* longitude, CalendarDate date, int zone) {
  w.Edit(TGC_Sunset::Latitude)->SetText(latitude);
  w.Edit(TGC_Sunset::Longitude)->SetText(longitude);
  SYSTEMTIME day{};
  day.wYear = static_cast<WORD>(date.year);
  day.wMonth = static_cast<WORD>(date.month);
  day.wDay = static_cast<WORD>(date.day);
  w.Date()->SetDate(DateTimeFromSystemTime(day));
  w.SetZoneMinutes(zone);
  Click(w, w.ComputeButton());
}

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

  // Two pairs that differ: refused in a box naming both, nothing changed.
  SetClipboardText(L"Start N 48\u00B0 08.000 E 011\u00B0 34.000, final N 52\u00B0 31.200 E 013\u00B0 24.300.");
  w.PastePosition(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 4u);
  EXPECT_NE(boxes.boxes[3].text.find(L"48"), std::wstring::npos) << boxes.boxes[3].text;
  EXPECT_NE(boxes.boxes[3].text.find(L"52"), std::wstring::npos) << boxes.boxes[3].text;
  EXPECT_EQ(w.Edit(TGC_Sunset::Latitude)->GetText(), L"");

  // One pair: the times follow at once.
  SetClipboardText(L"Final: N 52\u00B0 31.200 E 013\u00B0 24.300.");
  w.PastePosition(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Sunset::Latitude)), 52.52, 1e-9);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Sunset::Longitude)), 13.405, 1e-9);
  EXPECT_FALSE(w.Result(SunEvent::Sunrise)->GetText().empty());

  Settings.LastPositionText = {u"N 50\u00B0 00.000", u"E 8\u00B0 00.000"};
  w.TakeGPSPosition(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_Sunset::Latitude)), 50.0, 1e-9);
  EXPECT_EQ(boxes.boxes.size(), 4u);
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
               {765, L"UTC+12:45"}, {840, L"UTC+14"}, {-150, L"UTC-2:30"}, {825, L"UTC+13:45"}};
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

// Where the zone runs a day ahead of the sun (Kiritimati at UTC+14,
// Chatham at UTC+12:45) or behind it (UTC-12 east of the date line), the
// times are those of the chosen local date: none is marked as the day's
// before or after, and sunrise is PyEphem's for that local day.
TEST_F(EverydayToolsTest, SunsetShowsTheChosenLocalDateInEveryZone) {
  const struct {
    const wchar_t* latitude;
    const wchar_t* longitude;
    int32_t year, month, day;
    int zone;
    int sunriseSeconds;  // PyEphem's, local time
  } places[] = {
      {L"N 1 52.200", L"W 157 24.000", 2024, 1, 1, 840, 6 * 3600 + 32 * 60 + 5},
      {L"S 43 57.000", L"W 176 33.600", 2024, 6, 21, 765, 8 * 3600 + 6 * 60 + 21},
      {L"N 1 52.200", L"E 170 00.000", 2024, 1, 1, -720, -1},
  };
  for (const auto& p : places) {
    TGC_Sunset w(owner.get());
    ComputeSunTimes(w, p.latitude, p.longitude, {p.year, p.month, p.day}, p.zone);
    for (int e = 0; e < kSunEventCount; ++e) {
      const std::wstring shown = w.Result(static_cast<SunEvent>(e))->GetText();
      EXPECT_FALSE(shown.empty()) << p.zone << ' ' << e;
      EXPECT_EQ(shown.find(L'('), std::wstring::npos) << p.zone << ' ' << e << ": " << AnsiFromWide(shown);
    }
    if (p.sunriseSeconds < 0) continue;
    const std::wstring sunrise = w.Result(SunEvent::Sunrise)->GetText();
    bool matches = false;
    for (int s = p.sunriseSeconds - 30; s <= p.sunriseSeconds + 30; ++s) {
      matches = matches || sunrise == LongTime(s / 3600, s / 60 % 60, s % 60);
    }
    EXPECT_TRUE(matches) << p.zone << ": " << AnsiFromWide(sunrise);
  }
}

// A new window starts at the local date and zone of the one clock, also
// where the zone is a day ahead of UTC (00:30 on 2 January at UTC+14 while
// UTC is still 1 January) or behind it (23:30 on 31 December at UTC-12), and
// the times are that local day's: PyEphem's sunrise and sunset for it, which
// differ from the neighbouring days' by about half a minute. Both languages.
TEST_F(EverydayToolsTest, SunsetStartsAtTheClocksLocalDateInZonesADayApart) {
  const struct {
    TClockTime utc;
    int zoneMinutes;
    const wchar_t *zone, *latitude, *longitude;
    int year, month, day;
    int sunrise, sunset;  // PyEphem's, local time, seconds
  } cases[] = {
      {{2024, 1, 0, 1, 10, 30, 0, 0}, 14 * 60, L"UTC+14", L"N 1 52.200", L"W 157 24.000", 2024, 1, 2,
       6 * 3600 + 32 * 60 + 34, 18 * 3600 + 33 * 60 + 41},
      {{2024, 1, 0, 1, 11, 30, 0, 0}, -12 * 60, L"UTC-12", L"N 0 11.640", L"W 176 28.740", 2023, 12, 31,
       5 * 3600 + 45 * 60 + 35, 17 * 3600 + 52 * 60 + 24},
  };
  auto closeTo = [](const std::wstring& shown, int seconds) {
    for (int s = seconds - 10; s <= seconds + 10; ++s) {
      if (shown == LongTime(s / 3600, s / 60 % 60, s % 60)) return true;
    }
    return false;
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const auto& c : cases) {
      FixedZoneClock clock(c.utc, c.zoneMinutes);
      MessageBoxRecorder boxes;
      TGC_Sunset w(owner.get());
      const std::string what = std::string(language) + " " + AnsiFromWide(c.zone);
      EXPECT_EQ(w.TimeZone()->GetText(), c.zone) << what;
      const SYSTEMTIME today = SystemTimeFromDateTime(w.Date()->GetDate());
      EXPECT_EQ(today.wYear, c.year) << what;
      EXPECT_EQ(today.wMonth, c.month) << what;
      EXPECT_EQ(today.wDay, c.day) << what;
      w.Edit(TGC_Sunset::Latitude)->SetText(c.latitude);
      w.Edit(TGC_Sunset::Longitude)->SetText(c.longitude);
      Click(w, w.ComputeButton());
      EXPECT_TRUE(boxes.boxes.empty()) << what;
      const std::wstring sunrise = w.Result(SunEvent::Sunrise)->GetText();
      const std::wstring sunset = w.Result(SunEvent::Sunset)->GetText();
      EXPECT_TRUE(closeTo(sunrise, c.sunrise)) << what << ": " << AnsiFromWide(sunrise);
      EXPECT_TRUE(closeTo(sunset, c.sunset)) << what << ": " << AnsiFromWide(sunset);
    }
  }
}

// A zone twelve hours from the place's solar time: on 15 February 2026 at
// 40 N 163 W in UTC+1 the sun's transit is at 00:06, so the local date's
// events are those of that noon: a rising on the evening before, a setting
// in the morning. PyEphem gives 18:45:41 and 05:27:04, and for the civil
// twilights 18:17:54 the evening before and 05:54:52. Both languages.
TEST_F(EverydayToolsTest, SunsetFollowsTheTrueNoonAcrossMidnight) {
  const struct {
    SunEvent event;
    int seconds;  // PyEphem's, local time on the day marked
    const wchar_t* mark;
  } events[] = {
      {SunEvent::CivilDawn, 18 * 3600 + 17 * 60 + 54, L" (-1)"},
      {SunEvent::Sunrise, 18 * 3600 + 45 * 60 + 41, L" (-1)"},
      {SunEvent::Sunset, 5 * 3600 + 27 * 60 + 4, L""},
      {SunEvent::CivilDusk, 5 * 3600 + 54 * 60 + 52, L""},
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_Sunset w(owner.get());
    ComputeSunTimes(w, L"N 40 00.000", L"W 163 00.000", {2026, 2, 15}, 60);
    EXPECT_TRUE(boxes.boxes.empty()) << language;
    for (const auto& e : events) {
      const std::wstring shown = w.Result(e.event)->GetText();
      bool matches = false;
      for (int s = e.seconds - 30; s <= e.seconds + 30; ++s) {
        matches = matches || shown == LongTime(s / 3600, s / 60 % 60, s % 60) + e.mark;
      }
      EXPECT_TRUE(matches) << language << " event " << static_cast<int>(e.event) << ": " << AnsiFromWide(shown);
    }
  }
}

// Closed and opened again, the window shows the times with the date and zone
// they belong to: a New York sunrise stays a New York sunrise in the morning.
TEST_F(EverydayToolsTest, SunsetRemembersDateAndZoneWithItsTimes) {
  MessageBoxRecorder boxes;
  const std::wstring ini = (dir / "dlg.ini").wstring();
  std::vector<std::wstring> before;
  {
    TGC_Sunset w(owner.get());
    ComputeSunTimes(w, L"N 40 42.768", L"W 74 00.360", {2024, 6, 21}, -240);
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

}  // namespace
}  // namespace zelkor::test
