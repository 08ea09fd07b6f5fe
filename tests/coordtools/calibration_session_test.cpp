/*
 * Checks a session that pairs pixel positions with latitude and longitude, one point at a time.
 * Restart comes first and presets coordinates; Place then marks the point at Current as set and
 * gives it a pixel. Fields turns that point into text, and Store reads edited text back, with Next
 * and Previous storing before they move. The last test covers PointLabelPosition, which needs no
 * session.
 */
#include "geo/calibration_session.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/coord_text.h"

namespace zelkor {
namespace {

// Point i gets x = 10 * (i + 1) and y = 20 * (i + 1), so a point's x tells where it came from
// after others have moved.
TCalibrationSession WithSetPoints(int count) {
  TCalibrationSession s;
  s.Restart();
  for (int i = 0; i < count; ++i) {
    // Place works on the point at Current, so the index has to be set before each call.
    s.Current = i;
    s.Place(10 * (i + 1), 20 * (i + 1));
  }
  s.Current = 0;
  return s;
}

TEST(CalibrationSession, RestartPresetsFourPointsUnset) {
  TCalibrationSession s = WithSetPoints(6);
  s.Points[4].latitude = 1.5;
  s.Current = 7;
  s.Restart();
  EXPECT_EQ(s.Current, 0);
  for (const TCalibrationPoint& p : s.Points) EXPECT_FALSE(p.set);
  EXPECT_EQ(s.Points[0].latitude, 49.346284);
  EXPECT_EQ(s.Points[3].longitude, 8.133252);
  EXPECT_EQ(s.Points[4].latitude, 1.5);  // other values stay
  // The first point has its preset latitude again, yet an unset point shows empty text.
  EXPECT_EQ(s.Fields().latitude, "");
}

// Place supplies only the pixel, x as column and y as row; the latitude and longitude shown are
// still the presets from Restart.
TEST(CalibrationSession, PlacedPointShowsItsFields) {
  TCalibrationSession s;
  s.Restart();
  s.Place(310, 170);
  const TPointFields f = s.Fields();
  EXPECT_EQ(f.latitude, FormatLatitude(49.346284, true));
  EXPECT_EQ(f.longitude, FormatLongitude(8.133509, true));
  EXPECT_EQ(f.row, "170");
  EXPECT_EQ(f.column, "310");
}

TEST(CalibrationSession, StoreNeedsFourReadableFields) {
  const struct {
    TPointFields fields;
    bool ok;
    // Index of the refused field in the order latitude, longitude, row, column; -1 when all four
    // are read.
    int badField;
  } cases[] = {
      {{"N 50 07.500", "E 8 30.000", "12", "34"}, true, -1},
      {{"50.125", "8.5", " 12 ", "0"}, true, -1},
      {{"-90", "180", "0", "2147483647"}, true, -1},
      // "O" (Ost), the German east, as the paste pattern takes it.
      {{"N 50 07.500", "O 8 30.000", "12", "34"}, true, -1},
      {{"N 50 07.500", "-O 8 30.000", "12", "34"}, false, 1},
      {{"50.125", "8.5", " 12 ", "-3"}, false, 3},
      {{"N 50 07.500", "E 8 30.000", "12.5", "34"}, false, 2},
      {{"N 50 07.500", "E 8 30.000", "12", ""}, false, 3},
      {{"N 50 07.500", "E 8 30.000", "x", "34"}, false, 2},
      {{"N 50 07.500", "E 8 30.000", "99999999999", "34"}, false, 2},
      {{std::string(400, '9'), "8", "1", "2"}, false, 0},
      {{"abc", "8", "1", "2"}, false, 0},
      {{"", "8", "1", "2"}, false, 0},
      {{"90.0001", "8", "1", "2"}, false, 0},
      {{"50", "E 180.0001", "1", "2"}, false, 1},
      {{"50", "nan", "1", "2"}, false, 1},
  };
  for (const auto& c : cases) {
    TCalibrationSession s = WithSetPoints(1);
    // A copy, because a refused Store must leave the point as it was, even when the fields ahead
    // of the bad one were readable.
    const TCalibrationPoint before = s.Points[0];
    EXPECT_EQ(s.Store(c.fields), c.ok) << c.fields.latitude << " " << c.fields.row;
    EXPECT_EQ(s.BadField, c.badField) << c.fields.latitude << " " << c.fields.row;
    if (c.ok) {
      EXPECT_GT(s.Points[0].longitude, 8) << c.fields.longitude;  // every longitude above is east
      EXPECT_EQ(s.Points[0].y, std::stoi(c.fields.row));
      EXPECT_EQ(s.Points[0].x, std::stoi(c.fields.column));
    } else {
      EXPECT_EQ(s.Points[0].x, before.x);
      EXPECT_EQ(s.Points[0].latitude, before.latitude);
    }
  }
}

// Text is read only for a set point, so garbage neither fails here nor keeps Next from moving on.
TEST(CalibrationSession, UnsetPointStoresNothingAndSucceeds) {
  TCalibrationSession s;
  s.Restart();
  EXPECT_TRUE(s.Store({"garbage", "", "x", "y"}));
  EXPECT_TRUE(s.Next({"garbage", "", "x", "y"}));
  EXPECT_EQ(s.Current, 1);
}

TEST(CalibrationSession, StepsStopAtTheEnds) {
  TCalibrationSession s = WithSetPoints(1);
  EXPECT_TRUE(s.Previous(s.Fields()));
  EXPECT_EQ(s.Current, 0);
  // At the first point too, what was typed is read, not passed over.
  EXPECT_FALSE(s.Previous({"abc", "E 2", "1", "2"}));
  EXPECT_EQ(s.BadField, 0);
  EXPECT_FALSE(s.Next({"N 1", "E 2", "a", "b"}));
  EXPECT_EQ(s.Current, 0);
  // Index 29 is the last point, and it is unset here, so the bad text passes and only the end
  // stops the step.
  s.Current = 29;
  EXPECT_TRUE(s.Next({"bad", "bad", "bad", "bad"}));
  EXPECT_EQ(s.Current, 29);
}

TEST(CalibrationSession, DeleteMovesTheFollowingPointsUp) {
  TCalibrationSession s = WithSetPoints(5);
  s.Current = 2;
  s.Delete();
  EXPECT_EQ(s.Points[0].x, 10);
  EXPECT_EQ(s.Points[1].x, 20);
  EXPECT_EQ(s.Points[2].x, 40);
  EXPECT_EQ(s.Points[3].x, 50);
  EXPECT_TRUE(s.Points[3].set);
  EXPECT_FALSE(s.Points[4].set);
  EXPECT_EQ(s.Current, 2);

  TCalibrationSession last = WithSetPoints(30);
  last.Current = 29;
  last.Delete();
  EXPECT_FALSE(last.Points[29].set);
  // With no following point to move up, only the set flag is cleared; x keeps its 10 * 30.
  EXPECT_EQ(last.Points[29].x, 300);
  EXPECT_TRUE(last.Points[28].set);
}

TEST(CalibrationSession, LabelPositions) {
  // The offset starts from (vx, vy), while its direction runs from (px, py) to (cx, cy). On the
  // diagonal, 25 pixels give 25 / sqrt(2), about 18 each way, and half the text size is then
  // subtracted to centre the label.
  const struct {
    int vx, vy, px, py, cx, cy, tw, th;
    TLabelPosition expected;
  } cases[] = {
      // Near the centre: to the right of the point.
      {100, 100, 50, 50, 60, 60, 10, 16, {100 + 25 + 5, 100 - 8}},
      // Top-left corner: 25 pixels towards the centre along the diagonal.
      {0, 0, 0, 0, 100, 100, 10, 16, {18 - 5, 18 - 8}},
      // Straight left of the centre.
      {10, 20, 0, 50, 100, 50, 8, 12, {35 - 4, 20 - 6}},
      // Straight above and straight below the centre.
      {40, 5, 50, 0, 50, 100, 10, 16, {40 - 5, 30 - 8}},
      {40, 205, 50, 100, 50, 0, 10, 16, {40 - 5, 180 - 8}},
      // Exactly 20 pixels from the centre is no longer near it.
      {100, 100, 0, 0, 20, 0, 10, 16, {125 - 5, 100 - 8}},
      {100, 100, 0, 0, 0, 20, 10, 16, {100 - 5, 125 - 8}},
  };
  for (const auto& c : cases) {
    const TLabelPosition p = PointLabelPosition(c.vx, c.vy, c.px, c.py, c.cx, c.cy, c.tw, c.th);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
  }
}

}  // namespace
}  // namespace zelkor
