#include "geo/coord_converter.h"

#include <cmath>
#include <optional>

#include "ciphers/coordinate_pair_finder.h"
#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "geo/gauss_krueger.h"
#include "geo/grid_domains.h"
#include "geo/grid_value_text.h"
#include "geo/maidenhead.h"
#include "geo/rd_grid.h"
#include "geo/swiss_grid.h"
#include "geo/tile_keys.h"
#include "geo/utm.h"

namespace zelkor {
namespace {

// An empty grid field reads as 0, as it always has (and then has to lie in
// its grid's range like any value); typed text that is no number is refused
// rather than silently taken as 0, which would fill every block with a
// position far from the one meant.
std::optional<double> ReadGrid(std::string_view text, TGridRange range) {
  text = TrimControlAndBlank(text);
  const std::optional<double> value = text.empty() ? 0.0 : ParseGridValue(text);
  if (!value || !range.Contains(*value)) return std::nullopt;
  return value;
}

// An empty degree field reads as 0, as it always has.
std::optional<double> ReadDegrees(std::string_view text, TAngleField kind) {
  if (TrimControlAndBlank(text).empty()) return 0.0;
  return ReadAngleField(text, kind);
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

TConvertResult TCoordConverter::Refuse(int field) {
  BadField = field;
  return TConvertResult::InvalidField;
}

TConvertResult TCoordConverter::Convert(TConverterBlock from) {
  BadField = -1;
  // A block whose values together name no position on the globe is blamed
  // on its first field.
  double latitude = 0, longitude = 0;
  switch (from) {
    case TConverterBlock::Degrees: {
      const std::optional<double> lat = ReadDegrees(Fields[cfLatitude], TAngleField::Latitude);
      if (!lat) return Refuse(cfLatitude);
      const std::optional<double> lon = ReadDegrees(Fields[cfLongitude], TAngleField::Longitude);
      if (!lon) return Refuse(cfLongitude);
      latitude = *lat;
      longitude = *lon;
      break;
    }
    case TConverterBlock::UTM: {
      const std::optional<int32_t> zone = ParseInt32(TrimControlAndBlank(Fields[cfZone]));
      if (!zone || *zone < UTMFirstZone || *zone > UTMLastZone) return Refuse(cfZone);
      // An empty band field keeps the band of the last position converted here.
      const std::string_view bandText = TrimControlAndBlank(Fields[cfBand]);
      if (bandText.size() > 1) return Refuse(cfBand);
      const std::optional<char> band = UTMBandLetter(bandText.empty() ? Band : bandText[0]);
      if (!band) return Refuse(cfBand);
      const std::optional<double> easting = ReadGrid(Fields[cfEasting], UTMEastingRange);
      if (!easting) return Refuse(cfEasting);
      const std::optional<double> northing = ReadGrid(Fields[cfNorthing], UTMNorthingRange);
      if (!northing) return Refuse(cfNorthing);
      UTMToWGS84(*zone, *band, *easting, *northing, latitude, longitude);
      if (!IsWGS84Position(latitude, longitude)) return Refuse(cfZone);
      Zone = *zone;
      Band = *band;
      Easting = *easting;
      Northing = *northing;
      break;
    }
    case TConverterBlock::GaussKrueger: {
      const std::optional<double> right = ReadGrid(Fields[cfRight], GKRightRange);
      if (!right) return Refuse(cfRight);
      const std::optional<double> high = ReadGrid(Fields[cfHigh], GKHighRange);
      if (!high) return Refuse(cfHigh);
      GKToWGS84(*right, *high, latitude, longitude);
      if (!IsWGS84Position(latitude, longitude)) return Refuse(cfRight);
      Right = *right;
      High = *high;
      break;
    }
    case TConverterBlock::RD: {
      const std::optional<double> first = ReadGrid(Fields[cfRDFirst], RDXRange);
      if (!first) return Refuse(cfRDFirst);
      const std::optional<double> second = ReadGrid(Fields[cfRDSecond], RDYRange);
      if (!second) return Refuse(cfRDSecond);
      RDToWGS84(*first, *second, latitude, longitude);
      if (!IsWGS84Position(latitude, longitude)) return Refuse(cfRDFirst);
      GridFirst = *first;
      GridSecond = *second;
      break;
    }
    case TConverterBlock::Swiss: {
      const std::optional<double> first = ReadGrid(Fields[cfSwissFirst], SwissNorthRange);
      if (!first) return Refuse(cfSwissFirst);
      const std::optional<double> second = ReadGrid(Fields[cfSwissSecond], SwissEastRange);
      if (!second) return Refuse(cfSwissSecond);
      CHToWGS84(*first, *second, latitude, longitude);
      if (!IsWGS84Position(latitude, longitude)) return Refuse(cfSwissFirst);
      GridFirst = *first;
      GridSecond = *second;
      break;
    }
    case TConverterBlock::QuadKey:
      if (!QuadKeyToWGS84(Cp1252ToUtf16(Fields[cfQuadKey]), latitude, longitude)) {
        return TConvertResult::InvalidKeyOrLocator;
      }
      break;
    case TConverterBlock::Locator:
      if (!LocatorToWGS84(Cp1252ToUtf16(Fields[cfLocator]), latitude, longitude)) {
        return TConvertResult::InvalidKeyOrLocator;
      }
      break;
  }
  Latitude = latitude;
  Longitude = longitude;
  FillFrom(from);
  return TConvertResult::Done;
}

bool TCoordConverter::PastePosition(std::u16string_view text) {
  double latitude = 0, longitude = 0;
  if (!FindCoordinatePair(text, CoordinatePairPattern, latitude, longitude)) return false;
  if (!IsWGS84Position(latitude, longitude)) return false;
  Latitude = latitude;
  Longitude = longitude;
  Fields[cfLatitude] = FormatLatitude(Latitude, true);
  Fields[cfLongitude] = FormatLongitude(Longitude, true);
  FillFrom(TConverterBlock::Degrees);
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
