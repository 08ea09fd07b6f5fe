/*
 * Formats values for WRITE and parses texts for READ. The integer and boolean writers pass their
 * text to ScriptWriteText for padding, while reals are rounded first and padded in FixedText. The
 * readers trim the text, demand that all of it converts, and set value only on success, so a
 * caller's variable survives a refused input.
 */
#include "script/script_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "framework/angle_field.h"
#include "framework/coord_text.h"

namespace zelkor {

namespace {

// "%*.*f" without the locale: std::to_chars always writes ".".
std::string FixedText(double value, int32_t width, int32_t decimals) {
  // NaN and infinities return before the padding, so width has no effect on them.
  if (std::isnan(value)) return "Nan";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  // A double has at most 309 digits before the point, so 400 leaves room for sign and point
  // besides the decimals.
  std::vector<char> buffer(400 + static_cast<size_t>(decimals));
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                               decimals);
  std::string text(buffer.data(), r.ptr);
  if (width > 0 && static_cast<int32_t>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// round(value * 10^d) / 10^d, half to even; the value unchanged when the
// scaled number does not fit a 64-bit integer.
double RoundAt(double value, int32_t decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // 9.2e18 lies just below 2^63, which keeps the cast to int64_t defined. NaN also leaves here
  // unchanged.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) return value;
  // nearbyint follows the current rounding mode, by default half to even: 2.5 at 0 decimals
  // becomes 2.
  return static_cast<double>(static_cast<int64_t>(std::nearbyint(scaled))) / scale;
}

// Takes unsigned char because codes from 128 up would be negative in a signed char and count as
// blanks.
bool IsTrimmed(unsigned char ch) { return ch <= ' '; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void ScriptWriteText(std::string& out, std::string_view text, int32_t width) {
  // A text longer than width is written whole, never cut.
  if (width > 0 && static_cast<int64_t>(text.size()) < width) out.append(width - text.size(), ' ');
  out.append(text);
}

void ScriptWriteInt(std::string& out, int32_t value, int32_t width) {
  char buffer[16];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  ScriptWriteText(out, std::string_view(buffer, r.ptr - buffer), width);
}

void ScriptWriteBool(std::string& out, bool flag, int32_t width) { ScriptWriteText(out, flag ? "T" : "F", width); }

void ScriptWriteReal(std::string& out, double value, int32_t width, int32_t decimals) {
  // Must come before FixedText, which adds decimals to its buffer size.
  decimals = std::clamp(decimals, 0, MaxRealDecimals);
  if (width > 0 || decimals > 0) {
    out += FixedText(RoundAt(value, decimals), width, decimals);
  } else {
    // 1.5 becomes " 1.5000000", nine characters padded to ten.
    out += FixedText(RoundAt(value, 7), 10, 7);
  }
}

bool ScriptReadValue(std::string_view text, double& value) {
  text = Trim(text);
  if (text.find(' ') != std::string_view::npos || text.find(kDegreeSign) != std::string_view::npos) {
    // A coordinate in one of the notations the fields take, and nothing
    // else: letters or a fourth number are no value a run could go on with.
    for (TAngleField kind : {TAngleField::Latitude, TAngleField::Longitude, TAngleField::Bearing}) {
      // The first kind that accepts the text decides the value.
      if (const std::optional<double> angle = ReadAngleField(text, kind)) {
        value = *angle;
        return true;
      }
    }
    return false;
  }
  if (text.empty()) return false;
  // from_chars takes no "+" and reads "nan", "inf" and "infinity": keep to digits.
  std::string_view body = text;
  if (body.front() == '+') body.remove_prefix(1);
  for (char ch : body)
    if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == 'e' || ch == 'E')) return false;
  double v = 0.0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  // The end pointer check refuses a partly read text: "1.2.3" stops at the second point.
  if (r.ec != std::errc() || r.ptr != body.data() + body.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ScriptReadInteger(std::string_view text, int32_t& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  // Refuses "12.5", which stops at the point, and numbers beyond 32 bits.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}

bool ScriptReadBoolean(std::string_view text, bool& value) {
  text = Trim(text);
  std::string upper(text);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if (upper == "TRUE") {
    value = true;
    return true;
  }
  if (upper == "FALSE") {
    value = false;
    return true;
  }
  int32_t n = 0;
  // Neither word matched, so a number decides: 0 is false, any other integer true.
  if (!ScriptReadInteger(text, n)) return false;
  value = n != 0;
  return true;
}

}  // namespace zelkor
