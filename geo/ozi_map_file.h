#pragma once
// The OziExplorer map calibration file (format version 2.2) written next to a
// calibrated image: 49 lines of 8-bit text, each ended by CR LF, "." as the
// decimal separator. It ties pixel positions of the image to WGS84 positions;
// this program only writes it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelkor {

struct TCalibrationPoint {
  bool set = false;         // placed on the image
  std::int32_t x = 0;       // pixel column, 0 = left edge
  std::int32_t y = 0;       // pixel row, 0 = top edge
  double latitude = 0.0;    // WGS84 degrees, north positive
  double longitude = 0.0;   // WGS84 degrees, east positive
};

inline constexpr std::size_t CalibrationPointCount = 30;
using TCalibrationPoints = std::array<TCalibrationPoint, CalibrationPointCount>;

// The 49 lines without their line ends. The image path is the 8-bit
// (Windows-1252) form of the path; it goes into line 3 unchanged and its name
// part without extension into line 2.
std::vector<std::string> BuildMapFileLines(const std::string& imagePath, const TCalibrationPoints& points,
                                           std::int32_t centreColumn, std::int32_t centreRow,
                                           std::int32_t width, std::int32_t height);

// The lines as the file holds them: each one ended by CR LF.
std::string MapFileText(const std::vector<std::string>& lines);

// The name part of a path ("\" or "/" separated) without its extension
// (from the last "." of the name part on).
std::string MapNameOf(const std::string& path);
// The image path with its extension replaced by ".map", or ".map" appended
// when the name has none.
std::u16string MapFilePathOf(const std::u16string& imagePath);

// Writes the file next to the image, replacing one that exists in one atomic
// step (a failure leaves the old file whole). The path in the file is the
// Windows-1252 form of the image path (characters it cannot hold become "?").
// Raises FileException (a std::runtime_error) naming the file when it cannot
// be created or written.
void WriteMapFile(const std::u16string& imagePath, const TCalibrationPoints& points,
                  std::int32_t centreColumn, std::int32_t centreRow, std::int32_t width,
                  std::int32_t height);

}  // namespace zelkor
