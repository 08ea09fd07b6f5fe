/*
 * Checks typed UTM values in two independent ways: the northing against the extent of its
 * hemisphere, and the latitude the values lead to against the span of the band letter. Both
 * refusal functions return an empty string for acceptance, or else a finished message naming the
 * limits. The hemisphere comes from UTMIsSouthern, the rule the inverse conversion also uses, so
 * check and conversion agree on it.
 */
#include "geo/utm_extent.h"

#include <cmath>

#include "framework/coord_text.h"
#include "framework/language_message.h"
#include "framework/number_text.h"
#include "geo/utm.h"

namespace zelkor {
namespace {

constexpr int kNorthernExtentText = 1830;
constexpr int kSouthernExtentText = 1831;
constexpr int kBandText = 1832;
// About a metre of latitude: a value shown to the centimetre at a band's
// edge still reads back in that band.
constexpr double kBandSlackDegrees = 1e-5;

// "N 16°", "S 80°", "0°".
std::string BandEdge(double latitude) {
  const std::string degrees = FormatInteger(static_cast<std::int64_t>(std::fabs(latitude))) + "\xB0";
  if (latitude == 0) return degrees;
  return (latitude > 0 ? "N " : "S ") + degrees;
}

}  // namespace

// Band '*' at 1,000,000 m is below UTMPolarNorthingDivide and gets the southern extent; at
// 9,400,000 m it gets the northern one.
TGridRange UTMNorthingExtent(char band, double northing) {
  return UTMIsSouthern(band, northing) ? UTMSouthernNorthings : UTMNorthernNorthings;
}

TGridRange UTMBandLatitudes(char band) {
  const std::optional<char> letter = UTMBandLetter(band);
  if (!letter) return {NAN, NAN};
  const int index = static_cast<int>(std::string_view(UTMBandLetters).find(*letter));
  const double south = -80.0 + 8.0 * index;
  const double north = *letter == 'X' ? 84.0 : south + 8.0;
  return {*letter == 'C' ? -90.0 : south, *letter == 'X' ? 90.0 : north};
}

std::string UTMNorthingRefusal(std::int32_t zone, char band, double northing) {
  const TGridRange extent = UTMNorthingExtent(band, northing);
  if (extent.Contains(northing)) return {};
  const bool south = UTMIsSouthern(band, northing);
  return LanguageMessageAnsi(
      south ? kSouthernExtentText : kNorthernExtentText,
      south ? "The northing %s lies outside zone %s: south of the equator a UTM zone holds northings from %s to %s m."
            : "The northing %s lies outside zone %s: north of the equator a UTM zone holds northings from %s to %s m.",
      {FormatFixed(northing, 2), FormatInteger(zone), FormatInteger(static_cast<std::int64_t>(extent.low)),
       FormatInteger(static_cast<std::int64_t>(extent.high))});
}

std::string UTMBandRefusal(char band, double latitude) {
  const TGridRange span = UTMBandLatitudes(band);
  if (latitude >= span.low - kBandSlackDegrees && latitude <= span.high + kBandSlackDegrees) return {};
  // The message stops at 80 S and 84 N although the test above runs to the poles: C is tested from
  // -90 but named from S 80.
  const TGridRange named = {std::fmax(span.low, -80.0), std::fmin(span.high, 84.0)};
  return LanguageMessageAnsi(kBandText, "The band letter %s covers %s to %s, but the values lie at %s.",
                             {std::string(1, *UTMBandLetter(band)), BandEdge(named.low), BandEdge(named.high),
                              FormatLatitude(latitude, true)});
}

}  // namespace zelkor
