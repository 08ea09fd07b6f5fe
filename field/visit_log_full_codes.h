// The whole cache codes of a visit log's records. A record holds 10
// characters of its code; a longer code (from a GPX file, typed, imported) is
// cut, and several caches can then share one record code. Their whole codes
// live beside the log in "<log>.codes", which proves line by line that it
// belongs to this log's records as they are:
//
//   ZELKOR WHOLE CODES 2
//   <index> TAB <check> TAB <whole code>      one line per record, in order
//
// UTF-8, every line ended by CR LF. The check is 16 hexadecimal digits over
// the record's first 108 bytes (number, code, position and name), so a line
// shifted, swapped, cut or written for another log does not agree. An empty
// whole code is a record whose whole code is not known. The file is used
// whole or not at all: one line that does not agree refuses it.
//
// The earlier form (one whole code per line, nothing else) is read when it
// agrees as a whole and cannot be misread: no two records of one record code
// with a whole code each (lines of those could change places unnoticed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "field/visit_log_record.h"

namespace zelkor {

inline constexpr size_t kRecordCodeLength = 10;
// The longest whole code kept: a typed or imported code beyond it is refused.
inline constexpr size_t kMaxWholeCodeLength = 64;

std::filesystem::path FullCodesFileName(const std::filesystem::path& log);

// The code as a record holds it: its first 10 characters (9 where the
// tenth would split a character of two halves).
std::u16string RecordCodeOf(std::u16string_view full_code);

// Empty when the code can be kept whole; else why not: it is longer than
// kMaxWholeCodeLength, or holds a character no cache code holds (a control
// character, a comma, a tab, half of a pair).
enum class TWholeCodeProblem { None, Empty, TooLong, BadCharacter };
TWholeCodeProblem WholeCodeProblem(std::u16string_view code);

// The most bytes the codes file of a log of this many records can hold.
std::uintmax_t MaxFullCodesBytes(size_t record_count);

struct TFullCodesRead {
  enum State { Absent, Used, Refused } state = Absent;
  // Per record, "" where not known (all "" unless Used).
  std::vector<std::u16string> codes;
  // Refused: the first line that does not agree (1-based; 0 for the file as
  // a whole: its size, its first bytes).
  size_t line = 0;
};

// The codes file's bytes checked against the records. The bytes must be at
// most MaxFullCodesBytes(records.size()) (the caller reads no more).
TFullCodesRead ParseFullCodes(std::string_view bytes, const std::vector<TPDALogRecord>& records);

// The file's bytes for these records and their whole codes ("" not known).
std::string FullCodesBytes(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes);
// Whether the file is needed: a record holds a code that may be cut (as
// long as a record holds) and its whole code is known.
bool FullCodesNeeded(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes);

}  // namespace zelkor
