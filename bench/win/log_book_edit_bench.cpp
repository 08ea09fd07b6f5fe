// The logger window's three edits of one record in a log of N records, as the
// user makes them: Add cache (the code typed), S on a record given a new long
// log text, and Change code (the code typed). Each is timed from the command
// to the window showing its result (painted); the log is written and opened
// before the clock starts. Every edit is checked: the window shows the record
// it made, the log holds it.
// Prints one line: "add-cache <s> long-text <s> change-code <s> memory-kb <kb>",
// each time the median of ROUNDS edits after one warm-up edit, the memory the
// most heap memory any one edit held at once beyond what the window held
// before it (counted by this program's operator new).
// Usage (under Wine): log_book_edit_bench.exe N [ROUNDS [trace]]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "field/ui/logger_dlg.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/text_encoding.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "bench/win/heap_counter.h"
#include "bench/win/logger_bench_window.h"
#include "platform/device_screen.h"

using namespace zelkor;

using bench::g_heap_in_use;
using bench::g_heap_peak;

namespace {

std::u16string Code(const char* prefix, int n) {
  std::string code = prefix;
  // No I, L, O, S, U: codes made with those after "GC" are new to the log.
  static constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRTVWXYZ";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[n % 31]);
    n /= 31;
  } while (n > 0);
  return Cp1252ToUtf16(code + digits);
}

std::u16string LongText(int n) {
  std::u16string text = u"Found it after a long search in the rain, thanks for the cache number ";
  text += Cp1252ToUtf16(std::to_string(n));
  while (text.size() < 400) text += u" TFTC! The container was dry and the log book had room for many more visits.";
  return text;
}

// A log as an active geocacher's: every record a visit with a name, position
// and text; every 100th a long text in its side file; every 1000th a cache
// whose code is longer than a record holds (the whole-codes file).
void WriteLog(const std::filesystem::path& file, int n) {
  std::vector<TPDALogRecord> records(static_cast<size_t>(n));
  std::vector<std::u16string> whole(records.size());
  for (int i = 0; i < n; ++i) {
    TPDALogRecord& r = records[static_cast<size_t>(i)];
    r.RecordNo = i;
    whole[static_cast<size_t>(i)] = i % 1000 == 0 ? Code("GC", i) + u"-LONGNAME" : u"";
    SetFieldText(r.CacheCode, i % 1000 == 0 ? whole[static_cast<size_t>(i)] : Code("GC", i));
    SetFieldText(r.CacheName, Cp1252ToUtf16("Cache number " + std::to_string(i)));
    r.Latitude = 48 + i * 1e-5;
    r.Longitude = 11 + i * 1e-5;
    r.VisitTime = {2024, 5, 0, 12, 10, 30, 0, 0};
    r.LogType = 1;
    SetFieldText(r.LogText, i % 100 == 0 ? LongText(i) : u"Found it, thanks!");
    r.Rating = kDefaultRating;
  }
  std::ofstream(file, std::ios::binary) << RecordsBytes(records.begin(), records.end());
  std::ofstream(FullCodesFileName(file), std::ios::binary) << FullCodesBytes(records, whole);
  TPDALogFile log;
  log.Open(file);
  for (int i = 0; i < n; i += 100) {
    std::ofstream(log.LongTextFileName(FieldText(records[static_cast<size_t>(i)].CacheCode), i), std::ios::binary)
        << UnicodeTextFileBytes(LongText(i) + u"\r\n");
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// With a second argument "trace" as ROUNDS' follower: every file step of the
// edits on standard error, to see what an edit writes and reads.
class TTracedFiles : public TLogBookFiles {
 public:
  bool on = false;
  void WriteNew(const std::filesystem::path& f, std::string_view b) override {
    Trace("write", f, b.size());
    TLogBookFiles::WriteNew(f, b);
  }
  void Patch(const std::filesystem::path& f, std::uint64_t o, std::string_view b) override {
    Trace("patch", f, b.size());
    TLogBookFiles::Patch(f, o, b);
  }
  std::string Read(const std::filesystem::path& f, std::uintmax_t cap) override {
    std::string bytes = TLogBookFiles::Read(f, cap);
    Trace("read", f, bytes.size());
    return bytes;
  }
  std::string ReadRange(const std::filesystem::path& f, std::uint64_t o, std::uint64_t l) override {
    std::string bytes = TLogBookFiles::ReadRange(f, o, l);
    Trace("read range", f, bytes.size());
    return bytes;
  }

 private:
  void Trace(const char* step, const std::filesystem::path& f, size_t bytes) {
    if (on) std::fprintf(stderr, "  %s %s %zu\n", step, f.filename().string().c_str(), bytes);
  }
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: log_book_edit_bench N [ROUNDS]\n");
    return 2;
  }
  const int n = _wtoi(argv[1]);
  const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelkor_log_bench_" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "visits.kvlg";
  WriteLog(file, n);
  bench::SetUpLoggerBench(folder);
  bench::TBenchOwnerWindow owner;
  TTracedFiles files;
  files.on = argc > 3 && std::wstring(argv[3]) == L"trace";
  TGC_Logger w(&owner, files);
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  if (!w.OpenLog(file.wstring()) || w.RecordCount() != n) Fail("the log did not open");
  // The most one edit held; the warm-up's (the first edits also grow the
  // lists kept per record once, as every append does at each doubling) is
  // not counted.
  size_t memory = 0, edit_memory = 0;

  // One edit timed to the window painted; checked after the clock stops.
  const auto timed = [&](const std::function<void()>& edit) {
    const size_t before = g_heap_in_use;
    g_heap_peak = before;
    const auto start = std::chrono::steady_clock::now();
    edit();
    UpdateWindow(w.Handle);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (files.on) std::fprintf(stderr, "%.6f s\n", seconds);
    edit_memory = std::max(edit_memory, g_heap_peak - before);
    return seconds;
  };
  int serial = 0;
  std::vector<double> add, text, code;
  for (int round = 0; round <= rounds; ++round) {
    const std::u16string added = Code("GCU", ++serial);
    const double a = timed([&] { w.AddCache(WideFromU16(added)); });
    if (w.RecordCount() != n + round + 1 || w.CurrentIndex() != w.RecordCount() - 1 ||
        w.Item(TGC_Logger::CodeLabel)->GetText() != WideFromU16(added))
      Fail("Add cache did not show the new record");
    const std::u16string long_text = LongText(1000000 + serial);
    w.Item(TGC_Logger::LogTextEdit)->SetText(WideFromU16(long_text));
    const double t = timed([&] { w.StoreClick(nullptr); });
    if (w.Log().LoadLongText(added, u"", w.CurrentIndex()) != long_text) Fail("S did not store the long text");
    const std::u16string changed = Code("GCS", serial);
    const double c = timed([&] { w.ChangeCode(WideFromU16(changed)); });
    if (w.Item(TGC_Logger::CodeLabel)->GetText() != WideFromU16(changed) ||
        w.Log().FindCode(changed, 0) != w.CurrentIndex() ||
        w.Log().LoadLongText(changed, u"", w.CurrentIndex()) != long_text)
      Fail("Change code did not show the new code with its text");
    if (round == 0) {  // warm-up
      edit_memory = 0;
      continue;
    }
    memory = std::max(memory, edit_memory);
    add.push_back(a);
    text.push_back(t);
    code.push_back(c);
  }
  w.Log().CloseFile();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::printf("add-cache %.6f long-text %.6f change-code %.6f memory-kb %zu\n", Median(add), Median(text), Median(code),
              memory / 1024);
  return 0;
}
