// The digit files of the pi tool: "Pi.txt" and every "*.dig" file of the
// program folder, read as plain bytes (a position is the 1-based byte
// position; a leading "3." or line breaks count like every other byte).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

inline constexpr char kPiFileName[] = "Pi.txt";
inline constexpr char kDigitFileExtension[] = ".dig";

// The digit files of the folder that exist, sorted by name ignoring case,
// each name once.
std::vector<std::filesystem::path> ListDigitFiles(const std::filesystem::path& folder);

// Size in bytes; throws std::runtime_error naming the file when it cannot be
// read.
int64_t DigitFileSize(const std::filesystem::path& file);

// count bytes from the 1-based position. Throws std::runtime_error when the
// file cannot be opened or holds fewer bytes.
std::string ReadDigits(const std::filesystem::path& file, int64_t position, int64_t count);

// The size as "<prefix> 1.5M": divided by 1000 while above 1000, one decimal
// (ties to even), then the unit " ", "K", "M" or "G" (999 bytes: "999.0 ").
std::string FormatDigitFileSize(const std::string& prefix, int64_t size);

// Which bytes a digit read shows. An empty position field reads as 1, an
// empty count field as kMaxDigitCount.
inline constexpr int64_t kMaxDigitCount = 1024;
struct TDigitRange {
  int64_t position;
  int64_t count;
};
// position beyond the file becomes size - 1, below 1 becomes 1; count is cut to
// 0 .. kMaxDigitCount and so that position + count stays below size: the last
// two bytes (the file's CR LF) are never shown.
TDigitRange ClampDigitRange(int64_t position, int64_t count, int64_t fileSize);

// A search text holds digits, "?" (any byte) and "." (the point after the
// leading 3) and nothing else. The first character that is none of them: its
// place from 1, counted in characters, and the character (a message names it
// with CharacterName).
struct TSearchTextFault {
  int64_t place;
  char32_t character;
  bool operator==(const TSearchTextFault&) const = default;
};
std::optional<TSearchTextFault> FindSearchTextFault(std::u16string_view text);

}  // namespace zelkor
