#include "geo/coord_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "framework/coord_text.h"
#include "framework/number_text.h"
#include "geo/grid_domains.h"
#include "geo/utm.h"
#include "geo/utm_extent.h"
#include "tests/support/grid_zone_fixture.h"

namespace zelkor {
namespace {

class CoordConverterTest : public GridZoneTest {
 protected:
  void SetUp() override {
    GridZoneTest::SetUp();
    CoordDisplayMode = cdmMinutes;
  }
  void TearDown() override {
    GridZoneTest::TearDown();
    CoordDisplayMode = cdmMinutes;
  }
  // All blocks filled from a position typed into the degree fields.
  static TCoordConverter FromDegrees(double lat, double lon) {
    TCoordConverter c;
    c.Fields[cfLatitude] = FormatFixed(lat, 7);
    c.Fields[cfLongitude] = FormatFixed(lon, 7);
    EXPECT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
    return c;
  }
};

TEST_F(CoordConverterTest, DegreesFillEveryOtherBlockAndKeepTheTypedText) {
  TCoordConverter c;
  c.Fields[cfLatitude] = "50";
  c.Fields[cfLongitude] = "8";
  ASSERT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
  EXPECT_EQ(c.Fields[cfLatitude], "50");
  EXPECT_EQ(c.Fields[cfLongitude], "8");
  // UTM of (50, 8) as PROJ's cs2cs gives it: 428333.55 5539109.82, zone 32.
  EXPECT_EQ(c.Fields[cfZone], "32");
  EXPECT_EQ(c.Fields[cfBand], "U");
  EXPECT_EQ(c.Fields[cfEasting], "428333.55");
  EXPECT_EQ(c.Fields[cfNorthing], "5539109.82");
  EXPECT_EQ(c.Fields[cfLocator].substr(0, 4), "JO40");
  EXPECT_EQ(c.Fields[cfQuadKey].substr(0, 5), "trtqt");  // tile 1202 of level 4
  // Gauss-Krueger to 0.1 m as the reference values 3428379.3 / 5540885.8; the
  // Dutch and Swiss grids have no value this far away.
  EXPECT_EQ(c.Fields[cfRight].substr(0, 9), "3428379.3");
  EXPECT_EQ(c.Fields[cfHigh].substr(0, 9), "5540885.8");
  EXPECT_TRUE(c.IsOutsideGrid(TConverterBlock::RD));
  EXPECT_TRUE(c.IsOutsideGrid(TConverterBlock::Swiss));
}

// A position on a zone edge is shown in the zone east of it, as GeoConvert
// shows it (-u -p 2: "31n 291682.37 5707239.93" at Greenwich; 30U 708317.63
// was the zone to its west).
TEST_F(CoordConverterTest, ZoneEdgesShowTheZoneEastOfThem) {
  const struct {
    const char *latitude, *longitude, *zone, *band, *easting, *northing;
  } cases[] = {{"51.4779", "0", "31", "U", "291682.37", "5707239.93"},
               {"45", "-6", "30", "T", "263553.97", "4987329.50"},
               {"45", "-180", "1", "T", "263553.97", "4987329.50"},
               {"45", "6", "32", "T", "263553.97", "4987329.50"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.latitude) + " " + k.longitude);
    TCoordConverter c;
    c.Fields[cfLatitude] = k.latitude;
    c.Fields[cfLongitude] = k.longitude;
    ASSERT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
    EXPECT_EQ(c.Fields[cfZone], k.zone);
    EXPECT_EQ(c.Fields[cfBand], k.band);
    EXPECT_EQ(c.Fields[cfEasting], k.easting);
    EXPECT_EQ(c.Fields[cfNorthing], k.northing);
  }
}

TEST_F(CoordConverterTest, EveryBlockConvertsBackToItsPosition) {
  // Each grid only near its own country; tolerance in degrees per block.
  const struct {
    TConverterBlock block;
    double lat, lon, tolerance;
  } cases[] = {
      // UTM and the other grids are shown to the centimetre: about 2e-7 degrees.
      {TConverterBlock::UTM, 50.0, 8.0, 3e-7},
      {TConverterBlock::UTM, -33.8568, 151.2153, 3e-7},
      // The date line, where zone 1 meets zone 60 (180 once gave the easting
      // 244949663.07 in zone 1).
      {TConverterBlock::UTM, -16.8, 180, 3e-7},
      {TConverterBlock::UTM, -16.8, -180, 3e-7},
      {TConverterBlock::UTM, 0, -180, 3e-7},
      {TConverterBlock::GaussKrueger, 50.0, 8.0, 1e-6},
      {TConverterBlock::GaussKrueger, 53.55, 9.99, 1e-6},
      {TConverterBlock::RD, 52.155, 5.387, 1e-6},
      {TConverterBlock::Swiss, 46.95, 7.44, 1e-5},
      {TConverterBlock::QuadKey, 50.0, 8.0, 1e-5},
      {TConverterBlock::Locator, 50.0, 8.0, 0.05},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.block));
    const TCoordConverter source = FromDegrees(k.lat, k.lon);
    TCoordConverter c;
    c.Fields = source.Fields;
    c.Fields[cfLatitude] = "typed";
    ASSERT_EQ(c.Convert(k.block), TConvertResult::Done);
    EXPECT_NEAR(c.Latitude, k.lat, k.tolerance);
    // 180 and -180 are the same meridian.
    EXPECT_NEAR(std::remainder(c.Longitude - k.lon, 360.0), 0.0, k.tolerance);
    EXPECT_EQ(c.Fields[cfLatitude], FormatLatitude(c.Latitude, true));
  }
}

TEST_F(CoordConverterTest, ConvertedBlockKeepsItsText) {
  TCoordConverter c = FromDegrees(50, 8);
  c.Fields[cfEasting] = "428333.550";
  ASSERT_EQ(c.Convert(TConverterBlock::UTM), TConvertResult::Done);
  EXPECT_EQ(c.Fields[cfEasting], "428333.550");
}

// An empty number field takes 0 and shows it; where 0 lies outside the grid
// the field is refused like any value there.
TEST_F(CoordConverterTest, DecimalPointIsReadEmptyGridFieldReadsZeroAndShowsIt) {
  TCoordConverter c = FromDegrees(50, 8);
  c.Fields[cfNorthing] = "5539109.82";
  c.Fields[cfEasting] = "";
  ASSERT_EQ(c.Convert(TConverterBlock::UTM), TConvertResult::Done);
  EXPECT_EQ(c.Easting, 0.0);
  EXPECT_EQ(c.Northing, 5539109.82);
  EXPECT_EQ(c.Fields[cfEasting], "0");
  EXPECT_EQ(c.Fields[cfNorthing], "5539109.82");

  c.Fields[cfRight] = " ";
  const auto before = c.Fields;
  EXPECT_EQ(c.Convert(TConverterBlock::GaussKrueger), TConvertResult::InvalidField);
  EXPECT_EQ(c.BadField, cfRight);
  EXPECT_EQ(c.Fields, before);
}

TEST_F(CoordConverterTest, EmptyDegreeFieldsConvertAsZeroZeroAndShowIt) {
  TCoordConverter c;
  ASSERT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
  EXPECT_EQ(c.Latitude, 0.0);
  EXPECT_EQ(c.Longitude, 0.0);
  EXPECT_EQ(c.Fields[cfLatitude], "0");
  EXPECT_EQ(c.Fields[cfLongitude], "0");
  EXPECT_EQ(c.Fields[cfLocator].substr(0, 4), "JJ00");
}

TEST_F(CoordConverterTest, EmptyBandKeepsThePreviousBandAndShowsIt) {
  TCoordConverter south = FromDegrees(-33.8568, 151.2153);
  ASSERT_EQ(south.Fields[cfBand], "H");
  TCoordConverter c = south;
  c.Fields[cfBand] = "";
  ASSERT_EQ(c.Convert(TConverterBlock::UTM), TConvertResult::Done);
  EXPECT_NEAR(c.Latitude, -33.8568, 3e-7);
  EXPECT_EQ(c.Fields[cfBand], "H");
  // A fresh converter has no band yet: the empty field is refused.
  TCoordConverter fresh;
  fresh.Fields = south.Fields;
  fresh.Fields[cfBand] = "";
  ASSERT_EQ(fresh.Convert(TConverterBlock::UTM), TConvertResult::InvalidField);
  EXPECT_EQ(fresh.BadField, cfBand);
}

// Every value is read strictly and must lie where its grid is defined: the
// inputs that once gave band "*", zone 2147483647, longitudes like "W 184" or
// plausible positions from 1e300, and text that is no number. The converter
// names the field and changes neither the fields nor the stored position.
TEST_F(CoordConverterTest, ValuesOutsideTheirDomainAreRefusedByField) {
  const struct {
    TConverterBlock block;
    int field;
    const char* text;
  } cases[] = {
      {TConverterBlock::Degrees, cfLatitude, "abc"},     {TConverterBlock::Degrees, cfLatitude, "nan"},
      {TConverterBlock::Degrees, cfLatitude, "inf"},     {TConverterBlock::Degrees, cfLatitude, "95"},
      {TConverterBlock::Degrees, cfLatitude, "-90.5"},   {TConverterBlock::Degrees, cfLatitude, "N 50 75"},
      {TConverterBlock::Degrees, cfLatitude, "E 50"},    {TConverterBlock::Degrees, cfLatitude, "1e308"},
      {TConverterBlock::Degrees, cfLongitude, "181"},    {TConverterBlock::Degrees, cfLongitude, "8 x"},
      {TConverterBlock::Degrees, cfLongitude, "-E 8"},   {TConverterBlock::Degrees, cfLongitude, "8 1 2 3"},
      {TConverterBlock::Degrees, cfLongitude, "-O 8"},   {TConverterBlock::Degrees, cfLatitude, "O 50"},
      {TConverterBlock::Degrees, cfLongitude, "s 8"},  // small letters read, but "s" is no east or west
      {TConverterBlock::UTM, cfZone, "0"},               {TConverterBlock::UTM, cfZone, "-5"},
      {TConverterBlock::UTM, cfZone, "99"},              {TConverterBlock::UTM, cfZone, "1e308"},
      {TConverterBlock::UTM, cfZone, ""},                {TConverterBlock::UTM, cfBand, "Z"},
      {TConverterBlock::UTM, cfBand, "1"},               {TConverterBlock::UTM, cfBand, "I"},
      {TConverterBlock::UTM, cfBand, "UV"},              {TConverterBlock::UTM, cfEasting, "1e300"},
      {TConverterBlock::UTM, cfEasting, "-5"},           {TConverterBlock::UTM, cfNorthing, "99999999"},
      {TConverterBlock::GaussKrueger, cfRight, "99999999"}, {TConverterBlock::GaussKrueger, cfRight, "1e300"},
      {TConverterBlock::GaussKrueger, cfHigh, "-1"},     {TConverterBlock::RD, cfRDFirst, "1e300"},
      {TConverterBlock::RD, cfRDSecond, "0"},            {TConverterBlock::Swiss, cfSwissFirst, "1e300"},
      {TConverterBlock::Swiss, cfSwissSecond, "inf"},
      // Typed text that is no plain number.
      {TConverterBlock::UTM, cfNorthing, "512,5"},       {TConverterBlock::UTM, cfEasting, "abc"},
      {TConverterBlock::GaussKrueger, cfRight, "3 500000"}, {TConverterBlock::RD, cfRDSecond, "nan"},
      {TConverterBlock::Swiss, cfSwissFirst, "200000,5"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    TCoordConverter c = FromDegrees(50, 8);
    // (50, 8) lies outside the Dutch and Swiss grids: their origins instead,
    // so that only the field under test is wrong.
    c.Fields[cfRDFirst] = "155000";
    c.Fields[cfRDSecond] = "463000";
    c.Fields[cfSwissFirst] = "200000";
    c.Fields[cfSwissSecond] = "600000";
    c.Fields[k.field] = k.text;
    const auto before = c.Fields;
    EXPECT_EQ(c.Convert(k.block), TConvertResult::InvalidField);
    EXPECT_EQ(c.BadField, k.field);
    EXPECT_EQ(c.Fields, before);
    EXPECT_EQ(c.Latitude, 50.0);
    EXPECT_EQ(c.Longitude, 8.0);
    EXPECT_EQ(c.Zone, 32);
  }
}

// Typed UTM values convert as GeoConvert converts them (-p 6, "32n 800000
// 9300000" and so on), wherever in the zone they lie; values the zone cannot
// hold, and a band letter the values do not lie in, are refused with the
// reason, naming the extent or the band.
TEST_F(CoordConverterTest, TypedUTMConvertsAsTheReferenceOrIsRefusedWithTheReason) {
  const struct {
    const char *zone, *band, *easting, *northing;
    double latitude, longitude;  // GeoConvert's position when converted
    int refusedField;            // -1 when converted
    std::vector<std::string> named;  // what the refusal names
  } cases[] = {
      {"32", "X", "800000", "9300000", 83.19776649723, 32.30796844238, -1, {}},
      {"33", "U", "999999", "5800000", 52.12345391043, 22.30826534947, -1, {}},
      {"1", "V", "0", "7000000", 62.78587554037, 173.17236536659, -1, {}},
      {"21", "X", "202236.8939", "9548999.5167", 85.17640562397, -90.58436241855, -1, {}},
      {"32", "u", "428333.55", "5539109.82", 50, 8, -1, {}},  // a small band letter is its capital
      {"60", "c", "1000000", "900000", -80.80310612172, -153.78535709081, -1, {}},
      {"21", "Q", "202236.8939", "9548999.5167", 0, 0, cfBand, {"Q", "N 16\xB0", "N 24\xB0", "N 85\xB0"}},
      {"1", "N", "0", "7000000", 0, 0, cfBand, {"N", "0\xB0", "N 8\xB0", "N 62\xB0"}},
      {"32", "M", "500000", "9999999", 0, 0, -1, {}},
      {"32", "U", "500000", "9600000.01", 0, 0, cfNorthing, {"zone 32", "north", "0 to 9600000"}},
      {"32", "M", "500000", "899999.99", 0, 0, cfNorthing, {"zone 32", "south", "900000 to 10000000"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.zone) + " " + k.band + " " + k.easting + " " + k.northing);
    TCoordConverter c = FromDegrees(50, 8);
    c.Fields[cfZone] = k.zone;
    c.Fields[cfBand] = k.band;
    c.Fields[cfEasting] = k.easting;
    c.Fields[cfNorthing] = k.northing;
    const auto before = c.Fields;
    if (k.refusedField >= 0) {
      EXPECT_EQ(c.Convert(TConverterBlock::UTM), TConvertResult::Refused);
      EXPECT_EQ(c.BadField, k.refusedField);
      for (const std::string& part : k.named) EXPECT_NE(c.Refusal.find(part), std::string::npos) << c.Refusal;
      EXPECT_EQ(c.Fields, before);
      EXPECT_EQ(c.Latitude, 50.0);
      continue;
    }
    ASSERT_EQ(c.Convert(TConverterBlock::UTM), TConvertResult::Done) << c.Refusal;
    if (k.latitude == 0) continue;  // converted; the place is not the point
    // 1e-7 degrees are about a centimetre.
    EXPECT_NEAR(c.Latitude, k.latitude, 1e-7);
    EXPECT_NEAR(std::remainder(c.Longitude - k.longitude, 360.0), 0.0, 1e-7 / std::cos(k.latitude * std::numbers::pi / 180));
  }
}

// Typed Gauss-Krueger values whose position does not lead back to them (too
// far from the zone's meridian for the series, or too near the pole) are
// refused naming the zone; nearer in, they convert.
// Typed Gauss-Krueger values are checked by converting the position back in
// the zone they name; the zone rule is then as the check found it, whatever
// it was and whether the values convert or are refused. A script's
// WGS84TOGK(48, 15) after the check still gives zone 5 (5500139.22), not
// the checked zone 4 (4723973.66).
TEST_F(CoordConverterTest, GaussKruegerCheckLeavesTheZoneRuleAsItFoundIt) {
  const struct {
    bool forced;
    std::int32_t zone;
  } states[] = {{false, 4}, {false, 2}, {true, 4}, {true, 3}, {true, 5}};
  const struct {
    const char *right, *high;
    TConvertResult result;
  } typed[] = {{"4468000", "5320000", TConvertResult::Done}, {"4999999", "8000000", TConvertResult::Refused}};
  for (const auto& state : states) {
    for (const auto& k : typed) {
      SCOPED_TRACE(::testing::Message() << (state.forced ? "forced " : "automatic, stored ") << state.zone << "; "
                                        << k.right << " " << k.high);
      TCoordConverter c = FromDegrees(50, 8);
      SetGKZone(state.zone);
      if (!state.forced) ClearGKZone();
      double rightBefore = 0, highBefore = 0;
      WGS84ToGK(48, 15, rightBefore, highBefore);
      c.Fields[cfRight] = k.right;
      c.Fields[cfHigh] = k.high;
      EXPECT_EQ(c.Convert(TConverterBlock::GaussKrueger), k.result) << c.Refusal;
      EXPECT_EQ(GKZoneForced, state.forced);
      EXPECT_EQ(GKForcedZone, state.zone);
      double right = 0, high = 0;
      WGS84ToGK(48, 15, right, high);
      EXPECT_EQ(right, rightBefore);
      EXPECT_EQ(high, highBefore);
      if (!state.forced) EXPECT_NEAR(right, 5500139.22, 0.005);
    }
  }
}

TEST_F(CoordConverterTest, TypedGaussKruegerBeyondItsZoneIsRefusedNamingIt) {
  const struct {
    const char *right, *high;
    bool converts;
  } cases[] = {
      {"3999999", "5500000", true},   {"3600000", "9500000", true},   {"3000001", "5500000", true},
      {"3700000", "9500000", false},  {"3999999", "8000000", false},  {"3000000", "9000000", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.right) + " " + k.high);
    TCoordConverter c = FromDegrees(50, 8);
    c.Fields[cfRight] = k.right;
    c.Fields[cfHigh] = k.high;
    if (k.converts) {
      EXPECT_EQ(c.Convert(TConverterBlock::GaussKrueger), TConvertResult::Done) << c.Refusal;
      continue;
    }
    const auto before = c.Fields;
    EXPECT_EQ(c.Convert(TConverterBlock::GaussKrueger), TConvertResult::Refused);
    EXPECT_EQ(c.BadField, cfRight);
    EXPECT_NE(c.Refusal.find("zone 3 (central meridian E 9"), std::string::npos) << c.Refusal;
    EXPECT_EQ(c.Fields, before);
  }
}

// Whatever typed UTM values the converter shows a position for, that shown
// position converts back, in the typed zone, to the typed values within 2 m:
// every zone, eastings 0 to 1,000,000 and each hemisphere's whole extent.
TEST_F(CoordConverterTest, ShownPositionOfTypedUTMConvertsBackToIt) {
  std::mt19937_64 rng(1832);
  std::uniform_int_distribution<std::int32_t> zone(UTMFirstZone, UTMLastZone);
  std::uniform_real_distribution<double> easting(0, 1000000), unit(0, 1);
  for (int i = 0; i < 3000; ++i) {
    const bool south = i % 2 == 1;
    const TGridRange extent = south ? UTMSouthernNorthings : UTMNorthernNorthings;
    const std::int32_t z = i < 4 ? (i < 2 ? 1 : 60) : zone(rng);
    const double e = i < 4 ? (i % 2) * 1000000.0 : easting(rng);
    const double n = i < 4 ? (south ? extent.low : extent.high) : extent.low + unit(rng) * (extent.high - extent.low);
    // The band the values lie in (beyond 84 N and 80 S the outermost band).
    double lat = 0, lon = 0;
    UTMToWGS84(z, south ? 'M' : 'N', e, n, lat, lon);
    const char band = lat >= 84 ? 'X' : lat < -80 ? 'C' : UTMBandOf(lat);

    TCoordConverter c;
    c.Fields[cfZone] = FormatInteger(z);
    c.Fields[cfBand] = std::string(1, band);
    c.Fields[cfEasting] = FormatFixed(e, 2);
    c.Fields[cfNorthing] = FormatFixed(n, 2);
    SCOPED_TRACE(c.Fields[cfZone] + " " + c.Fields[cfBand] + " " + c.Fields[cfEasting] + " " + c.Fields[cfNorthing]);
    ASSERT_EQ(c.Convert(TConverterBlock::UTM), TConvertResult::Done) << c.Refusal;

    TCoordConverter shown;
    shown.Fields[cfLatitude] = c.Fields[cfLatitude];
    shown.Fields[cfLongitude] = c.Fields[cfLongitude];
    ASSERT_EQ(shown.Convert(TConverterBlock::Degrees), TConvertResult::Done);
    SetUTMZone(z);
    std::int32_t backZone = 0;
    char backBand = 0;
    double backE = 0, backN = 0;
    WGS84ToUTM(shown.Latitude, shown.Longitude, backZone, backBand, backE, backN);
    ClearUTMZone();
    // The equator is northing 0 seen from the north, 10,000,000 (capped at
    // 9,999,999) from the south.
    if (south && shown.Latitude >= 0) backN += 10000000;
    EXPECT_LT(std::hypot(backE - std::stod(c.Fields[cfEasting]), backN - std::stod(c.Fields[cfNorthing])), 2.0)
        << c.Fields[cfLatitude] << " " << c.Fields[cfLongitude];
  }
}

// The notations the converter itself writes, and the usual typed forms, are
// still read.
TEST_F(CoordConverterTest, EveryNotationAndHemisphereIsRead) {
  const struct {
    const char* lat;
    const char* lon;
    double latitude, longitude;
  } cases[] = {
      {"N 50\xB0 07.500", "E 008\xB0 30.000", 50.125, 8.5},
      {"S 33\xB0 51' 24.5\"", "W 70\xB0 30' 0\"", -(33 + 51 / 60.0 + 24.5 / 3600), -70.5},
      {"-12,5", "+170.25", -12.5, 170.25},
      {"50.125000\"", "8.5\xBA", 50.125, 8.5},
      {"90", "-180", 90, -180},
      // "O" (Ost), the German east, which the paste pattern takes too.
      {"N 50 07.500", "O 8 40", 50.125, 8 + 40 / 60.0},
      {"N50\xB0" "07.500", "O8\xB0" "40.000", 50.125, 8 + 40 / 60.0},
      {"-33.5", "151.25 O", -33.5, 151.25},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lat);
    TCoordConverter c;
    c.Fields[cfLatitude] = k.lat;
    c.Fields[cfLongitude] = k.lon;
    ASSERT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
    EXPECT_NEAR(c.Latitude, k.latitude, 1e-12);
    EXPECT_NEAR(c.Longitude, k.longitude, 1e-12);
  }
}

TEST_F(CoordConverterTest, SwissValuesAreTrimmed) {
  TCoordConverter source = FromDegrees(46.95, 7.44);
  TCoordConverter c;
  c.Fields[cfSwissFirst] = " \r\n" + source.Fields[cfSwissFirst] + "\t ";
  c.Fields[cfSwissSecond] = "\n" + source.Fields[cfSwissSecond];
  ASSERT_EQ(c.Convert(TConverterBlock::Swiss), TConvertResult::Done);
  EXPECT_NEAR(c.Latitude, 46.95, 1e-5);
}

TEST_F(CoordConverterTest, RejectedKeyOrLocatorChangesNothing) {
  const struct {
    TConverterBlock block;
    int field;
    const char* text;
  } cases[] = {
      {TConverterBlock::QuadKey, cfQuadKey, "1204x"}, {TConverterBlock::Locator, cfLocator, "ZZ99"},
      // A key starts with "t": the reading passes over the first character,
      // which made "4", "xq" and the empty key name the whole map or a quarter.
      {TConverterBlock::QuadKey, cfQuadKey, "4"},     {TConverterBlock::QuadKey, cfQuadKey, ""},
      {TConverterBlock::QuadKey, cfQuadKey, "xq"},    {TConverterBlock::QuadKey, cfQuadKey, "1202102331"},
      // A locator is a field pair and whole groups of a digit and a letter pair.
      {TConverterBlock::Locator, cfLocator, "JO40"},  {TConverterBlock::Locator, cfLocator, ""},
  };
  for (const auto& k : cases) {
    TCoordConverter c = FromDegrees(50, 8);
    c.Fields[k.field] = k.text;
    const auto before = c.Fields;
    EXPECT_EQ(c.Convert(k.block), TConvertResult::InvalidKeyOrLocator) << k.text;
    EXPECT_EQ(c.Fields, before);
    EXPECT_EQ(c.Latitude, 50.0);
  }
}

TEST_F(CoordConverterTest, KeysAndLocatorsOfEveryLevelAreRead) {
  const struct {
    TConverterBlock block;
    int field;
    const char* text;
    double latitude, longitude, tolerance;
  } cases[] = {
      {TConverterBlock::QuadKey, cfQuadKey, "t", 0, 0, 0},  // the whole map, its centre
      {TConverterBlock::QuadKey, cfQuadKey, "TRTQ", 55.7765730186677, 22.5, 1e-9},
      {TConverterBlock::Locator, cfLocator, "jo62qm", 52.5, 13.333333, 1e-6},
      {TConverterBlock::Locator, cfLocator, "RR99XX", 89.958333, 179.916667, 1e-6},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    TCoordConverter c;
    c.Fields[k.field] = k.text;
    ASSERT_EQ(c.Convert(k.block), TConvertResult::Done);
    EXPECT_NEAR(c.Latitude, k.latitude, k.tolerance);
    EXPECT_NEAR(c.Longitude, k.longitude, k.tolerance);
    EXPECT_EQ(c.Fields[k.field], k.text);
  }
}

// A grid without a value at the position (a pole; far outside its area,
// where the formulas give values the converter refuses as input or that name
// another place) leaves its block empty and says so; the other blocks show
// the position. No field shows "nan". Each position is converted after one
// with every block filled, so a block left over from it would show.
TEST_F(CoordConverterTest, BlocksWhoseGridHasNoValueThereAreEmptyAndSaySo) {
  using B = TConverterBlock;
  const struct {
    double lat, lon;
    std::vector<B> outside;
  } cases[] = {
      {50, 8, {B::RD, B::Swiss}},
      {52.155, 5.387, {B::Swiss}},
      {46.95, 7.44, {B::RD}},
      // Sydney once showed GK 402303.48 / -39523388.45, RD 42704759.62 /
      // 19218564.01 and Swiss 930433.82 / -2698943.39.
      {-33.8568, 151.2153, {B::GaussKrueger, B::RD, B::Swiss}},
      // West and east of Germany the automatic zones 2 and 5 give values
      // that read back in another zone.
      {48.85, 2.35, {B::GaussKrueger, B::RD, B::Swiss}},
      {50.45, 30.52, {B::GaussKrueger, B::RD, B::Swiss}},
      {-16.8, 180, {B::GaussKrueger, B::RD, B::Swiss}},
      // The poles: once a "cannot compute" box, RD "nan" and half the blocks.
      {90, 0, {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      {-90, 0, {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      {-90, 135, {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      // Beyond UTM's bands and the tile keys' Mercator map; Gauss-Krueger's
      // meridian strips reach the pole.
      {84, 10, {B::UTM, B::RD, B::Swiss}},
      {85.06, 10, {B::UTM, B::RD, B::Swiss, B::QuadKey}},
      {-80.5, 10, {B::UTM, B::GaussKrueger, B::RD, B::Swiss}},
      // and just inside each of those edges.
      {83.99999, 10, {B::RD, B::Swiss}},
      {85.05, 10, {B::UTM, B::RD, B::Swiss}},
      {-85.05, 10, {B::UTM, B::GaussKrueger, B::RD, B::Swiss}},
      {-85.06, 10, {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      {-80, 10, {B::GaussKrueger, B::RD, B::Swiss}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.lat << " " << k.lon);
    TCoordConverter c;
    c.Fields[cfLatitude] = "52.5";  // every block but the Swiss one has a value here
    c.Fields[cfLongitude] = "6.5";
    ASSERT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
    c.Fields[cfSwissFirst] = "200000";
    c.Fields[cfSwissSecond] = "600000";
    for (int i = 0; i < ConverterFieldCount; ++i) ASSERT_FALSE(c.Fields[i].empty()) << i;
    c.Fields[cfLatitude] = FormatFixed(k.lat, 7);
    c.Fields[cfLongitude] = FormatFixed(k.lon, 7);
    ASSERT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
    for (int i = 0; i < ConverterFieldCount; ++i) {
      const B block = BlockOf(i);
      const bool outside = std::find(k.outside.begin(), k.outside.end(), block) != k.outside.end();
      EXPECT_EQ(c.IsOutsideGrid(block), outside) << i;
      EXPECT_EQ(c.Fields[i].empty(), outside) << i << " " << c.Fields[i];
      EXPECT_EQ(c.Fields[i].find("nan"), std::string::npos) << i;
      EXPECT_EQ(c.Fields[i].find("inf"), std::string::npos) << i;
    }
    // What a block shows converts back to the position.
    const TCoordConverter shown = c;
    for (B block : {B::UTM, B::GaussKrueger, B::RD, B::Swiss}) {
      if (shown.IsOutsideGrid(block)) continue;
      TCoordConverter back = shown;
      ASSERT_EQ(back.Convert(block), TConvertResult::Done) << static_cast<int>(block);
      EXPECT_NEAR(back.Latitude, k.lat, 1e-5) << static_cast<int>(block);
      EXPECT_NEAR(std::remainder(back.Longitude - k.lon, 360.0), 0.0, 1e-5) << static_cast<int>(block);
      EXPECT_FALSE(back.IsOutsideGrid(block));  // never the block read
    }
  }
}

TEST_F(CoordConverterTest, AutomaticZonesWhateverWasForced) {
  SetUTMZone(31);
  SetGKZone(2);
  const TCoordConverter c = FromDegrees(50, 8);
  EXPECT_EQ(c.Fields[cfZone], "32");
  EXPECT_EQ(c.Fields[cfRight].substr(0, 1), "3");
}

TEST_F(CoordConverterTest, Links) {
  TCoordConverter c;
  EXPECT_EQ(c.WebMapLink(), "https://maps.google.com/maps?f=q&hl=de&geocode=&q=0.0000000+0.0000000%20(Zelkor)");
  c.Latitude = 50.1234567;
  c.Longitude = -8.5;
  EXPECT_EQ(c.WebMapLink(), "https://maps.google.com/maps?f=q&hl=de&geocode=&q=50.1234567+-8.5000000%20(Zelkor)");
  c.Fields[cfQuadKey] = "1202102332221212321033";  // 22 characters
  EXPECT_EQ(c.SatelliteTileLink(), "https://khm.google.com/kh?v=3&t=1202102332221212321");
  c.Fields[cfQuadKey] = "12&x=\"1 ";
  EXPECT_EQ(c.SatelliteTileLink(), "https://khm.google.com/kh?v=3&t=12%26x%3D%221%20");
}

TEST_F(CoordConverterTest, PasteFindsTheLastPairAndAFailedPasteChangesNothing) {
  TCoordConverter c;
  ASSERT_EQ(c.PastePosition(u"Start N 50\u00B0 07.500 E 008\u00B0 30.000 Ende").reading, TPairReading::Found);
  EXPECT_DOUBLE_EQ(c.Latitude, 50.125);
  EXPECT_DOUBLE_EQ(c.Longitude, 8.5);
  EXPECT_EQ(c.Fields[cfLatitude], FormatLatitude(50.125, true));
  EXPECT_EQ(c.Fields[cfZone], "32");
  const auto before = c.Fields;
  EXPECT_EQ(c.PastePosition(u"nothing here").reading, TPairReading::NotFound);
  EXPECT_EQ(c.Fields, before);
  // A pair that is not read for sure changes nothing either.
  EXPECT_EQ(c.PastePosition(u"S -33.9248685, E 18.4240553").reading, TPairReading::Refused);
  EXPECT_EQ(c.Fields, before);
  EXPECT_DOUBLE_EQ(c.Latitude, 50.125);
  EXPECT_DOUBLE_EQ(c.Longitude, 8.5);
  EXPECT_NE(c.WebMapLink().find("50.1250000+8.5000000"), std::string::npos);
}

TEST_F(CoordConverterTest, PasteOfAHugeDigitRunFinishes) {
  TCoordConverter c;
  std::u16string text(200000, u'7');
  EXPECT_EQ(c.PastePosition(text).reading, TPairReading::NotFound);
  text += u" N 50 07.500 E 8 30.000";
  EXPECT_EQ(c.PastePosition(text).reading, TPairReading::Found);
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {

// UTM values computed from a position stand for it in every zone, the first
// and the last included, and a zone outside 1..60 never does.
TEST(GridDomains, UTMValuesStandForTheirPositionInTheOuterZones) {
  const struct {
    double lat, lon;
    std::int32_t zone;
  } cases[] = {
      {-41.28, 174.78, 60}, {52.0, 179.9, 60}, {-10.0, -179.9, 1}, {30.0, -175.5, 1}, {45.0, 9.0, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lon);
    std::int32_t zone = 0;
    char band = 0;
    double easting = 0, northing = 0;
    WGS84ToUTM(c.lat, c.lon, zone, band, easting, northing);
    ASSERT_EQ(zone, c.zone);
    EXPECT_TRUE(UTMValuesStandFor(zone, band, easting, northing, c.lat, c.lon));
    EXPECT_FALSE(UTMValuesStandFor(zone == 1 ? 0 : 61, band, easting, northing, c.lat, c.lon));
  }
}

}  // namespace
}  // namespace zelkor
