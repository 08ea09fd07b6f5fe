// BENCH pi-search: every occurrence of a 6-digit string in a 10 MB digit
// file, our stream search (open, search, positions written out as text)
// against grep -ob -F and ripgrep on the same file. Several strings, one per
// round, so no single input decides.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "codes/text_search.h"

using namespace zelkor;

int main() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "zelkor_pi_search_bench.dig";
  std::mt19937 random(1414);
  std::string data = "3.";
  data.reserve(10'000'004);
  for (int i = 0; i < 10'000'000; ++i) data += static_cast<char>('0' + random() % 10);
  data += "\r\n";
  std::ofstream(file, std::ios::binary) << data;

  std::vector<std::string> patterns;
  for (int i = 0; i < 15; ++i) patterns.push_back(data.substr(2 + random() % 9'000'000, 6));
  size_t round = 0;
  size_t ourHits = 0;
  const auto pattern = [&] { return patterns[round % patterns.size()]; };
  std::vector<bench::Contender> contenders = {
      {"ours",
       [&] {
         std::ifstream stream(file, std::ios::binary);
         TTextSearch search;
         std::string out;
         search.Stream = &stream;
         search.Text = pattern();
         search.OnFound = [&](int64_t p, bool&) {
           out += std::to_string(p - 1);
           out += ':';
           out += search.Text;
           out += '\n';
         };
         search.Search();
         ourHits += out.size();
       },
       {}},
      {"grep", [&] { bench::RunQuietly("grep -obaF " + pattern() + " " + file.string()); }, {}},
      {"rg", [&] { bench::RunQuietly("rg -obaF " + pattern() + " " + file.string()); ++round; }, {}},
  };
  if (!bench::RunQuietly("grep --version") || !bench::RunQuietly("rg --version")) {
    std::puts("pi-search: grep or rg missing (tools/setup.sh installs them)");
    return 1;
  }
  bench::CompareInRounds("pi-search", contenders, 15);
  std::filesystem::remove(file);
  return ourHits > 0 ? 0 : 1;
}
