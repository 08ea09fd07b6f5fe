// The CSV waypoint reader on arbitrary bytes, and the writer on arbitrary
// names: what we write reads back as the same list (a name ends at its first
// comma, blanks around it dropped).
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
  TWaypointList named = fuzz::ListFromBytes(bytes);
  TWaypointList cut;  // names up to their first comma, as the format keeps them
  for (const TWaypoint& p : named) AddNamedWaypoint(cut, p.Latitude, p.Longitude, p.Name.substr(0, p.Name.find(',')));
  const TWaypointList* lists[][2] = {{&read, &read}, {&named, &cut}};
  for (const auto& [list, expected] : lists) {
    TWaypointList back;
    ReadWaypointsCsvText(back, WaypointsCsvText(*list));
    fuzz::ExpectRoundTrip(*expected, back, 10, "", true);
  }
  return 0;
}
