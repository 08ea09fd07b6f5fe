/*
 * Converts one position between seven notations and keeps their texts in step. Convert reads one
 * block into local values, checks them, and stores the position once nothing can be refused any
 * more; FillFrom then rewrites the other blocks from that stored position. PastePosition joins the
 * same path at FillFrom with a pair found in free text. The grid members are working values shared
 * by both directions, and Band also carries over from one conversion to the next. The two link
 * builders read the results and change nothing.
 */
#include "geo/coord_converter.h"

#include <cmath>
#include <optional>
#include <utility>

#include "ciphers/coordinate_pair_finder.h"
#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/language_message.h"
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
#include "geo/utm_extent.h"

namespace zelkor {
namespace {

// Two decimals give centimetres on a grid in metres; the unrounded number stays in the member it
// came from.
std::string Grid(double v) { return FormatFixed(v, 2); }

std::string GKZoneRefusal(double right) {
  constexpr int kGKZoneText = 1833;
  // The millions of the right value are the zone, by the same floor as in GKToBessel: 4500000
  // gives zone 4 and meridian 12, while -500000 gives zone -1 and meridian -3.
  const std::int64_t zone = static_cast<std::int64_t>(std::floor(right / 1000000.0));
  return LanguageMessageAnsi(kGKZoneText,
                             "Gauss-Krueger zone %s (central meridian %s) cannot hold these values: they lie too far "
                             "from its meridian, or too near the pole, to lead to a place.",
                             {FormatInteger(zone), FormatLongitude(3.0 * static_cast<double>(zone))});
}

}  // namespace

// Relies on the order of TConverterField: each test catches everything up to the last field of its
// block. Field 3 (cfBand) is past cfLongitude (1) but not past cfNorthing (5), so it is UTM. A
// field added to the enum must stay next to its block.
TConverterBlock BlockOf(int field) {
  if (field <= cfLongitude) return TConverterBlock::Degrees;
  if (field <= cfNorthing) return TConverterBlock::UTM;
  if (field <= cfHigh) return TConverterBlock::GaussKrueger;
  if (field <= cfRDSecond) return TConverterBlock::RD;
  if (field <= cfSwissSecond) return TConverterBlock::Swiss;
  return field == cfQuadKey ? TConverterBlock::QuadKey : TConverterBlock::Locator;
}

// ReadNumber dereferences this result unchecked, so it may be called only for fields that have a
// range here, not for the band, tile key or locator.
std::optional<TGridRange> ConverterFieldRange(int field) {
  switch (field) {
    case cfLatitude: return LatitudeRange;
    case cfLongitude: return LongitudeRange;
    case cfZone: return TGridRange{UTMFirstZone, UTMLastZone};
    case cfEasting: return UTMEastingRange;
    case cfNorthing: return UTMNorthingRange;
    case cfRight: return GKRightRange;
    case cfHigh: return GKHighRange;
    case cfRDFirst: return RDXRange;
    case cfRDSecond: return RDYRange;
    case cfSwissFirst: return SwissNorthRange;
    case cfSwissSecond: return SwissEastRange;
    default: return std::nullopt;
  }
}

void TCoordConverter::FillFrom(TConverterBlock own) {
  for (int i = 0; i < ConverterFieldCount; ++i) {
    if (BlockOf(i) != own) Fields[i].clear();
  }
  OutsideGrid.fill(false);
  // A grid without a value at the position (a pole, or far outside its area)
  // leaves its block empty and says so, rather than showing numbers that
  // name another place or none.
  auto outside = [this](TConverterBlock block) { OutsideGrid[static_cast<size_t>(block)] = true; };
  if (own != TConverterBlock::Degrees) {
    Fields[cfLatitude] = FormatLatitude(Latitude, true);
    Fields[cfLongitude] = FormatLongitude(Longitude, true);
  }
  if (own != TConverterBlock::UTM) {
    // The members keep what the routine computed even when the block is left empty below, and a
    // later UTM conversion with an empty band field falls back on Band.
    ClearUTMZone();
    WGS84ToUTM(Latitude, Longitude, Zone, Band, Easting, Northing);
    if (UTMValuesStandFor(Zone, Band, Easting, Northing, Latitude, Longitude)) {
      Fields[cfZone] = FormatInteger(Zone);
      Fields[cfBand] = std::string(1, Band);
      Fields[cfEasting] = Grid(Easting);
      Fields[cfNorthing] = Grid(Northing);
    } else {
      outside(TConverterBlock::UTM);
    }
  }
  if (own != TConverterBlock::GaussKrueger) {
    // The zone choice is global and starts out forced to zone 4, which would put every place on
    // meridian 12. Once cleared, WGS84ToGK takes the meridian less than 1.5 degrees away: 10.6 is
    // 1.6 from 9 but 1.4 from 12, so 12 is used. Longitudes near none of 6, 9 and 12 get 15, and
    // the check below decides whether the result may be shown. The flag stays cleared afterwards.
    ClearGKZone();
    WGS84ToGK(Latitude, Longitude, Right, High);
    if (GKValuesStandFor(Right, High, Latitude, Longitude)) {
      Fields[cfRight] = Grid(Right);
      Fields[cfHigh] = Grid(High);
    } else {
      outside(TConverterBlock::GaussKrueger);
    }
  }
  if (own != TConverterBlock::RD) {
    // RD and Swiss share GridFirst and GridSecond, so each pair has to be checked and written out
    // before the next grid overwrites it.
    WGS84ToRD(Latitude, Longitude, GridFirst, GridSecond);
    if (RDValuesStandFor(GridFirst, GridSecond, Latitude, Longitude)) {
      Fields[cfRDFirst] = Grid(GridFirst);
      Fields[cfRDSecond] = Grid(GridSecond);
    } else {
      outside(TConverterBlock::RD);
    }
  }
  if (own != TConverterBlock::Swiss) {
    WGS84ToCH(Latitude, Longitude, GridFirst, GridSecond);
    if (SwissValuesStandFor(GridFirst, GridSecond, Latitude, Longitude)) {
      Fields[cfSwissFirst] = Grid(GridFirst);
      Fields[cfSwissSecond] = Grid(GridSecond);
    } else {
      outside(TConverterBlock::Swiss);
    }
  }
  if (own != TConverterBlock::QuadKey) {
    // Tested before converting, unlike the grids above, because the latitude alone decides whether
    // a key exists.
    if (QuadKeyCovers(Latitude)) {
      Fields[cfQuadKey] = Utf16ToCp1252(WGS84ToQuadKey(Latitude, Longitude));
    } else {
      outside(TConverterBlock::QuadKey);
    }
  }
  // The locator has no outside case, so its OutsideGrid entry stays false.
  if (own != TConverterBlock::Locator) Fields[cfLocator] = Utf16ToCp1252(WGS84ToLocator(Latitude, Longitude));
}

TConvertResult TCoordConverter::Refuse(int field) {
  BadField = field;
  return TConvertResult::InvalidField;
}

// Blanks alone count as an empty field. The 0 of an empty field goes through the same range check
// as typed text, so it is refused where the range does not contain 0.
std::optional<double> TCoordConverter::ReadNumber(int field) {
  const std::string_view text = TrimControlAndBlank(Fields[field]);
  std::optional<double> value;
  if (text.empty()) {
    // The value an empty field has always stood for, shown once it is used.
    value = 0.0;
    // Only noted here: a later field of the block may still be refused, and then the field must
    // keep its empty text.
    shownDefaults_.push_back(field);
  } else if (field == cfLatitude || field == cfLongitude) {
    value = ReadAngleField(text, field == cfLatitude ? TAngleField::Latitude : TAngleField::Longitude);
  } else if (field == cfZone) {
    // The zone has to parse as a whole number, so the casts to int32_t in Convert lose nothing.
    if (const std::optional<int32_t> zone = ParseInt32(text)) value = *zone;
  } else {
    value = ParseGridValue(text);
  }
  if (!value || !ConverterFieldRange(field)->Contains(*value)) return std::nullopt;
  return value;
}

TConvertResult TCoordConverter::RefuseWith(int field, std::string why) {
  BadField = field;
  Refusal = std::move(why);
  return TConvertResult::Refused;
}

// Every refusal returns before the position, the grid members or the field texts are touched,
// which is what lets the caller treat a failure as no change. New checks belong before the first
// assignment to a member in their case.
TConvertResult TCoordConverter::Convert(TConverterBlock from) {
  BadField = -1;
  Refusal.clear();
  shownDefaults_.clear();
  // A block whose values together name no position on the globe is blamed
  // on its first field.
  double latitude = 0, longitude = 0;
  switch (from) {
    case TConverterBlock::Degrees: {
      const std::optional<double> lat = ReadNumber(cfLatitude);
      if (!lat) return Refuse(cfLatitude);
      const std::optional<double> lon = ReadNumber(cfLongitude);
      if (!lon) return Refuse(cfLongitude);
      latitude = *lat;
      longitude = *lon;
      break;
    }
    case TConverterBlock::UTM: {
      const std::optional<double> zone = ReadNumber(cfZone);  // empty: 0, no zone
      if (!zone) return Refuse(cfZone);
      // An empty band field takes the band of the last position converted
      // here (none in a fresh window) and shows it.
      const std::string_view bandText = TrimControlAndBlank(Fields[cfBand]);
      if (bandText.size() > 1) return Refuse(cfBand);
      const std::optional<char> band = UTMBandLetter(bandText.empty() ? Band : bandText[0]);
      if (!band) return Refuse(cfBand);
      const std::optional<double> easting = ReadNumber(cfEasting);
      if (!easting) return Refuse(cfEasting);
      const std::optional<double> northing = ReadNumber(cfNorthing);
      if (!northing) return Refuse(cfNorthing);
      const int32_t zoneNumber = static_cast<int32_t>(*zone);
      // The northing is checked before the projection, needing just the typed values; the band
      // check has to wait for the latitude that the projection yields.
      if (std::string why = UTMNorthingRefusal(zoneNumber, *band, *northing); !why.empty()) {
        return RefuseWith(cfNorthing, std::move(why));
      }
      UTMToWGS84(zoneNumber, *band, *easting, *northing, latitude, longitude);
      if (!IsWGS84Position(latitude, longitude)) return Refuse(cfZone);
      if (std::string why = UTMBandRefusal(*band, latitude); !why.empty()) return RefuseWith(cfBand, std::move(why));
      // bandText is a view into this very field, so it must not be used after this assignment.
      if (bandText.empty()) Fields[cfBand] = std::string(1, *band);
      // FillFrom skips the block that was read, so without these assignments the members would
      // still describe the previous position.
      Zone = static_cast<int32_t>(*zone);
      Band = *band;
      Easting = *easting;
      Northing = *northing;
      break;
    }
    case TConverterBlock::GaussKrueger: {
      const std::optional<double> right = ReadNumber(cfRight);
      if (!right) return Refuse(cfRight);
      const std::optional<double> high = ReadNumber(cfHigh);
      if (!high) return Refuse(cfHigh);
      GKToWGS84(*right, *high, latitude, longitude);
      if (!IsWGS84Position(latitude, longitude)) return Refuse(cfRight);
      // Being on the globe is not enough: the series in GKToBessel loses accuracy far from the
      // meridian, so the position is also held against the typed values.
      if (!GKPositionLeadsBack(*right, *high, latitude, longitude)) return RefuseWith(cfRight, GKZoneRefusal(*right));
      Right = *right;
      High = *high;
      break;
    }
    case TConverterBlock::RD:
    // Both grids share one path, which needs the second field to follow the first directly in
    // TConverterField.
    case TConverterBlock::Swiss: {
      const bool rd = from == TConverterBlock::RD;
      const int firstField = rd ? cfRDFirst : cfSwissFirst;
      const std::optional<double> first = ReadNumber(firstField);
      if (!first) return Refuse(firstField);
      const std::optional<double> second = ReadNumber(firstField + 1);
      if (!second) return Refuse(firstField + 1);
      if (rd) {
        RDToWGS84(*first, *second, latitude, longitude);
      } else {
        CHToWGS84(*first, *second, latitude, longitude);
      }
      if (!IsWGS84Position(latitude, longitude)) return Refuse(firstField);
      GridFirst = *first;
      GridSecond = *second;
      break;
    }
    case TConverterBlock::QuadKey: {
      // Every key the converter writes starts with "t"; the reading itself
      // passes over the first character, so that "4" or an empty key would
      // name the whole map.
      const std::string_view key = Fields[cfQuadKey];
      // The key is not trimmed, so a leading blank is refused too. The empty test must come first
      // because key[0] is read next. BadField stays -1 for keys and locators; the result code
      // alone tells the caller.
      if (key.empty() || (key[0] != 't' && key[0] != 'T') ||
          !QuadKeyToWGS84(Cp1252ToUtf16(Fields[cfQuadKey]), latitude, longitude)) {
        return TConvertResult::InvalidKeyOrLocator;
      }
      break;
    }
    case TConverterBlock::Locator:
      if (!LocatorToWGS84(Cp1252ToUtf16(Fields[cfLocator]), latitude, longitude)) {
        return TConvertResult::InvalidKeyOrLocator;
      }
      break;
  }
  // Nothing can be refused from here on, so the zeros may be shown. They belong to the block just
  // read, which FillFrom leaves alone.
  for (int field : shownDefaults_) Fields[field] = "0";
  Latitude = latitude;
  Longitude = longitude;
  FillFrom(from);
  return TConvertResult::Done;
}

// The degree fields are written here because FillFrom treats Degrees as the block already read and
// skips it. BadField and Refusal keep their values from the last Convert.
TCoordinatePair TCoordConverter::PastePosition(std::u16string_view text) {
  const TCoordinatePair pair = ReadCoordinatePair(text);
  if (pair.reading != TPairReading::Found) return pair;
  Latitude = pair.latitude;
  Longitude = pair.longitude;
  Fields[cfLatitude] = FormatLatitude(Latitude, true);
  Fields[cfLongitude] = FormatLongitude(Longitude, true);
  FillFrom(TConverterBlock::Degrees);
  return pair;
}

// Uses the stored position, so text typed but not yet converted does not appear. Seven decimals of
// a degree are about a centimetre of latitude.
std::string TCoordConverter::WebMapLink() const {
  // The blank is escaped: a link with a blank is no link to the shell, which
  // would split it into a command line.
  return std::string(WebMapHost) + "/maps?f=q&hl=de&geocode=&q=" + FormatFixed(Latitude, 7) + "+" +
         FormatFixed(Longitude, 7) + "%20(Zelkor)";
}

// Reads the field itself, so an unconverted key is used as typed; a shorter text is taken whole.
std::string TCoordConverter::SatelliteTileLink() const {
  static const char hex[] = "0123456789ABCDEF";
  const std::string key = Fields[cfQuadKey].substr(0, 19);
  std::string encoded;
  // The unsigned type matters: a byte from 0x80 up would be negative as a signed char and index
  // outside hex. Byte 0xE4 becomes "%E4" and "&" (0x26) becomes "%26".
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
