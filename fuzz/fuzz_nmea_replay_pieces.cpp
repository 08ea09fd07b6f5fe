// The NMEA replay log read in pieces, as the driver reads a file: the first
// four bytes choose where the rest is split, the rest is the log. Whatever the
// split, the replay holds the same lines in the same epochs as the log given
// whole: two passes through both give the same lines and pauses.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "field/nmea_replay.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zelkor;
  if (size < 4) return 0;
  std::minstd_rand split(static_cast<uint32_t>(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24) | 1u);
  const std::string_view log(reinterpret_cast<const char*>(data + 4), size - 4);

  TNmeaReplay whole(log);
  TNmeaReplay pieces;
  for (std::size_t at = 0; at < log.size();) {
    // Mostly short pieces, now and then a long one: line ends and long lines
    // fall on every kind of border.
    const std::size_t most = split() % 8 == 0 ? 4096 : 8;
    const std::size_t length = 1 + split() % most;
    pieces.Add(log.substr(at, length));
    at += length;
  }
  pieces.Finish();

  Check(whole.LineCount() == pieces.LineCount());
  Check(whole.Empty() == pieces.Empty());
  // Each line once per pass, and at most one pause before each.
  const std::size_t steps = 2 * (2 * whole.LineCount() + 1);
  for (std::size_t i = 0; i < steps; ++i) {
    const std::string_view a = whole.Next(), b = pieces.Next();
    Check(a == b);
  }
  return 0;
}
