// The GPX waypoint reader on arbitrary bytes, and the writer on arbitrary
// names: every file we write is well-formed and reads back as the same list.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "field/gpx_waypoint_file.h"
#include "fuzz/waypoint_fuzz_support.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TWaypointList read;
  std::string error;
  const int result = ReadWaypointsGpxText(read, bytes, &error);
  if (result != 0 && (result != 1 || error.empty() || !read.Empty())) std::abort();
  for (const TWaypointList& list : {read, fuzz::ListFromBytes(bytes)}) {
    TWaypointList back;
    if (ReadWaypointsGpxText(back, WaypointsGpxText(list), &error) != 0) std::abort();
    fuzz::ExpectRoundTrip(list, back, 6, "", false);
  }
  return 0;
}
