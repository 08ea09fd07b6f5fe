// The celestial navigation window under Wine, driven through its controls:
// the two worked examples, every body, "now" in UT, the pole and a sight of
// 0, values saved and restored (including date texts that no longer read),
// and screenshots at both screen sizes.
#include "tests/astro/astro_window_support.h"

namespace zelkor::test {
namespace {

TEST_F(AstroPlanetTest, OpensFromTheToolTableWithFiveBodies) {
  const TToolRow* found = nullptr;
  for (const TToolRow& row : ToolTable()) {
    if (row.base == L"PLANET") found = &row;
  }
  ASSERT_NE(found, nullptr);
  ASSERT_TRUE(found->factory);
  auto w = found->factory(owner.get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ClassName(), L"AstroPlanetDlg");
  auto* planet = dynamic_cast<F*>(w.get());
  ASSERT_NE(planet, nullptr);
  EXPECT_EQ(planet->Body()->GetCount(), 5);
  EXPECT_EQ(planet->Body()->GetItemIndex(), 0);
}

TEST_F(AstroPlanetTest, WorkedExamplesThroughTheControls) {
  MessageBoxRecorder boxes;
  F w(owner.get());
  // The Sun at J2000, assumed 50 N 10 E, Hs 20 degrees, eye 2 m.
  SetInstant(w, 2000, 1, 1, 12, 0, 0);
  SetInputs(w, L"50", L"10", L"20", L"2");
  Click(w, w.ComputeButton());
  EXPECT_NEAR(Coordinate(w.Edit(F::Gha)), 359.17968, 2e-5);
  EXPECT_NEAR(Coordinate(w.Edit(F::Declination)), -23.03253, 2e-5);
  EXPECT_EQ(w.Edit(F::Declination)->GetText().substr(0, 1), L"S");
  EXPECT_EQ(w.Edit(F::Parallax)->GetText(), L"0.15");
  EXPECT_NEAR(Coordinate(w.Edit(F::ComputedAltitude)), 16.51418, 2e-5);
  EXPECT_NEAR(Coordinate(w.Edit(F::Azimuth)), 188.80838, 2e-5);
  EXPECT_EQ(w.Edit(F::Correction)->GetText(), L"-4.85");
  EXPECT_EQ(w.Edit(F::InterceptNm)->GetText(), L"204.3");
  // The help page's example is this computation, with the almanac's refraction.
  {
    std::ifstream in(std::filesystem::path(std::wstring(ZELKOR_DATA_DIR) + L"help/AstroPlanet.html"), std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* sentence : {"correction &#8722;4.85' and intercept 204.3 nm", "R = cot(Hs + 7.31 / (Hs + 4.4))"}) {
      EXPECT_NE(page.find(sentence), std::string::npos) << sentence;
    }
  }
  // The inputs are rewritten in the chosen notation; the height of eye is not.
  EXPECT_EQ(AnsiFromWide(w.Edit(F::Latitude)->GetText()), FormatLatitude(50, true));
  EXPECT_EQ(AnsiFromWide(w.Edit(F::Longitude)->GetText()), FormatLongitude(10, true));
  EXPECT_EQ(AnsiFromWide(w.Edit(F::SextantAltitude)->GetText()), FormatDegrees(20, true));
  EXPECT_EQ(w.Edit(F::HeightOfEye)->GetText(), L"2");

  // Jupiter on 28 November 2011, 18:30 UT.
  SetInstant(w, 2011, 11, 28, 18, 30, 0);
  Select(w, w.Body(), 3);
  Click(w, w.ComputeButton());
  EXPECT_NEAR(Coordinate(w.Edit(F::Declination)), 10.72691, 2e-5);
  EXPECT_EQ(w.Edit(F::Parallax)->GetText(), L"0.04");
  EXPECT_NEAR(Coordinate(w.Edit(F::ComputedAltitude)), 41.22821, 2e-5);
  EXPECT_NEAR(Coordinate(w.Edit(F::Azimuth)), 131.24853, 2e-5);
  EXPECT_TRUE(boxes.boxes.empty());
  Snapshot(w, L"astro_planet_480.png");
}

TEST_F(AstroPlanetTest, EveryBodyHasItsOwnPlace) {
  F w(owner.get());
  SetInstant(w, 2024, 3, 1, 0, 0, 0);
  SetInputs(w, L"48", L"-5", L"30", L"3");
  std::vector<std::wstring> places;
  for (int body = 0; body < 5; ++body) {
    Select(w, w.Body(), body);
    Click(w, w.ComputeButton());
    places.push_back(w.Edit(F::Gha)->GetText() + L"|" + w.Edit(F::Declination)->GetText());
    for (int f = F::Gha; f < F::FieldCount; ++f) EXPECT_FALSE(w.Edit(f)->GetText().empty()) << body << ' ' << f;
  }
  for (size_t i = 0; i < places.size(); ++i) {
    for (size_t k = i + 1; k < places.size(); ++k) EXPECT_NE(places[i], places[k]) << i << ' ' << k;
  }
}

TEST_F(AstroPlanetTest, NowIsUniversalTime) {
  F w(owner.get());
  SetInstant(w, 2001, 5, 6, 7, 8, 9);
  Click(w, w.NowButton());
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  const SYSTEMTIME day = SystemTimeFromDateTime(w.Date()->GetDate());
  const SYSTEMTIME clock = SystemTimeFromDateTime(w.Time()->GetTime());
  SYSTEMTIME shown = utc;
  shown.wYear = day.wYear;
  shown.wMonth = day.wMonth;
  shown.wDay = day.wDay;
  shown.wHour = clock.wHour;
  shown.wMinute = clock.wMinute;
  shown.wSecond = clock.wSecond;
  EXPECT_NEAR(DateTimeFromSystemTime(shown), DateTimeFromSystemTime(utc), 60.0 / 86400);
}

// "Now" and a new window read the one clock of the program in Universal
// Time, also where the zone is a day ahead of it or behind it: at 00:30 on
// 2 January in UTC+14 and at 23:30 on 31 December in UTC-12 it is 1 January
// in UT, and the Sun is computed for that instant. In both languages.
TEST_F(AstroPlanetTest, NowIsTheClocksUniversalTimeInZonesADayApart) {
  const struct {
    TClockTime utc;
    int zoneMinutes;
  } clocks[] = {
      {{2024, 1, 0, 1, 10, 30, 15, 0}, 14 * 60},
      {{2024, 1, 0, 1, 11, 30, 15, 0}, -12 * 60},
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const auto& c : clocks) {
      FixedZoneClock clock(c.utc, c.zoneMinutes);
      F reference(owner.get());
      SetInstant(reference, c.utc.Year, c.utc.Month, c.utc.Day, c.utc.Hour, c.utc.Minute, c.utc.Second);
      Click(reference, reference.ComputeButton());
      F w(owner.get());
      for (bool pressed : {false, true}) {
        if (pressed) {
          SetInstant(w, 2001, 5, 6, 7, 8, 9);
          Click(w, w.NowButton());
        }
        const SYSTEMTIME day = SystemTimeFromDateTime(w.Date()->GetDate());
        const SYSTEMTIME time = SystemTimeFromDateTime(w.Time()->GetTime());
        const std::string what = std::string(language) + " zone " + std::to_string(c.zoneMinutes) +
                                 (pressed ? " after Now" : " new window");
        EXPECT_EQ(day.wYear, 2024) << what;
        EXPECT_EQ(day.wMonth, 1) << what;
        EXPECT_EQ(day.wDay, 1) << what;
        EXPECT_EQ(time.wHour, c.utc.Hour) << what;
        EXPECT_EQ(time.wMinute, 30) << what;
        EXPECT_EQ(time.wSecond, 15) << what;
        Click(w, w.ComputeButton());
        EXPECT_EQ(w.Edit(F::Gha)->GetText(), reference.Edit(F::Gha)->GetText()) << what;
        EXPECT_EQ(w.Edit(F::Declination)->GetText(), reference.Edit(F::Declination)->GetText()) << what;
      }
    }
  }
}

TEST_F(AstroPlanetTest, PoleAndZenithGiveNumbersAndAnUnreadableLatitudeComputesNothing) {
  MessageBoxRecorder boxes;
  F w(owner.get());
  SetInstant(w, 2000, 1, 1, 12, 0, 0);
  for (const wchar_t* lat : {L"90", L"-90", L"S 23 01.952"}) {
    SetInputs(w, lat, L"-0.8167", L"20", L"2");
    Click(w, w.ComputeButton());
    for (int f = F::Latitude; f < F::FieldCount; ++f) {
      const std::wstring t = w.Edit(f)->GetText();
      EXPECT_EQ(t.find(L"nan"), std::wstring::npos) << lat << ' ' << f;
      EXPECT_EQ(t.find(L"inf"), std::wstring::npos) << lat << ' ' << f;
    }
    // Hs 20 and height of eye 2: 0.4 - 2.7034 (refraction) - 1.8 sqrt(2) arc minutes.
    EXPECT_EQ(w.Edit(F::Correction)->GetText(), L"-4.85") << lat;
    const double hc = Coordinate(w.Edit(F::ComputedAltitude));
    EXPECT_NEAR(std::stod(w.Edit(F::InterceptNm)->GetText()), 60 * (20 - 4.8490 / 60 - hc), 0.06) << lat;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // A latitude that is no angle (or beyond a pole) is not taken as the
  // equator: one error box, and nothing that hangs on it is shown.
  for (const wchar_t* lat : {L"no digits", L"1e300"}) {
    SetInputs(w, lat, L"-0.8167", L"20", L"2");
    boxes.boxes.clear();
    Click(w, w.ComputeButton());
    EXPECT_EQ(boxes.boxes.size(), 1u) << lat;
    for (int f : {F::Azimuth, F::ComputedAltitude, F::InterceptNm}) {
      EXPECT_EQ(w.Edit(f)->GetText(), L"") << lat << ' ' << f;
    }
    // The correction needs no position.
    EXPECT_EQ(w.Edit(F::Correction)->GetText(), L"-4.85") << lat;
  }
}

// Every result needs only what it is computed from: the body's place the
// date and time, Hc and Zn the assumed position, the correction Hs and the
// height of eye, the intercept all four. A field left empty is not given (no
// box); Hs reaches down to a body just below the horizon. In both languages.
TEST_F(AstroPlanetTest, EachResultNeedsOnlyItsOwnInputs) {
  const struct {
    const wchar_t *lat, *lon, *hs, *eye;
    bool altAz, correction, intercept;
    size_t boxes;
    const wchar_t* correctionText;
    int boxLabel = 0;
  } cases[] = {
      {L"50", L"10", L"", L"", true, false, false, 0, L""},
      {L"", L"", L"", L"", false, false, false, 0, L""},
      {L"", L"10", L"", L"", false, false, false, 0, L""},
      {L"50", L"10", L"0", L"2", true, true, true, 0, L"-36.62"},  // the horizon's refraction, 34.48'
      {L"50", L"10", L"0.01", L"0", true, true, true, 0, L"-33.95"},  // just above it, no runaway 60 / Hs
      {L"50", L"10", L"1", L"0", true, true, true, 0, L"-23.93"},
      {L"50", L"10", L"20", L"", true, false, false, 0, L""},
      {L"", L"", L"20", L"2", false, true, false, 0, L"-4.85"},
      {L"50", L"10", L"-0.5", L"2", true, true, true, 0, nullptr},
      {L"50", L"10", L"-1", L"0", true, true, true, 0, L"-49.42"},  // 0.4 - Bennett's refraction at -1
      {L"50", L"10", L"-1.1", L"2", true, false, false, 1, L"", 319},
      {L"50", L"10", L"20", L"-1", true, false, false, 1, L"", 320},
      {L"50", L"10", L"x", L"y", true, false, false, 1, L"", 319},  // one box, for the first field
  };
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    F w(owner.get());
    SetInstant(w, 2000, 1, 1, 12, 0, 0);
    for (const auto& c : cases) {
      const std::string trace = std::string(language) + " " + AnsiFromWide(std::wstring(c.lat) + L"|" + c.lon + L"|" +
                                                                           c.hs + L"|" + c.eye);
      // Results of an earlier computation must not linger.
      for (int f = F::Gha; f < F::FieldCount; ++f) w.Edit(f)->SetText(L"old");
      boxes.boxes.clear();
      SetInputs(w, c.lat, c.lon, c.hs, c.eye);
      Click(w, w.ComputeButton());
      EXPECT_EQ(boxes.boxes.size(), c.boxes) << trace;
      EXPECT_NEAR(Coordinate(w.Edit(F::Gha)), 359.17968, 2e-5) << trace;
      EXPECT_NEAR(Coordinate(w.Edit(F::Declination)), -23.03253, 2e-5) << trace;
      EXPECT_EQ(w.Edit(F::Parallax)->GetText(), L"0.15") << trace;
      EXPECT_EQ(!w.Edit(F::Azimuth)->GetText().empty(), c.altAz) << trace;
      EXPECT_EQ(!w.Edit(F::ComputedAltitude)->GetText().empty(), c.altAz) << trace;
      EXPECT_EQ(!w.Edit(F::Correction)->GetText().empty(), c.correction) << trace;
      EXPECT_EQ(!w.Edit(F::InterceptNm)->GetText().empty(), c.intercept) << trace;
      if (c.correctionText) EXPECT_EQ(w.Edit(F::Correction)->GetText(), c.correctionText) << trace;
      if (c.altAz) EXPECT_NEAR(Coordinate(w.Edit(F::ComputedAltitude)), 16.51418, 2e-5) << trace;
      if (c.intercept) {
        const double ho = Coordinate(w.Edit(F::SextantAltitude)) + std::stod(w.Edit(F::Correction)->GetText()) / 60;
        EXPECT_NEAR(std::stod(w.Edit(F::InterceptNm)->GetText()), 60 * (ho - 16.51418), 0.06) << trace;
      }
      // The box names the refused field and what it allows.
      if (c.boxes) {
        const std::wstring& text = boxes.boxes[0].text;
        EXPECT_NE(text.find(LanguageText(c.boxLabel)), std::wstring::npos) << trace;
        // A letter is named with its position; a number outside, with the range.
        const std::wstring letter =
            WideFromU16(FormatText(Lingua.GetText(2000), {Lingua.GetText(c.boxLabel),
                                                          FormatText(Lingua.GetText(2074), {std::u16string(1, c.hs[0])}), 1}));
        if (c.hs == std::wstring(L"x")) {
          EXPECT_EQ(text, letter) << trace;
        } else {
          EXPECT_NE(text.find(c.boxLabel == 319 ? L"-1" : L"10000"), std::wstring::npos) << trace;
        }
      }
    }
  }
}

TEST_F(AstroPlanetTest, RemembersEditsDateAndTimeButNotTheBody) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    F w(owner.get());
    // Results are left empty: remembered ones are computed afresh on opening.
    for (int f = 0; f < F::Gha; ++f) w.Edit(f)->SetText(L"v" + std::to_wstring(f));
    SetInstant(w, 2011, 11, 28, 18, 30, 5);
    Select(w, w.Body(), 4);
    SaveState(w, ini, w.ClassName());
  }
  {
    F w(owner.get());
    LoadState(w, ini, L"AstroPlanetDlg");
    for (int f = 0; f < F::FieldCount; ++f) EXPECT_EQ(w.Edit(f)->GetText(), f < F::Gha ? L"v" + std::to_wstring(f) : L"");
    const SYSTEMTIME day = SystemTimeFromDateTime(w.Date()->GetDate());
    const SYSTEMTIME clock = SystemTimeFromDateTime(w.Time()->GetTime());
    EXPECT_EQ(day.wYear, 2011);
    EXPECT_EQ(day.wMonth, 11);
    EXPECT_EQ(day.wDay, 28);
    EXPECT_EQ(clock.wHour, 18);
    EXPECT_EQ(clock.wMinute, 30);
    EXPECT_EQ(clock.wSecond, 5);
    EXPECT_EQ(w.Body()->GetItemIndex(), 0);
  }
  // A date that no longer reads leaves now; an ISO date is read.
  F w(owner.get());
  w.SetValue(F::SavedDate, L"garbage");
  w.SetValue(F::SavedTime, L"99:99");
  EXPECT_NEAR(w.Date()->GetDate(), DateTimeFromSystemTime([] {
                SYSTEMTIME st{};
                GetSystemTime(&st);
                return st;
              }()),
              1.0);
  w.SetValue(F::SavedDate, L"2011-11-28");
  const SYSTEMTIME day = SystemTimeFromDateTime(w.Date()->GetDate());
  EXPECT_EQ(day.wYear, 2011);
  EXPECT_EQ(day.wDay, 28);
}

// The remembered date and time read back under another locale: they are
// stored in one fixed notation. A value an older version stored in the
// locale's own format still reads under that locale.
TEST_F(AstroPlanetTest, RemembersDateAndTimeAcrossALocaleChange) {
  struct Format {
    LCTYPE type;
    std::wstring saved;
  };
  std::vector<Format> formats = {{LOCALE_SSHORTDATE, {}}, {LOCALE_STIMEFORMAT, {}}};
  for (Format& f : formats) {
    wchar_t buffer[80] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, f.type, buffer, 80);
    f.saved = buffer;
  }
  auto setFormats = [](const wchar_t* date, const wchar_t* time) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, date));
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, time));
  };
  const std::wstring ini = (dir / "locale.ini").wstring();
  setFormats(L"dd.MM.yyyy", L"HH:mm:ss");
  {
    F w(owner.get());
    SetInstant(w, 2011, 11, 28, 18, 30, 5);
    SaveState(w, ini, w.ClassName());
  }
  setFormats(L"M/d/yyyy", L"h:mm:ss tt");
  auto restored = [&] {
    F w(owner.get());
    LoadState(w, ini, L"AstroPlanetDlg");
    const SYSTEMTIME day = SystemTimeFromDateTime(w.Date()->GetDate());
    const SYSTEMTIME clock = SystemTimeFromDateTime(w.Time()->GetTime());
    return std::array<int, 6>{day.wYear, day.wMonth, day.wDay, clock.wHour, clock.wMinute, clock.wSecond};
  };
  EXPECT_EQ(restored(), (std::array<int, 6>{2011, 11, 28, 18, 30, 5}));
  // Older values in the locale's format, read under that locale.
  std::ofstream(dir / "locale.ini", std::ios::binary) << "[AstroPlanetDlg]\r\nI11=11/28/2011\r\nI12=6:30:05 PM\r\n";
  EXPECT_EQ(restored(), (std::array<int, 6>{2011, 11, 28, 18, 30, 5}));
  for (const Format& f : formats) SetLocaleInfoW(LOCALE_USER_DEFAULT, f.type, f.saved.c_str());
}

}  // namespace
}  // namespace zelkor::test
