// The BMP file format: checking a file before GDI reads its pixels, and
// writing pictures as 24-bit files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelkor {

struct BmpFileLayout {
  std::vector<std::uint8_t> info;  // BITMAPINFO: header, colour masks and colour table, ready for GDI
  const std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;  // rows, always positive
};

// Checks that the headers are sound and that the colour table and pixel data
// the headers promise lie inside the file; throws a FileException naming
// path otherwise. The layout points into file.
BmpFileLayout ParseBmpFile(const std::string& file, const std::filesystem::path& path);

// A 24-bit bottom-up BMP file of a top-down picture of 0x00RRGGBB pixels.
std::string EncodeBmpFile(const std::uint32_t* pixels, int width, int height);

}  // namespace zelkor
