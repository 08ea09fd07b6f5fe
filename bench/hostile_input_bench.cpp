// Hostile files read in bounded time and memory.
//
// lines-100mb: an NMEA log of 100 MB of nothing but line ends (100 million
// empty lines) through the waypoint file reader, against `wc -l` reading the
// same file; the peak memory of our run (in a fresh process) is printed beside
// the file's size: reading line by line keeps it near one copy of the file.
// ini-section-values: a section of 80,000 keys read whole, against Python's
// configparser on the same text: the time must grow linearly with the keys.
//
//   BENCH lines-100mb ours=<s> peer=wc-l:<s> ratio=<ours/peer> file=<KB> rss=<ours KB> rss_per_file=<x>
//   BENCH ini-section-values ours=<s> peer=python-configparser:<s> ratio=<ours/peer> keys=80000
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_peak_memory.h"
#include "bench/bench_peer_timing.h"
#include "field/nmea_import.h"
#include "framework/ini_file.h"

namespace {

namespace fs = std::filesystem;
using zelkor::bench::Contender;

constexpr size_t kLineEnds = 100'000'000;
constexpr int kIniKeys = 80'000;

// Written once in pieces, so that this process stays small.
void WriteLineEnds(const fs::path& path) {
  std::error_code error;
  if (fs::file_size(path, error) == kLineEnds && !error) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string block(1 << 20, '\n');
  for (size_t written = 0; written < kLineEnds; written += block.size())
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), kLineEnds - written)));
}

bool ReadLog(const fs::path& path) {
  zelkor::TWaypointList list;
  zelkor::TWaypointFileError error;
  return zelkor::ImportNMEA(list, path, &error) == 0 && list.Empty();
}

std::string IniText() {
  std::string text = "[s]\r\n";
  for (int k = 0; k < kIniKeys; ++k) text += "key" + std::to_string(k) + "=value " + std::to_string(k) + "\r\n";
  return text;
}

void LinesBench(const std::string& self, const fs::path& log) {
  WriteLineEnds(log);
  if (!ReadLog(log)) {
    std::printf("BENCH lines-100mb FAILED: the log of line ends did not read as an empty list\n");
    return;
  }
  std::vector<Contender> contenders = {
      {"ours", [&] { ReadLog(log); }, {}},
      {"wc-l", [&] { zelkor::bench::RunQuietly("wc -l '" + log.string() + "'"); }, {}},
  };
  const long kb = zelkor::bench::PeakKb(self, "lines", log.string());
  const long file_kb = static_cast<long>(kLineEnds / 1024);
  char extra[128];
  std::snprintf(extra, sizeof extra, "file=%ldKB rss=%ldKB rss_per_file=%.2f", file_kb, kb,
                static_cast<double>(kb) / static_cast<double>(file_kb));
  zelkor::bench::CompareInRounds("lines-100mb", contenders, 5, 1, extra);
}

void IniBench(const fs::path& folder) {
  const std::string text = IniText();
  const fs::path file = folder / "zelkor_bench_section.ini";
  std::ofstream(file, std::ios::binary) << text;
  const auto values = zelkor::TIniFile::FromText(text).ReadSectionValues("s");
  zelkor::bench::TPythonWorker python(
      "import configparser\n"
      "text = open('" + file.string() + "', encoding='latin-1').read()\n"
      "def work():\n"
      "    parser = configparser.RawConfigParser(strict=False, interpolation=None)\n"
      "    parser.optionxform = str\n"
      "    parser.read_string(text)\n"
      "    return str(len(parser.items('s')))\n");
  if (values.size() != kIniKeys || python.Result() != std::to_string(kIniKeys)) {
    std::printf("BENCH ini-section-values FAILED: not every key was read\n");
    return;
  }
  std::vector<Contender> contenders = {
      {"ours", [&] { zelkor::TIniFile::FromText(text).ReadSectionValues("s"); }, {}},
      {"python-configparser", nullptr, {}, [&] { return python.Timed(); }},
  };
  zelkor::bench::CompareInRounds("ini-section-values", contenders, 5, 1, "keys=" + std::to_string(kIniKeys));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--run") {
    if (!ReadLog(argv[3])) return 1;
    std::printf("%ld\n", zelkor::bench::OwnPeakKb());
    return 0;
  }
  const fs::path folder = fs::temp_directory_path();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  LinesBench(self, folder / "zelkor_bench_line_ends_100mb.nmea");
  IniBench(folder);
  return 0;
}
