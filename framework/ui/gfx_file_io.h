// Reading and writing picture files whole, on the program's file routines,
// with the limits that keep a hostile file from exhausting memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zelkor {

// Files above this size are not taken for pictures.
inline constexpr std::uint64_t kMaxPictureFileBytes = 512ull * 1024 * 1024;
// Pictures above this many pixels (400 MB at 32 bits) are refused.
inline constexpr std::int64_t kMaxPicturePixels = 100000000;

// Throw FileException naming the file; action begins the message
// ("Cannot read the JPEG image").
std::string ReadPictureFile(const std::filesystem::path& path, const char* action);
void WritePictureFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace zelkor
