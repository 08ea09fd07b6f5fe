// The whole-codes file of a log book on arbitrary bytes, against records made
// from the input's first bytes: a file is used whole, refused whole, or
// refused line by line keeping the codes of the lines that agree; what it
// gives is a whole code of each record's own code; written
// again it reads back identical; and a log opened beside it uses it exactly
// when it is read as used, keeping the file as it was.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/logger_fuzz_support.h"

using namespace zelkor;

namespace {

// Codes that share their first 10 characters, and a short one.
constexpr std::u16string_view kCodes[] = {u"GCLONGCODE", u"GC1", u"GCABCDEFGH", u"GCLONGCODX"};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t count = data[0] % 6;
  if (size < 1 + count) return 0;
  std::vector<TPDALogRecord> records(count);
  std::string log_bytes;
  for (size_t i = 0; i < count; ++i) {
    records[i].RecordNo = static_cast<int32_t>(i);
    SetFieldText(records[i].CacheCode, kCodes[data[1 + i] % 4]);
    records[i].Latitude = data[1 + i] >> 2;
    const TLogRecordBytes b = EncodeLogRecord(records[i]);
    log_bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  const std::string_view file(reinterpret_cast<const char*>(data) + 1 + count, size - 1 - count);

  const TFullCodesRead read = ParseFullCodes(file, records);
  // Only a file refused line by line keeps codes beside its refusal.
  Check(read.codes.empty() || read.state == TFullCodesRead::Used || !read.unfit_lines.empty());
  if (!read.codes.empty()) {
    Check(read.codes.size() == count);
    for (size_t i = 0; i < count; ++i) {
      const std::u16string& code = read.codes[i];
      Check(code.empty() || (WholeCodeProblem(code) == TWholeCodeProblem::None &&
                             RecordCodeOf(code) == FieldText(records[i].CacheCode)));
    }
  }
  if (read.state == TFullCodesRead::Used) {
    // Written again, it reads back identical.
    const std::string again = FullCodesBytes(records, read.codes);
    const TFullCodesRead back = ParseFullCodes(again, records);
    Check(back.state == TFullCodesRead::Used && back.codes == read.codes);
    Check(FullCodesBytes(records, back.codes) == again);
  }

  // A log beside it uses it exactly then, and never changes it by reading.
  const auto log_file = fuzz::WriteFuzzFile("whole.kvlg", log_bytes);
  const auto codes_file = fuzz::WriteFuzzFile("whole.kvlg.codes", file);
  TPDALogFile log;
  Check(log.Open(log_file));
  const bool used = read.state == TFullCodesRead::Used;
  Check(log.FullCodesRefusal().empty() == used);
  for (size_t i = 0; i < count; ++i) {
    const std::u16string own = FieldText(records[i].CacheCode);
    const auto full = log.FullCode(static_cast<int32_t>(i));
    if (!read.codes.empty() && !read.codes[i].empty()) {
      Check(full && *full == read.codes[i]);
      if (full->size() > own.size()) {
        // The first record of that whole code (two records may have been given one).
        const int32_t found = log.FindCode(*full, -1);
        Check(found >= 0 && found <= static_cast<int32_t>(i) && log.FullCode(found) == full);
      }
    } else if (own.size() >= kRecordCodeLength - 1) {  // may be cut (9 units: before a pair)
      Check(!full);
    }
  }
  Check(ReadAll(codes_file) == file);
  Check(ReadAll(log_file) == log_bytes);
  return 0;
}
