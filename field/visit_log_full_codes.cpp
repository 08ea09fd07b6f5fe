#include "field/visit_log_full_codes.h"

#include <fstream>

#include "field/visit_log_record.h"
#include "framework/file_error.h"
#include "framework/unicode_text.h"

namespace zelkor {

std::filesystem::path FullCodesFileName(const std::filesystem::path& log) {
  return log.parent_path() / (log.filename().u16string() + u".codes");
}

std::u16string RecordCodeOf(std::u16string_view full_code) {
  TRecordText<kRecordCodeLength> field;
  SetFieldText(field, full_code);
  return FieldText(field);
}

std::vector<std::u16string> ReadFullCodes(const std::filesystem::path& log) {
  const std::filesystem::path file = FullCodesFileName(log);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  const std::u16string text = Utf8ToUtf16(ReadFileBytes(file));
  std::vector<std::u16string> codes;
  size_t start = 0;
  for (size_t end = text.find(u'\n'); end != std::u16string::npos; end = text.find(u'\n', start)) {
    std::u16string line = text.substr(start, end - start);
    if (line.ends_with(u'\r')) line.pop_back();
    codes.push_back(std::move(line));
    start = end + 1;
  }
  if (start < text.size()) codes.push_back(text.substr(start));
  return codes;
}

void WriteFullCodes(const std::filesystem::path& log, const std::vector<std::u16string>& full_codes) {
  std::string bytes;
  for (const std::u16string& code : full_codes) bytes += Utf16ToUtf8(code) + "\r\n";
  WriteFileBytes(FullCodesFileName(log), bytes);
}

void AppendFullCode(const std::filesystem::path& log, std::u16string_view full_code) {
  const std::filesystem::path file = FullCodesFileName(log);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << Utf16ToUtf8(full_code) << "\r\n";
  out.flush();
  if (!out) throw FileException("Cannot write \"" + PathToText(file) + "\"", file, FileAction::Write);
}

}  // namespace zelkor
