// The CSV waypoint reader on arbitrary bytes, and the writer on arbitrary
// names: what we write reads back as the same list (commas in a name kept,
// blanks around it dropped).
#include <cstdint>
#include <string>
#include <string_view>

#include "field/csv_waypoint_file.h"
#include "fuzz/waypoint_fuzz_support.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TWaypointList read;
  ReadWaypointsCsvText(read, bytes);
  const TWaypointList named = fuzz::ListFromBytes(bytes);
  const TWaypointList* lists[] = {&read, &named};
  for (const TWaypointList* list : lists) {
    TWaypointList back;
    ReadWaypointsCsvText(back, WaypointsCsvText(*list));
    fuzz::ExpectRoundTrip(*list, back, 10, "", true);
  }
  return 0;
}
