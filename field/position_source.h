// A position as two lines of script source: "Lat:= '...';" and "Lon:= '...';".
// The coordinate texts go in as string literals, which a REAL variable takes
// as a coordinate; a quote in them (the minutes and seconds form) is doubled.
#pragma once

#include <string>

namespace zelkor {

std::string PositionAssignments(const std::string& latitude, const std::string& longitude);

}  // namespace zelkor
