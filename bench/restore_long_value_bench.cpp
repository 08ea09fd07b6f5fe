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
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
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

}  // namespace

int main() {
  const std::vector<std::string> defaults(kFields);
  if (zelkor::LoadDialogState(StateFile(), "KoordDlg", defaults)[0].size() < kLongValue) {
    std::printf("BENCH restore-long-value FAILED: the long value did not come back whole\n");
    return 1;
  }
  std::vector<zelkor::bench::Contender> contenders = {
      {"ours",
       [&] {
         std::vector<std::string> values = zelkor::LoadDialogState(StateFile(), "KoordDlg", defaults);
         benchmark::DoNotOptimize(values.data());
       },
       {}},
      {"file-read",
       [] {
         std::ifstream in(StateFile(), std::ios::binary);
         std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         benchmark::DoNotOptimize(bytes.data());
       },
       {}},
  };
  zelkor::bench::CompareInRounds("restore-long-value", contenders, 21);
  std::error_code ignored;
  fs::remove(StateFile(), ignored);
  return 0;
}
