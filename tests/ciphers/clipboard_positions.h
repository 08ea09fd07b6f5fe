// Clipboard texts as users copy them from map sites, GPS apps and cache
// listings, with what Paste position must make of each: read by the engine
// test, by the Python reading beside it and by every window's Paste position.
#pragma once

#include <string>
#include <vector>

#include "ciphers/coordinate_pair_finder.h"

namespace zelkor::test {

// Pairs sample texts with the outcome a position reader is expected to give, so that one table can
// drive several tests. Dm and Dms turn degrees, minutes and seconds into the decimal degrees that
// the rows hold, PositionCase is one row, and ClipboardPositions builds the rows once and hands
// out the same read-only list on later calls. Both helpers only add, so a southern or western
// value takes its minus outside the call: -Dm(33, 55.492) is about -33.924867, while Dm(-33,
// 55.492) would move towards zero and give about -32.075133.
constexpr double Dm(double degrees, double minutes) { return degrees + minutes / 60.0; }
constexpr double Dms(double degrees, double minutes, double seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

// One row, filled by position, so the field order is part of the table: swapping latitude and
// longitude still compiles. The value of reading decides which fields carry meaning. A Found row
// has doubt None, an empty unread and a reference; a Refused row names a doubt and fills found and
// unread; a NotFound row leaves both texts empty. The zeros for latitude and longitude in the last
// two kinds are fillers, not the point 0, 0. Because reference comes last and has a default, those
// rows can leave it out. The unread text may lie outside found, as "2.5,1.5" does after
// "52.520008,13.404954".
struct PositionCase {
  const char* name;
  std::u16string text;
  TPairReading reading;
  TPairDoubt doubt;
  double latitude;
  double longitude;
  std::u16string found;   // the pair as it stands in the text
  std::u16string unread;  // for a refusal: the part not read; for several
                          // readings the last one that differs
  // For a position read: the position a person reads in it, written for
  // GeographicLib's GeoConvert, which reads it independently.
  const char* reference = "";
};

// Being inline, the function can be defined in a header that several source files include, and
// they all share its one local static table. The rows are built on the first call, since strings
// and a vector need run-time construction, and that first initialisation is safe when threads call
// at once. Later calls cost only the return of a reference. The list is const, so one test cannot
// change a row under another; a test that needs a variant has to copy the row first. The aliases R
// and D only keep the rows short.
inline const std::vector<PositionCase>& ClipboardPositions() {
  using R = TPairReading;
  using D = TPairDoubt;
  static const std::vector<PositionCase> cases = {
      // Map sites: signed decimal degrees in all four quadrants.
      {"map site, south and east (Cape Town)", u"-33.9248685, 18.4240553", R::Found, D::None, -33.9248685,
       18.4240553, u"-33.9248685, 18.4240553", u"", "-33.9248685 18.4240553"},
      {"map site, north and west (New York)", u"40.6892494, -74.0445004", R::Found, D::None, 40.6892494, -74.0445004,
       u"40.6892494, -74.0445004", u"", "40.6892494 -74.0445004"},
      {"map site, south and west (Rio)", u"-22.9519173, -43.2104872", R::Found, D::None, -22.9519173, -43.2104872,
       u"-22.9519173, -43.2104872", u"", "-22.9519173 -43.2104872"},
      {"map site, north and east (Paris)", u"48.8583701, 2.2944813", R::Found, D::None, 48.8583701, 2.2944813,
       u"48.8583701, 2.2944813", u"", "48.8583701 2.2944813"},
      {"minus sign U+2212", u"\u221233.9248685, 18.4240553", R::Found, D::None, -33.9248685, 18.4240553,
       u"\u221233.9248685, 18.4240553", u"", "-33.9248685 18.4240553"},
      {"minus sign U+2212 on the longitude", u"40.6892494 \u221274.0445004", R::Found, D::None, 40.6892494,
       -74.0445004, u"40.6892494 \u221274.0445004", u"", "40.6892494 -74.0445004"},
      {"blank between, no comma", u"40.6892494 -74.0445004", R::Found, D::None, 40.6892494, -74.0445004,
       u"40.6892494 -74.0445004", u"", "40.6892494 -74.0445004"},
      {"comma without blank", u"-33.9248685,18.4240553", R::Found, D::None, -33.9248685, 18.4240553,
       u"-33.9248685,18.4240553", u"", "-33.9248685 18.4240553"},
      {"degree signs after decimal degrees", u"-35.6585805\u00B0, 139.7454329\u00B0", R::Found, D::None,
       -35.6585805, 139.7454329, u"-35.6585805\u00B0, 139.7454329\u00B0", u"", "-35.6585805 139.7454329"},
      {"plus signs", u"+48.8583701 +2.2944813", R::Found, D::None, 48.8583701, 2.2944813,
       u"+48.8583701 +2.2944813", u"", "48.8583701 2.2944813"},
      {"letters after decimal degrees", u"33.9249\u00B0 S, 18.4241\u00B0 E", R::Found, D::None, -33.9249, 18.4241,
       u"33.9249\u00B0 S, 18.4241\u00B0 E", u"", "33.9249S 18.4241E"},
      // Listings and GPS apps: letters, degrees and minutes, primes, seconds.
      {"listing", u"N 52\u00B0 31.234 E 013\u00B0 24.567", R::Found, D::None, Dm(52, 31.234), Dm(13, 24.567),
       u"N 52\u00B0 31.234 E 013\u00B0 24.567", u"", "N52d31.234 E013d24.567"},
      {"listing, south", u"S 33\u00B0 55.492 E 018\u00B0 25.443", R::Found, D::None, -Dm(33, 55.492),
       Dm(18, 25.443), u"S 33\u00B0 55.492 E 018\u00B0 25.443", u"", "S33d55.492 E018d25.443"},
      {"listing, west", u"N 40\u00B0 41.355 W 074\u00B0 02.670", R::Found, D::None, Dm(40, 41.355),
       -Dm(74, 2.670), u"N 40\u00B0 41.355 W 074\u00B0 02.670", u"", "N40d41.355 W074d02.670"},
      {"listing with O for east", u"N 52\u00B0 31.234 O 013\u00B0 24.567", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N 52\u00B0 31.234 O 013\u00B0 24.567", u"", "N52d31.234 E013d24.567"},
      {"listing, compact", u"N52\u00B031.234 E013\u00B024.567", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N52\u00B031.234 E013\u00B024.567", u"", "N52d31.234 E013d24.567"},
      {"minutes with apostrophes", u"N 52\u00B0 31.234' E 013\u00B0 24.567'", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N 52\u00B0 31.234' E 013\u00B0 24.567'", u"", "N52d31.234' E013d24.567'"},
      {"seconds with prime marks", u"N 52\u00B0 31\u2032 14.04\u2033 E 13\u00B0 24\u2032 34.02\u2033", R::Found,
       D::None, Dms(52, 31, 14.04), Dms(13, 24, 34.02),
       u"N 52\u00B0 31\u2032 14.04\u2033 E 13\u00B0 24\u2032 34.02\u2033", u"", "N52d31'14.04\" E13d24'34.02\""},
      {"map site DMS, letters after", u"40\u00B041'21.3\"N 74\u00B002'40.2\"W", R::Found, D::None,
       Dms(40, 41, 21.3), -Dms(74, 2, 40.2), u"40\u00B041'21.3\"N 74\u00B002'40.2\"W", u"", "40d41'21.3\"N 74d02'40.2\"W"},
      {"encyclopedia DMS, south", u"33\u00B055\u203229.5\u2033S 18\u00B025\u203226.6\u2033E", R::Found, D::None,
       -Dms(33, 55, 29.5), Dms(18, 25, 26.6), u"33\u00B055\u203229.5\u2033S 18\u00B025\u203226.6\u2033E", u"", "33d55'29.5\"S 18d25'26.6\"E"},
      {"longitude first", u"E 013\u00B0 24.567 N 52\u00B0 31.234", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"E 013\u00B0 24.567 N 52\u00B0 31.234", u"", "E013d24.567 N52d31.234"},
      // Line breaks and text around.
      {"a line break between", u"N 52\u00B0 31.234\r\nE 013\u00B0 24.567", R::Found, D::None, Dm(52, 31.234),
       Dm(13, 24.567), u"N 52\u00B0 31.234\r\nE 013\u00B0 24.567", u"", "N52d31.234 E013d24.567"},
      {"lines of a listing", u"Parkplatz:\r\nN 52\u00B0 31.234\r\nE 013\u00B0 24.567\r\nDort beginnt die Runde.",
       R::Found, D::None, Dm(52, 31.234), Dm(13, 24.567), u"N 52\u00B0 31.234\r\nE 013\u00B0 24.567", u"", "N52d31.234 E013d24.567"},
      {"a sentence around", u"The final is at -33.9248685, 18.4240553 (Cape Town).", R::Found, D::None,
       -33.9248685, 18.4240553, u"-33.9248685, 18.4240553", u"", "-33.9248685 18.4240553"},
      {"a date, a time and a cache code around", u"12.05.2019 14:30 GC12AB N 52\u00B0 31.234 E 013\u00B0 24.567, 150m",
       R::Found, D::None, Dm(52, 31.234), Dm(13, 24.567), u"N 52\u00B0 31.234 E 013\u00B0 24.567", u"", "N52d31.234 E013d24.567"},
      {"a dash before the letter", u"Final - N 52\u00B0 31.234 E 013\u00B0 24.567", R::Found, D::None,
       Dm(52, 31.234), Dm(13, 24.567), u"N 52\u00B0 31.234 E 013\u00B0 24.567", u"", "N52d31.234 E013d24.567"},
      // Two positions: the last counts.
      {"two listings", u"Start N 52\u00B0 31.234 E 013\u00B0 24.567, Final N 52\u00B0 30.000 E 013\u00B0 25.000",
       R::Found, D::None, Dm(52, 30), Dm(13, 25), u"N 52\u00B0 30.000 E 013\u00B0 25.000", u"", "N52d30.000 E013d25.000"},
      // Two plain pairs that differ: nothing says which is meant.
      {"two map positions on two lines", u"Stage 1: -33.9, 18.4\r\nStage 2: 40.6892494, -74.0445004", R::Refused,
       D::SeveralReadings, 0, 0, u"-33.9, 18.4", u"40.6892494, -74.0445004"},
      {"a number after the pair", u"52.520008, 13.404954, 2.5", R::Refused, D::SeveralReadings, 0, 0,
       u"52.520008, 13.404954", u"13.404954, 2.5"},
      {"the same position on two lines", u"-22.951917, -43.210487\r\n-22.951917, -43.210487", R::Found, D::None,
       -22.951917, -43.210487, u"-22.951917, -43.210487", u"", "-22.951917 -43.210487"},
      {"the program's own decimal degrees", u"N 52.520008\" E 13.404954\"", R::Found, D::None, 52.520008, 13.404954,
       u"N 52.520008\" E 13.404954\"", u"", "N52.520008 E13.404954"},
      {"the same plain pair twice", u"52.520008, 13.404954\r\n(52.520008, 13.404954)", R::Found, D::None, 52.520008,
       13.404954, u"52.520008, 13.404954", u"", "52.520008 13.404954"},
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
      {"a second mark after the minutes", u"N 52\u00B0 31\" E 13\u00B0 24\"", R::Refused, D::StrayMark, 0, 0,
       u"N 52\u00B0 31\" E 13\u00B0 24\"", u"31\""},
      {"minutes of 60 or more", u"N 52\u00B0 61.000 E 013\u00B0 24.567", R::Refused, D::BeyondSixty, 0, 0,
       u"N 52\u00B0 61.000 E 013\u00B0 24.567", u"61.000"},
      {"latitude beyond 90", u"95.1234567, 13.4", R::Refused, D::LatitudeRange, 0, 0, u"95.1234567, 13.4",
       u"95.1234567"},
      {"longitude beyond 180", u"52.5, -180.5", R::Refused, D::LongitudeRange, 0, 0, u"52.5, -180.5", u"-180.5"},
      {"a good pair, then one not read", u"N 52\u00B0 31.234 E 013\u00B0 24.567 or S -33.9, E 18.4", R::Refused,
       D::SignAndLetter, 0, 0, u"S -33.9, E 18.4", u"S -33.9"},
      // What users copy beside a position, and the forms they copy it in, in
      // all four quadrants.
      // Berlin
      {"cache list row, Berlin", u"GC8T01,52.520008,13.404954,2.5,1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"52.520008,13.404954", u"2.5,1.5"},
      {"cache list row with tabs and a name, Berlin", u"GC8T01\tMonument\t52.520008\t13.404954\t2.5\t1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"52.520008\t13.404954", u"2.5\t1.5"},
      {"more numbers in brackets, Berlin", u"52.520008, 13.404954 (Dose 2.5, 1.5 l)", R::Refused, D::SeveralReadings, 0, 0,
       u"52.520008, 13.404954", u"2.5, 1.5"},
      {"a marked position wins over the numbers after it, Berlin", u"N 52\u00B0 31.200 E 013\u00B0 24.297 (Dose 2.5, 1.5 l)", R::Found, D::None, Dm(52, 31.2), Dm(13, 24.297),
       u"N 52\u00B0 31.200 E 013\u00B0 24.297", u"", "N52d31.200 E013d24.297"},
      {"whole difficulty and terrain after a row's position, Berlin", u"GC8T01;52.520008;13.404954;2;1", R::Found, D::None, 52.520008, 13.404954,
       u"52.520008;13.404954", u"", "52.520008 13.404954"},
      {"listing in lower case, Berlin", u"n 52\u00B0 31.200 e 013\u00B0 24.297", R::Found, D::None, Dm(52, 31.2), Dm(13, 24.297),
       u"n 52\u00B0 31.200 e 013\u00B0 24.297", u"", "N52d31.200 E013d24.297"},
      {"semicolon between, Berlin", u"52.520008; 13.404954", R::Found, D::None, 52.520008, 13.404954,
       u"52.520008; 13.404954", u"", "52.520008 13.404954"},
      {"listing with the UTM line under it, Berlin", u"N 52\u00B0 31.200 E 013\u00B0 24.297\r\nUTM: 33U E 391776 N 5820123", R::Found, D::None, Dm(52, 31.2), Dm(13, 24.297),
       u"N 52\u00B0 31.200 E 013\u00B0 24.297", u"", "N52d31.200 E013d24.297"},
      {"a UTM line alone, Berlin", u"UTM: 33U E 391776 N 5820123", R::Refused, D::GridPair, 0, 0,
       u"33U E 391776 N 5820123", u"E 391776 N 5820123"},
      {"map link with named values, Berlin", u"https://www.openstreetmap.org/?mlat=52.520008&mlon=13.404954#map=17/52.520008/13.404954", R::Found, D::None, 52.520008, 13.404954,
       u"52.520008&mlon=13.404954", u"", "52.520008 13.404954"},
      {"GeoJSON point, longitude first, Berlin", u"{\"type\":\"Point\",\"coordinates\":[13.404954,52.520008]}", R::Found, D::None, 52.520008, 13.404954,
       u"13.404954,52.520008", u"", "52.520008 13.404954"},
      {"WKT point, longitude first, Berlin", u"POINT(13.404954 52.520008)", R::Found, D::None, 52.520008, 13.404954,
       u"13.404954 52.520008", u"", "52.520008 13.404954"},
      {"narrow and thin spaces before the letters, Berlin", u"52.520008\u00B0\u202FN, 13.404954\u00B0\u2009E", R::Found, D::None, 52.520008, 13.404954,
       u"52.520008\u00B0\u202FN, 13.404954\u00B0\u2009E", u"", "52.520008N 13.404954E"},
      // New York
      {"cache list row, New York", u"GC8T02,40.689249,-74.044500,2.5,1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"40.689249,-74.044500", u"2.5,1.5"},
      {"cache list row with tabs and a name, New York", u"GC8T02\tMonument\t40.689249\t-74.044500\t2.5\t1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"40.689249\t-74.044500", u"2.5\t1.5"},
      {"more numbers in brackets, New York", u"40.689249, -74.044500 (Dose 2.5, 1.5 l)", R::Refused, D::SeveralReadings, 0, 0,
       u"40.689249, -74.044500", u"2.5, 1.5"},
      {"a marked position wins over the numbers after it, New York", u"N 40\u00B0 41.355 W 074\u00B0 02.670 (Dose 2.5, 1.5 l)", R::Found, D::None, Dm(40, 41.355), -Dm(74, 2.670),
       u"N 40\u00B0 41.355 W 074\u00B0 02.670", u"", "N40d41.355 W074d02.670"},
      {"whole difficulty and terrain after a row's position, New York", u"GC8T02;40.689249;-74.044500;2;1", R::Found, D::None, 40.689249, -74.044500,
       u"40.689249;-74.044500", u"", "40.689249 -74.044500"},
      {"listing in lower case, New York", u"n 40\u00B0 41.355 w 074\u00B0 02.670", R::Found, D::None, Dm(40, 41.355), -Dm(74, 2.670),
       u"n 40\u00B0 41.355 w 074\u00B0 02.670", u"", "N40d41.355 W074d02.670"},
      {"semicolon between, New York", u"40.689249; -74.044500", R::Found, D::None, 40.689249, -74.044500,
       u"40.689249; -74.044500", u"", "40.689249 -74.044500"},
      {"listing with the UTM line under it, New York", u"N 40\u00B0 41.355 W 074\u00B0 02.670\r\nUTM: 18T E 580741 N 4504692", R::Found, D::None, Dm(40, 41.355), -Dm(74, 2.670),
       u"N 40\u00B0 41.355 W 074\u00B0 02.670", u"", "N40d41.355 W074d02.670"},
      {"a UTM line alone, New York", u"UTM: 18T E 580741 N 4504692", R::Refused, D::GridPair, 0, 0,
       u"18T E 580741 N 4504692", u"E 580741 N 4504692"},
      {"map link with named values, New York", u"https://www.openstreetmap.org/?mlat=40.689249&mlon=-74.044500#map=17/40.689249/-74.044500", R::Found, D::None, 40.689249, -74.044500,
       u"40.689249&mlon=-74.044500", u"", "40.689249 -74.044500"},
      {"GeoJSON point, longitude first, New York", u"{\"type\":\"Point\",\"coordinates\":[-74.044500,40.689249]}", R::Found, D::None, 40.689249, -74.044500,
       u"-74.044500,40.689249", u"", "40.689249 -74.044500"},
      {"WKT point, longitude first, New York", u"POINT(-74.044500 40.689249)", R::Found, D::None, 40.689249, -74.044500,
       u"-74.044500 40.689249", u"", "40.689249 -74.044500"},
      {"narrow and thin spaces before the letters, New York", u"40.689249\u00B0\u202FN, 74.044500\u00B0\u2009W", R::Found, D::None, 40.689249, -74.044500,
       u"40.689249\u00B0\u202FN, 74.044500\u00B0\u2009W", u"", "40.689249N 74.044500W"},
      // Rio
      {"cache list row, Rio", u"GC8T03,-22.951917,-43.210487,2.5,1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"-22.951917,-43.210487", u"2.5,1.5"},
      {"cache list row with tabs and a name, Rio", u"GC8T03\tMonument\t-22.951917\t-43.210487\t2.5\t1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"-22.951917\t-43.210487", u"2.5\t1.5"},
      {"more numbers in brackets, Rio", u"-22.951917, -43.210487 (Dose 2.5, 1.5 l)", R::Refused, D::SeveralReadings, 0, 0,
       u"-22.951917, -43.210487", u"2.5, 1.5"},
      {"a marked position wins over the numbers after it, Rio", u"S 22\u00B0 57.115 W 043\u00B0 12.629 (Dose 2.5, 1.5 l)", R::Found, D::None, -Dm(22, 57.115), -Dm(43, 12.629),
       u"S 22\u00B0 57.115 W 043\u00B0 12.629", u"", "S22d57.115 W043d12.629"},
      {"whole difficulty and terrain after a row's position, Rio", u"GC8T03;-22.951917;-43.210487;2;1", R::Found, D::None, -22.951917, -43.210487,
       u"-22.951917;-43.210487", u"", "-22.951917 -43.210487"},
      {"listing in lower case, Rio", u"s 22\u00B0 57.115 w 043\u00B0 12.629", R::Found, D::None, -Dm(22, 57.115), -Dm(43, 12.629),
       u"s 22\u00B0 57.115 w 043\u00B0 12.629", u"", "S22d57.115 W043d12.629"},
      {"semicolon between, Rio", u"-22.951917; -43.210487", R::Found, D::None, -22.951917, -43.210487,
       u"-22.951917; -43.210487", u"", "-22.951917 -43.210487"},
      {"listing with the UTM line under it, Rio", u"S 22\u00B0 57.115 W 043\u00B0 12.629\r\nUTM: 23K E 683473 N 7460627", R::Found, D::None, -Dm(22, 57.115), -Dm(43, 12.629),
       u"S 22\u00B0 57.115 W 043\u00B0 12.629", u"", "S22d57.115 W043d12.629"},
      {"a UTM line alone, Rio", u"UTM: 23K E 683473 N 7460627", R::Refused, D::GridPair, 0, 0,
       u"23K E 683473 N 7460627", u"E 683473 N 7460627"},
      {"map link with named values, Rio", u"https://www.openstreetmap.org/?mlat=-22.951917&mlon=-43.210487#map=17/-22.951917/-43.210487", R::Found, D::None, -22.951917, -43.210487,
       u"-22.951917&mlon=-43.210487", u"", "-22.951917 -43.210487"},
      {"GeoJSON point, longitude first, Rio", u"{\"type\":\"Point\",\"coordinates\":[-43.210487,-22.951917]}", R::Found, D::None, -22.951917, -43.210487,
       u"-43.210487,-22.951917", u"", "-22.951917 -43.210487"},
      {"WKT point, longitude first, Rio", u"POINT(-43.210487 -22.951917)", R::Found, D::None, -22.951917, -43.210487,
       u"-43.210487 -22.951917", u"", "-22.951917 -43.210487"},
      {"narrow and thin spaces before the letters, Rio", u"22.951917\u00B0\u202FS, 43.210487\u00B0\u2009W", R::Found, D::None, -22.951917, -43.210487,
       u"22.951917\u00B0\u202FS, 43.210487\u00B0\u2009W", u"", "22.951917S 43.210487W"},
      // Cape Town
      {"cache list row, Cape Town", u"GC8T04,-33.924869,18.424055,2.5,1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"-33.924869,18.424055", u"2.5,1.5"},
      {"cache list row with tabs and a name, Cape Town", u"GC8T04\tMonument\t-33.924869\t18.424055\t2.5\t1.5", R::Refused, D::SeveralReadings, 0, 0,
       u"-33.924869\t18.424055", u"2.5\t1.5"},
      {"more numbers in brackets, Cape Town", u"-33.924869, 18.424055 (Dose 2.5, 1.5 l)", R::Refused, D::SeveralReadings, 0, 0,
       u"-33.924869, 18.424055", u"2.5, 1.5"},
      {"a marked position wins over the numbers after it, Cape Town", u"S 33\u00B0 55.492 E 018\u00B0 25.443 (Dose 2.5, 1.5 l)", R::Found, D::None, -Dm(33, 55.492), Dm(18, 25.443),
       u"S 33\u00B0 55.492 E 018\u00B0 25.443", u"", "S33d55.492 E018d25.443"},
      {"whole difficulty and terrain after a row's position, Cape Town", u"GC8T04;-33.924869;18.424055;2;1", R::Found, D::None, -33.924869, 18.424055,
       u"-33.924869;18.424055", u"", "-33.924869 18.424055"},
      {"listing in lower case, Cape Town", u"s 33\u00B0 55.492 e 018\u00B0 25.443", R::Found, D::None, -Dm(33, 55.492), Dm(18, 25.443),
       u"s 33\u00B0 55.492 e 018\u00B0 25.443", u"", "S33d55.492 E018d25.443"},
      {"semicolon between, Cape Town", u"-33.924869; 18.424055", R::Found, D::None, -33.924869, 18.424055,
       u"-33.924869; 18.424055", u"", "-33.924869 18.424055"},
      {"listing with the UTM line under it, Cape Town", u"S 33\u00B0 55.492 E 018\u00B0 25.443\r\nUTM: 34H E 261877 N 6243185", R::Found, D::None, -Dm(33, 55.492), Dm(18, 25.443),
       u"S 33\u00B0 55.492 E 018\u00B0 25.443", u"", "S33d55.492 E018d25.443"},
      {"a UTM line alone, Cape Town", u"UTM: 34H E 261877 N 6243185", R::Refused, D::GridPair, 0, 0,
       u"34H E 261877 N 6243185", u"E 261877 N 6243185"},
      {"map link with named values, Cape Town", u"https://www.openstreetmap.org/?mlat=-33.924869&mlon=18.424055#map=17/-33.924869/18.424055", R::Found, D::None, -33.924869, 18.424055,
       u"-33.924869&mlon=18.424055", u"", "-33.924869 18.424055"},
      {"GeoJSON point, longitude first, Cape Town", u"{\"type\":\"Point\",\"coordinates\":[18.424055,-33.924869]}", R::Found, D::None, -33.924869, 18.424055,
       u"18.424055,-33.924869", u"", "-33.924869 18.424055"},
      {"WKT point, longitude first, Cape Town", u"POINT(18.424055 -33.924869)", R::Found, D::None, -33.924869, 18.424055,
       u"18.424055 -33.924869", u"", "-33.924869 18.424055"},
      {"narrow and thin spaces before the letters, Cape Town", u"33.924869\u00B0\u202FS, 18.424055\u00B0\u2009E", R::Found, D::None, -33.924869, 18.424055,
       u"33.924869\u00B0\u202FS, 18.424055\u00B0\u2009E", u"", "33.924869S 18.424055E"},
      {"blanks between the numbers and their degree marks, Cape Town", u"33.924869 \u00B0 S, 18.424055\u202F\u00B0 E", R::Found, D::None, -33.924869, 18.424055,
       u"33.924869 \u00B0 S, 18.424055\u202F\u00B0 E", u"", "33.924869S 18.424055E"},
      {"a listing with blanks before the degree marks, New York", u"N 40 \u00B0 41.355 W 074 \u00B0 02.670", R::Found, D::None, Dm(40, 41.355), -Dm(74, 2.67),
       u"N 40 \u00B0 41.355 W 074 \u00B0 02.670", u"", "N40d41.355 W074d02.670"},
      {"listing in lower case with o for east", u"n 52\u00B0 31.200 o 013\u00B0 24.297", R::Found, D::None, Dm(52, 31.2), Dm(13, 24.297),
       u"n 52\u00B0 31.200 o 013\u00B0 24.297", u"", "N52d31.200 E013d24.297"},
      // One rule for values beyond the bounds; the bounds themselves are positions.
      {"latitude just beyond -90 beside a whole number", u"-90.000001, 0", R::Refused, D::LatitudeRange, 0, 0,
       u"-90.000001, 0", u"-90.000001"},
      {"latitude just beyond 90 beside a whole number", u"90.000001, 0", R::Refused, D::LatitudeRange, 0, 0,
       u"90.000001, 0", u"90.000001"},
      {"longitude just beyond 180 after a whole number", u"0, 180.000001", R::Refused, D::LongitudeRange, 0, 0,
       u"0, 180.000001", u"180.000001"},
      {"longitude just beyond -180 after a whole number", u"0, -180.000001", R::Refused, D::LongitudeRange, 0, 0,
       u"0, -180.000001", u"-180.000001"},
      {"latitude beyond -90, south and west", u"-91.5, -13.4", R::Refused, D::LatitudeRange, 0, 0,
       u"-91.5, -13.4", u"-91.5"},
      {"the north pole", u"90.0, 0.0", R::Found, D::None, 90.0, 0.0,
       u"90.0, 0.0", u"", "90 0"},
      {"the south pole on the date line", u"-90.0, -180.0", R::Found, D::None, -90.0, -180.0,
       u"-90.0, -180.0", u"", "-90 -180"},
      {"the equator on the date line, west", u"0.0, -180.0", R::Found, D::None, 0.0, -180.0,
       u"0.0, -180.0", u"", "0 -180"},
      {"a fraction beside a whole number", u"52.520008, 13", R::Found, D::None, 52.520008, 13,
       u"52.520008, 13", u"", "52.520008 13"},
      {"the bounds with letters and minutes", u"S 90\u00B0 00.000 W 180\u00B0 00.000", R::Found, D::None, -90.0, -180.0,
       u"S 90\u00B0 00.000 W 180\u00B0 00.000", u"", "S90d00.000 W180d00.000"},
      // Minutes and seconds stop below 60.
      {"seconds of 60", u"40\u00B041'60.0\"N 74\u00B002'40.2\"W", R::Refused, D::BeyondSixty, 0, 0,
       u"40\u00B041'60.0\"N 74\u00B002'40.2\"W", u"60.0"},
      {"seconds just below 60", u"40\u00B041'59.9\"N 74\u00B002'40.2\"W", R::Found, D::None, Dms(40, 41, 59.9), -Dms(74, 2, 40.2),
       u"40\u00B041'59.9\"N 74\u00B002'40.2\"W", u"", "40d41'59.9\"N 74d02'40.2\"W"},
      {"minutes of 60", u"S 33\u00B0 60.000 E 018\u00B0 25.443", R::Refused, D::BeyondSixty, 0, 0,
       u"S 33\u00B0 60.000 E 018\u00B0 25.443", u"60.000"},
      {"minutes just below 60", u"S 33\u00B0 59.999 W 018\u00B0 25.443", R::Found, D::None, -Dm(33, 59.999), -Dm(18, 25.443),
       u"S 33\u00B0 59.999 W 018\u00B0 25.443", u"", "S33d59.999 W018d25.443"},
      // Every mark the reader takes, each in a row of its own.
      {"masculine ordinal for the degree sign", u"N 52\u00BA 31.234 E 013\u00BA 24.567", R::Found, D::None, Dm(52, 31.234), Dm(13, 24.567),
       u"N 52\u00BA 31.234 E 013\u00BA 24.567", u"", "N52d31.234 E013d24.567"},
      {"typographic apostrophe and closing quote", u"40\u00B041\u201921.3\u201DN 74\u00B002\u201940.2\u201DW", R::Found, D::None, Dms(40, 41, 21.3), -Dms(74, 2, 40.2),
       u"40\u00B041\u201921.3\u201DN 74\u00B002\u201940.2\u201DW", u"", "40d41'21.3\"N 74d02'40.2\"W"},
      {"acute accent and two apostrophes", u"33\u00B055\u00B429.5''S 18\u00B025\u00B426.6''E", R::Found, D::None, -Dms(33, 55, 29.5), Dms(18, 25, 26.6),
       u"33\u00B055\u00B429.5''S 18\u00B025\u00B426.6''E", u"", "33d55'29.5\"S 18d25'26.6\"E"},
      {"no-break space between number and letter", u"22.951917\u00A0S, 43.210487\u00A0W", R::Found, D::None, -22.951917, -43.210487,
       u"22.951917\u00A0S, 43.210487\u00A0W", u"", "22.951917S 43.210487W"},

      // Nothing that reads as a position.
      {"words", u"nothing here", R::NotFound, D::None, 0, 0, u"", u""},
      {"whole numbers", u"12345 67", R::NotFound, D::None, 0, 0, u"", u""},
      {"a range and a date", u"10-20 m, 12.05.2019", R::NotFound, D::None, 0, 0, u"", u""},
  };
  // The reference stays valid after the return because the table is static; with an ordinary local
  // vector it would dangle. It lasts until static objects are destroyed at program exit, so
  // callers may keep pointers to rows or to their strings while tests run. Rows come back in the
  // order written above, and a loop over them should take each by const reference, since copying a
  // row copies its three strings.
  return cases;
}

}  // namespace zelkor::test
