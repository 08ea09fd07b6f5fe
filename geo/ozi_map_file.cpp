/*
 * Turns an image path, a table of calibration points and the image's size into the text of a map
 * file and stores it beside the image. WriteMapFile drives the rest: it derives the target path,
 * has BuildMapFileLines compose the lines, joins them with MapFileText and hands the finished
 * bytes over for writing. The small formatters keep numbers independent of the locale, and the two
 * path helpers are templates because the 8-bit path and the UTF-16 path are split by the same
 * rules. No state is kept between calls.
 */
#include "geo/ozi_map_file.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "framework/file_error.h"
#include "framework/text_encoding.h"
#include "geo/checked_int.h"

namespace zelkor {

namespace {

// printf "%<width>d": right-aligned, longer numbers in full.
std::string IntField(std::int32_t value, std::size_t width) {
  std::string text = std::to_string(value);
  // The size test must come first: the subtraction is unsigned and would wrap for a number longer
  // than the field.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// printf "%.6f" without the locale's decimal separator.
std::string Fixed6(double value) {
  // Room for the longest double in fixed form: a sign, 309 digits, the point and six decimals, so
  // the conversion cannot run out of space.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

// "%4d,%.6f,%s": whole degrees, decimal minutes, hemisphere letter.
std::string DegreesMinutes(double value, char positive, char negative) {
  // The sign survives only in the hemisphere letter, so the split works on the absolute value:
  // -7.5 as a longitude becomes "   7,30.000000,W". Zero takes the positive letter.
  const double a = std::fabs(value);
  const double degrees = std::trunc(a);
  const double minutes = (a - degrees) * 60.0;
  return IntField(ClampToInt32(degrees), 4) + "," + Fixed6(minutes) + "," +
         std::string(1, value >= 0 ? positive : negative);
}

std::string PointLine(std::size_t number, const TCalibrationPoint& p) {
  const std::string name = "Point" + std::string(number < 10 ? "0" : "") + std::to_string(number);
  // An unset point still fills its line, with blanks as wide as the numbers would be.
  if (!p.set)
    return name +
           ",xy,     ,     ,in, deg,    ,        ,N,    ,        ,E, grid,   ,           ,           ,N";
  return name + ",xy," + IntField(p.x, 5) + "," + IntField(p.y, 5) + ",in, deg," +
         DegreesMinutes(p.latitude, 'N', 'S') + "," + DegreesMinutes(p.longitude, 'E', 'W') +
         ", grid,   ,           ,           ,N";
}

template <typename String>
std::size_t NameStart(const String& path) {
  const auto slash = path.find_last_of(typename String::value_type('\\'));
  const auto forward = path.find_last_of(typename String::value_type('/'));
  std::size_t start = 0;
  if (slash != String::npos) start = slash + 1;
  // Paths may mix both separators; the later one wins. Without either, the name starts at 0.
  if (forward != String::npos && forward + 1 > start) start = forward + 1;
  return start;
}

// Position of the extension's "." within the name part, or npos.
template <typename String>
std::size_t ExtensionStart(const String& path) {
  const std::size_t start = NameStart(path);
  const auto dot = path.find_last_of(typename String::value_type('.'));
  // A dot in a folder name is no extension: in "C:\maps.v2\town" the dot is at 7 but the name
  // starts at 11, so the result is npos.
  return dot != String::npos && dot >= start ? dot : String::npos;
}

}  // namespace

std::vector<std::string> BuildMapFileLines(const std::string& imagePath, const TCalibrationPoints& points,
                                           std::int32_t centreColumn, std::int32_t centreRow,
                                           std::int32_t width, std::int32_t height) {
  std::vector<std::string> lines;
  // 9 header lines, 30 points and 10 closing lines.
  lines.reserve(49);
  lines.push_back("OziExplorer Map Data File Version 2.2");
  lines.push_back(MapNameOf(imagePath));
  lines.push_back(imagePath);
  lines.push_back("1 ,Map Code,");
  lines.push_back("WGS 84,WGS 84,   0.0000,   0.0000,WGS 84");
  lines.push_back("Reserved 1");
  lines.push_back("Reserved 2");
  lines.push_back("Magnetic Variation,,,E");
  lines.push_back("Map Projection,Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No");
  // Goes through the whole array, set or not, so the lines after it keep their places. Numbering
  // starts at 1.
  for (std::size_t i = 0; i < points.size(); ++i) lines.push_back(PointLine(i + 1, points[i]));
  lines.push_back(
      "Projection Setup,     0.000000000,     9.000000000,     1.000000000,      3500000.00,"
      "            0.00,,,,,");
  lines.push_back("Map Feature = MF ; Map Comment = MC     These follow if they exist");
  lines.push_back("Track File = TF      These follow if they exist");
  lines.push_back("Moving Map Parameters = MM?    These follow if they exist");
  lines.push_back("LL Grid Setup");
  lines.push_back("LLGRID,No,No Grid,Yes,255,16711680,0,No Labels,0,16777215,7,1,Yes,x");
  lines.push_back("Other Grid Setup");
  lines.push_back("GRGRID,No,No Grid,Yes,255,16711680,No Labels,0,16777215,8,1,Yes,No,No,x");
  lines.push_back("MOP,Map Open Position," + std::to_string(centreColumn) + "," + std::to_string(centreRow));
  lines.push_back("IWH,Map Image Width/Height," + std::to_string(width) + "," + std::to_string(height));
  return lines;
}

std::string MapFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string MapNameOf(const std::string& path) {
  const std::size_t start = NameStart(path);
  const std::size_t dot = ExtensionStart(path);
  // For "C:\maps\town.png" start is 8 and dot is 12, which leaves the four characters "town".
  return path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

std::u16string MapFilePathOf(const std::u16string& imagePath) {
  const std::size_t dot = ExtensionStart(imagePath);
  // With no extension dot is npos, and substr then keeps the whole path.
  return imagePath.substr(0, dot) + u".map";
}

void WriteMapFile(const std::u16string& imagePath, const TCalibrationPoints& points,
                  std::int32_t centreColumn, std::int32_t centreRow, std::int32_t width,
                  std::int32_t height) {
  const std::filesystem::path file(MapFilePathOf(imagePath));
  // Only the path inside the text is narrowed to 8 bits; the file's own location comes from the
  // UTF-16 path, so characters lost in the text do not change where it is stored.
  const std::string text = MapFileText(BuildMapFileLines(Utf16ToCp1252(imagePath), points, centreColumn,
                                                         centreRow, width, height));
  WriteFileBytes(file, text);
}

}  // namespace zelkor
