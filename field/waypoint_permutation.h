// Lexicographic arrangements of a digit text and WPTSPERMU, which adds one
// waypoint per distinct arrangement: a way to try every order of the digits
// found at a multi-stage cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "field/waypoint_list.h"

namespace zelkor {

// Steps through the distinct arrangements of a text in ascending order of
// character codes; equal characters are never swapped with each other, so
// each arrangement comes once: n! / (k1! k2! ...) of them.
class TPermutation {
 public:
  // Stores the text sorted ascending (the smallest arrangement) and returns it.
  const std::string& First(std::string text);
  // The next larger arrangement; the empty text once there is none.
  const std::string& Next();

  std::string Text;
};

// Advances the text to the next larger arrangement, or empties it when the
// text is already the largest (characters descending).
void NextPermutation(std::string& text);

// The step after the last ascent text[tail-1] < text[tail] (tail >= 1): the
// smallest tail character above text[tail-1] trades places with it, and the
// tail is sorted ascending.
void PermutationTail(std::string& text, size_t tail);

class WaypointPermutationException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// More arrangements than this are refused: a script could otherwise ask for
// hundreds of millions of points (twelve distinct digits).
inline constexpr uint64_t kMaxPermutedWaypoints = 1000000;

// The number of distinct arrangements of the text, or limit + 1 when there
// are more than limit.
uint64_t CountArrangements(const std::string& text, uint64_t limit);

// WPTSPERMU: the digits are padded with "0" to six; each distinct arrangement
// adds a point named "P" + number at latitude + (digits 1-3) / 1000 minutes
// and longitude + (digits 4-6) / 1000 minutes (towards north and east whatever
// the sign). Digits after the sixth only multiply the arrangements. Throws
// WaypointPermutationException, before any point is added, when the text has
// a character other than 0-9 or gives more than kMaxPermutedWaypoints points.
void AddPermutedWaypoints(TWaypointList& list, double latitude, double longitude, const std::string& digits);

}  // namespace zelkor
