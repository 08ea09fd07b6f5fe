#include "framework/ui/gfx_jpeg.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/gfx_error.h"
#include "framework/ui/gfx_file_io.h"

namespace zelkor {
namespace {

// libjpeg's own error handler ends the process. Ours keeps the message and
// jumps back to the setjmp of the codec function that is running. Between
// that setjmp and the jump there are only libjpeg's C frames, so no C++
// destructor is skipped; the codec functions keep every C++ object they own
// outside the jump's reach (declared by their callers).
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailJpeg(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are ignored, except those for data that ends too early: the file
// ends (JWRN_JPEG_EOF), or a scan's data stops at a marker such as an end
// marker put after a cut (JWRN_HIT_MARKER). libjpeg would fill the rest of
// the picture with grey and call it a success.
void OnJpegMessage(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) FailJpeg(info);
}

// The least coded data, in bits, that can fill the picture's blocks with
// Huffman codes: every 8x8 block of every component costs at least one bit
// in a progressive file (its code in the first DC scan) and two in a
// sequential one (its DC code and an end-of-block code). Arithmetic coding
// adapts its probabilities and can spend less than a bit on a block, but a
// picture's blocks still cost a share of a bit each; one bit per 64 blocks
// lies far below what an encoder writes even for a picture of one colour, and
// refuses a few hundred bytes that claim millions of pixels.
std::uint64_t LeastCodedBits(const jpeg_decompress_struct& info) {
  std::uint64_t blocks = 0;
  for (int i = 0; i < info.num_components; ++i) {
    blocks += std::uint64_t(info.comp_info[i].width_in_blocks) * info.comp_info[i].height_in_blocks;
  }
  if (info.arith_code) return blocks / 64;
  return blocks * (info.progressive_mode ? 1 : 2);
}

// The bytes from the first scan's data up to the end marker: what follows
// the end marker (padding, a second file) codes nothing. In coded data a
// 0xFF byte is followed by 0 or a restart marker, so the first 0xFF 0xD9 is
// the end.
std::uint64_t CodedBytes(const jpeg_decompress_struct& info) {
  const std::uint8_t* data = info.src->next_input_byte;
  const std::size_t size = info.src->bytes_in_buffer;
  for (std::size_t i = 0; i + 1 < size; ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xD9) return i;
  }
  return size;
}

void IgnoreJpegOutput(j_common_ptr) {}

void InstallErrors(JpegErrors& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = FailJpeg;
  errors.manager.emit_message = OnJpegMessage;
  errors.manager.output_message = IgnoreJpegOutput;
  errors.message[0] = '\0';
}

struct Decoded {
  int width = 0;
  int height = 0;
  bool tooLarge = false;  // refused for its size, which width and height give
  std::vector<std::uint32_t> pixels;
  std::vector<JSAMPLE> cmyk_row;
};

// Adobe's CMYK JPEGs store the inks inverted: 255 is no ink.
std::uint32_t PixelFromInvertedCmyk(const JSAMPLE* p) {
  const unsigned k = p[3];
  return (p[0] * k / 255) << 16 | (p[1] * k / 255) << 8 | (p[2] * k / 255);
}

// Returns false with the message in `error` when the data is refused.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out, char* error) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = &errors.manager;
  InstallErrors(errors);
  if (setjmp(errors.jump)) {
    std::strcpy(error, errors.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_calc_output_dimensions(&info);
  // No C++ object here: a jump from libjpeg would skip its destructor.
  const char* refused = nullptr;
  if (std::int64_t(info.output_width) * info.output_height > kMaxPicturePixels) {
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.tooLarge = true;
    refused = "";
  } else if (CodedBytes(info) * 8 < LeastCodedBits(info)) {
    // A few hundred bytes claiming millions of pixels: refused before
    // anything is allocated for them.
    refused = "the data is too short for the picture's size";
  }
  if (refused) {
    std::strcpy(error, refused);
    jpeg_destroy_decompress(&info);
    return false;
  }
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  try {
    out.pixels.assign(std::size_t(out.width) * out.height, 0);
    out.cmyk_row.assign(cmyk ? std::size_t(out.width) * 4 : 0, 0);
  } catch (...) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    std::uint32_t* row = out.pixels.data() + std::size_t(info.output_scanline) * out.width;
    JSAMPROW target = cmyk ? out.cmyk_row.data() : reinterpret_cast<JSAMPROW>(row);
    jpeg_read_scanlines(&info, &target, 1);
    if (cmyk) {
      for (int x = 0; x < out.width; ++x) row[x] = PixelFromInvertedCmyk(&out.cmyk_row[std::size_t(x) * 4]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

struct Encoded {
  unsigned char* data = nullptr;  // malloc'ed by libjpeg
  unsigned long size = 0;
};

bool EncodeJpeg(const std::uint32_t* pixels, int width, int height, int quality, Encoded& out, char* error) {
  jpeg_compress_struct info;
  JpegErrors errors;
  info.err = &errors.manager;
  InstallErrors(errors);
  if (setjmp(errors.jump)) {
    std::strcpy(error, errors.message);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out.data, &out.size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  // Full colour resolution: the pictures written are barcodes and maps with
  // sharp edges, which halved chroma would smear.
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg reads the rows only; its interface is not const.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(pixels) +
                                              std::size_t(info.next_scanline) * width);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

void TJPEGImage::LoadFromFile(const std::filesystem::path& path) {
  const char* action = "Cannot read the JPEG image";
  const std::string file = ReadPictureFile(path, action);
  if (file.size() > ULONG_MAX) throw PictureFileError(action, path, "the file is too large", FileAction::Picture);
  Decoded decoded;
  char error[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpeg(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), decoded, error)) {
    if (decoded.tooLarge) {
      throw PictureFileError(action, path, PictureTooLargeReason(decoded.width, decoded.height).c_str(),
                             FileAction::Picture);
    }
    throw PictureFileError(action, path, error, FileAction::Picture);
  }
  width_ = decoded.width;
  height_ = decoded.height;
  pixels_ = std::move(decoded.pixels);
}

void TJPEGImage::SaveToFile(const std::filesystem::path& path) const {
  const char* action = "Cannot write the JPEG image";
  if (Empty()) throw PictureFileError(action, path, "the picture is empty", FileAction::Write);
  Encoded encoded;
  char error[JMSG_LENGTH_MAX] = {};
  const bool ok = EncodeJpeg(pixels_.data(), width_, height_, Quality, encoded, error);
  std::string bytes;
  if (ok) bytes.assign(reinterpret_cast<const char*>(encoded.data), encoded.size);
  std::free(encoded.data);
  if (!ok) throw PictureFileError(action, path, error, FileAction::Write);
  WritePictureFile(path, bytes);
}

void TJPEGImage::Assign(const TBitmap& bitmap) {
  width_ = bitmap.Width();
  height_ = bitmap.Height();
  pixels_.assign(bitmap.Pixels(), bitmap.Pixels() + std::size_t(width_) * height_);
}

}  // namespace zelkor
