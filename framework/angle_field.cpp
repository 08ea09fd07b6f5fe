#include "framework/angle_field.h"

#include <cmath>
#include <string>

#include "framework/coord_text.h"

namespace zelkor {
namespace {

bool IsAngleDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c != 0 && static_cast<unsigned char>(c) <= 32; }

// Degree, minute and second marks as the program writes them, the masculine
// ordinal that keyboards without a degree key offer instead, and the
// typographic quotes and acute accent that pages and word processors put in
// place of the minute and second marks.
bool IsMark(char c) {
  return c == kDegreeSign || c == '\xBA' || c == '\'' || c == '"' || c == '\x92' || c == '\x94' || c == '\xB4';
}

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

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
  while (pos < text.size() && IsAngleDigit(text[pos])) value = value * 10 + (text[pos++] - '0');
  fraction = false;
  if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
    ++pos;
    double scale = 0.1;
    while (pos < text.size() && IsAngleDigit(text[pos])) {
      value += (text[pos++] - '0') * scale;
      scale /= 10;
      fraction = true;
    }
  }
  return value;
}

struct TAngleReading {
  std::optional<double> value;
  TFieldRefusal refusal;
};

TAngleReading Refused(TRefusalCause cause, size_t place = 0) { return {std::nullopt, {cause, place}}; }

// The one walk behind ReadAngleField and WhyAngleRefused. Hemisphere letters
// in small letters are read as the capitals ParseCoordinate knows.
TAngleReading ScanAngleField(std::string_view text, TAngleField kind) {
  std::string capitals(text);
  int numbers = 0, signs = 0;
  bool lastHadFraction = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsAngleDigit(c) || (c == '.' && pos + 1 < text.size() && IsAngleDigit(text[pos + 1]))) {
      // A number after one with a fraction ("52.5 30") or a fourth number has
      // no place in any notation.
      if (lastHadFraction || ++numbers > 3) return Refused(TRefusalCause::NoPlace, pos);
      const size_t start = pos;
      const double value = ReadNumber(text, pos, lastHadFraction);
      if (numbers > 1 && !(value < 60)) return Refused(TRefusalCause::SixtyOrMore, start);
    } else if (c == '-' || c == '+' || IsHemisphere(Capital(c), kind)) {
      if (++signs > 1) return Refused(TRefusalCause::NoPlace, pos);
      capitals[pos++] = Capital(c);
    } else if (IsBlank(c) || IsMark(c)) {
      ++pos;
    } else {
      return Refused(TRefusalCause::Character, pos);
    }
  }
  if (numbers == 0) return Refused(TRefusalCause::Domain);
  double value = 0;
  if (!ParseCoordinate(capitals, value) || !AngleFieldDomain(kind).Contains(value)) {
    return Refused(TRefusalCause::Domain);
  }
  return {value, {}};
}

}  // namespace

std::optional<double> ReadAngleField(std::string_view text, TAngleField kind) {
  return ScanAngleField(text, kind).value;
}

TFieldRefusal WhyAngleRefused(std::string_view text, TAngleField kind) { return ScanAngleField(text, kind).refusal; }

TNumberDomain AngleFieldDomain(TAngleField kind) {
  const double limit = kind == TAngleField::Latitude ? 90 : kind == TAngleField::Longitude ? 180 : 360;
  return {-limit, limit};
}

}  // namespace zelkor
