/*
 * Edits a fixed set of calibration points, each tying a pixel position to a latitude and
 * longitude, one point at a time. Current selects the point being edited: Place sets its pixel
 * position, Fields gives its values as text, and Store reads edited text back. Next and Previous
 * store first and move only if that succeeds, so a refused entry stays current with BadField
 * telling which field failed. PointLabelPosition uses none of this state and works out where a
 * point's label goes.
 */
#include "geo/calibration_session.h"

#include <cmath>

#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/number_field.h"
#include "framework/number_text.h"

namespace zelkor {

void TCalibrationSession::Restart() {
  for (TCalibrationPoint& p : Points) p.set = false;
  Current = 0;
  static const double preset[4][2] = {
      {49.346284, 8.133509}, {49.346263, 8.157134}, {49.34042, 8.15767}, {49.339497, 8.133252}};
  for (int i = 0; i < 4; ++i) {
    Points[i].latitude = preset[i][0];
    Points[i].longitude = preset[i][1];
  }
}

// Latitude and longitude stay as they were, so after Restart a newly placed point shows its preset
// position.
void TCalibrationSession::Place(std::int32_t x, std::int32_t y) {
  TCalibrationPoint& p = Points[Current];
  p.set = true;
  p.x = x;
  p.y = y;
}

TPointFields TCalibrationSession::Fields() const {
  const TCalibrationPoint& p = Points[Current];
  if (!p.set) return {};
  return {FormatLatitude(p.latitude, true), FormatLongitude(p.longitude, true), FormatInteger(p.y),
          FormatInteger(p.x)};
}

// A point not yet set ignores the fields and succeeds. Otherwise all four are read before any is
// written, so a refusal leaves the point unchanged; with longitude and column both bad, BadField
// is 1, the first.
bool TCalibrationSession::Store(const TPointFields& fields) {
  TCalibrationPoint& p = Points[Current];
  BadField = -1;
  if (!p.set) return true;
  const auto latitude = ReadAngleField(fields.latitude, TAngleField::Latitude);
  const auto longitude = ReadAngleField(fields.longitude, TAngleField::Longitude);
  const auto row = ReadIntegerField(fields.row, 0, LargestPixel);
  const auto column = ReadIntegerField(fields.column, 0, LargestPixel);
  BadField = !latitude ? 0 : !longitude ? 1 : !row ? 2 : !column ? 3 : -1;
  if (BadField >= 0) return false;
  p.latitude = *latitude;
  p.longitude = *longitude;
  p.y = *row;
  p.x = *column;
  return true;
}

// The fields are stored (or refused) at the first and last point too, so
// that what was typed there is never passed over.
bool TCalibrationSession::Next(const TPointFields& fields) {
  if (!Store(fields)) return false;
  if (Current < static_cast<std::int32_t>(CalibrationPointCount) - 1) ++Current;
  return true;
}

bool TCalibrationSession::Previous(const TPointFields& fields) {
  if (!Store(fields)) return false;
  if (Current > 0) --Current;
  return true;
}

// Later points move down one place while Current stays, so it then selects the point that
// followed.
void TCalibrationSession::Delete() {
  const std::int32_t last = static_cast<std::int32_t>(CalibrationPointCount) - 1;
  for (std::int32_t i = Current; i < last; ++i) Points[i] = Points[i + 1];
  Points[last].set = false;
}

// Centres the label 25 pixels from the point towards the centre: with the centre 30 right and 40
// below, d is 50 and the shift is 15 and 20. Under 20 pixels it goes to the right instead, which
// also avoids dividing by zero.
TLabelPosition PointLabelPosition(std::int32_t viewX, std::int32_t viewY, std::int32_t pointX, std::int32_t pointY,
                                  std::int32_t centreX, std::int32_t centreY, std::int32_t textWidth,
                                  std::int32_t textHeight) {
  const double dx = static_cast<double>(centreX) - pointX;
  const double dy = static_cast<double>(centreY) - pointY;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d < 20) return {viewX + 25 + textWidth / 2, viewY - textHeight / 2};
  // Rounded to nearest, ties to even.
  const auto left = static_cast<std::int32_t>(std::nearbyint(viewX + 25 * dx / d));
  const auto top = static_cast<std::int32_t>(std::nearbyint(viewY + 25 * dy / d));
  return {left - textWidth / 2, top - textHeight / 2};
}

}  // namespace zelkor
