/*
 * Checks the waypoint list itself: automatic names, stored positions, index checks and the bounds
 * over its points. Points are appended through the free functions and read back by index or by
 * iterating, and a list is cleared between cases to show that nothing carries over.
 */
#include "field/waypoint_list.h"
#include "framework/text_encoding.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelkor {
namespace {

// Converts to Windows-1252 so that names can be compared with plain string literals.
std::vector<std::string> Names(const TWaypointList& list) {
  std::vector<std::string> names;
  for (const TWaypoint& p : list) names.push_back(Utf16ToCp1252(p.Name));
  return names;
}

TEST(WaypointList, AutomaticNamesCountEveryPointBeforeThem) {
  TWaypointList list;
  AddWaypoint(list, 1, 2);
  AddWaypoint(list, 3, 4);
  AddWaypoint(list, 5, 6);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"P1", "P2", "P3"}));

  list.Clear();
  AddNamedWaypoint(list, 1, 2, u"Start");
  AddWaypoint(list, 3, 4);
  // A name given as empty stays empty instead of becoming P3, but the point still counts, so the
  // next automatic name is P4.
  AddNamedWaypoint(list, 5, 6, u"");
  AddWaypoint(list, 7, 8);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Start", "P2", "", "P4"}));
}

TEST(WaypointList, StoresPositionsUnchanged) {
  TWaypointList list;
  // Both values lie outside the usual degree ranges and are neither clamped nor wrapped.
  AddNamedWaypoint(list, 123.456, -720.5, u"far");
  EXPECT_EQ(GetWaypoint(list, 0).Latitude, 123.456);
  EXPECT_EQ(GetWaypoint(list, 0).Longitude, -720.5);
}

TEST(WaypointList, IndexOutsideTheListThrows) {
  TWaypointList list;
  EXPECT_THROW(GetWaypoint(list, 0), std::out_of_range);
  AddWaypoint(list, 1, 2);
  EXPECT_NO_THROW(GetWaypoint(list, 0));
  EXPECT_THROW(GetWaypoint(list, 1), std::out_of_range);
  // A negative index must be refused as such, not wrapped into a large one.
  EXPECT_THROW(GetWaypoint(list, -1), std::out_of_range);
}

TEST(WaypointList, Bounds) {
  TWaypointList list;
  // With no points the bounds are zeros, not leftover start values of a minimum search.
  TWaypointBounds empty = GetWaypointBounds(list);
  EXPECT_EQ(empty.MinLatitude, 0);
  EXPECT_EQ(empty.MaxLongitude, 0);
  EXPECT_EQ(empty.MeanLatitude, 0);

  AddWaypoint(list, -33.5, 151.25);
  TWaypointBounds one = GetWaypointBounds(list);
  EXPECT_EQ(one.MinLatitude, -33.5);
  EXPECT_EQ(one.MaxLatitude, -33.5);
  EXPECT_EQ(one.MeanLatitude, -33.5);
  EXPECT_EQ(one.MinLongitude, 151.25);
  EXPECT_EQ(one.MaxLongitude, 151.25);
  EXPECT_EQ(one.MeanLongitude, 151.25);

  // All negative values: a maximum that started at 0 would show here.
  list.Clear();
  AddWaypoint(list, -10, -100);
  AddWaypoint(list, -20, -50);
  AddWaypoint(list, -30, -75);
  TWaypointBounds b = GetWaypointBounds(list);
  EXPECT_EQ(b.MinLatitude, -30);
  EXPECT_EQ(b.MaxLatitude, -10);
  EXPECT_EQ(b.MinLongitude, -100);
  EXPECT_EQ(b.MaxLongitude, -50);
  EXPECT_DOUBLE_EQ(b.MeanLatitude, -20);
  EXPECT_DOUBLE_EQ(b.MeanLongitude, -75);
}

}  // namespace
}  // namespace zelkor
