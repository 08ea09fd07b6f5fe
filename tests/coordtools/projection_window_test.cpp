// The projection window under Wine: bearings and distances on WGS84 and the
// sphere, refused fields, paste, remembered values and scrolling.
#include "tests/coordtools/coordtools_window_support.h"

namespace zelkor::test {
namespace {

// Runs the same 1000 m line both ways: first projecting the target from start, bearing and
// distance, then recovering distance and bearing from the two positions.
TEST_F(CoordToolsTest, ProjectionOnWgs84AgreesWithGeodSolve) {
  TGC_projection w(owner.get());
  // A fresh window stands on method 1 with no radius shown, and the projection below works with
  // that field empty.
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
  // One step of 1/10000 minute is about 1.67e-6 degrees, so rounding shifts the value by at most
  // about 0.83e-6, just inside the tolerance.
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLon)), 8.009863904036425, 1e-6);
  EXPECT_EQ(w.Edit(TGC_projection::TargetLat)->GetText().substr(0, 2), L"N ");

  // Emptied so that the texts compared below can only come from the bearing button, not from what
  // was typed before.
  w.Edit(TGC_projection::Bearing)->SetText(L"");
  w.Edit(TGC_projection::Distance)->SetText(L"");
  // The target is typed again with all its digits: the rounded text in the field may be off by
  // some 9 cm, enough to spoil the two decimals of the distance.
  w.Edit(TGC_projection::TargetLat)->SetText(L"50.006356789657573");
  w.Edit(TGC_projection::TargetLon)->SetText(L"8.009863904036425");
  Click(w, w.BearingButton());
  EXPECT_EQ(w.Edit(TGC_projection::Distance)->GetText(), L"1000.00");
  EXPECT_EQ(w.Edit(TGC_projection::Bearing)->GetText(), L"45.0000");
  Snapshot(w, L"coordtools_projection.png");
}

TEST_F(CoordToolsTest, ProjectionOnTheSphere) {
  TGC_projection w(owner.get());
  // Choosing a method also fills in the Radius field, 6366707.02 for index 0 and 6378137.00 for
  // index 1.
  Select(w, w.Method(), 0);
  EXPECT_EQ(w.Edit(TGC_projection::Radius)->GetText(), L"6366707.02");
  Select(w, w.Method(), 1);
  EXPECT_EQ(w.Edit(TGC_projection::Radius)->GetText(), L"6378137.00");
  // Back to the sphere, or the projection would run with method 1.
  Select(w, w.Method(), 0);
  w.Edit(TGC_projection::StartLat)->SetText(L"50");
  w.Edit(TGC_projection::StartLon)->SetText(L"8");
  w.Edit(TGC_projection::Bearing)->SetText(L"45");
  w.Edit(TGC_projection::Distance)->SetText(L"1000");
  Click(w, w.ProjectButton());
  // GeodSolve -e 6366707.0194937074 0: 50.006363030752581 8.009901084316670.
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLat)), 50.006363030752581, 1e-6);
  // The WGS84 results for the same input differ by about 6e-6 degrees in latitude and 37e-6 in
  // longitude, so a mix-up of the methods exceeds the tolerance.
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLon)), 8.009901084316670, 1e-6);
}

// The opposite of 270 is 90, but that of 180 is written as 360 and not as 0. Degrees with minutes
// are read too: 45° 30' is 45.5, which gives 225.5.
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
  // The bearing is still the 180.0000 left by the last case; projecting needs it, because an empty
  // bearing is refused there. With distance 0 the target must equal the start.
  w.Edit(TGC_projection::StartLat)->SetText(L"50.5");
  w.Edit(TGC_projection::StartLon)->SetText(L"-8.25");
  w.Edit(TGC_projection::Distance)->SetText(L"0");
  Click(w, w.ProjectButton());
  // Compared with the formatter's own output instead of a literal, so the check follows the
  // current CoordDisplayMode.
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
    // The Radius cases use the sphere, since method 1 projects even with an empty radius.
    int method;  // 0: sphere, 1: WGS84
    const wchar_t* unreadable;  // the character the box names, or none: the range
    // Above 0 it is the place of the unreadable character, counted from 1: the m of "1000m" is at
    // 5. Below 0 it is the negated place of a stray blank: -2 for "1 000". 0 stands for a range
    // refusal, which empty fields get as well.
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
  // Text numbers of the field names, indexed by Field like the ranges below. A field added to the
  // enum without a row here gets 0, and null pointers in the ranges.
  const int rows[TGC_projection::FieldCount] = {75, 76, 77, 78, 79, 80, 414};
  const wchar_t* allowed[TGC_projection::FieldCount][2] = {{L"-90", L"90"}, {L"-180", L"180"}, {L"-360", L"360"},
                                                           {L"0", L"100000000"}, {L"-90", L"90"}, {L"-180", L"180"},
                                                           {L"1", L"6400000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << AnsiFromWide(c.text));
    MessageBoxRecorder boxes;
    TGC_projection w(owner.get());
    // Must come before the bad text is set: choosing a method rewrites the radius and would wipe
    // out the Radius cases.
    Select(w, w.Method(), c.method);
    w.Edit(TGC_projection::StartLat)->SetText(L"50");
    w.Edit(TGC_projection::StartLon)->SetText(L"8");
    w.Edit(TGC_projection::Bearing)->SetText(L"45");
    w.Edit(TGC_projection::Distance)->SetText(L"1000");
    // Not a coordinate on purpose: the single box expected below is about another field, so
    // projecting must neither read nor change the target.
    w.Edit(TGC_projection::TargetLat)->SetText(L"old");
    w.Edit(c.field)->SetText(c.text);
    Click(w, w.ProjectButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const std::wstring name = Text(rows[c.field]);
    // Built for every case but compared only when the position is negative; the minus sign turns
    // -2 into place 2.
    const std::wstring blank =
        WideFromU16(FormatText(Lingua.GetText(2001), {U16FromWide(name), Lingua.GetText(2070), -c.position}));
    EXPECT_EQ(boxes.boxes[0].text, c.unreadable     ? Unreadable(name, c.unreadable, c.position)
                                   : c.position < 0 ? blank
                                                    : Refused(name, allowed[c.field][0], allowed[c.field][1]));
    EXPECT_EQ(w.Edit(TGC_projection::TargetLat)->GetText(), L"old");
  }
}

// Within half a degree of the antipode the distance is solved too (it was
// once refused): GeodSolve -i gives 9.54567269474 and 20003008.421509 m.
TEST_F(CoordToolsTest, ProjectionSolvesANearlyAntipodalPair) {
  // The shortest line between these two points on the equator does not follow it: along the
  // equator it would be about 20026376 m, some 23 km longer. Hence a bearing near 10 degrees
  // instead of 90.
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
  // Three failures in a row, each adding one box: an empty clipboard, a text without a position,
  // and no last position remembered yet.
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
  // Filled in before the paste, which projects straight away and needs both values. Distance 0
  // puts the target on the pasted start, so 8° 30' must show up as 8.5 there.
  w.Edit(TGC_projection::Distance)->SetText(L"0");
  w.Edit(TGC_projection::Bearing)->SetText(L"0");
  w.PasteStart(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::StartLat)), 50.125, 1e-9);
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLon)), 8.5, 1e-9);  // projected at once

  Settings.LastPositionText = {u"N 51\u00B0 00.000", u"E 7\u00B0 00.000"};
  w.UseLastPosition(nullptr);
  EXPECT_EQ(w.Edit(TGC_projection::StartLat)->GetText(), L"N 51\u00B0 00.000");
  // The target moves on from 50.125 to 51, so taking the last position projects at once too.
  EXPECT_NEAR(Coordinate(w.Edit(TGC_projection::TargetLat)), 51.0, 1e-9);
  EXPECT_EQ(boxes.boxes.size(), 3u);
}

TEST_F(CoordToolsTest, ProjectionRemembersItsValues) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    // This window is gone before the second one is made, so the values found there can only come
    // from the ini file.
    TGC_projection w(owner.get());
    // Texts such as "v0" are no coordinates: the fields are saved and loaded as plain text,
    // without being checked.
    for (int i = 0; i < TGC_projection::FieldCount; ++i) w.Edit(static_cast<TGC_projection::Field>(i))->SetText(L"v" + std::to_wstring(i));
    w.Method()->SetItemIndex(17);
    SaveState(w, ini, w.ClassName());
  }
  TGC_projection w(owner.get());
  // Loaded by the literal name although saved under ClassName(): a renamed class would no longer
  // find the values users have stored.
  LoadState(w, ini, L"ProjectionDlg");
  for (int i = 0; i < TGC_projection::FieldCount; ++i) {
    EXPECT_EQ(w.Edit(static_cast<TGC_projection::Field>(i))->GetText(), L"v" + std::to_wstring(i));
  }
  EXPECT_EQ(w.Method()->GetItemIndex(), 17);
  // Index 7 follows the seven fields 0 to 6 and addresses the method; a text that is no number
  // sets it to 1.
  w.SetValue(7, L"x");
  EXPECT_EQ(w.Method()->GetItemIndex(), 1);
}


// The arrows of the scroll bar move one row (they once moved one pixel), and
// the mouse wheel scrolls rows too.
TEST_F(CoordToolsTest, ScrollingMovesByRowsAndFollowsTheWheel) {
  TGC_projection w(owner.get());
  // Made too small for its content, as otherwise there would be nothing to scroll.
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
  // Taken before the wheel turns, to measure afterwards how far the control itself has moved.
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
  // The last reachable position is nMax - nPage + 1: with nMax 399 and nPage 160 it is 240. A
  // notch that would go further stops there.
  const int expected = std::min<int>(static_cast<int>(rows) * row, si.nMax - static_cast<int>(si.nPage) + 1);
  EXPECT_EQ(si.nPos, expected);
  RECT moved{};
  GetWindowRect(w.Edit(TGC_projection::Bearing)->Handle, &moved);
  EXPECT_EQ(field.top - moved.top, expected);  // the controls moved with the content
  // Half a notch at a time adds up to one.
  SendMessageW(w.Handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  // Half a notch, 60 of 120, moves nothing yet but has to be remembered for the next message.
  EXPECT_EQ(GetScrollPos(w.Handle, SB_VERT), expected);
  SendMessageW(w.Handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  // If the way down was cut short by the end of the range, a full notch back would pass the top,
  // so the position stops at 0.
  EXPECT_EQ(GetScrollPos(w.Handle, SB_VERT), std::max(0, expected - static_cast<int>(rows) * row));
}

}  // namespace
}  // namespace zelkor::test
