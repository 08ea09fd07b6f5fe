// Coordinate parsing on arbitrary bytes, and format-then-parse on arbitrary
// doubles: the parser must stay in bounds and finite, and every notation must
// read back within its display step.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "framework/coord_text.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 12345.0;
  if (ParseCoordinate(text, value)) {
    if (!std::isfinite(value)) std::abort();
  } else if (value != 0.0) {
    std::abort();
  }

  if (size >= sizeof(double)) {
    double v;
    std::memcpy(&v, data, sizeof v);
    if (std::isfinite(v) && std::fabs(v) < 1e7) {
      const double steps[3][2] = {{1e-6, 1e-8}, {1.0 / 60000, 1.0 / 600000}, {1.0 / 36000, 1.0 / 360000}};
      for (int mode = 0; mode < 3; ++mode) {
        CoordDisplayMode = mode;
        for (int precise = 0; precise < 2; ++precise) {
          double back;
          std::string formatted = FormatDegrees(v, precise != 0, mode);
          if (!ParseCoordinate(formatted, back)) std::abort();
          // Half a step, plus the rounding of the double arithmetic itself.
          double tolerance = steps[mode][precise] / 2 + std::fabs(v) * 1e-15 + 1e-12;
          if (std::fabs(back - v) > tolerance) std::abort();
          formatted = FormatLatitudeCompact(v, precise != 0);
          if (!ParseCoordinate(formatted, back) || std::fabs(back - v) > tolerance) std::abort();
        }
      }
    }
  }
  return 0;
}
