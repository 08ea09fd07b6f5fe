#include "framework/ui/gfx_file_io.h"

#include <system_error>

#include "framework/file_error.h"
#include "framework/ui/gfx_error.h"

namespace zelkor {

std::string ReadPictureFile(const std::filesystem::path& path, const char* action) {
  // One byte past the cap tells a file that is too large, also a pipe or a
  // device whose size is unknown, without reading the rest of it.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::string bytes;
  if (error || size <= kMaxPictureFileBytes) bytes = ReadFileBytesUpTo(path, kMaxPictureFileBytes + 1);
  if ((!error && size > kMaxPictureFileBytes) || bytes.size() > kMaxPictureFileBytes)
    throw PictureFileError(action, path, "the file is too large", FileAction::Picture);
  return bytes;
}

void WritePictureFile(const std::filesystem::path& path, const std::string& bytes) {
  WriteFileBytes(path, bytes);
}

std::string PictureTooLargeReason(std::int64_t width, std::int64_t height) {
  return "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, at most 64 megapixels)";
}

}  // namespace zelkor
