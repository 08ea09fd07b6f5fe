/*
 * Appends points, looks them up by index and works out their extremes and means. Both adding
 * functions go through Append, so the cap holds for either and a full list throws without
 * changing.
 */
#include "field/waypoint_list.h"

#include <limits>
#include <stdexcept>

#include "framework/language_message.h"
#include "framework/number_text.h"
#include "framework/unicode_text.h"

namespace zelkor {

TWaypointListFull::TWaypointListFull()
    : std::length_error("The waypoint list holds " + FormatInteger(static_cast<int64_t>(kMaxWaypoints)) +
                        " waypoints, the most it may") {}

const TWaypoint& TWaypointList::At(int64_t index) const {
  // Compared in 64 bits before the cast to size_t: where size_t has 32 bits, index 4294967296
  // would otherwise be cut to 0 and find the first point.
  if (index < 0 || static_cast<uint64_t>(index) >= items_.size()) {
    throw std::out_of_range(LanguageMessageAnsi(1515, "Out Of Index"));
  }
  return items_[static_cast<size_t>(index)];
}

const TWaypoint& GetWaypoint(const TWaypointList& list, int64_t index) { return list.At(index); }

void AddWaypoint(TWaypointList& list, double latitude, double longitude) {
  // Automatic names need not be unique: after a single point named "P2" the count is 1, so this
  // one is called P2 too.
  list.Append({u"P" + Utf8ToUtf16(FormatInteger(static_cast<int64_t>(list.Count()) + 1)), latitude, longitude});
}

void AddNamedWaypoint(TWaypointList& list, double latitude, double longitude, std::u16string name) {
  list.Append({std::move(name), latitude, longitude});
}

TWaypointBounds GetWaypointBounds(const TWaypointList& list) {
  TWaypointBounds b;
  // Leaves before the division by the count, which would be zero.
  if (list.Empty()) return b;
  constexpr double kHuge = std::numeric_limits<double>::max();
  b.MinLongitude = b.MinLatitude = kHuge;
  // The lowest double is -max(); min() is the smallest positive one, which a list of only negative
  // longitudes would never exceed.
  b.MaxLongitude = b.MaxLatitude = -kHuge;
  double sumLatitude = 0.0;
  double sumLongitude = 0.0;
  for (const TWaypoint& p : list) {
    if (p.Longitude < b.MinLongitude) b.MinLongitude = p.Longitude;
    if (p.Longitude > b.MaxLongitude) b.MaxLongitude = p.Longitude;
    if (p.Latitude < b.MinLatitude) b.MinLatitude = p.Latitude;
    if (p.Latitude > b.MaxLatitude) b.MaxLatitude = p.Latitude;
    sumLatitude += p.Latitude;
    sumLongitude += p.Longitude;
  }
  const double count = static_cast<double>(list.Count());
  // Plain means, with no wrap at the date line: longitudes 179 and -179 give 0.
  b.MeanLatitude = sumLatitude / count;
  b.MeanLongitude = sumLongitude / count;
  return b;
}

}  // namespace zelkor
