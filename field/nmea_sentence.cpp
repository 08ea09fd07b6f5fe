/*
 * Checks and splits single sentences, and converts their fields to numbers and angles.
 * ParseNmeaSentence works from the outside in: frame, characters, checksum, and only then the
 * fields and the address. The value parsers return nothing for malformed input, so a caller can
 * tell a missing value from zero.
 */
#include "field/nmea_sentence.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace zelkor {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

unsigned NmeaChecksum(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  return sum;
}

std::string WithNmeaChecksum(std::string_view body) {
  static const char digits[] = "0123456789ABCDEF";
  const unsigned sum = NmeaChecksum(body);
  std::string line = "$";
  line += body;
  line += '*';
  // An XOR of bytes stays below 256, so two digits are enough.
  line += digits[sum >> 4];
  line += digits[sum & 15];
  return line;
}

std::optional<TNmeaSentence> ParseNmeaSentence(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  // The shortest frame is "$*hh"; with four characters the star sits at index 1 or later, and the
  // body length below cannot wrap.
  if (line.size() < 4 || line[0] != '$') return std::nullopt;
  // The star is looked for only at this distance from the end, so other text after the checksum
  // makes the line fail.
  const size_t star = line.size() - 3;
  if (line[star] != '*') return std::nullopt;
  const int high = HexDigit(line[star + 1]), low = HexDigit(line[star + 2]);
  if (high < 0 || low < 0) return std::nullopt;
  const std::string_view body = line.substr(1, star - 1);
  for (char c : body) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned, the second.
    if (c < 0x20 || c > 0x7E || c == '$' || c == '*') return std::nullopt;
  }
  if (NmeaChecksum(body) != static_cast<unsigned>(high * 16 + low)) return std::nullopt;

  TNmeaSentence s;
  size_t start = 0;
  // Empty fields are kept so that the numbering holds: "GPGGA,,1" gives three. Even an empty body
  // gives one, so Fields[0] exists.
  for (;;) {
    const size_t comma = body.find(',', start);
    s.Fields.emplace_back(body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const std::string& address = s.Fields[0];
  if (address.size() != 5 || address[0] == 'P') return std::nullopt;
  for (char c : address) {
    if (!IsUpperLetter(c)) return std::nullopt;
  }
  s.Talker = address.substr(0, 2);
  s.Type = address.substr(2);
  return s;
}

std::optional<double> ParseNmeaNumber(std::string_view value) {
  if (value.empty()) return std::nullopt;
  // std::from_chars does not accept a leading plus sign.
  if (value.front() == '+') value.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // The end check refuses trailing text such as "12x"; the finite check refuses "inf" and "nan",
  // which std::from_chars reads.
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> ParseNmeaAngle(std::string_view value, std::string_view hemisphere, int degreeDigits) {
  if (hemisphere.size() != 1) return std::nullopt;
  const char h = hemisphere[0];
  const bool latitude = degreeDigits == 2;
  if (latitude ? (h != 'N' && h != 'S') : (h != 'E' && h != 'W')) return std::nullopt;
  const size_t dot = value.find('.');
  const size_t integerDigits = dot == std::string_view::npos ? value.size() : dot;
  // Degree digits plus two for the minutes: "4807.038" has its dot at index 4, as a latitude
  // needs.
  if (integerDigits != static_cast<size_t>(degreeDigits) + 2) return std::nullopt;
  for (size_t i = 0; i < integerDigits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(value[i]))) return std::nullopt;
  }
  const auto minutes = ParseNmeaNumber(value.substr(degreeDigits));
  if (!minutes || *minutes < 0 || *minutes >= 60) return std::nullopt;
  int degrees = 0;
  for (int i = 0; i < degreeDigits; ++i) degrees = degrees * 10 + (value[i] - '0');
  const double angle = degrees + *minutes / 60.0;
  // Catches what the minutes check lets through: "9000.000" passes as 90 degrees, "9000.001" does
  // not.
  if (angle > (latitude ? 90.0 : 180.0)) return std::nullopt;
  return (h == 'S' || h == 'W') ? -angle : angle;
}

}  // namespace zelkor
