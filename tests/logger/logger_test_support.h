// What the logger tests share: the caches a GPX reader reports, as rows.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "field/fast_gpx.h"
#include "tests/logger/pocket_query.h"

namespace zelkor::test {

// Filled by position: the waypoint's Name goes first, as the row's code, and its Desc last.
inline CacheRow RowOf(const TFastWaypoint& w) { return {w.Name, w.Lat, w.Lon, w.Desc}; }

inline std::vector<CacheRow> ReadCachesFromText(std::string_view gpx) {
  std::vector<CacheRow> rows;
  TFastGroundspeakGPX reader;
  // Set before the load, which reports through it; it holds `rows` by reference, so rows keep the
  // order of the calls.
  reader.OnWaypoint = [&](const TFastWaypoint& w) { rows.push_back(RowOf(w)); };
  reader.LoadFromText(gpx);
  return rows;
}

inline std::vector<CacheRow> ReadCachesFromFile(const std::filesystem::path& file) {
  std::vector<CacheRow> rows;
  TInfoList list;
  // Goes through RowOf as the text reader does, so rows from both compare field by field.
  list.OnWaypoint = [&](const TFastWaypoint& w) { rows.push_back(RowOf(w)); };
  list.LoadFromFile(file);
  return rows;
}

}  // namespace zelkor::test

namespace zelkor::test {
// GoogleTest calls this to print a row's fields when a comparison fails.
inline void PrintTo(const CacheRow& r, std::ostream* os) {
  *os << "(" << r.code << ", " << r.lat << ", " << r.lon << ", " << r.name << ")";
}
}  // namespace zelkor::test
