// The NMEA replay log read in chunks, as the driver reads a file: the first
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
  TNmeaReplay chunks;
  for (std::size_t at = 0; at < log.size();) {
    // Mostly short chunks, now and then a long one: line ends and long lines
    // fall on every kind of border.
    const std::size_t most = split() % 8 == 0 ? 4096 : 8;
    const std::size_t length = 1 + split() % most;
    chunks.Add(log.substr(at, length));
    at += length;
  }
  chunks.Finish();

  Check(whole.LineCount() == chunks.LineCount());
  Check(whole.Empty() == chunks.Empty());
  // Each line once per pass, and at most one pause before each.
  const std::size_t steps = 2 * (2 * whole.LineCount() + 1);
  for (std::size_t i = 0; i < steps; ++i) {
    const std::string_view a = whole.Next(), b = chunks.Next();
    Check(a == b);
  }
  return 0;
}
