// The field-notes import of one entry whose quoted text runs over 320,000
// lines (960 KB), as a hostile or damaged file may hold. The peer is Python's
// csv module reading the same file's quoted multi-line field, linear by
// construction. A correctness gate comes first (the whole text arrives); the
// extra field growth_10x is our time at 320,000 lines over our time at
// 32,000: about 10 for linear work, about 100 for quadratic.
//
//   BENCH field-notes-long-text ours=<s> peer=python-csv:<s> ratio=<ours/peer> lines=320000 growth_10x=<r>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "field/field_notes.h"

namespace {

namespace fs = std::filesystem;
using namespace zelkor;

constexpr int kLines = 320000;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path p = fs::temp_directory_path() / ("zelkor-field-notes-bench-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

// One entry whose text is lines of "x"; the last line closes the quote.
fs::path NotesFile(int lines) {
  const fs::path file = Folder() / ("notes-" + std::to_string(lines) + ".txt");
  std::string text = "GC1A2B3,2011-11-28T10:05:00Z,Found it,\"x";
  text.reserve(static_cast<size_t>(lines) * 3 + 64);
  for (int i = 1; i < lines; ++i) text += "\r\nx";
  text += "\"\r\n";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// A fresh log per run, so every run appends the one record and its side file.
size_t ImportIntoNewLog(const fs::path& notes) {
  TPDALogFile log;
  log.CreateFile(Folder() / "trip.kvlg");
  ImportFieldNotes(log, notes, Folder(), ShiftByMinutes(0));
  TPDALogRecord record;
  if (log.Count() != 1 || !log.ReadRecord(0, record)) return 0;
  return log.FullLogText(record).size();
}

}  // namespace

int main() {
  const fs::path large = NotesFile(kLines);
  const fs::path small = NotesFile(kLines / 10);
  const size_t whole = static_cast<size_t>(kLines) * 3 - 2;  // "x" lines joined by CR LF
  if (ImportIntoNewLog(large) != whole) {
    std::printf("BENCH field-notes-long-text FAILED: the long text did not arrive whole\n");
    return 1;
  }
  bench::TPythonWorker python("import csv, io, sys\n"
                              "csv.field_size_limit(sys.maxsize)\n"
                              "data = open(r'" + large.string() + "', encoding='utf-8', newline='').read()\n"
                              "def work():\n"
                              "    return str(len(next(csv.reader(io.StringIO(data)))[3]))\n");
  if (python.Result() != std::to_string(whole)) {
    std::printf("BENCH field-notes-long-text FAILED: python's csv reads another text\n");
    return 1;
  }
  std::vector<bench::Contender> growth = {
      {"large", [&] { benchmark::DoNotOptimize(ImportIntoNewLog(large)); }, {}},
      {"small", [&] { benchmark::DoNotOptimize(ImportIntoNewLog(small)); }, {}},
  };
  bench::MeasureInRounds(growth, 7);
  char extra[96];
  std::snprintf(extra, sizeof extra, "lines=%d growth_10x=%.1f", kLines,
                growth[0].MedianSeconds() / growth[1].MedianSeconds());
  std::vector<bench::Contender> contenders = {
      {"ours", [&] { benchmark::DoNotOptimize(ImportIntoNewLog(large)); }, {}},
      {"python-csv", nullptr, {}, [&] { return python.Timed(); }},
  };
  bench::CompareInRounds("field-notes-long-text", contenders, 7, 1, extra);
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  return 0;
}
