// JPEG pictures through libjpeg: decoding files into pixels and encoding
// pixels into files. A bitmap takes a decoded picture with TBitmap::Assign.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelkor {

class TBitmap;

class TJPEGImage {
 public:
  // Encoding quality, 1 to 100.
  int Quality = 90;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Rows from the top, each pixel 0x00RRGGBB.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  // Baseline and progressive files in colour, grey or CMYK. A file that is no
  // JPEG, is damaged or cut short throws a FileException naming it; the
  // image then keeps its old picture.
  void LoadFromFile(const std::filesystem::path& path);
  void SaveToFile(const std::filesystem::path& path) const;

  void Assign(const TBitmap& bitmap);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace zelkor
