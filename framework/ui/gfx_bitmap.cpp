/*
 * Keeps a picture as 32-bit pixels that GDI can draw on and code can read directly. Sizing,
 * loading and assigning build a new pixel block with CreatePictureDib and hand it to Replace,
 * which swaps the bitmap in the device context together with bits_, width_ and height_. When
 * building or decoding fails, the exception leaves before Replace, so the former picture stays.
 */
#include "framework/ui/gfx_bitmap.h"

#include <cstring>

#include "framework/ui/dialogs_text.h"
#include "framework/ui/gfx_bmp_file.h"
#include "framework/ui/gfx_error.h"
#include "framework/ui/gfx_file_io.h"
#include "framework/ui/gfx_jpeg.h"

namespace zelkor {

GdiObject<HBITMAP> CreatePictureDib(int width, int height, std::uint32_t*& bits) {
  // Multiplied in 64 bits: 65536 x 65536 is 4294967296, which would wrap to 0 in 32 bits and pass
  // the limit.
  if (width < 0 || height < 0 || std::int64_t(width) * height > kMaxPicturePixels) {
    throw GraphicsException(
        LanguageMessageText(1472, u"A picture of %d x %d pixels cannot be held", {width, height}));
  }
  bits = nullptr;
  // An empty picture is a null handle with null bits, not an error, so callers must check before
  // touching pixels.
  if (width == 0 || height == 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  GdiObject<HBITMAP> dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
  if (!dib) {
    const std::u16string reason = U16FromWide(SystemErrorText(GetLastError()));
    throw GraphicsException(
        LanguageMessageText(1473, u"No room for a picture of %d x %d pixels: %s", {width, height, reason}));
  }
  bits = static_cast<std::uint32_t*>(memory);
  return dib;
}

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(dc_.Get())) {
  if (!dc_.Get()) throw GraphicsException(SystemFailureText(1474, u"Cannot create a device context: %s"));
}

TBitmap::~TBitmap() {
  canvas_.reset();  // its pen, brush and font leave the context first
  // GDI does not delete a bitmap that is still selected, so the context's first bitmap goes back
  // in before dib_ is freed.
  if (original_bitmap_) SelectObject(dc_.Get(), original_bitmap_);
}

void TBitmap::Replace(GdiObject<HBITMAP> dib, std::uint32_t* bits, int width, int height) {
  HGDIOBJ previous = SelectObject(dc_.Get(), dib ? static_cast<HGDIOBJ>(dib.Get()) : original_bitmap_);
  // The first swap yields the context's own bitmap; later ones return the picture before, which
  // must not overwrite it.
  if (!original_bitmap_) original_bitmap_ = previous;
  dib_ = std::move(dib);  // the old picture is out of the context now
  bits_ = bits;
  // Null bits force both sides to 0, so a size of 100 x 0 is kept as 0 x 0.
  width_ = bits ? width : 0;
  height_ = bits ? height : 0;
}

void TBitmap::SetSize(int width, int height) {
  std::uint32_t* bits = nullptr;
  GdiObject<HBITMAP> dib = CreatePictureDib(width, height, bits);
  Replace(std::move(dib), bits, width, height);
}

COLORREF TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  // A pixel holds red in its high colour byte, a COLORREF in its low one: 0x00FF8000 is red 255,
  // green 128, blue 0 and comes back as 0x000080FF.
  const std::uint32_t p = Pixels()[std::size_t(y) * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

const std::uint32_t* TBitmap::Pixels() const {
  // GDI may hold drawing calls back in a batch; flushing gets them into the memory before it is
  // read.
  GdiFlush();
  return bits_;
}

std::uint32_t* TBitmap::MutablePixels() {
  GdiFlush();
  return bits_;
}

void TBitmap::LoadFromFile(const std::filesystem::path& path) {
  const std::string file = ReadPictureFile(path, "Cannot read the BMP image");
  const BmpFileLayout layout = ParseBmpFile(file, path);
  std::uint32_t* bits = nullptr;
  GdiObject<HBITMAP> dib = CreatePictureDib(layout.width, layout.height, bits);
  {
    MemoryDc work;
    ScopedSelection selected(work.Get(), dib.Get());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(layout.info.data());
    const int rows = SetDIBitsToDevice(work.Get(), 0, 0, DWORD(layout.width), DWORD(layout.height), 0, 0, 0,
                                       UINT(layout.height), layout.bits, info, DIB_RGB_COLORS);
    if (rows == 0) throw PictureFileError("Cannot read the BMP image", path, "the system cannot decode its pixels",
                                          FileAction::Picture);
  }
  // The block above has ended the selection by now: a bitmap can be in only one device context at
  // a time.
  Replace(std::move(dib), bits, layout.width, layout.height);
}

void TBitmap::LoadFromResource(const std::wstring& name, HINSTANCE instance) {
  if (!instance) instance = GetModuleHandleW(nullptr);
  GdiObject<HBITMAP> loaded(
      static_cast<HBITMAP>(LoadImageW(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!loaded) {
    throw GraphicsException(
        LanguageMessageText(1475, u"The bitmap resource \"%s\" cannot be loaded", {U16FromWide(name)}));
  }
  BITMAP info{};
  GetObjectW(loaded.Get(), sizeof info, &info);
  if (info.bmHeight < 0) info.bmHeight = -info.bmHeight;
  std::uint32_t* bits = nullptr;
  GdiObject<HBITMAP> dib = CreatePictureDib(info.bmWidth, info.bmHeight, bits);
  if (dib) {
    MemoryDc from, to;
    ScopedSelection source(from.Get(), loaded.Get());
    ScopedSelection target(to.Get(), dib.Get());
    // The copy also converts the resource's own colour depth to 32 bits.
    BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY);
  }
  Replace(std::move(dib), bits, info.bmWidth, info.bmHeight);
}

void TBitmap::SaveToFile(const std::filesystem::path& path) const {
  if (Empty()) throw PictureFileError("Cannot write the BMP image", path, "the picture is empty", FileAction::Write);
  WritePictureFile(path, EncodeBmpFile(Pixels(), width_, height_));
}

void TBitmap::Assign(const TBitmap& other) {
  // SetSize would throw away the very pixels about to be copied.
  if (&other == this) return;
  SetSize(other.Width(), other.Height());
  // Rows of 32-bit pixels have no padding, so one copy takes the whole picture: 100 x 50 pixels
  // are 20000 bytes.
  if (!Empty()) std::memcpy(MutablePixels(), other.Pixels(), std::size_t(width_) * height_ * 4);
}

void TBitmap::Assign(const TJPEGImage& image) {
  SetSize(image.Width(), image.Height());
  if (!Empty()) std::memcpy(MutablePixels(), image.Pixels().data(), std::size_t(width_) * height_ * 4);
}

}  // namespace zelkor
