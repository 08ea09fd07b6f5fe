// The whole cache codes of a visit log's records. A record holds 10
// characters of its code; a longer code (from a GPX file) is cut, and several
// caches can then share one record code. Their whole codes live beside the
// log in "<log>.codes": one line per record, in record order, UTF-8, CR LF;
// an empty line (or a missing one) is a record whose whole code is not known.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

inline constexpr size_t kRecordCodeLength = 10;

std::filesystem::path FullCodesFileName(const std::filesystem::path& log);

// The code as a record holds it: its first 10 characters (9 where the
// tenth would split a character of two halves).
std::u16string RecordCodeOf(std::u16string_view full_code);

// The lines of the log's codes file, one per record; empty without the file.
std::vector<std::u16string> ReadFullCodes(const std::filesystem::path& log);
// Replaces the log's codes file by these lines. Throws FileException.
void WriteFullCodes(const std::filesystem::path& log, const std::vector<std::u16string>& full_codes);
// Adds one line at the end of the log's codes file. Throws FileException.
void AppendFullCode(const std::filesystem::path& log, std::u16string_view full_code);

}  // namespace zelkor
