// The NMEA import on arbitrary bytes: never out of bounds, every point named
// after a recognised line, and result 1 exactly when a recognised line gave
// no point.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "field/nmea_import.h"
#include "framework/text_encoding.h"
#include "field/waypoint_file_text.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TWaypointList list;
  const int result = ImportNMEAText(list, bytes);
  size_t recognised = 0;
  for (std::string_view line : TLinesOfText(bytes)) recognised += NMEASentenceIndex(line) >= 0;
  if (list.Count() > recognised) std::abort();
  if ((result == 0) != (list.Count() == recognised)) std::abort();
  for (const TWaypoint& p : list) {
    const std::string name = Utf16ToCp1252(p.Name);
    if (name.empty() || name[0] != '$' || NMEASentenceIndex(name.substr(0, name.find('-'))) < 0) std::abort();
  }
  return 0;
}
