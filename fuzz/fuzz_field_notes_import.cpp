// The field-notes import on arbitrary bytes in any encoding: it never fails,
// and every line it takes lands in the log.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "field/field_notes.h"
#include "fuzz/logger_fuzz_support.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::WriteFuzzFile("in.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  TPDALogFile log;
  log.CreateFile(fuzz::FuzzFolder() / "log.kvlg");
  const auto result = ImportFieldNotes(log, file, fuzz::FuzzFolder(), ShiftByMinutes(0));
  if (result.Appended != log.Count() || result.Skipped < 0) std::abort();
  return 0;
}
