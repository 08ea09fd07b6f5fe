/*
 * Turns two coordinate texts into script assignments, quoting each text but not checking it.
 */
#include "field/position_source.h"

namespace zelkor {
namespace {

std::string StringLiteral(const std::string& text) {
  std::string literal = "'";
  for (char c : text) {
    literal += c;
    // So 22' comes out as '22'''.
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

}  // namespace

std::string PositionAssignments(const std::string& latitude, const std::string& longitude) {
  return "Lat:= " + StringLiteral(latitude) + ";\r\nLon:= " + StringLiteral(longitude) + ";";
}

}  // namespace zelkor
