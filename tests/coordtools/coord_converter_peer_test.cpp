// The converter's UTM block against PROJ's cs2cs, run side by side.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/number_text.h"
#include "geo/coord_converter.h"
#include "geo/utm.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

TEST(CoordConverterPeer, UtmFieldsAgreeWithCs2cs) {
  ZELKOR_REQUIRE_PEER("command -v cs2cs");
  const struct {
    double lat, lon;
  } points[] = {{50, 8}, {52.155, 5.387}, {-33.8568, 151.2153}, {64.1, -21.9}, {0.5, 0.5}};
  for (const auto& p : points) {
    ResetUTMZoneState();
    TCoordConverter c;
    c.Fields[cfLatitude] = FormatFixed(p.lat, 6);
    c.Fields[cfLongitude] = FormatFixed(p.lon, 6);
    ASSERT_EQ(c.Convert(TConverterBlock::Degrees), TConvertResult::Done);
    const int zone = std::stoi(c.Fields[cfZone]);
    std::ostringstream command;
    command << "cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=" << zone << (p.lat < 0 ? " +south" : "")
            << " +datum=WGS84 -f %.2f";
    std::vector<std::string> output;
    test_support::RunPeer(command.str(), {FormatFixed(p.lon, 6) + ' ' + FormatFixed(p.lat, 6)}, output);
    std::istringstream result(output.empty() ? std::string() : output.front());
    double easting = 0, northing = 0;
    ASSERT_TRUE(result >> easting >> northing);
    // The fields hold centimetres; the series of the UTM engine agrees with
    // PROJ to a few centimetres within a zone.
    EXPECT_NEAR(std::stod(c.Fields[cfEasting]), easting, 0.05) << p.lat << ' ' << p.lon;
    EXPECT_NEAR(std::stod(c.Fields[cfNorthing]), northing, 0.05) << p.lat << ' ' << p.lon;
  }
}

}  // namespace
}  // namespace zelkor
