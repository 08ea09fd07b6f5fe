// Degree-minute-second texts side by side with GeographicLib's GeoConvert
// (Debian geographiclib-tools), on seeded random coordinates. Native build only.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/coord_text.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// Keeps the top 53 bits of a draw, as many as a double's significand holds, and scales them by
// 2^-53 to a fraction from 0 to just under 1, which is then stretched over low to high.
// std::uniform_real_distribution may give other values with another library; this gives the same
// ones for the same seed.
double Uniform(std::mt19937_64& random, double low, double high) {
  return low + static_cast<double>(random() >> 11) * 0x1.0p-53 * (high - low);
}

// Splits our "N 52° 07' 3.5"" into hemisphere, degrees, minutes and the seconds
// text, to compare with GeoConvert's "52:07:03.5N".
struct Dms {
  char hemisphere = '?';
  int degrees = -1;
  int minutes = -1;
  // Kept as text, so that the comparison also covers the number of decimals: "3.5" and "3.50" are
  // different.
  std::string seconds;  // without leading zeros
  bool operator==(const Dms&) const = default;
};

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator.
std::ostream& operator<<(std::ostream& out, const Dms& d) {
  return out << d.hemisphere << " " << d.degrees << "d " << d.minutes << "' " << d.seconds << "\"";
}

// The digit before the decimal point stays: "03.5" becomes "3.5" and "00.0" becomes "0.0".
std::string StripLeadingZeros(std::string text) {
  while (text.size() > 1 && text[0] == '0' && text[1] != '.') text.erase(0, 1);
  return text;
}

// Needs the spaced hemisphere form with seconds. The degrees start at index 2, behind the letter
// and its space; the minutes and seconds start two bytes behind their marks, since the degree sign
// is one byte and a space follows each mark. The length of the seconds leaves out the closing
// quote.
Dms FromOurs(const std::string& text) {
  Dms d;
  d.hemisphere = text[0];
  size_t degree = text.find(kDegreeSign);
  size_t minute = text.find('\'');
  d.degrees = std::stoi(text.substr(2, degree - 2));
  d.minutes = std::stoi(text.substr(degree + 2, minute - degree - 2));
  d.seconds = text.substr(minute + 2, text.size() - minute - 3);
  return d;
}

// In "52:07:03.5N" the colons stand at 2 and 5, so the seconds are the four characters from index
// 6, "03.5", without the final letter. GeoConvert pads them and our format does not, hence the
// stripping.
Dms FromGeoConvert(const std::string& field) {
  Dms d;
  d.hemisphere = field.back();
  size_t first = field.find(':');
  size_t second = field.find(':', first + 1);
  d.degrees = std::stoi(field.substr(0, first));
  d.minutes = std::stoi(field.substr(first + 1, second - first - 1));
  d.seconds = StripLeadingZeros(field.substr(second + 1, field.size() - second - 2));
  return d;
}

class CoordTextGeoConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing tool shows as one
    // clear failure.
    if (!::zelkor::test_support::PeerAvailable("command -v GeoConvert")) {
      FAIL() << "GeoConvert is missing: the set-up installs Debian's geographiclib-tools";
    }
  }
};

// GeoConvert -p 0 writes seconds with one decimal (our normal resolution),
// -p 1 with two (our precise resolution).
TEST_F(CoordTextGeoConvert, FormatMatchesOnRandomCoordinates) {
  std::mt19937_64 random(4711);
  std::vector<std::pair<double, double>> points;
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    double lat = Uniform(random, -90.0, 90.0);
    double lon = Uniform(random, -180.0, 180.0);
    if (i % 10 == 0) lat /= 100.0;  // many values between -1 and 1
    // Whole minutes seen through doubles: where naive arithmetic shows 60".
    if (i % 10 == 1) lon = std::trunc(lon) + std::copysign(std::floor(Uniform(random, 0, 60)) / 60.0, lon);
    points.emplace_back(lat, lon);
    std::ostringstream line;
    // 17 significant digits bring a double back exactly, so both programs round the same value.
    line.precision(17);
    line << lat << " " << lon << "\n";
    input += line.str();
  }
  for (bool precise : {false, true}) {
    std::string command = std::string("GeoConvert -d -: -p ") + (precise ? "1" : "0");
    const std::optional<std::string> peer = ::zelkor::test_support::RunPeerText(command, input);
    ASSERT_TRUE(peer) << command << ": GeoConvert (Debian geographiclib-tools) is needed";
    std::istringstream output(*peer);
    int saved = CoordDisplayMode;
    // FormatLatitude and FormatLongitude take no mode argument; they follow this global.
    CoordDisplayMode = cdmMinutesSeconds;
    for (const auto& [lat, lon] : points) {
      std::string peer_lat, peer_lon;
      ASSERT_TRUE(output >> peer_lat >> peer_lon);
      SCOPED_TRACE(::testing::Message() << std::setprecision(17) << lat << " " << lon << " precise " << precise);
      EXPECT_EQ(FromOurs(FormatLatitude(lat, precise)), FromGeoConvert(peer_lat));
      EXPECT_EQ(FromOurs(FormatLongitude(lon, precise)), FromGeoConvert(peer_lon));
    }
    CoordDisplayMode = saved;
  }
}

// Random degree-minute-second and degree-minute texts in our notation and in
// GeoConvert's, read by both.
TEST_F(CoordTextGeoConvert, ParseMatchesOnRandomTexts) {
  std::mt19937_64 random(815);
  std::vector<std::string> ours;
  std::string input;
  // The whole part stays below whole_max, so minutes and seconds never reach 60. With decimals 0
  // there is no point at all.
  auto decimal = [&](int whole_max, int decimals) {
    std::string text = std::to_string(random() % whole_max);
    if (decimals > 0) {
      text += ".";
      for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + random() % 10);
    }
    return text;
  };
  for (int i = 0; i < 2000; ++i) {
    bool south = random() % 2;
    bool west = random() % 2;
    // At most 89 here and 179 below, so that minutes and seconds cannot carry the value past the
    // pole or 180 degrees.
    std::string lat_deg = std::to_string(random() % 90);
    std::string lon_deg = std::to_string(random() % 180);
    std::string lat_min, lon_min, lat_sec, lon_sec;
    bool with_seconds = i % 2 == 0;
    if (with_seconds) {
      lat_min = std::to_string(random() % 60);
      lon_min = std::to_string(random() % 60);
      lat_sec = decimal(60, static_cast<int>(random() % 4));
      lon_sec = decimal(60, static_cast<int>(random() % 4));
    } else {
      lat_min = decimal(60, static_cast<int>(random() % 6));
      lon_min = decimal(60, static_cast<int>(random() % 6));
    }
    std::string deg(1, kDegreeSign);
    std::string our_lat = std::string(south ? "S " : "N ") + lat_deg + deg + " " + lat_min;
    std::string our_lon = std::string(west ? "W" : "E") + lon_deg + deg + lon_min;  // compact form
    // GeoConvert's notation puts "d" behind the degrees and the hemisphere last: our "W8°30'36""
    // is its "8d30'36"W".
    std::string peer_lat = lat_deg + "d" + lat_min;
    std::string peer_lon = lon_deg + "d" + lon_min;
    if (with_seconds) {
      our_lat += "' " + lat_sec + "\"";
      our_lon += "'" + lon_sec + "\"";
      peer_lat += "'" + lat_sec + "\"";
      peer_lon += "'" + lon_sec + "\"";
    } else {
      peer_lat += "'";
      peer_lon += "'";
    }
    peer_lat += south ? "S" : "N";
    peer_lon += west ? "W" : "E";
    // Latitude before longitude, the order in which GeoConvert answers each line; the loop below
    // pairs texts and answers by position alone.
    ours.push_back(our_lat);
    ours.push_back(our_lon);
    input += peer_lat + " " + peer_lon + "\n";
  }
  const std::optional<std::string> peer = ::zelkor::test_support::RunPeerText("GeoConvert -g -p 7", input);
  ASSERT_TRUE(peer) << "GeoConvert (Debian geographiclib-tools) is needed";
  std::istringstream output(*peer);
  for (size_t i = 0; i < ours.size(); ++i) {
    double peer = 0;
    ASSERT_TRUE(output >> peer);
    double value = 0;
    ASSERT_TRUE(ParseCoordinate(ours[i], value));
    // The margin, in degrees, leaves room for the rounding of GeoConvert's printed decimals and of
    // the sums in doubles.
    EXPECT_NEAR(value, peer, 1e-11) << ours[i];
  }
}

}  // namespace
}  // namespace zelkor

#endif
