// The visit log reader on arbitrary bytes: records decode and encode back to
// the same bytes, a file of no whole records is refused, and on a log the
// searches and the export end without failing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "field/field_notes.h"
#include "field/log_book/visit_log_file.h"
#include "fuzz/logger_fuzz_support.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + kLogRecordSize <= size; at += kLogRecordSize) {
    const auto bytes = EncodeLogRecord(DecodeLogRecord(data + at));
    // Doubles may be NaN with another payload only if the platform changed
    // them; the bytes must come back exactly.
    if (std::memcmp(bytes.data(), data + at, kLogRecordSize) != 0) std::abort();
  }
  const auto file = fuzz::WriteFuzzFile("in.kvlg", std::string_view(reinterpret_cast<const char*>(data), size));
  TPDALogFile log;
  // Only whole records make a log; anything else is refused, never opened.
  try {
    if (!log.Open(file)) std::abort();
  } catch (const LogFormatException&) {
    if (size % kLogRecordSize == 0) std::abort();
    return 0;
  }
  if (size % kLogRecordSize != 0) std::abort();
  if (log.Count() != static_cast<int32_t>(size / kLogRecordSize)) std::abort();
  log.FindCode(u"GC1", 0);
  log.FindName(u"A", -1);
  int32_t finds = 0;
  ExportFieldNotes(log, fuzz::FuzzFolder() / "out.txt", fuzz::FuzzFolder(), {}, finds, ShiftByMinutes(0));
  return 0;
}
