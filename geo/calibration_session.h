#pragma once
// The map calibration tool's points without its window: 30 calibration
// points, the one being edited, and the texts of its four fields.
#include <climits>
#include <cstdint>
#include <string>

#include "geo/ozi_map_file.h"

namespace zelkor {

// A point's pixel row and column are whole numbers from 0 up to this.
inline constexpr std::int32_t LargestPixel = INT32_MAX;

// The four field texts of a point (Windows-1252).
struct TPointFields {
  std::string latitude, longitude, row, column;
};

struct TCalibrationSession {
  TCalibrationPoints Points{};
  std::int32_t Current = 0;  // 0 to 29; shown as 1 to 30

  // After an image is loaded: no point set, point 1 current, and points 1 to
  // 4 given starting coordinates (still not set).
  void Restart();
  // The current point placed at an image pixel; its coordinates stay.
  void Place(std::int32_t x, std::int32_t y);
  // The fields of the current point: empty texts when it is not set.
  TPointFields Fields() const;
  // Reads the fields into the current point. A point that is not set reads
  // nothing and succeeds; otherwise all four must be readable (a latitude and
  // a longitude in any notation and on the globe, pixel values whole decimal
  // numbers from 0) or nothing is stored and BadField names the first
  // unreadable one (0 latitude, 1 longitude, 2 row, 3 column).
  bool Store(const TPointFields& fields);
  std::int32_t BadField = -1;
  // Moves on (or back) after storing the fields; false when they could not be
  // read (the current point then stays). At the last (first) point the fields
  // are stored and the point stays.
  bool Next(const TPointFields& fields);
  bool Previous(const TPointFields& fields);
  // Removes the current point: the following points move up one place and
  // point 30 becomes not set.
  void Delete();
};

struct TLabelPosition {
  std::int32_t left = 0, top = 0;
};

// Where a point's number is written: centred 25 pixels from the point towards
// the image centre, or to the right of the point when it lies closer than 20
// pixels to the centre. view: the point in the map view; the point and the
// centre in image pixels; text: the number's width and height.
TLabelPosition PointLabelPosition(std::int32_t viewX, std::int32_t viewY, std::int32_t pointX, std::int32_t pointY,
                                  std::int32_t centreX, std::int32_t centreY, std::int32_t textWidth,
                                  std::int32_t textHeight);

}  // namespace zelkor
