// An edit of the log book, made by TPDALogFile::Commit (visit_log_file.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/log_book/visit_log_record.h"

namespace zelkor {

// An edit of the log book as a whole, made at once by TPDALogFile::Commit:
// the records as they are to be, each with its whole code ("" where not
// known), the place it had before (-1 for a new one; its long text follows it
// from there) and, where it gets one, its new full log text.
struct TLogBookEdit {
  std::vector<TPDALogRecord> records;
  std::vector<std::u16string> full_codes;
  std::vector<int32_t> origin;
  std::vector<std::optional<std::u16string>> texts;
  // The log book's reading of its files the edit was planned on
  // (TPDALogFile::BeginEdit gives it).
  uint64_t reading = 0;
  // A record added at the end.
  void Append(const TPDALogRecord& record, std::u16string_view full_code,
              std::optional<std::u16string> text = std::nullopt);
};

}  // namespace zelkor
