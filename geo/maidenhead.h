#pragma once
// Maidenhead locator: pairs of characters, longitude first in each pair. The
// field pair 'A'..'R' (20 x 10 degrees), then alternately a digit pair (steps
// divided by 10) and a letter pair 'A'..'X' (steps divided by 24).

#include <string>

namespace zelkor {

// 18 characters: the field and four digit-and-letter groups, naming at every
// length the cell that holds the position (each index cut, never rounded: a
// cell holds its west and south edges, not its east and north ones).
// Positions on or beyond 180 E or 90 N land in the last cell, so that every
// text written here reads back. Raises GeoMathError for a non-finite position.
std::u16string WGS84ToLocator(double latitude, double longitude);
// The south-west corner of the last cell read (the least double not below
// it, so that the corner, written again, names the same cell). True for a complete locator:
// 2 + 4k characters (k >= 1), each in the range of its position, either case.
// On false the outputs hold the sums reached so far.
bool LocatorToWGS84(const std::u16string& text, double& latitude, double& longitude);

// low <= character <= high, compared as 8-bit codes.
bool CharInRange(char character, char low, char high);

}  // namespace zelkor
