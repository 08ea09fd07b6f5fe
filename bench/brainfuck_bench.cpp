// BENCH brainfuck: long-running Brainfuck programs, our machine (program read
// from the file, run, output written) against Debian's beef on the same
// files. Two programs, one per round: nested counting loops (about 1.7
// million loop passes) and a long straight program printing a text.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "codes/brainfuck.h"

using namespace zelkor;

namespace {

// Three nested loops of a x b x c passes, each adding to two cells, then
// the counters printed as letters.
std::string CountingLoops(int a, int b, int c) {
  return std::string(a, '+') + "[>" + std::string(b, '+') + "[>" + std::string(c, '+') + "[>+>+++<<-]<-]<-]" +
         ">>>" + std::string(65, '+') + ".>" + std::string(66, '+') + ".";
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelkor_brainfuck_bench";
  std::filesystem::create_directories(dir);
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "N 52 31.123 E 013 24.456 Geocache! ";
  const std::vector<std::string> programs = {CountingLoops(120, 120, 120), TextToBrainFuck(text)};
  std::vector<std::filesystem::path> files;
  for (size_t i = 0; i < programs.size(); ++i) {
    files.push_back(dir / ("program" + std::to_string(i) + ".bf"));
    std::ofstream(files.back(), std::ios::binary) << programs[i];
  }
  if (!bench::RunQuietly("beef -p '+.'")) {
    std::puts("brainfuck: beef missing (tools/setup.sh installs it)");
    return 1;
  }
  TBrainFuck machine;
  // Both machines must print the same before they are timed.
  for (const auto& file : files) {
    const std::filesystem::path theirs = dir / "beef.txt";
    std::system(("beef " + file.string() + " > " + theirs.string() + " 2>/dev/null").c_str());
    std::ifstream in(file, std::ios::binary), out(theirs, std::ios::binary);
    machine.Execute(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "");
    const std::string expected((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    if (machine.OutputText.empty() || machine.OutputText != expected) {
      std::printf("BENCH brainfuck FAILED: %s prints differently from beef\n", file.filename().c_str());
      return 1;
    }
  }
  size_t round = 0, printed = 0;
  std::vector<bench::Contender> contenders = {
      {"ours",
       [&] {
         std::ifstream in(files[round % files.size()], std::ios::binary);
         const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         machine.Execute(program, "");
         std::ofstream((dir / "out.txt"), std::ios::binary) << machine.OutputText;
         printed += machine.OutputText.size();
       },
       {}},
      {"beef", [&] { bench::RunQuietly("beef " + files[round++ % files.size()].string()); }, {}},
  };
  bench::CompareInRounds("brainfuck", contenders, 10);
  std::filesystem::remove_all(dir);
  return printed > 0 ? 0 : 1;
}
