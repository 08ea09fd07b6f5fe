/*
 * Finds a folder's digit files, measures them, reads a stretch of bytes from one, and checks a
 * search text. ClampDigitRange works on numbers alone: it fits a wanted position and count to a
 * size such as DigitFileSize returns, and its result suits ReadDigits, which throws rather than
 * return fewer bytes. Nothing is kept between calls, so ReadDigits opens the file anew each time.
 */
#include "codes/digit_files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "codes/word_list.h"
#include "framework/unicode_text.h"
#include "framework/file_error.h"

namespace zelkor {
namespace {

FileException FileError(const char* what, const std::filesystem::path& file, FileAction action) {
  return FileException(std::string(what) + ": " + file.filename().string(), file, action);
}

}  // namespace

std::vector<std::filesystem::path> ListDigitFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code forms a missing folder gives an empty list instead of an exception. An
  // entry whose type cannot be read is skipped, and the next successful increment clears the
  // error, so the listing goes on.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::filesystem::path name = it->path().filename();
    const std::string text = name.string();
    const bool isPi = CompareIgnoringCase(text, kPiFileName) == 0;
    const std::string ext = name.extension().string();
    if (isPi || CompareIgnoringCase(ext, kDigitFileExtension) == 0) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return CompareIgnoringCase(a.filename().string(), b.filename().string()) < 0;
  });
  // unique drops only neighbours, so it relies on the sort above using the same comparison.
  files.erase(std::unique(files.begin(), files.end(),
                          [](const auto& a, const auto& b) {
                            return CompareIgnoringCase(a.filename().string(), b.filename().string()) == 0;
                          }),
              files.end());
  return files;
}

int64_t DigitFileSize(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) throw FileError("Cannot read the digit file", file, FileAction::Read);
  return static_cast<int64_t>(size);
}

std::string ReadDigits(const std::filesystem::path& file, int64_t position, int64_t count) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("Cannot open the digit file", file, FileAction::Open);
  std::string digits(static_cast<size_t>(std::max<int64_t>(count, 0)), '\0');
  // seekg counts from 0. With a position below 1 the seek fails, the read gets nothing, and the
  // gcount check throws for a count above 0.
  in.seekg(position - 1);
  in.read(digits.data(), static_cast<std::streamsize>(digits.size()));
  if (in.gcount() != static_cast<std::streamsize>(digits.size())) throw FileError("The digit file is too short", file, FileAction::Read);
  return digits;
}

std::string FormatDigitFileSize(const std::string& prefix, int64_t size) {
  // In integers, so the tenths are the exact decimal value rounded half to
  // even (1,250,000 bytes: "1.2M") on every platform alike.
  int64_t divisor = 1;
  int unit = 0;
  // The comparison is strict: 1000 bytes stay "1000.0 ", 1001 become "1.0K".
  while (size > 1000 * divisor && unit < 3) {
    divisor *= 1000;
    ++unit;
  }
  const int64_t scaled = std::max<int64_t>(size, 0) * 10;
  int64_t tenths = scaled / divisor;
  const int64_t rest = scaled % divisor;
  // 1,350,000 bytes give 13 tenths and a rest of exactly half; 13 is odd, so it becomes 14:
  // "1.4M".
  if (2 * rest > divisor || (2 * rest == divisor && tenths % 2 == 1)) ++tenths;
  return prefix + " " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " KMG"[unit];
}

TDigitRange ClampDigitRange(int64_t position, int64_t count, int64_t fileSize) {
  // This comes before the lower bound because size - 1 is below 1 for a file of 0 or 1 bytes.
  if (position > fileSize) position = fileSize - 1;
  if (position < 1) position = 1;
  count = std::clamp<int64_t>(count, 0, kMaxDigitCount);
  // Size 100, position 95, count 10: the count becomes 4, bytes 95 to 98.
  if (position + count >= fileSize) count = std::max<int64_t>(fileSize - position - 1, 0);
  return {position, count};
}

std::optional<TSearchTextFault> FindSearchTextFault(std::u16string_view text) {
  int64_t place = 0;
  for (size_t i = 0; i < text.size();) {
    ++place;
    // Moves i past the character, hence no increment in the loop head.
    const char32_t code = NextUtf16Character(text, i);
    if ((code >= u'0' && code <= u'9') || code == u'?' || code == u'.') continue;
    return TSearchTextFault{place, code};
  }
  return std::nullopt;
}

}  // namespace zelkor
