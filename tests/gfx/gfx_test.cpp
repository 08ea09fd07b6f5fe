#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/gfx_canvas.h"
#include "framework/ui/gfx_error.h"
#include "framework/ui/gfx_jpeg.h"

#include <jpeglib.h>

namespace zelkor {
namespace {

std::string DataPath(const std::string& name) { return std::string(ZELKOR_TEST_DATA_DIR) + "/gfx/" + name; }
std::wstring WideDataPath(const std::string& name) {
  const std::string path = DataPath(name);
  return std::wstring(path.begin(), path.end());
}

std::wstring TempPath(const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"zelkor_gfx_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

// The pixels of the 4 x 3 fixture, as the PPM it was made from says.
const COLORREF kFixture4x3[3][4] = {
    {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)},
    {RGB(0, 0, 0), RGB(10, 20, 30), RGB(200, 100, 50), RGB(255, 255, 0)},
    {RGB(128, 128, 128), RGB(0, 255, 255), RGB(255, 0, 255), RGB(90, 60, 30)},
};

void ExpectFixture4x3(const TBitmap& bitmap) {
  ASSERT_EQ(bitmap.Width(), 4);
  ASSERT_EQ(bitmap.Height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.Pixel(x, y), kFixture4x3[y][x]) << "pixel " << x << "," << y;
  }
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 24-bit fixture rewritten with its rows from the top (negative height).
std::wstring WriteTopDownCopy() {
  std::string bytes = ReadBytes(DataPath("rgb4x3_24bit.bmp"));
  const std::size_t offset = std::uint8_t(bytes[10]), stride = 12, rows = 3;
  std::string pixels = bytes.substr(offset, stride * rows);
  for (std::size_t y = 0; y < rows; ++y) bytes.replace(offset + y * stride, stride, pixels, (rows - 1 - y) * stride, stride);
  const std::int32_t height = -3;
  std::memcpy(&bytes[22], &height, 4);
  const std::wstring path = TempPath(L"top_down.bmp");
  std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
  return path;
}

TEST(GfxBitmap, LoadsBmpFiles) {
  const std::wstring top_down = WriteTopDownCopy();
  for (const std::wstring& path :
       {WideDataPath("rgb4x3_24bit.bmp"), WideDataPath("rgb4x3_4bit.bmp"), WideDataPath("rgb4x3_8bit_rle.bmp"),
        WideDataPath("rgb4x3_32bit_v5.bmp"), top_down}) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    ExpectFixture4x3(bitmap);
  }
  DeleteFileW(top_down.c_str());
}

TEST(GfxBitmap, LoadsBitmapResources) {
  TBitmap bitmap;
  bitmap.LoadFromResource(L"BM_GFX_TEST");
  ExpectFixture4x3(bitmap);
  try {
    bitmap.LoadFromResource(L"BM_MISSING");
    FAIL() << "no error for a missing resource";
  } catch (const GraphicsException& e) {
    EXPECT_NE(e.Message().find(L"\"BM_MISSING\""), std::wstring::npos);
  }
  ExpectFixture4x3(bitmap);  // the old picture stays
}

// The JPEG fixtures' pixels as ImageMagick decodes them ("w h", then one line
// per row of "r,g,b" triples). Decoders may differ by rounding in the inverse
// transform, so channels agree within a small tolerance.
void ExpectLikeReference(const TJPEGImage& image, const std::string& reference) {
  std::ifstream in(DataPath(reference));
  ASSERT_TRUE(in) << reference;
  int width = 0, height = 0;
  in >> width >> height;
  ASSERT_EQ(image.Width(), width);
  ASSERT_EQ(image.Height(), height);
  int worst = 0;
  for (int i = 0; i < width * height; ++i) {
    int r = 0, g = 0, b = 0;
    char comma = 0;
    in >> r >> comma >> g >> comma >> b;
    const std::uint32_t p = image.Pixels()[std::size_t(i)];
    worst = std::max({worst, std::abs(int(p >> 16 & 0xFF) - r), std::abs(int(p >> 8 & 0xFF) - g),
                      std::abs(int(p & 0xFF) - b)});
  }
  EXPECT_LE(worst, 3) << reference;
}

TEST(GfxJpeg, DecodesLikeImageMagick) {
  for (const char* name :
       {"quadrants16.jpg", "quadrants16_progressive.jpg", "quadrants16_cmyk.jpg", "gradient8x16_gray.jpg"}) {
    SCOPED_TRACE(name);
    TJPEGImage image;
    image.LoadFromFile(WideDataPath(name));
    ExpectLikeReference(image, std::string(name) + ".pixels");
  }
}

TEST(GfxJpeg, BitmapTakesTheDecodedPicture) {
  TJPEGImage image;
  image.LoadFromFile(WideDataPath("quadrants16.jpg"));
  TBitmap bitmap;
  bitmap.Assign(image);
  ASSERT_EQ(bitmap.Width(), 16);
  const std::uint32_t p = image.Pixels()[15 * 16 + 3];  // lower left: blue
  EXPECT_EQ(bitmap.Pixel(3, 15), RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF));
  EXPECT_LT(GetRValue(bitmap.Pixel(3, 15)), 8);
  EXPECT_GT(GetBValue(bitmap.Pixel(3, 15)), 247);
}

// Damaged, foreign and missing files: a FileException naming the file and the
// reason; the object keeps the picture it had.
TEST(GfxFiles, UnreadableFilesGiveClearErrors) {
  // A BMP header that promises more pixels than the file holds.
  const std::wstring short_bmp = TempPath(L"short.bmp");
  {
    std::string bytes = ReadBytes(DataPath("rgb4x3_24bit.bmp"));
    bytes[18] = char(0xFF);  // width 255
    std::ofstream(std::filesystem::path(short_bmp), std::ios::binary) << bytes;
  }
  // Headers that claim 60000 x 60000 pixels: refused before any allocation.
  const std::wstring huge_jpg = TempPath(L"huge.jpg");
  {
    std::string bytes = ReadBytes(DataPath("quadrants16.jpg"));
    const std::size_t sof = bytes.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    bytes.replace(sof + 5, 4, "\xEA\x60\xEA\x60");  // height, width
    std::ofstream(std::filesystem::path(huge_jpg), std::ios::binary) << bytes;
  }
  // A 537-byte progressive picture whose header says 8000 x 8000: its data
  // cannot fill that, so it is refused before 256 MB are taken for it.
  const std::wstring claims_huge_jpg = TempPath(L"claims_huge.jpg");
  {
    std::string bytes = ReadBytes(DataPath("quadrants16_progressive.jpg"));
    const std::size_t sof = bytes.find("\xFF\xC2");
    ASSERT_NE(sof, std::string::npos);
    bytes.replace(sof + 5, 4, "\x1F\x40\x1F\x40");  // height, width
    std::ofstream(std::filesystem::path(claims_huge_jpg), std::ios::binary) << bytes;
  }
  // Cut in its data and closed with an end marker, as some tools save a
  // broken download: the scan stops early all the same.
  const std::wstring cut_closed_jpg = TempPath(L"cut_closed.jpg");
  std::ofstream(std::filesystem::path(cut_closed_jpg), std::ios::binary)
      << ReadBytes(DataPath("truncated.jpg")) << "\xFF\xD9";
  const std::wstring huge_bmp = TempPath(L"huge.bmp");
  {
    std::string bytes = ReadBytes(DataPath("rgb4x3_24bit.bmp"));
    const std::int32_t side = 60000;
    std::memcpy(&bytes[18], &side, 4);
    std::memcpy(&bytes[22], &side, 4);
    std::ofstream(std::filesystem::path(huge_bmp), std::ios::binary) << bytes;
  }
  struct BadFile {
    std::wstring path;
    bool as_jpeg;
    const char* reason;
  };
  const BadFile cases[] = {
      {WideDataPath("truncated.jpg"), true, "Premature end of JPEG file"},
      {WideDataPath("image16.png"), true, "Not a JPEG file"},
      {WideDataPath("rgb4x3_24bit.bmp"), true, "Not a JPEG file"},
      {WideDataPath("missing.jpg"), true, ""},
      {WideDataPath("quadrants16.jpg"), false, "not a BMP file"},
      {short_bmp, false, "cut off"},
      {WideDataPath("missing.bmp"), false, ""},
      {huge_jpg, true, "too large"},
      {claims_huge_jpg, true, "too short for the picture's size"},
      {cut_closed_jpg, true, "premature end of data segment"},
      {huge_bmp, false, "too large"},
  };
  for (const auto& c : cases) {
    const std::string path(c.path.begin(), c.path.end());
    SCOPED_TRACE(path);
    TJPEGImage image;
    image.LoadFromFile(WideDataPath("quadrants16.jpg"));
    TBitmap bitmap;
    bitmap.LoadFromFile(WideDataPath("rgb4x3_24bit.bmp"));
    try {
      if (c.as_jpeg) {
        image.LoadFromFile(c.path);
      } else {
        bitmap.LoadFromFile(c.path);
      }
      FAIL() << "no error";
    } catch (const FileException& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.path(), std::filesystem::path(c.path));
      EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(image.Width(), 16);
    ExpectFixture4x3(bitmap);
  }
  for (const std::wstring& path : {short_bmp, huge_jpg, claims_huge_jpg, cut_closed_jpg, huge_bmp}) {
    DeleteFileW(path.c_str());
  }
}

// A 16 x 16 picture of four colours written by libjpeg in one of its codings.
std::string EncodedQuadrants(bool progressive, bool arithmetic) {
  std::vector<std::uint8_t> rgb(16 * 16 * 3);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = &rgb[(y * 16 + x) * 3];
      p[0] = x < 8 ? 255 : 0;
      p[1] = y < 8 ? 255 : 0;
      p[2] = (x ^ y) & 8 ? 255 : 0;
    }
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &data, &size);
  info.image_width = info.image_height = 16;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  if (progressive) jpeg_simple_progression(&info);
  info.arith_code = arithmetic ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < 16) {
    JSAMPROW row = &rgb[info.next_scanline * 16 * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(data), size);
  std::free(data);
  return bytes;
}

// The bytes with the frame header's size replaced.
std::string ClaimingJpegSize(std::string bytes, int width, int height) {
  for (std::size_t i = 0; i + 9 < bytes.size(); ++i) {
    const auto marker = std::uint8_t(bytes[i + 1]);
    if (std::uint8_t(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA)) {
      bytes[i + 5] = char(height >> 8);
      bytes[i + 6] = char(height);
      bytes[i + 7] = char(width >> 8);
      bytes[i + 8] = char(width);
      return bytes;
    }
  }
  ADD_FAILURE() << "no frame header";
  return bytes;
}

// The 4 x 3 picture as a 4-bit run-length BMP: one run of four pixels and a
// line end per row, then the end of the picture.
std::string Rle4Fixture() {
  std::string bytes = ReadBytes(DataPath("rgb4x3_4bit.bmp"));
  const std::size_t offset = std::uint8_t(bytes[10]);
  std::string runs;
  for (int row = 0; row < 3; ++row) runs += std::string("\x04\x12\x00\x00", 4);
  runs += std::string("\x00\x01", 2);
  bytes.replace(offset, std::string::npos, runs);
  const std::uint32_t compression = BI_RLE4, image_size = std::uint32_t(runs.size()), file_size = std::uint32_t(bytes.size());
  std::memcpy(&bytes[30], &compression, 4);
  std::memcpy(&bytes[34], &image_size, 4);
  std::memcpy(&bytes[2], &file_size, 4);
  return bytes;
}

std::string ClaimingBmpSize(std::string bytes, std::int32_t width, std::int32_t height) {
  std::memcpy(&bytes[18], &width, 4);
  std::memcpy(&bytes[22], &height, 4);
  return bytes;
}

// Every coding a reader takes: a picture whose data cannot fill the size its
// header claims is refused before anything is allocated for it, and so is
// one beyond 64 megapixels, each with a message that says why.
TEST(GfxFiles, ClaimedSizesTheDataCannotFillAreRefused) {
  struct Kind {
    const char* name;
    std::string bytes;
    bool jpeg;
  };
  const Kind kinds[] = {
      {"baseline", EncodedQuadrants(false, false), true},
      {"progressive", EncodedQuadrants(true, false), true},
      {"arithmetic", EncodedQuadrants(false, true), true},
      {"progressive arithmetic", EncodedQuadrants(true, true), true},
      {"24-bit", ReadBytes(DataPath("rgb4x3_24bit.bmp")), false},
      {"4-bit", ReadBytes(DataPath("rgb4x3_4bit.bmp")), false},
      {"bit fields", ReadBytes(DataPath("rgb4x3_32bit_v5.bmp")), false},
      {"RLE8", ReadBytes(DataPath("rgb4x3_8bit_rle.bmp")), false},
      {"RLE4", Rle4Fixture(), false},
  };
  const std::wstring path = TempPath(L"claims.pic");
  auto load = [&](const Kind& kind, const std::string& bytes) -> std::string {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    try {
      if (kind.jpeg) {
        TJPEGImage image;
        image.LoadFromFile(path);
      } else {
        TBitmap bitmap;
        bitmap.LoadFromFile(path);
      }
      return "";
    } catch (const FileException& e) {
      return e.what();
    }
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(load(kind, kind.bytes), "");  // the picture as written loads
    auto claiming = [&](int width, int height) {
      return kind.jpeg ? ClaimingJpegSize(kind.bytes, width, height) : ClaimingBmpSize(kind.bytes, width, height);
    };
    const std::string huge = load(kind, claiming(10000, 10000));
    EXPECT_NE(huge.find("too large (10000 x 10000 pixels, at most 64 megapixels)"), std::string::npos) << huge;
    const std::string short_data = load(kind, claiming(8000, 8000));
    EXPECT_TRUE(short_data.find("too short for the picture's size") != std::string::npos ||
                short_data.find("cut off") != std::string::npos)
        << short_data;
    // Zero bytes after the end marker code nothing: they do not make the
    // data long enough for the size (arithmetic coding would decode them as
    // a picture of one colour, 8000 x 8000 of it).
    if (kind.jpeg) {
      const std::string padded = load(kind, claiming(8000, 8000) + std::string(64 << 10, '\0'));
      EXPECT_NE(padded.find("too short for the picture's size"), std::string::npos) << padded;
    }
  }
  DeleteFileW(path.c_str());
}

// A device that never ends in place of a picture file is read up to the
// cap and one byte more, then refused for its size.
TEST(GfxFiles, ADeviceThatNeverEndsIsRefusedAtTheCap) {
  for (const bool jpeg : {true, false}) {
    try {
      if (jpeg) {
        TJPEGImage image;
        image.LoadFromFile(L"Z:\\dev\\zero");
      } else {
        TBitmap bitmap;
        bitmap.LoadFromFile(L"Z:\\dev\\zero");
      }
      ADD_FAILURE() << "read";
    } catch (const FileException& e) {
      EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
  }
}

// Arithmetic-coded pictures as Debian's cjpeg and jpegtran write them load
// whole, also one whose coded data ends long before its last row (its flat
// lower half codes as zero bytes, which the encoder leaves out).
TEST(GfxJpeg, ArithmeticPicturesOfTheEncoderLoad) {
  for (const char* name : {"photo_arithmetic", "photo_arithmetic_progressive", "half_flat_arithmetic",
                           "half_flat_arithmetic_progressive"}) {
    SCOPED_TRACE(name);
    TJPEGImage image;
    image.LoadFromFile(std::filesystem::path(std::string(ZELKOR_ARITHMETIC_FIXTURES) + "/" + name + ".jpg"));
    ASSERT_EQ(image.Width(), 1024);
    ASSERT_EQ(image.Height(), 1024);
    if (std::string(name).starts_with("half_flat")) {
      const std::uint32_t pixel = image.Pixels()[1023 * 1024 + 5];  // the last row: white
      for (int shift : {0, 8, 16}) EXPECT_GE((pixel >> shift) & 0xFF, 250u) << std::hex << pixel;
    }
  }
}

TEST(GfxFiles, BmpAndJpegWriteAndReadBack) {
  TBitmap source;
  source.LoadFromFile(WideDataPath("rgb4x3_24bit.bmp"));
  const std::wstring bmp = TempPath(L"written.bmp");
  source.SaveToFile(bmp);
  {
    const std::string bytes = ReadBytes(bmp);
    ASSERT_EQ(bytes.size(), 54u + 3 * 12);  // 4 pixels of 3 bytes: rows need no padding
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
  }
  TBitmap back;
  back.LoadFromFile(bmp);
  ExpectFixture4x3(back);
  DeleteFileW(bmp.c_str());

  TJPEGImage decoded;
  decoded.LoadFromFile(WideDataPath("quadrants16.jpg"));
  TBitmap picture;
  picture.Assign(decoded);
  TJPEGImage encoder;
  encoder.Quality = 95;
  encoder.Assign(picture);
  const std::wstring jpg = TempPath(L"written.jpg");
  encoder.SaveToFile(jpg);
  TJPEGImage reread;
  reread.LoadFromFile(jpg);
  ExpectLikeReference(reread, "quadrants16.jpg.pixels");
  DeleteFileW(jpg.c_str());

  const std::wstring nowhere = TempPath(L"no_such_folder\\x.bmp");
  try {
    source.SaveToFile(nowhere);
    FAIL() << "no error";
  } catch (const FileException& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + std::string(nowhere.begin(), nowhere.end()) + "\""), std::string::npos)
        << e.what();
  }
}

COLORREF kWhite = RGB(255, 255, 255);

TBitmap& WhiteBitmap(TBitmap& bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  bitmap.Canvas().Brush = TBrush{kWhite, TBrushStyle::Solid};
  bitmap.Canvas().FillRect(RECT{0, 0, width, height});
  return bitmap;
}

TEST(GfxCanvas, FillsAndOutlinesShapes) {
  TBitmap bitmap;
  TCanvas& canvas = WhiteBitmap(bitmap, 40, 40).Canvas();
  canvas.Brush.Color = RGB(255, 0, 0);
  canvas.FillRect(RECT{2, 2, 6, 5});
  EXPECT_EQ(bitmap.Pixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(bitmap.Pixel(5, 4), RGB(255, 0, 0));
  EXPECT_EQ(bitmap.Pixel(6, 4), kWhite);  // right and bottom are exclusive
  EXPECT_EQ(bitmap.Pixel(5, 5), kWhite);

  // A hollow rectangle: outline in the pen colour, inside untouched.
  canvas.Pen = TPen{RGB(0, 0, 255), 1};
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Rectangle(10, 10, 20, 20);
  EXPECT_EQ(bitmap.Pixel(10, 10), RGB(0, 0, 255));
  EXPECT_EQ(bitmap.Pixel(19, 15), RGB(0, 0, 255));
  EXPECT_EQ(bitmap.Pixel(15, 15), kWhite);
  EXPECT_EQ(bitmap.Pixel(20, 15), kWhite);

  // A filled circle of radius 8 around (30, 30) with a 2-pixel outline.
  canvas.Pen = TPen{RGB(0, 128, 0), 2};
  canvas.Brush = TBrush{RGB(255, 255, 0), TBrushStyle::Solid};
  canvas.Ellipse(22, 22, 38, 38);
  EXPECT_EQ(bitmap.Pixel(30, 30), RGB(255, 255, 0));
  EXPECT_EQ(bitmap.Pixel(22, 30), RGB(0, 128, 0));  // leftmost point of the outline
  EXPECT_EQ(bitmap.Pixel(22, 22), kWhite);          // corner of the square, outside the circle
}

TEST(GfxCanvas, WritesTextInTheFontColour) {
  TBitmap bitmap;
  TCanvas& canvas = WhiteBitmap(bitmap, 120, 40).Canvas();
  canvas.Font.Color = RGB(255, 0, 0);
  canvas.Font.Size = 16;
  canvas.Brush.Style = TBrushStyle::Clear;
  const SIZE size = canvas.TextSize(L"30");
  canvas.Font.Size = 8;
  const SIZE small = canvas.TextSize(L"30");
  EXPECT_GT(size.cy, small.cy);
  EXPECT_GT(size.cx, small.cx);
  canvas.Font.Size = 16;
  canvas.WriteText(10, 5, L"30");
  int red = 0, other = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const COLORREF c = bitmap.Pixel(x, y);
      const bool inside = x >= 10 && x < 10 + size.cx && y >= 5 && y < 5 + size.cy;
      if (c == kWhite) continue;
      if (!inside) ++other;
      if (c == RGB(255, 0, 0)) ++red;
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);  // nothing outside the text's box, no background painted
}

TEST(GfxCanvas, CopiesStretchesAndDrawsTransparently) {
  TBitmap source;
  source.LoadFromFile(WideDataPath("rgb4x3_24bit.bmp"));
  TBitmap target;
  TCanvas& canvas = WhiteBitmap(target, 20, 20).Canvas();

  canvas.CopyRect(RECT{10, 10, 12, 12}, source.Canvas(), RECT{1, 1, 3, 3});
  EXPECT_EQ(target.Pixel(10, 10), kFixture4x3[1][1]);
  EXPECT_EQ(target.Pixel(11, 11), kFixture4x3[2][2]);
  EXPECT_EQ(target.Pixel(12, 12), kWhite);

  canvas.StretchDraw(RECT{0, 0, 8, 6}, source);  // every pixel doubled
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(target.Pixel(x, y), kFixture4x3[y / 2][x / 2]) << x << "," << y;
  }

  // Transparent in the colour of the top-left pixel, as the tool menu draws its icons.
  canvas.Brush.Color = RGB(7, 7, 7);
  canvas.FillRect(RECT{0, 0, 20, 20});
  canvas.DrawTransparent(2, 3, source, source.Pixel(0, 0));
  EXPECT_EQ(target.Pixel(2, 3), RGB(7, 7, 7));
  EXPECT_EQ(target.Pixel(3, 3), kFixture4x3[0][1]);
  EXPECT_EQ(target.Pixel(5, 5), kFixture4x3[2][3]);

  canvas.Draw(14, 14, source);
  EXPECT_EQ(target.Pixel(14, 14), kFixture4x3[0][0]);
  EXPECT_EQ(target.Pixel(17, 16), kFixture4x3[2][3]);
}

TEST(GfxCanvas, ClipsUntilTheCanvasGoes) {
  TBitmap bitmap;
  WhiteBitmap(bitmap, 10, 10);
  {
    TCanvas canvas(bitmap.Dc());
    canvas.ClipTo(RECT{2, 2, 4, 4});
    canvas.Brush.Color = RGB(0, 0, 0);
    canvas.FillRect(RECT{0, 0, 10, 10});
  }
  EXPECT_EQ(bitmap.Pixel(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(bitmap.Pixel(4, 4), kWhite);
  EXPECT_EQ(bitmap.Pixel(0, 0), kWhite);
  bitmap.Canvas().Brush.Color = RGB(0, 0, 0);
  bitmap.Canvas().FillRect(RECT{0, 0, 10, 10});
  EXPECT_EQ(bitmap.Pixel(9, 9), RGB(0, 0, 0));
}

// The map view's way of painting: a canvas on a window's device context, the
// visible part of a picture copied in, marks drawn within a clipping rectangle.
TEST(GfxCanvas, PaintsOnAWindow) {
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  TBitmap picture;
  picture.SetSize(100, 100);
  picture.Canvas().Brush.Color = RGB(0, 0, 200);
  picture.Canvas().FillRect(RECT{50, 50, 100, 100});  // blue from (50, 50) on, black before
  {
    WindowDc dc(window);
    ASSERT_TRUE(dc);
    TCanvas canvas(dc.Get());
    const RECT client{0, 0, 60, 40};
    canvas.CopyRect(client, picture.Canvas(), RECT{30, 30, 90, 70});  // offsets 30, 30
    canvas.ClipTo(RECT{0, 0, 30, 40});
    canvas.Pen = TPen{RGB(255, 0, 0), 2};
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Ellipse(10, 10, 50, 30);  // cut off at x = 30
  }
  GdiFlush();
  WindowDc dc(window);
  EXPECT_EQ(GetPixel(dc.Get(), 5, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc.Get(), 25, 25), RGB(0, 0, 200));  // image pixel (55, 55)
  EXPECT_EQ(GetPixel(dc.Get(), 10, 20), RGB(255, 0, 0));  // left end of the ellipse
  EXPECT_EQ(GetPixel(dc.Get(), 49, 20), RGB(0, 0, 200));  // right end, clipped away
  DestroyWindow(window);
}

TEST(GfxBitmap, RefusesHugeSizes) {
  TBitmap bitmap;
  bitmap.LoadFromFile(WideDataPath("rgb4x3_24bit.bmp"));
  EXPECT_THROW(bitmap.SetSize(100000, 100000), GraphicsException);
  EXPECT_THROW(bitmap.SetSize(-1, 5), GraphicsException);
  ExpectFixture4x3(bitmap);
}

// How many GDI objects are in use. Wine's GetGuiResources reports 0, so
// there the count is taken as the room left: pens created until the system
// refuses one (then all deleted again).
long GdiObjectsInUse() {
  const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (reported > 0) return long(reported);
  std::vector<HPEN> pens;
  while (pens.size() < 200000) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    if (!pen) break;
    pens.push_back(pen);
  }
  for (HPEN pen : pens) DeleteObject(pen);
  return -long(pens.size());
}

TEST(GfxResources, NoGdiObjectOutlivesItsOwner) {
  auto work = [] {
    TBitmap bitmap;
    WhiteBitmap(bitmap, 30, 30);
    TCanvas& canvas = bitmap.Canvas();
    for (int i = 1; i <= 3; ++i) {  // every change of pen, brush or font makes new objects
      canvas.Pen = TPen{RGB(i, 0, 0), i};
      canvas.Brush = TBrush{RGB(0, i, 0), i == 2 ? TBrushStyle::Clear : TBrushStyle::Solid};
      canvas.Font.Size = 8 + i;
      canvas.Ellipse(0, 0, 10, 10);
      canvas.Rectangle(5, 5, 15, 15);
      canvas.WriteText(1, 1, L"12");
    }
    canvas.ClipTo(RECT{0, 0, 5, 5});
    TBitmap other;
    other.LoadFromFile(WideDataPath("rgb4x3_4bit.bmp"));
    other.LoadFromResource(L"BM_GFX_TEST");
    canvas.DrawTransparent(0, 0, other, other.Pixel(0, 0));
    canvas.StretchDraw(RECT{0, 0, 20, 20}, other);
    TJPEGImage image;
    image.LoadFromFile(WideDataPath("quadrants16_cmyk.jpg"));
    bitmap.Assign(image);
    bitmap.SetSize(8, 8);
    EXPECT_THROW(other.LoadFromResource(L"BM_MISSING"), GraphicsException);
    EXPECT_THROW(other.LoadFromFile(WideDataPath("quadrants16.jpg")), FileException);
    EXPECT_THROW(image.LoadFromFile(WideDataPath("truncated.jpg")), FileException);
    {
      WindowDc screen(nullptr);
      TCanvas on_screen(screen.Get());
      on_screen.Font.Size = 20;
      on_screen.TextSize(L"x");
      on_screen.ClipTo(RECT{0, 0, 1, 1});
    }
  };
  work();  // first use may set up lasting system state (font cache and the like)
  const long before = GdiObjectsInUse();
  for (int i = 0; i < 5; ++i) work();
  EXPECT_EQ(GdiObjectsInUse(), before);
}

}  // namespace
}  // namespace zelkor
