// A picture in memory: a 32-bit device-independent bitmap with its own memory
// device context and canvas. Loaded from BMP files and bitmap resources,
// saved as BMP files, drawn on through Canvas(), and copied onto other
// canvases (TCanvas::Draw, CopyRect).
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/gfx_canvas.h"
#include "framework/ui/gfx_gdi.h"

namespace zelkor {

class TJPEGImage;

class TBitmap {
 public:
  TBitmap();  // empty: 0 x 0 pixels
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // A new picture of the given size, every pixel black. Throws a
  // GraphicsException for sizes that are negative or too large.
  void SetSize(int width, int height);

  // The canvas on the bitmap; it lives as long as the bitmap and keeps its pen,
  // brush and font settings across new sizes and loads.
  TCanvas& Canvas() { return *canvas_; }
  HDC Dc() const { return dc_.Get(); }
  HBITMAP Handle() const { return dib_.Get(); }

  // Pixel access after pending drawing has finished. Pixels are rows from the
  // top, each pixel 0x00RRGGBB.
  COLORREF Pixel(int x, int y) const;
  const std::uint32_t* Pixels() const;
  std::uint32_t* MutablePixels();

  // BMP files: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, run-length
  // or with colour masks. A file that cannot be read or decoded throws a
  // FileException naming it; the bitmap then keeps its old picture.
  void LoadFromFile(const std::filesystem::path& path);
  // A bitmap resource of the module (the program itself when none is given).
  // A missing resource throws a GraphicsException naming it; the bitmap then
  // keeps its old picture.
  void LoadFromResource(const std::wstring& name, HINSTANCE instance = nullptr);
  // Writes a 24-bit BMP file.
  void SaveToFile(const std::filesystem::path& path) const;

  void Assign(const TBitmap& other);
  void Assign(const TJPEGImage& image);

 private:
  // Puts a new picture in place of the old one.
  void Replace(GdiObject<HBITMAP> dib, std::uint32_t* bits, int width, int height);

  MemoryDc dc_;
  GdiObject<HBITMAP> dib_;
  HGDIOBJ original_bitmap_ = nullptr;  // the context's own 1 x 1 bitmap
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<TCanvas> canvas_;
};

// A list of bitmaps that owns them (the tool menu's rendered pages).
using TBitmapList = std::vector<std::unique_ptr<TBitmap>>;

// A new 32-bit top-down DIB section; throws a GraphicsException when the size
// is refused or the system has no room for it.
GdiObject<HBITMAP> CreatePictureDib(int width, int height, std::uint32_t*& bits);

}  // namespace zelkor
