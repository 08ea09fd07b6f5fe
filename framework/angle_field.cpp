#include "framework/angle_field.h"

#include <cmath>

#include "framework/coord_text.h"

namespace zelkor {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c != 0 && static_cast<unsigned char>(c) <= 32; }

// Degree, minute and second marks as the program writes them, and the
// masculine ordinal that keyboards without a degree key offer instead.
bool IsMark(char c) { return c == kDegreeSign || c == '\xBA' || c == '\'' || c == '"'; }

bool IsHemisphere(char c, TAngleField kind) {
  switch (kind) {
    case TAngleField::Latitude: return c == 'N' || c == 'S';
    // "O" (Ost) is the German east: read over by ParseCoordinate, so the
    // value stays positive, as after "E".
    case TAngleField::Longitude: return c == 'E' || c == 'W' || c == 'O';
    case TAngleField::Bearing: return false;
  }
  return false;
}

// One number as ParseCoordinate reads it: digits with an optional fraction
// after "." or ",", or a fraction alone after ".". Returns its value and
// whether it had a fraction; pos moves past it.
double ReadNumber(std::string_view text, size_t& pos, bool& fraction) {
  double value = 0;
  while (pos < text.size() && IsDigit(text[pos])) value = value * 10 + (text[pos++] - '0');
  fraction = false;
  if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
    ++pos;
    double scale = 0.1;
    while (pos < text.size() && IsDigit(text[pos])) {
      value += (text[pos++] - '0') * scale;
      scale /= 10;
      fraction = true;
    }
  }
  return value;
}

}  // namespace

std::optional<double> ReadAngleField(std::string_view text, TAngleField kind) {
  int numbers = 0, signs = 0;
  bool lastHadFraction = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsDigit(c) || (c == '.' && pos + 1 < text.size() && IsDigit(text[pos + 1]))) {
      // A number after one with a fraction ("52.5 30") or a fourth number has
      // no place in any notation.
      if (lastHadFraction || ++numbers > 3) return std::nullopt;
      const double value = ReadNumber(text, pos, lastHadFraction);
      if (numbers > 1 && !(value < 60)) return std::nullopt;  // minutes and seconds
    } else if (c == '-' || c == '+' || IsHemisphere(c, kind)) {
      if (++signs > 1) return std::nullopt;
      ++pos;
    } else if (IsBlank(c) || IsMark(c)) {
      ++pos;
    } else {
      return std::nullopt;
    }
  }
  if (numbers == 0) return std::nullopt;
  double value = 0;
  if (!ParseCoordinate(text, value)) return std::nullopt;
  if (!AngleFieldDomain(kind).Contains(value)) return std::nullopt;
  return value;
}

TNumberDomain AngleFieldDomain(TAngleField kind) {
  const double limit = kind == TAngleField::Latitude ? 90 : kind == TAngleField::Longitude ? 180 : 360;
  return {-limit, limit};
}

}  // namespace zelkor
