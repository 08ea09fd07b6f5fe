// Fuzzes the coordinate pair reader: whatever the text, a reading is well
// formed (ranges in order and inside the text), a position found lies on the
// globe, a refusal names a part of the text and puts nothing in, and the
// reading does not change when text without digits is put before it on a line
// of its own.
#include "ciphers/coordinate_pair_finder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as Latin-1 characters (0xB0 is the degree sign); pairs of bytes
  // from 0xE2 on as one character beyond Latin-1, so that U+2212 and the
  // prime marks are reached.
  std::u16string text;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] >= 0xE2 && i + 1 < size) {
      text += static_cast<char16_t>(0x2000 + data[i + 1]);
      ++i;
    } else {
      text += static_cast<char16_t>(data[i]);
    }
  }
  const zelkor::TCoordinatePair r = zelkor::ReadCoordinatePair(text);
  using zelkor::TPairReading;
  if (r.reading == TPairReading::Found) {
    if (!(std::fabs(r.latitude) <= 90.0) || !(std::fabs(r.longitude) <= 180.0)) std::abort();
  } else if (r.latitude != 0.0 || r.longitude != 0.0) {
    std::abort();
  }
  if (r.reading != TPairReading::NotFound && !(r.begin < r.end && r.end <= text.size())) std::abort();
  if (r.reading == TPairReading::Refused && !(r.doubtBegin < r.doubtEnd && r.doubtEnd <= text.size())) std::abort();
  if ((r.reading == TPairReading::Refused) != (r.doubt != zelkor::TPairDoubt::None)) std::abort();

  const std::u16string prefix = u"Final:\r\n";
  const zelkor::TCoordinatePair shifted = zelkor::ReadCoordinatePair(prefix + text);
  if (shifted.reading != r.reading || shifted.doubt != r.doubt || shifted.latitude != r.latitude ||
      shifted.longitude != r.longitude) {
    std::abort();
  }
  return 0;
}
