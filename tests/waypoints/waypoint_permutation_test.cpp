/*
 * Checks how digit texts are permuted and how the arrangements become waypoints. Arrangements come
 * in ascending byte order without duplicates and can be counted without listing them. For
 * waypoints, the digits are padded with zeros to six; the first three add thousandths of a minute
 * to the latitude, the next three to the longitude. Bad characters or too many arrangements raise
 * an exception before the list changes.
 */
#include "field/waypoint_permutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace zelkor {
namespace {

// Every arrangement TPermutation gives, in its order.
std::vector<std::string> AllArrangements(const std::string& text) {
  std::vector<std::string> out;
  TPermutation p;
  // First gives the smallest arrangement and Next the one after it; an empty string marks the end.
  for (std::string s = p.First(text); !s.empty(); s = p.Next()) out.push_back(s);
  return out;
}

TEST(Permutation, SameOrderAsTheStandardLibrary) {
  for (std::string text : {"123456", "112233", "120000", "3210", "aAbB", "7", "\xE4z\x80"}) {
    // Bytes are compared unsigned here and in next_permutation below, since a signed char would
    // put \xE4 before z. Both must use the same order, or the loop would not start at the smallest
    // arrangement and would miss some.
    std::string expected = text;
    std::sort(expected.begin(), expected.end(),
              [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    std::vector<std::string> reference;
    do {
      reference.push_back(expected);
    } while (std::next_permutation(expected.begin(), expected.end(), [](char a, char b) {
      return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    }));
    EXPECT_EQ(AllArrangements(text), reference) << text;
  }
}

TEST(Permutation, LargestArrangementEndsTheSequence) {
  std::string text = "321";
  // Unlike std::next_permutation, which wraps round to 123, the text becomes empty.
  NextPermutation(text);
  EXPECT_EQ(text, "");
  text = "132";
  NextPermutation(text);
  EXPECT_EQ(text, "213");
}

TEST(Permutation, CountArrangements) {
  const std::pair<std::string, uint64_t> cases[] = {
      {"123456", 720},      {"112233", 90},   {"120000", 30},       {"12345678", 40320},
      {"000000", 1},        {"", 1},          {"0123456789", 3628800}, {"00000000001111111111", 184756},
  };
  // Repeated digits divide the count: 112233 gives 720 / (2 * 2 * 2) = 90.
  for (const auto& [text, count] : cases) EXPECT_EQ(CountArrangements(text, 100000000), count) << text;
  // A count above the limit is reported as limit + 1, here for 3628800. A count equal to the
  // limit, as in the 5001 case below, is returned exactly.
  EXPECT_EQ(CountArrangements("0123456789", 1000000), 1000001u);
  EXPECT_EQ(CountArrangements(std::string(5000, '1') + "2", 10), 11u);  // 5001 arrangements
  EXPECT_EQ(CountArrangements(std::string(5000, '1') + "2", 5001), 5001u);
}

TEST(PermutedWaypoints, CountsFirstAndLastPoints) {
  struct Case {
    std::string digits;
    size_t count;
  };
  for (const Case& c : {Case{"123456", 720}, Case{"112233", 90}, Case{"12", 30}, Case{"000000", 1},
                        Case{"12345678", 40320}}) {
    TWaypointList list;
    AddPermutedWaypoints(list, 48.0, 11.0, c.digits);
    EXPECT_EQ(list.Count(), c.count) << c.digits;
  }

  // "12" pads to 120000: first 000012, last 210000.
  TWaypointList list;
  // One point already in the list shifts the automatic names, so the 30 new points run from P2 to
  // P31.
  AddNamedWaypoint(list, 0, 0, u"home");
  AddPermutedWaypoints(list, -48.0, -11.0, "12");
  ASSERT_EQ(list.Count(), 31u);
  const TWaypoint& first = GetWaypoint(list, 1);
  EXPECT_EQ(first.Name, u"P2");
  EXPECT_DOUBLE_EQ(first.Latitude, -48.0);
  EXPECT_DOUBLE_EQ(first.Longitude, -11.0 + 0.012 / 60);  // towards east even in the west
  const TWaypoint& last = GetWaypoint(list, 30);
  EXPECT_EQ(last.Name, u"P31");
  // 210000 splits into 210 and 000: 0.210 minutes are added to the latitude, northwards even in
  // the south, and nothing to the longitude.
  EXPECT_DOUBLE_EQ(last.Latitude, -48.0 + 0.210 / 60);
  EXPECT_DOUBLE_EQ(last.Longitude, -11.0);
}

TEST(PermutedWaypoints, DigitsAfterTheSixthRepeatPositions) {
  TWaypointList list;
  AddPermutedWaypoints(list, 0, 0, "12345678");
  std::set<std::pair<double, double>> positions;
  for (const TWaypoint& p : list) positions.insert({p.Latitude, p.Longitude});
  // 8! = 40320 arrangements, but swapping the last two digits leaves the position unchanged, which
  // halves them to 20160.
  EXPECT_EQ(positions.size(), 20160u);
  // 12345678 and 12345687 differ only in digits 7 and 8.
  EXPECT_EQ(GetWaypoint(list, 0).Latitude, GetWaypoint(list, 1).Latitude);
  EXPECT_EQ(GetWaypoint(list, 0).Longitude, GetWaypoint(list, 1).Longitude);
}

TEST(PermutedWaypoints, RefusedBeforeAnyPointIsAdded) {
  for (std::string digits : {"12a456", "1 2", "-123", "12.5", "0123456789", "01234567899"}) {
    TWaypointList list;
    AddWaypoint(list, 1, 1);
    EXPECT_THROW(AddPermutedWaypoints(list, 48, 11, digits), WaypointPermutationException) << digits;
    EXPECT_EQ(list.Count(), 1u) << digits;
  }
  try {
    TWaypointList list;
    // If nothing were thrown here, the block would pass silently; the loop above already demands
    // the exception for these digits.
    AddPermutedWaypoints(list, 48, 11, "0123456789");
  } catch (const WaypointPermutationException& e) {
    EXPECT_NE(std::string(e.what()).find("1000000"), std::string::npos) << e.what();
  }
  // The first other character is named as every message names one, with its
  // place: a tab in words, not as itself.
  const std::pair<std::string, std::string> named[] = {
      {"1\t2", "not a tab at position 2"}, {"12a456", "not \"a\" at position 3"}, {" 12", "not a blank at position 1"}};
  for (const auto& [digits, message] : named) {
    try {
      TWaypointList list;
      AddPermutedWaypoints(list, 48, 11, digits);
      // Reached only when no exception came.
      ADD_FAILURE() << digits;
    } catch (const WaypointPermutationException& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zelkor
