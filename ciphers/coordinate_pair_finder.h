// Finds a latitude and longitude in free text (a pasted cache description, a
// map site's or GPS app's copied position) and reads the position a person
// reads in it, or says why what it found cannot be read for sure.
//
// A position is read in every form users copy:
//   - signed decimal degrees as map sites give them, "-33.9248685, 18.4240553"
//     or "40.6892494 -74.0445004": a minus (also U+2212, as the wide clipboard
//     delivers it) means south or west, a plus or nothing north or east;
//   - hemisphere letters before or after the numbers (N S E W, and O, the
//     German east): "N 52° 31.234 E 013° 24.567", "33.9249° S, 18.4241° E",
//     "40°41'21.3"N 74°02'40.2"W";
//   - degrees, degrees and minutes, or degrees, minutes and seconds, with or
//     without the degree sign, with the prime marks ' ′ ’ ´ and " ″ ” (or '');
//   - a comma, blanks or line breaks between latitude and longitude; a point
//     (or, in minutes, a comma) as decimal mark.
// Letters count in either case ("n 52° 31.200 e 13° 24.297"); a semicolon
// separates like a comma. A pair whose letters name longitude first
// ("E 13.4 N 52.5") is read in that order, and so are the formats whose
// standard writes longitude first (WKT "POINT(x y)", GeoJSON
// "coordinates":[x,y]); values named by words ("mlat=..&mlon=..",
// "lat": ..) are read as named.
//
// The text is read as a person sees it: HTML entities decoded, tags taken
// out, "%2C" in links a comma, U+02DA and U+00BA degree signs, characters of
// zero width dropped (coordinate_text_cleaning.h). Data standards are read by
// their fields: NMEA RMC, GGA and GLL, KML, WKT with Z and M, Windows photo
// properties (coordinate_standard_forms.h). Also read: "48 deg 51' 29.74\"
// N", slashes, bars and tildes between the halves, quoted CSV cells, a
// "Lat<TAB>Lon" header over its row, and the German and Spanish names.
//
// A position the text marks (hemisphere letters, degree, minute or second
// marks, names, a longitude-first format, a standard) wins over plain
// numbers. Marked positions that differ (by more than about a metre) are
// refused naming the first and the last that differs, unless the words
// before them say which one holds ("Corrected coordinates: ... (original
// ...)", "korrigiert"); one that cannot be read refuses the text. A reading
// counts only where every character of it, and what stands right beside it,
// is read by one form: a word, mark or entity in the place of its minutes, a
// sign parted from its number, a letter cut off or swallowed by a word, a
// half position with a letter left over beside it refuse it, naming that
// part (so noise put into a readable text never gives another position).
// Plain numbers side by side are a
// position only where the text gives no other reading: a row of a cache list
// ("GC8T01,52.520008,13.404954,2.5,1.5") reads as several positions and is
// refused naming two of them. Two numbers with fractions read before a
// fraction beside a whole number ("-90.000001, 0"); two whole numbers are no
// position. An easting and a northing with their letters or zone (a UTM
// line under a listing's coordinates) are no latitude and longitude; whole
// numbers without letters (a phone number, an account) are nothing.
//
// What the reader does not guess at, it refuses, naming the place: a sign
// together with a hemisphere letter, a sign standing apart from its number,
// a letter that belongs to no number or a second letter for one, a mark in
// the wrong place, minutes or seconds of 60 or more, values beyond 90 or 180
// degrees, differing readings, a grid pair alone, a part no form reads, and an
// NMEA sentence without a valid fix.
//
// The text is read in one pass of a hand-written scanner and a few linear
// passes over its tokens: pasted puzzle texts hold digit runs of thousands of
// characters, which a backtracking regular expression engine cannot bear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelkor {

enum class TPairReading : std::uint8_t {
  NotFound,  // nothing in the text reads as a position
  Found,     // latitude and longitude hold the position read
  Refused,   // the position cannot be read for sure; doubt says why
};

enum class TPairDoubt : std::uint8_t {
  None,
  SignAndLetter,   // one number with both a sign and a hemisphere letter
  LooseSign,       // a sign with blanks between it and its number
  StrayLetter,     // a hemisphere letter without a number, a second letter
                   // for one number, or both numbers of the pair on one axis
  StrayMark,       // a minute or second mark after the degrees, a second
                   // mark after the minutes
  BeyondSixty,     // minutes or seconds of 60 or more
  LatitudeRange,   // a latitude beyond 90 degrees
  LongitudeRange,  // a longitude beyond 180 degrees
  SeveralReadings, // positions that differ, and nothing in the text says
                   // which is meant: the pair is the first reading, the part
                   // not read the last that differs
  GridPair,        // an easting and a northing (UTM), no latitude and longitude
  Unread,          // a character or entity in the position, or right beside
                   // it, that no form reads
  InvalidSentence, // an NMEA sentence without a valid fix, or whose fields
                   // hold no latitude and longitude
};

struct TCoordinatePair {
  TPairReading reading = TPairReading::NotFound;
  TPairDoubt doubt = TPairDoubt::None;
  // Decimal degrees, south and west negative; 0 unless reading is Found.
  double latitude = 0.0;
  double longitude = 0.0;
  // The pair as it stands in the text (half-open character range), for Found
  // and Refused.
  std::size_t begin = 0;
  std::size_t end = 0;
  // For Refused: the part of the pair that is not read (the number with both a
  // sign and a letter, the stray letter or mark, the minutes, the value out of
  // range, another plain reading, the easting and northing).
  std::size_t doubtBegin = 0;
  std::size_t doubtEnd = 0;
};

// The position in the text, read as described above.
TCoordinatePair ReadCoordinatePair(std::u16string_view text);

}  // namespace zelkor
