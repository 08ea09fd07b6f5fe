#include "framework/coord_text.h"

#include <cmath>
#include <cstdint>

#include "framework/number_text.h"

namespace zelkor {
namespace {

// One rounding step of a sexagesimal notation, as the number of steps per
// degree: minutes with 3 or 4 decimals, seconds with 1 or 2 decimals.
struct StepGrid {
  int64_t per_degree;
  int64_t per_minute;
  int64_t per_second;  // 0 for the minutes notation
  int decimals;        // of the last field shown
};

constexpr StepGrid kMinutesNormal{60000, 1000, 0, 3};
constexpr StepGrid kMinutesPrecise{600000, 10000, 0, 4};
constexpr StepGrid kSecondsNormal{36000, 600, 10, 1};
constexpr StepGrid kSecondsPrecise{360000, 6000, 100, 2};

// Beyond this many steps the count no longer fits 64 bits; such values (more
// than about 10^13 degrees) have no meaningful minutes anyway.
constexpr double kMaxSteps = 9.0e18;

std::string NonFiniteText(double value) { return FormatFixed(value, 0); }

// "<whole>.<fraction>" of a count of 1/10^decimals units, exactly.
std::string FixedFromUnits(int64_t units, int decimals) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return FormatInteger(units / scale) + "." + FormatInteger(units % scale, decimals);
}

// The value counted in whole steps, rounded to nearest with ties to even. The
// step is the double nearest to 1/per_degree and the count is value / step, so
// that the rounding is that of the step the display shows.
bool CountSteps(double value, const StepGrid& grid, int64_t& steps) {
  double step = 1.0 / static_cast<double>(grid.per_degree);
  double count = std::nearbyint(std::fabs(value) / step);
  if (!(count < kMaxSteps)) return false;
  steps = static_cast<int64_t>(count);
  return true;
}

// The sign goes in front of the whole degrees whenever the rounded value is
// below zero, also when the whole degrees are 0.
std::string SignPrefix(double value, int64_t steps) { return value < 0 && steps != 0 ? "-" : ""; }

std::string HugeDegrees(double value) {
  // Whole degrees only: a double this large has no fraction left.
  return FormatFixed(std::trunc(value), 0) + kDegreeSign;
}

}  // namespace

std::string FormatDegreesDecimal(double value, bool precise) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return precise ? FormatFixed(value, 8) + kDegreeSign : FormatFixed(value, 6) + '"';
}

std::string FormatDegreesMinutes(double value, bool precise) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const StepGrid& grid = precise ? kMinutesPrecise : kMinutesNormal;
  int64_t steps;
  if (!CountSteps(value, grid, steps)) return HugeDegrees(value) + " 0." + std::string(grid.decimals, '0');
  int64_t degrees = steps / grid.per_degree;
  int64_t minute_units = steps % grid.per_degree;
  return SignPrefix(value, steps) + FormatInteger(degrees) + kDegreeSign + " " +
         FixedFromUnits(minute_units, grid.decimals);
}

std::string FormatDegreesMinutesSeconds(double value, bool precise) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const StepGrid& grid = precise ? kSecondsPrecise : kSecondsNormal;
  int64_t steps;
  if (!CountSteps(value, grid, steps)) {
    return HugeDegrees(value) + " 00' 0." + std::string(grid.decimals, '0') + '"';
  }
  int64_t degrees = steps / grid.per_degree;
  int64_t rest = steps % grid.per_degree;
  int64_t minutes = rest / grid.per_minute;
  int64_t second_units = rest % grid.per_minute;
  return SignPrefix(value, steps) + FormatInteger(degrees) + kDegreeSign + " " + FormatInteger(minutes, 2) +
         "' " + FixedFromUnits(second_units, grid.decimals) + '"';
}

std::string FormatDegrees(double value, bool precise, int32_t mode) {
  switch (mode) {
    case cdmDegrees:
      return FormatDegreesDecimal(value, precise);
    case cdmMinutesSeconds:
      return FormatDegreesMinutesSeconds(value, precise);
    default:
      return FormatDegreesMinutes(value, precise);
  }
}

std::string FormatDegrees(double value, bool precise) { return FormatDegrees(value, precise, CoordDisplayMode); }

std::string FormatLatitude(double value, bool precise) {
  // fabs also turns negative zero into zero, which is north.
  return (value < 0 ? "S " : "N ") + FormatDegrees(std::fabs(value), precise);
}

std::string FormatLongitude(double value, bool precise) {
  return (value < 0 ? "W " : "E ") + FormatDegrees(std::fabs(value), precise);
}

namespace {
std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}
}  // namespace

std::string FormatLatitudeCompact(double value, bool precise) {
  return WithoutBlanks(FormatLatitude(value, precise));
}

std::string FormatLongitudeCompact(double value, bool precise) {
  return WithoutBlanks(FormatLongitude(value, precise));
}

namespace {

bool IsCoordDigit(char c) { return c >= '0' && c <= '9'; }

// Digits after a decimal mark, as a fraction. Digits past the eighteenth change
// a double by less than 1e-18 and are read over without being added, so that a
// long run can neither overflow nor turn the value into NaN.
double ReadFraction(std::string_view text, size_t& pos) {
  constexpr int kMaxFractionDigits = 18;
  uint64_t digits = 0;
  int count = 0;
  double scale = 1.0;
  while (pos < text.size() && IsCoordDigit(text[pos])) {
    if (count < kMaxFractionDigits) {
      digits = digits * 10 + static_cast<uint64_t>(text[pos] - '0');
      scale *= 10.0;  // exact: powers of ten up to 10^22 are doubles
      ++count;
    }
    ++pos;
  }
  return static_cast<double>(digits) / scale;
}

}  // namespace

// Grammar, read left to right byte by byte:
//   sign    = "-" | "N" | "E" | "S" | "W"
//   number  = digit {digit} [("." | ",") {digit}] | "." {digit}
//   other bytes are skipped
bool ParseCoordinate(std::string_view text, double& value) {
  double sign = 1.0;
  double slots[3] = {0.0, 0.0, 0.0};
  int count = 0;
  size_t pos = 0;
  while (pos < text.size() && text[pos] != '\0') {
    char c = text[pos];
    if (c == '-' || c == 'S' || c == 'W') {
      sign = -1.0;
      ++pos;
    } else if (c == 'N' || c == 'E') {
      sign = 1.0;
      ++pos;
    } else if (IsCoordDigit(c)) {
      double number = 0.0;
      while (pos < text.size() && IsCoordDigit(text[pos])) number = number * 10.0 + (text[pos++] - '0');
      if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        number += ReadFraction(text, pos);
      }
      if (count < 3) slots[count++] = number;
    } else if (c == '.') {
      ++pos;
      double number = ReadFraction(text, pos);
      if (count < 3) slots[count++] = number;
    } else {
      ++pos;
    }
  }
  double result = sign * (slots[0] + slots[1] / 60.0 + (slots[2] / 60.0) / 60.0);
  if (!std::isfinite(result)) {
    value = 0.0;
    return false;
  }
  value = result;
  return true;
}

}  // namespace zelkor
