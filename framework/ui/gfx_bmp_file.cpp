/*
 * Turns the bytes of a BMP file into a layout that GDI can decode, and turns 32-bit pixels into
 * the bytes of such a file. Parsing runs from the signature through the header, picture size and
 * format to the colour table and pixel data, and each check bounds the reads or sums that follow,
 * so their order matters. The header and table are copied, but the layout's pixel pointer leads
 * into the caller's string, which must outlive it and stay unchanged. The encoder works on offsets
 * fixed by the two header sizes and checks none of its arguments.
 */
#include "framework/ui/gfx_bmp_file.h"

#include <windows.h>

#include <cstring>

#include "framework/ui/gfx_error.h"
#include "framework/ui/gfx_file_io.h"

namespace zelkor {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// The last byte is widened to unsigned before its shift, since a value of 0x80 or more moved up 24
// places would reach the sign bit of an int. Bytes 36 04 00 00 give 0x436, or 1078.
std::uint32_t Read32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Read16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
// Overwrites four bytes in place, lowest first, so the string must already reach at + 4.
void Put32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = char(v >> (8 * i));
}
void Put16(std::string& out, std::size_t at, std::uint16_t v) {
  out[at] = char(v);
  out[at + 1] = char(v >> 8);
}

}  // namespace

BmpFileLayout ParseBmpFile(const std::string& file_bytes, const std::filesystem::path& path) {
  auto fail = [&](const char* reason) { return PictureFileError("Cannot read the BMP image", path, reason, FileAction::Picture); };
  const auto* file = reinterpret_cast<const std::uint8_t*>(file_bytes.data());
  const std::size_t size = file_bytes.size();
  // The extra 4 bytes cover the header size field at offset 14, which is read before the rest of
  // the header is known to exist.
  if (size < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') throw fail("not a BMP file");
  const std::uint32_t bits_offset = Read32(&file[10]);
  const std::uint32_t header_size = Read32(&file[kFileHeaderSize]);
  // The 12-byte header of OS/2 files is not supported; 40 to 124 bytes are the
  // Windows headers (version 3 to 5), which share their first 40 bytes.
  if (header_size < kInfoHeaderSize || header_size > 124 || kFileHeaderSize + header_size > size) {
    throw fail("unsupported or damaged BMP header");
  }
  const std::uint8_t* h = &file[kFileHeaderSize];
  const std::int32_t width = std::int32_t(Read32(h + 4));
  const std::int32_t raw_height = std::int32_t(Read32(h + 8));
  const std::uint16_t planes = Read16(h + 12);
  const std::uint16_t bit_count = Read16(h + 14);
  const std::uint32_t compression = Read32(h + 16);
  const std::uint32_t image_size = Read32(h + 20);
  const std::uint32_t colours_used = Read32(h + 32);
  // INT32_MIN has no positive counterpart in 32 bits, so the row count could not be returned as an
  // int. Other negative heights are accepted and mean rows stored from the top.
  if (width <= 0 || raw_height == 0 || raw_height == INT32_MIN || planes != 1) throw fail("bad picture size");
  const std::int64_t height = raw_height < 0 ? -std::int64_t(raw_height) : raw_height;
  if (std::int64_t(width) * height > kMaxPicturePixels) throw fail(PictureTooLargeReason(width, height).c_str());

  const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
  const bool format_ok = (compression == BI_RGB && (bit_count == 1 || bit_count == 4 || bit_count == 8 ||
                                                    bit_count == 16 || bit_count == 24 || bit_count == 32)) ||
                         (compression == BI_RLE8 && bit_count == 8) || (compression == BI_RLE4 && bit_count == 4) ||
                         (compression == BI_BITFIELDS && (bit_count == 16 || bit_count == 32));
  if (!format_ok || (rle && raw_height < 0)) throw fail("unsupported kind of BMP picture");

  // Version 3 headers keep the three colour masks after the header.
  const std::size_t masks = (compression == BI_BITFIELDS && header_size == kInfoHeaderSize) ? 12 : 0;
  // Stays 0 above 8 bits per pixel, whatever count the header states. A count of 0 means a full
  // table, and one that is too high is cut down: 1000 colours at 4 bits become 16.
  std::size_t colours = 0;
  if (bit_count <= 8) {
    const std::size_t most = std::size_t(1) << bit_count;
    colours = (colours_used == 0 || colours_used > most) ? most : colours_used;
  }
  // An 8-bit file with a 40-byte header and a full table needs 40 + 256 * 4 = 1064 bytes here,
  // 1078 with the file header.
  const std::size_t info_size = header_size + masks + colours * 4;
  if (kFileHeaderSize + info_size > size) throw fail("the colour table is cut off");
  // Refusing an offset at or past the end also keeps the subtraction below from wrapping round.
  if (bits_offset < kFileHeaderSize + header_size + masks || bits_offset >= size) {
    throw fail("bad pixel data offset");
  }
  const std::uint64_t available = size - bits_offset;
  if (rle) {
    // GDI decodes the runs within the stated size only.
    if (image_size == 0 || image_size > available) throw fail("the pixel data is cut off");
    // Runs hold at most 255 pixels in two bytes and end at the row's end: a
    // few hundred bytes cannot fill millions of pixels. (Jumps and an early
    // end could leave pixels out, which no writer of whole pictures does.)
    const std::uint64_t runs_per_row = (std::uint64_t(width) + 254) / 255;
    // A row 1000 pixels wide needs at least 4 runs, so 1000 such rows need 8000 bytes.
    if (std::uint64_t(image_size) < runs_per_row * 2 * std::uint64_t(height)) {
      throw fail("the data is too short for the picture's size");
    }
  } else {
    // Rows are padded to whole 4-byte units: 10 pixels at 24 bits are 240 bits, which take 8 units
    // or 32 bytes.
    const std::uint64_t stride = ((std::uint64_t(width) * bit_count + 31) / 32) * 4;
    if (stride * std::uint64_t(height) > available) throw fail("the pixel data is cut off");
  }

  BmpFileLayout layout;
  layout.info.assign(file + kFileHeaderSize, file + kFileHeaderSize + info_size);
  // The colour count GDI reads must match the table we copied.
  for (int i = 0; i < 4; ++i) layout.info[32 + i] = std::uint8_t(colours >> (8 * i));
  layout.bits = &file[bits_offset];
  layout.width = width;
  layout.height = int(height);
  return layout;
}

std::string EncodeBmpFile(const std::uint32_t* pixels, int width, int height) {
  // Five pixels take 15 bytes and get a stride of 16; the padding byte keeps the zero the string
  // was filled with.
  const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
  const std::size_t data_size = stride * std::size_t(height);
  const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::string out(offset + data_size, '\0');
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, std::uint32_t(out.size()));
  Put32(out, 10, std::uint32_t(offset));
  Put32(out, 14, kInfoHeaderSize);
  Put32(out, 18, std::uint32_t(width));
  Put32(out, 22, std::uint32_t(height));  // positive: bottom-up rows
  Put16(out, 26, 1);
  Put16(out, 28, 24);
  Put32(out, 30, BI_RGB);
  Put32(out, 34, std::uint32_t(data_size));
  // The field counts pixels per metre: 72 / 0.0254 is about 2835.
  Put32(out, 38, 2835);  // 72 dots per inch
  Put32(out, 42, 2835);
  for (int y = 0; y < height; ++y) {
    // File row 0 is the picture's last row: with a height of 3, y = 0 reads row 2.
    const std::uint32_t* row = pixels + std::size_t(height - 1 - y) * width;
    char* dst = &out[offset + std::size_t(y) * stride];
    for (int x = 0; x < width; ++x) {
      dst[3 * x] = char(row[x]);            // blue
      dst[3 * x + 1] = char(row[x] >> 8);   // green
      dst[3 * x + 2] = char(row[x] >> 16);  // red
    }
  }
  return out;
}

}  // namespace zelkor
