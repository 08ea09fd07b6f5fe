// The whole cache codes of a visit log's records. A record holds 10
// characters of its code (9 where the tenth would split a character of two
// halves); a longer code (from a GPX file, typed, imported) is cut, and
// several caches can then share one record code. Their whole codes live
// beside the log in "<log>.codes", which proves line by line that it belongs
// to this log's records as they are and holds their codes as written:
//
//   ZELKOR WHOLE CODES 3
//   <index> TAB <check> TAB <whole code>      one line per record, in order
//
// UTF-8, every line ended by CR LF. The check is 16 hexadecimal digits (the
// 64-bit FNV-1a hash) over the record's first 108 bytes (number, code,
// position and name) followed by the whole code's UTF-8 bytes, so a line
// shifted, swapped, cut or written for another log does not agree, nor does
// a whole code changed anywhere (its tail, two codes swapped, a blank or a
// character added). An empty whole code is a record whose whole code is not
// known. The file is written only while every line agrees; where some lines
// do not (another program cut or changed the record file), each line that
// still agrees gives its record's whole code, and the others are named.
//
// Read, never written any more:
// - version 2 ("ZELKOR WHOLE CODES 2"), whose check covers the record's 108
//   bytes only: a whole code there must begin with its record's code and
//   hold only characters a cache code holds;
// - the earliest form, one whole code per line and nothing else, read only
//   where it cannot be misread: no two records share a code that may be cut
//   (their lines could change places unnoticed), every line is empty or
//   begins with its record's code.
// The next edit writes either as version 3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "field/log_book/visit_log_record.h"

namespace zelkor {

// "%s [why the file is not used] This change would replace that file and was not made..."
inline constexpr int kFullCodesKeptText = 2113;

inline constexpr size_t kRecordCodeLength = 10;
// The longest whole code kept: a typed or imported code beyond it is refused.
inline constexpr size_t kMaxWholeCodeLength = 64;

std::filesystem::path FullCodesFileName(const std::filesystem::path& log);

// The code as a record holds it: its first 10 characters (9 where the
// tenth would split a character of two halves).
std::u16string RecordCodeOf(std::u16string_view full_code);

// Whether a record code may be the start of a longer whole code: a record
// holding it would cut a character more (one of two halves, after 9 units).
bool RecordCodeMayBeCut(std::u16string_view record_code);

// Empty when the code can be kept whole; else why not: it is longer than
// kMaxWholeCodeLength, or holds a character no cache code holds (a control
// character, a comma, half of a pair, the replacement mark U+FFFD or a
// noncharacter U+FFFE, U+FFFF).
enum class TWholeCodeProblem { None, Empty, TooLong, BadCharacter };
TWholeCodeProblem WholeCodeProblem(std::u16string_view code);

// The most bytes the codes file of a log of this many records can hold:
// the header and each record's line with the longest code there can be.
std::uintmax_t MaxFullCodesBytes(size_t record_count);

struct TFullCodesRead {
  enum State { Absent, Used, Refused } state = Absent;
  // Per record, "" where not known (all "" when Refused as a whole).
  std::vector<std::u16string> codes;
  // Refused: the first line that does not agree (1-based, the header being
  // line 1 where there is one; 0 for the file as a whole: its size, its
  // line ends).
  size_t line = 0;
  // Refused line by line (a file with an index and a check on each line):
  // every line that does not agree with its record, or has no record (beyond
  // the records), or is missing (a record beyond the lines), in order. The
  // lines that agree give their codes.
  std::vector<size_t> unfit_lines;
  // Refused as the earliest form where records share a code that may be
  // cut: two of those records (0-based) and their record code.
  bool earlier_form_ambiguous = false;
  size_t first_record = 0, second_record = 0;
  std::u16string shared_code;
  // Used and written in the current version: its bytes are FullCodesBytes
  // of the records and codes, so one line can be changed in its place.
  bool current_version = false;
};

// The codes file's bytes checked against the records. The bytes must be at
// most MaxFullCodesBytes(records.size()) (the caller reads no more).
TFullCodesRead ParseFullCodes(std::string_view bytes, const std::vector<TPDALogRecord>& records);

// The file's bytes (the current version) for these records and their whole
// codes ("" not known).
std::string FullCodesBytes(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes);
// The size of the current version's header, and one record's line in it
// (ended by CR LF): the file is the header followed by the lines in order.
size_t FullCodesHeaderSize();
std::string FullCodesLine(size_t index, const TPDALogRecord& record, std::u16string_view full_code);
// The length of that line, from the index and the whole code alone.
size_t FullCodesLineSize(size_t index, std::u16string_view full_code);
// Whether a codes file written for the records `before` agrees with the
// records `after` too: as many records, each the same in what the checks
// cover.
bool FullCodesStillAgree(const std::vector<TPDALogRecord>& before, const std::vector<TPDALogRecord>& after);
// Whether the file is needed: a record's whole code is known and is longer
// than its record code, or its record code may be cut (the file then says
// that it was not).
bool FullCodesNeeded(const std::vector<TPDALogRecord>& records, const std::vector<std::u16string>& full_codes);
// The same for one record: its own code and its whole code.
bool FullCodeNeeded(std::u16string_view record_code, std::u16string_view full_code);
// Whether two records are the same in what a line's check covers.
bool SameFullCodesIdentity(const TPDALogRecord& a, const TPDALogRecord& b);

}  // namespace zelkor
