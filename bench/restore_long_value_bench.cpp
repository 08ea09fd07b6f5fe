// Restoring a window's remembered values when one of them is long: a 1 MB
// value (with "|" line breaks in it) among fourteen, read back through the
// ini file and the "|" conversion as a tool window's start does. The peer is
// the floor any reader has to pay: reading the same file's bytes. Prints
// "BENCH restore-long-value ours=<s> peer=file-read:<s> ratio=<ours/peer>".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/dialog_state.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFields = 14;
constexpr size_t kLongValue = 1 << 20;

const fs::path& StateFile() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / ("zelkor-restore-bench-" + std::to_string(::getpid()) + ".ini");
    std::vector<std::string> values(kFields, "N 52\xB0 30.000");
    std::string long_value;
    long_value.reserve(kLongValue);
    while (long_value.size() < kLongValue) long_value += "12345678901234567890123456789012345678901234567890\r\n";
    values[0] = long_value;
    zelkor::SaveDialogState(p, "KoordDlg", values);
    return p;
  }();
  return path;
}

void OursRestore(benchmark::State& state) {
  const std::vector<std::string> defaults(kFields);
  for (auto _ : state) {
    std::vector<std::string> values = zelkor::LoadDialogState(StateFile(), "KoordDlg", defaults);
    benchmark::DoNotOptimize(values.data());
  }
}

void PeerFileRead(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(StateFile(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}

// Interleaved and repeated; the medians are compared.
BENCHMARK(OursRestore)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(PeerFileRead)->Repetitions(5)->ReportAggregatesOnly(false);

class Collector : public benchmark::ConsoleReporter {
 public:
  Collector() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        seconds[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove(StateFile(), ignored);
  const auto o = collector.seconds.find("OursRestore"), p = collector.seconds.find("PeerFileRead");
  if (o != collector.seconds.end() && p != collector.seconds.end()) {
    std::printf("BENCH restore-long-value ours=%.3e peer=file-read:%.3e ratio=%.3f\n", o->second, p->second,
                o->second / p->second);
  }
  return 0;
}
