// The script's waypoint list: named WGS84 positions collected by the WPTS
// built-ins and by the waypoint-file imports. Positions are decimal degrees,
// north and east positive, stored as given (no range check, no normalising).
// Names are kept whole, as a file gave them or as the script wrote them
// (UTF-16): the script reads them as its 8-bit Windows-1252 text, but a file
// written from the list holds every name a file read into it held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelkor {

struct TWaypoint {
  std::u16string Name;
  double Latitude = 0.0;
  double Longitude = 0.0;
};

// The most points a list holds, whatever adds them (script built-ins, file
// reads, permutations): memory stays bounded however long a script runs.
inline constexpr size_t kMaxWaypoints = 2'000'000;

// Raised by an append to a full list; its message names the cap (a script
// run stops with it as its run-time error).
class TWaypointListFull : public std::length_error {
 public:
  TWaypointListFull();
};

// Points in the order they were added, addressed by a 0-based index.
class TWaypointList {
 public:
  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  void Clear() { items_.clear(); }
  // Throws TWaypointListFull when the list holds kMaxWaypoints points.
  void Append(TWaypoint point) {
    if (items_.size() >= kMaxWaypoints) throw TWaypointListFull();
    items_.push_back(std::move(point));
  }
  TWaypoint& Last() { return items_.back(); }

  std::vector<TWaypoint>::const_iterator begin() const { return items_.begin(); }
  std::vector<TWaypoint>::const_iterator end() const { return items_.end(); }

  // Throws std::out_of_range ("Out Of Index") for an index outside 0..Count-1.
  const TWaypoint& At(int64_t index) const;

 private:
  std::vector<TWaypoint> items_;
};

// The point at the 0-based index; std::out_of_range when there is none.
const TWaypoint& GetWaypoint(const TWaypointList& list, int64_t index);

// Appends a point named "P" + its 1-based position (P1, P2, ...): the count
// before it is added, plus one, so named points count towards the numbers too.
void AddWaypoint(TWaypointList& list, double latitude, double longitude);

// Appends a point with the given name (an empty name stays empty).
void AddNamedWaypoint(TWaypointList& list, double latitude, double longitude, std::u16string name);

// Extremes and arithmetic means over all points; all zero for an empty list.
struct TWaypointBounds {
  double MinLongitude = 0.0;
  double MaxLongitude = 0.0;
  double MinLatitude = 0.0;
  double MaxLatitude = 0.0;
  double MeanLongitude = 0.0;
  double MeanLatitude = 0.0;
};

TWaypointBounds GetWaypointBounds(const TWaypointList& list);

}  // namespace zelkor
