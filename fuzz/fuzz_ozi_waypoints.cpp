// The OziExplorer waypoint reader on arbitrary bytes, and the writer on
// arbitrary names: what we write reads back as the same list.
#include <cstdint>
#include <string_view>

#include "field/ozi_waypoint_file.h"
#include "fuzz/waypoint_fuzz_support.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TWaypointList read;
  ReadWaypointsOziText(read, bytes);
  for (const TWaypointList& list : {read, fuzz::ListFromBytes(bytes)}) {
    TWaypointList back;
    ReadWaypointsOziText(back, WaypointsOziText(list));
    fuzz::ExpectRoundTrip(list, back, 7, ",'", false);
  }
  return 0;
}
