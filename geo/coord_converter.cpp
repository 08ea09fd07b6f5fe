#include "geo/coord_converter.h"

#include <optional>

#include "ciphers/coordinate_pair_finder.h"
#include "framework/coord_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "geo/gauss_krueger.h"
#include "geo/grid_value_text.h"
#include "geo/maidenhead.h"
#include "geo/rd_grid.h"
#include "geo/swiss_grid.h"
#include "geo/tile_keys.h"
#include "geo/utm.h"

namespace zelkor {
namespace {

// An empty field reads as 0, as it always has; typed text that is no number
// is refused rather than silently taken as 0, which would fill every block
// with a position far from the one meant.
std::optional<double> ReadGrid(std::string_view text) {
  if (text.empty()) return 0.0;
  return ParseGridValue(text);
}

std::string Grid(double v) { return FormatFixed(v, 2); }

}  // namespace

void TCoordConverter::FillFrom(TConverterBlock own) {
  if (own != TConverterBlock::Degrees) {
    Fields[cfLatitude] = FormatLatitude(Latitude, true);
    Fields[cfLongitude] = FormatLongitude(Longitude, true);
  }
  if (own != TConverterBlock::UTM) {
    ClearUTMZone();
    WGS84ToUTM(Latitude, Longitude, Zone, Band, Easting, Northing);
    Fields[cfZone] = FormatInteger(Zone);
    Fields[cfBand] = std::string(1, Band);
    Fields[cfEasting] = Grid(Easting);
    Fields[cfNorthing] = Grid(Northing);
  }
  if (own != TConverterBlock::GaussKrueger) {
    ClearGKZone();
    WGS84ToGK(Latitude, Longitude, Right, High);
    Fields[cfRight] = Grid(Right);
    Fields[cfHigh] = Grid(High);
  }
  if (own != TConverterBlock::RD) {
    WGS84ToRD(Latitude, Longitude, GridFirst, GridSecond);
    Fields[cfRDFirst] = Grid(GridFirst);
    Fields[cfRDSecond] = Grid(GridSecond);
  }
  if (own != TConverterBlock::Swiss) {
    WGS84ToCH(Latitude, Longitude, GridFirst, GridSecond);
    Fields[cfSwissFirst] = Grid(GridFirst);
    Fields[cfSwissSecond] = Grid(GridSecond);
  }
  if (own != TConverterBlock::QuadKey) Fields[cfQuadKey] = Utf16ToCp1252(WGS84ToQuadKey(Latitude, Longitude));
  if (own != TConverterBlock::Locator) Fields[cfLocator] = Utf16ToCp1252(WGS84ToLocator(Latitude, Longitude));
}

TConvertResult TCoordConverter::Convert(TConverterBlock from) {
  switch (from) {
    case TConverterBlock::Degrees:
      ParseCoordinate(Fields[cfLatitude], Latitude);
      ParseCoordinate(Fields[cfLongitude], Longitude);
      break;
    case TConverterBlock::UTM: {
      const std::optional<double> easting = ReadGrid(Fields[cfEasting]);
      const std::optional<double> northing = ReadGrid(Fields[cfNorthing]);
      if (!easting || !northing) return TConvertResult::UnreadableNumber;
      Zone = ParseInt32(Fields[cfZone]).value_or(0);
      // An empty band field keeps the band of the last position converted here.
      if (!Fields[cfBand].empty()) Band = Fields[cfBand][0];
      Easting = *easting;
      Northing = *northing;
      UTMToWGS84(Zone, Band, Easting, Northing, Latitude, Longitude);
      break;
    }
    case TConverterBlock::GaussKrueger: {
      const std::optional<double> right = ReadGrid(Fields[cfRight]);
      const std::optional<double> high = ReadGrid(Fields[cfHigh]);
      if (!right || !high) return TConvertResult::UnreadableNumber;
      Right = *right;
      High = *high;
      GKToWGS84(Right, High, Latitude, Longitude);
      break;
    }
    case TConverterBlock::RD: {
      const std::optional<double> first = ReadGrid(Fields[cfRDFirst]);
      const std::optional<double> second = ReadGrid(Fields[cfRDSecond]);
      if (!first || !second) return TConvertResult::UnreadableNumber;
      GridFirst = *first;
      GridSecond = *second;
      RDToWGS84(GridFirst, GridSecond, Latitude, Longitude);
      break;
    }
    case TConverterBlock::Swiss: {
      const std::optional<double> first = ReadGrid(TrimControlAndBlank(Fields[cfSwissFirst]));
      const std::optional<double> second = ReadGrid(TrimControlAndBlank(Fields[cfSwissSecond]));
      if (!first || !second) return TConvertResult::UnreadableNumber;
      GridFirst = *first;
      GridSecond = *second;
      CHToWGS84(GridFirst, GridSecond, Latitude, Longitude);
      break;
    }
    case TConverterBlock::QuadKey: {
      double lat = 0, lon = 0;
      if (!QuadKeyToWGS84(Cp1252ToUtf16(Fields[cfQuadKey]), lat, lon)) return TConvertResult::InvalidKeyOrLocator;
      Latitude = lat;
      Longitude = lon;
      break;
    }
    case TConverterBlock::Locator: {
      double lat = 0, lon = 0;
      if (!LocatorToWGS84(Cp1252ToUtf16(Fields[cfLocator]), lat, lon)) return TConvertResult::InvalidKeyOrLocator;
      Latitude = lat;
      Longitude = lon;
      break;
    }
  }
  FillFrom(from);
  return TConvertResult::Done;
}

bool TCoordConverter::PastePosition(std::u16string_view text) {
  if (!FindCoordinatePair(text, CoordinatePairPattern, Latitude, Longitude)) return false;
  Fields[cfLatitude] = FormatLatitude(Latitude, true);
  Fields[cfLongitude] = FormatLongitude(Longitude, true);
  Convert(TConverterBlock::Degrees);
  return true;
}

std::string TCoordConverter::WebMapLink() const {
  // The blank is escaped: a link with a blank is no link to the shell, which
  // would split it into a command line.
  return std::string(WebMapHost) + "/maps?f=q&hl=de&geocode=&q=" + FormatFixed(Latitude, 7) + "+" +
         FormatFixed(Longitude, 7) + "%20(Zelkor)";
}

std::string TCoordConverter::SatelliteTileLink() const {
  static const char hex[] = "0123456789ABCDEF";
  const std::string key = Fields[cfQuadKey].substr(0, 19);
  std::string encoded;
  for (unsigned char c : key) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return std::string(SatelliteTileHost) + "/kh?v=3&t=" + encoded;
}

}  // namespace zelkor
