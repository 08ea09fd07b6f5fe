// Whole-file reading and writing for the image codecs, with errors that name
// the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelkor {

// Files above this size are not taken for images.
inline constexpr std::uint64_t kMaxImageFileBytes = 512ull * 1024 * 1024;
// Pictures above this many pixels (400 MB at 32 bits) are refused.
inline constexpr std::int64_t kMaxImagePixels = 100000000;

// action names the operation in the message, e.g. L"Cannot read the image".
std::vector<std::uint8_t> ReadImageFile(const std::wstring& path, const wchar_t* action);
void WriteImageFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes, const wchar_t* action);

}  // namespace zelkor
