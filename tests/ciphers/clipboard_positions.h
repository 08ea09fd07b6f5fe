// Clipboard texts as users copy them from map sites, GPS apps and cache
// listings, with what Paste position must make of each: read by the engine
// test, by the Python reading beside it and by every window's Paste position.
#pragma once

#include <string>
#include <vector>

#include "ciphers/coordinate_pair_finder.h"

namespace zelkor::test {

constexpr double Dm(double degrees, double minutes) { return degrees + minutes / 60.0; }
constexpr double Dms(double degrees, double minutes, double seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

struct PositionCase {
  const char* name;
  std::u16string text;
  TPairReading reading;
  TPairDoubt doubt;
  double latitude;
  double longitude;
  std::u16string found;   // the pair as it stands in the text
  std::u16string unread;  // for a refusal: the part not read
};

inline const std::vector<PositionCase>& ClipboardPositions() {
  using R = TPairReading;
  using D = TPairDoubt;
  static const std::vector<PositionCase> cases = {
      // Map sites: signed decimal degrees in all four quadrants.
      {"map site, south and east (Cape Town)", u"-33.9248685, 18.4240553", R::Found, D::None, -33.9248685,
       18.4240553, u"-33.9248685, 18.4240553", u""},
      {"map site, north and west (New York)", u"40.6892494, -74.0445004", R::Found, D::None, 40.6892494, -74.0445004,
       u"40.6892494, -74.0445004", u""},
      {"map site, south and west (Rio)", u"-22.9519173, -43.2104872", R::Found, D::None, -22.9519173, -43.2104872,
       u"-22.9519173, -43.2104872", u""},
      {"map site, north and east (Paris)", u"48.8583701, 2.2944813", R::Found, D::None, 48.8583701, 2.2944813,
       u"48.8583701, 2.2944813", u""},
      {"minus sign U+2212", u"\u221233.9248685, 18.4240553", R::Found, D::None, -33.9248685, 18.4240553,
       u"\u221233.9248685, 18.4240553", u""},
      {"minus sign U+2212 on the longitude", u"40.6892494 \u221274.0445004", R::Found, D::None, 40.6892494,
       -74.0445004, u"40.6892494 \u221274.0445004", u""},
      {"blank between, no comma", u"40.6892494 -74.0445004", R::Found, D::None, 40.6892494, -74.0445004,
       u"40.6892494 -74.0445004", u""},
      {"comma without blank", u"-33.9248685,18.4240553", R::Found, D::None, -33.9248685, 18.4240553,
       u"-33.9248685,18.4240553", u""},
      {"degree signs after decimal degrees", u"-35.6585805\u00B0, 139.7454329\u00B0", R::Found, D::None,
       -35.6585805, 139.7454329, u"-35.6585805\u00B0, 139.7454329\u00B0", u""},
      {"plus signs", u"+48.8583701 +2.2944813", R::Found, D::None, 48.8583701, 2.2944813,
       u"+48.8583701 +2.2944813", u""},
      {"letters after decimal degrees", u"33.9249\u00B0 S, 18.4241\u00B0 E", R::Found, D::None, -33.9249, 18.4241,
       u"33.9249\u00B0 S, 18.4241\u00B0 E", u""},
      // Listings and GPS apps: letters, degrees and minutes, primes, seconds.
      {"listing", u"N 52\u00B0 31.234 E 013\u00B0 24.567", R::Found, D::None, Dm(52, 31.234), Dm(13, 24.567),
       u"N 52\u00B0 31.234 E 013\u00B0 24.567", u""},
      {"listing, south", u"S 33\u00B0 55.492 E 018\u00B0 25.443", R::Found, D::None, -Dm(33, 55.492),
       Dm(18, 25.443), u"S 33\u00B0 55.492 E 018\u00B0 25.443", u""},
      {"listing, west", u"N 40\u00B0 41.355 W 074\u00B0 02.670", R::Found, D::None, Dm(40, 41.355),
       -Dm(74, 2.670), u"N 40\u00B0 41.355 W 074\u00B0 02.670", u""},
      {"listing with O for east", u"N 52\u00B0 31.234 O 013\u00B0 24.567", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N 52\u00B0 31.234 O 013\u00B0 24.567", u""},
      {"listing, compact", u"N52\u00B031.234 E013\u00B024.567", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N52\u00B031.234 E013\u00B024.567", u""},
      {"minutes with apostrophes", u"N 52\u00B0 31.234' E 013\u00B0 24.567'", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N 52\u00B0 31.234' E 013\u00B0 24.567'", u""},
      {"seconds with prime marks", u"N 52\u00B0 31\u2032 14.04\u2033 E 13\u00B0 24\u2032 34.02\u2033", R::Found,
       D::None, Dms(52, 31, 14.04), Dms(13, 24, 34.02),
       u"N 52\u00B0 31\u2032 14.04\u2033 E 13\u00B0 24\u2032 34.02\u2033", u""},
      {"map site DMS, letters after", u"40\u00B041'21.3\"N 74\u00B002'40.2\"W", R::Found, D::None,
       Dms(40, 41, 21.3), -Dms(74, 2, 40.2), u"40\u00B041'21.3\"N 74\u00B002'40.2\"W", u""},
      {"encyclopedia DMS, south", u"33\u00B055\u203229.5\u2033S 18\u00B025\u203226.6\u2033E", R::Found, D::None,
       -Dms(33, 55, 29.5), Dms(18, 25, 26.6), u"33\u00B055\u203229.5\u2033S 18\u00B025\u203226.6\u2033E", u""},
      {"longitude first", u"E 013\u00B0 24.567 N 52\u00B0 31.234", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"E 013\u00B0 24.567 N 52\u00B0 31.234", u""},
      // Line breaks and text around.
      {"a line break between", u"N 52\u00B0 31.234\r\nE 013\u00B0 24.567", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N 52\u00B0 31.234\r\nE 013\u00B0 24.567", u""},
      {"lines of a listing", u"Parkplatz:\r\nN 52\u00B0 31.234\r\nE 013\u00B0 24.567\r\nDort beginnt die Runde.",
       R::Found, D::None, Dm(52, 31.234), Dm(13, 24.567), u"N 52\u00B0 31.234\r\nE 013\u00B0 24.567", u""},
      {"a sentence around", u"The final is at -33.9248685, 18.4240553 (Cape Town).", R::Found, D::None,
       -33.9248685, 18.4240553, u"-33.9248685, 18.4240553", u""},
      {"a date, a time and a cache code around", u"12.05.2019 14:30 GC12AB N 52\u00B0 31.234 E 013\u00B0 24.567, 150m",
       R::Found, D::None, Dm(52, 31.234), Dm(13, 24.567), u"N 52\u00B0 31.234 E 013\u00B0 24.567", u""},
      {"a dash before the letter", u"Final - N 52\u00B0 31.234 E 013\u00B0 24.567", R::Found, D::None,
       Dm(52, 31.234), Dm(13, 24.567), u"N 52\u00B0 31.234 E 013\u00B0 24.567", u""},
      // Two positions: the last counts.
      {"two listings", u"Start N 52\u00B0 31.234 E 013\u00B0 24.567, Final N 52\u00B0 30.000 E 013\u00B0 25.000",
       R::Found, D::None, Dm(52, 30), Dm(13, 25), u"N 52\u00B0 30.000 E 013\u00B0 25.000", u""},
      {"two map positions on two lines", u"Stage 1: -33.9, 18.4\r\nStage 2: 40.6892494, -74.0445004", R::Found,
       D::None, 40.6892494, -74.0445004, u"40.6892494, -74.0445004", u""},
      // Refused, naming what is not read.
      {"sign and letter before", u"S -33.9248685, E 18.4240553", R::Refused, D::SignAndLetter, 0, 0,
       u"S -33.9248685, E 18.4240553", u"S -33.9248685"},
      {"sign and letter after", u"-33.9248685 S, 18.4240553 E", R::Refused, D::SignAndLetter, 0, 0,
       u"-33.9248685 S, 18.4240553 E", u"-33.9248685 S"},
      {"U+2212 and a letter on the longitude", u"N 52\u00B0 31.234 E \u2212013\u00B0 24.567", R::Refused,
       D::SignAndLetter, 0, 0, u"N 52\u00B0 31.234 E \u2212013\u00B0 24.567", u"E \u2212013\u00B0 24.567"},
      {"a sign apart from its number", u"- 33.9248685, 18.4240553", R::Refused, D::LooseSign, 0, 0,
       u"- 33.9248685, 18.4240553", u"- 33.9248685"},
      {"two latitudes", u"N 52.5 N 13.4", R::Refused, D::StrayLetter, 0, 0, u"N 52.5 N 13.4", u"N"},
      {"a minute mark after the degrees", u"N 52' E 13'", R::Refused, D::StrayMark, 0, 0, u"N 52' E 13'", u"52'"},
      {"minutes of 60 or more", u"N 52\u00B0 61.000 E 013\u00B0 24.567", R::Refused, D::BeyondSixty, 0, 0,
       u"N 52\u00B0 61.000 E 013\u00B0 24.567", u"61.000"},
      {"latitude beyond 90", u"95.1234567, 13.4", R::Refused, D::LatitudeRange, 0, 0, u"95.1234567, 13.4",
       u"95.1234567"},
      {"longitude beyond 180", u"52.5, -180.5", R::Refused, D::LongitudeRange, 0, 0, u"52.5, -180.5", u"-180.5"},
      {"a good pair, then one not read", u"N 52\u00B0 31.234 E 013\u00B0 24.567 or S -33.9, E 18.4", R::Refused,
       D::SignAndLetter, 0, 0, u"S -33.9, E 18.4", u"S -33.9"},
      // Nothing that reads as a position.
      {"words", u"nothing here", R::NotFound, D::None, 0, 0, u"", u""},
      {"whole numbers", u"12345 67", R::NotFound, D::None, 0, 0, u"", u""},
      {"a range and a date", u"10-20 m, 12.05.2019", R::NotFound, D::None, 0, 0, u"", u""},
  };
  return cases;
}

}  // namespace zelkor::test
