// Reading and writing picture files whole, on the program's file routines,
// with the limits that keep a hostile file from exhausting memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zelkor {

// Pictures above this many pixels (64 megapixels, 256 MB at 32 bits) are
// refused: more than any tool can show or scroll through with use.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t(1) << 26;
// Files above this size are not taken for pictures: the largest picture
// uncompressed, with room for its headers.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t(kMaxPicturePixels) * 4 + (1u << 20);
// The refusal of a picture beyond kMaxPicturePixels, naming its size.
std::string PictureTooLargeReason(std::int64_t width, std::int64_t height);

// Throw FileException naming the file; action begins the message
// ("Cannot read the JPEG image").
std::string ReadPictureFile(const std::filesystem::path& path, const char* action);
void WritePictureFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace zelkor
