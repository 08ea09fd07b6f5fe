// "Format source" on a generated script of 20,000 lines against scanning the
// same script with our own scanner, which is the least any pass over the text
// must do. Both sides run interleaved, several times, and the medians count.
// The same at twice and four times the size shows whether formatting stays
// linear. Prints
//   BENCH format-source ours=<s> peer=scanner:<s> ratio=<ours/peer> lines=<n>
// and then the peak memory of one formatting, in a fresh process, for a
// script about the largest the editor formats and for a larger one, in short
// lines and in one line, beside the same process only reading the script:
//   BENCH format-source-memory shape=<lines|one-line> source=<KB> rss=<KB> read_rss=<KB> per_source=<x>
// (per_source: what formatting adds to the reading, per byte of script).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_peak_memory.h"
#include "bench/bench_peer_timing.h"
#include "script/script_scanner.h"
#include "script/source_formatter.h"

namespace {

// Routines of several shapes, written the way scripts are written: some
// crammed onto one line, some spread out, with comments and literals.
std::string GeneratedScript(int lines) {
  std::mt19937 rng(37);
  std::string s = "PROGRAM BIG;\r\nVAR I, J, K: INTEGER; C: CHAR; R: REAL;\r\n";
  int n = 2, routine = 0;
  while (n < lines - 6) {
    const std::string name = "P" + std::to_string(routine++);
    switch (rng() % 4) {
      case 0:
        s += "PROCEDURE " + name + "(A: INTEGER; VAR B: REAL);\r\nBEGIN B:=A*2.5;IF A>3 THEN B:=B-1 ELSE B:=-B; END;\r\n";
        n += 2;
        break;
      case 1:
        s += "FUNCTION " + name + "(X: INTEGER): INTEGER;\r\n{ counts down }\r\nVAR T: INTEGER;\r\nBEGIN\r\n"
             "  T := 0;\r\n  WHILE X > 0 DO\r\n  BEGIN T := T + X MOD 10; X := X DIV 10 END;\r\n"
             "  " + name + " := T; // digit sum\r\nEND;\r\n";
        n += 9;
        break;
      case 2:
        s += "PROCEDURE " + name + ";\r\nBEGIN\r\nC := \";\";\r\nIF C = \"(\" THEN WRITELN('paren')\r\n"
             "ELSE IF C = \"'\" THEN WRITELN('quote')\r\nELSE WRITELN('other: ', C);\r\nEND;\r\n";
        n += 7;
        break;
      default:
        s += "PROCEDURE " + name + ";\r\nVAR L: INTEGER;\r\nBEGIN\r\nFOR L := 1 TO 10 DO\r\nBEGIN\r\n"
             "J := J + L * (K - 2);\r\n(* a (* comment *)\r\nEND;\r\nREPEAT K := K - 1 UNTIL K < 0;\r\nEND;\r\n";
        n += 10;
        break;
    }
  }
  s += "BEGIN\r\nI := 1;\r\nWRITELN(I);\r\nEND.\r\n";
  return s;
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

void Compare(int lines) {
  const std::string script = GeneratedScript(lines);
  // The result must be a real formatting, not the unchanged fallback.
  if (zelkor::FormatScriptSource(script).outcome != zelkor::TFormatOutcome::Formatted) {
    std::printf("BENCH format-source FAILED: the generated script was not formatted\n");
    return;
  }
  std::vector<zelkor::bench::Contender> contenders = {
      {"ours", [&] { benchmark::DoNotOptimize(zelkor::FormatScriptSource(script).text.size()); }, {}},
      {"scanner",
       [&] {
         zelkor::TScriptScanner scan(script + "\r\n");
         scan.Reset();
         int symbols = 0;
         while (scan.Insymbol() != 0) ++symbols;
         benchmark::DoNotOptimize(symbols);
       },
       {}},
  };
  zelkor::bench::CompareInRounds("format-source", contenders, 7, 1, "lines=" + std::to_string(Lines(script)));
}

// A script of about `bytes`, in its lines or joined into one line.
std::string ScriptOfSize(std::size_t bytes, bool oneLine) {
  std::string script = GeneratedScript(static_cast<int>(bytes / 30));
  while (script.size() < bytes) script = GeneratedScript(Lines(script) * 2);
  if (oneLine) {
    std::replace(script.begin(), script.end(), '\r', ' ');
    std::replace(script.begin(), script.end(), '\n', ' ');
  }
  return script;
}

void Memory(const std::string& self) {
  const std::string file = (std::filesystem::temp_directory_path() / "zelkor_bench_format_source.pas").string();
  for (const bool oneLine : {false, true}) {
    for (const std::size_t bytes : {zelkor::kMaxFormatSourceBytes, std::size_t{4} << 20}) {
      const std::string script = ScriptOfSize(bytes, oneLine);
      std::ofstream(file, std::ios::binary) << script;
      const long rss = zelkor::bench::PeakKb(self, "format", file);
      const long read = zelkor::bench::PeakKb(self, "read", file);
      const long source = static_cast<long>(script.size() / 1024);
      std::printf("BENCH format-source-memory shape=%s source=%ldKB rss=%ldKB read_rss=%ldKB per_source=%.1f\n",
                  oneLine ? "one-line" : "lines", source, rss, read,
                  static_cast<double>(rss - read) / static_cast<double>(source));
    }
  }
  std::filesystem::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--run") {
    std::ifstream in(argv[3], std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string(argv[2]) == "format") benchmark::DoNotOptimize(zelkor::FormatScriptSource(script).text.size());
    std::printf("%ld\n", zelkor::bench::OwnPeakKb());
    return 0;
  }
  for (int lines : {20000, 40000, 80000}) Compare(lines);
  Memory(std::filesystem::read_symlink("/proc/self/exe").string());
  return 0;
}
