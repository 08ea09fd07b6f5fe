// What the waypoint tests share: a list from (name, lat, lon) rows, its
// names, and a fresh folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field/waypoint_list.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"

namespace zelkor::test {

struct PointRow {
  std::string name;
  double lat;
  double lon;
};

inline TWaypointList ListOf(const std::vector<PointRow>& rows) {
  TWaypointList list;
  for (const PointRow& r : rows) AddNamedWaypoint(list, r.lat, r.lon, Cp1252ToUtf16(r.name));
  return list;
}

inline std::vector<PointRow> RowsOf(const TWaypointList& list) {
  std::vector<PointRow> rows;
  for (const TWaypoint& p : list) {
    // Only names Windows-1252 holds whole: a "?" would hide a loss.
    EXPECT_FALSE(FirstCharOutsideCp1252(p.Name)) << Utf16ToUtf8(p.Name);
    rows.push_back({Utf16ToCp1252(p.Name), p.Latitude, p.Longitude});
  }
  return rows;
}

// Same names in the same order, positions within tolerance degrees.
inline void ExpectSamePoints(const std::vector<PointRow>& expected, const std::vector<PointRow>& actual,
                             double tolerance, const std::string& what = "") {
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].name, actual[i].name) << what << " point " << i;
    EXPECT_NEAR(expected[i].lat, actual[i].lat, tolerance) << what << " point " << i;
    EXPECT_NEAR(expected[i].lon, actual[i].lon, tolerance) << what << " point " << i;
  }
}

}  // namespace zelkor::test
