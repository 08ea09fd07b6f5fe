// Finds a latitude and longitude written in degrees and decimal minutes in
// free text (a pasted cache description, say) and returns the last pair.
//
// The matching follows the regular expression CoordinatePairPattern with the
// leftmost-first semantics of a backtracking engine (greedy quantifiers,
// non-overlapping matches from left to right), but runs in time linear in the
// text: pasted puzzle texts hold digit runs of thousands of characters, on
// which a backtracking engine needs minutes or overflows its stack.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zelkor {

// The one pattern every caller passes. Group 1 is the latitude, group 2 the
// longitude; the degree sign is U+00B0. "\s" means blank, tab, line feed,
// carriage return and form feed; "\d" the ASCII digits.
inline constexpr std::u16string_view CoordinatePairPattern =
    u"([NS]?[ ]*\\d+[\u00B0]?[ ]*\\d+[\\,\\.]\\d+[']?)[\\s,]+([EWO]?[ ]*\\d+[\u00B0]?[ ]*\\d+[\\,\\.]\\d+[']?)";

// One match: half-open character ranges of the two groups. The match runs
// from latitude_begin to longitude_end.
struct CoordinatePairMatch {
  std::size_t latitude_begin = 0;
  std::size_t latitude_end = 0;
  std::size_t longitude_begin = 0;
  std::size_t longitude_end = 0;

  bool operator==(const CoordinatePairMatch&) const = default;
};

// Every match of CoordinatePairPattern in the text, left to right, each search
// resuming at the end of the previous match. When scanned is given it receives
// the number of characters the matcher stepped over in total (a measure of the
// work done, which stays within a small multiple of the text length).
std::vector<CoordinatePairMatch> FindCoordinatePairMatches(std::u16string_view text,
                                                           std::size_t* scanned = nullptr);

// Reads the last match of the pattern into latitude and longitude (decimal
// degrees; S and W negative, O read like E) and returns true; returns false
// with both values 0 when the text holds no match. Only CoordinatePairPattern
// is supported as pattern: any other throws std::invalid_argument.
bool FindCoordinatePair(std::u16string_view text, std::u16string_view pattern, double& latitude,
                        double& longitude);

}  // namespace zelkor
