// The cross-bearing window under Wine: targets and bearings, refusals.
#include "tests/coordtools/coordtools_window_support.h"

namespace zelkor::test {
namespace {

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

// Targets the geodesics give where a plane or a sphere would not: opposite
// bearings along a parallel, an observer exactly on a pole, and a target
// 19,979 km from observer 1, near its antipode (GeodSolve -i: azimuths
// 26.4532903 and -43.1427277 from the observers to -19.2361307 -8.8966987;
// once refused).
TEST_F(CoordToolsTest, CrossBearingTargetsOfTheEllipsoid) {
  MessageBoxRecorder boxes;
  TGC_Kreuzpeilung w(owner.get());
  const struct {
    const wchar_t* inputs[6];
    double lat, lon;
  } cases[] = {
      {{L"50", L"8", L"90", L"50", L"9", L"270"}, 49.9989227, 8.5},
      {{L"90", L"0", L"180", L"50", L"10", L"270"}, 49.5663197, 0},
      {{L"-90", L"0", L"0", L"-50", L"10", L"270"}, -49.5663197, 0},
      {{L"19.3932401859552", L"171.439099597462", L"26.4532902761302", L"-19.2451006307511", L"-8.88784851418817",
        L"-43.1427276817183"},
       -19.2361306630122, -8.89669873624865},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AnsiFromWide(c.inputs[0]));
    for (int i = 0; i < 6; ++i) w.Edit(i)->SetText(c.inputs[i]);
    Click(w, w.ComputeButton());
    // Shown in minutes to three decimals: 2e-5 degrees.
    EXPECT_NEAR(Coordinate(w.Edit(TGC_Kreuzpeilung::TargetLat)), c.lat, 2e-5);
    EXPECT_NEAR(Coordinate(w.Edit(TGC_Kreuzpeilung::TargetLon)), c.lon, 2e-5);
  }
  EXPECT_TRUE(boxes.boxes.empty());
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

}  // namespace
}  // namespace zelkor::test
