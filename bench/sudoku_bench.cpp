// BENCH sudoku: 1,000 expert puzzles made by qqwing (kept in the temporary
// folder between runs), solved by our solver (file read, every puzzle
// solved, solutions written) against qqwing --solve on the same file. Before
// timing, every solution of ours must be a full grid that keeps the givens.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "codes/sudoku_solver.h"

using namespace zelkor;

namespace {

constexpr int kPuzzles = 1000;

// A missing or unreadable file gives an empty list rather than an error; main relies on this to
// notice that the puzzles have yet to be generated.
std::vector<std::string> ReadPuzzles(const std::filesystem::path& file) {
  std::vector<std::string> puzzles;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.size() >= 81) puzzles.push_back(line.substr(0, 81));
  }
  return puzzles;
}

// Every row, column and box holds 1 to 9 once, and the givens stand.
bool IsSolutionOf(const std::string& solution, const std::string& puzzle) {
  if (solution.size() != 81) return false;
  for (int i = 0; i < 81; ++i) {
    // This check must come before the shifts below: it keeps every digit within 1 to 9, so only
    // bits 1 to 9 can be set.
    if (solution[i] < '1' || solution[i] > '9') return false;
    if (puzzle[i] >= '1' && puzzle[i] <= '9' && puzzle[i] != solution[i]) return false;
  }
  for (int unit = 0; unit < 9; ++unit) {
    unsigned row = 0, column = 0, box = 0;
    for (int k = 0; k < 9; ++k) {
      row |= 1u << (solution[unit * 9 + k] - '0');
      column |= 1u << (solution[k * 9 + unit] - '0');
      // Unit picks the box and k the cell in it: unit 5, k 7 gives row 3 + 2 = 5 and column 6 + 1
      // = 7, so index 52.
      box |= 1u << (solution[(unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3] - '0');
    }
    // 0x3FE has bits 1 to 9 set. Nine cells can fill nine bits only if no digit repeats, so this
    // one comparison also finds duplicates.
    if (row != 0x3FE || column != 0x3FE || box != 0x3FE) return false;
  }
  return true;
}

std::string Solve(const std::string& puzzle) {
  TSodokuSolver solver;
  // The column goes first, then the row: index 52 is column 7, row 5.
  for (int i = 0; i < 81; ++i) solver.SetCellChar(i % 9, i / 9, puzzle[i]);
  solver.SolvePuzzle();
  std::string out(81, ' ');
  for (int i = 0; i < 81; ++i) out[i] = solver.GetCellChar(i % 9, i / 9);
  return out;
}

}  // namespace

int main() {
  if (!bench::RunQuietly("qqwing --version")) {
    std::puts("BENCH sudoku FAILED: qqwing missing (tools/setup.sh installs it)");
    return 1;
  }
  const std::filesystem::path puzzles = std::filesystem::temp_directory_path() / "zelkor_sudoku_expert_1000.txt";
  if (ReadPuzzles(puzzles).size() != kPuzzles) {
    // Generated under a name of this process's own and renamed only once the count is right, so an
    // interrupted run leaves no partial list under the name later runs reuse.
    const std::string part = puzzles.string() + "." + std::to_string(getpid());
    const std::string generate =
        "qqwing --generate " + std::to_string(kPuzzles) + " --difficulty expert --one-line > " + part;
    if (std::system(generate.c_str()) != 0 || ReadPuzzles(part).size() != kPuzzles) {
      std::puts("BENCH sudoku FAILED: qqwing did not generate the puzzles");
      return 1;
    }
    std::filesystem::rename(part, puzzles);
  }
  for (const std::string& puzzle : ReadPuzzles(puzzles)) {
    if (!IsSolutionOf(Solve(puzzle), puzzle)) {
      std::printf("BENCH sudoku FAILED: no valid solution for %s\n", puzzle.c_str());
      return 1;
    }
  }
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "zelkor_sudoku_bench_out.txt";
  std::vector<bench::Contender> contenders = {
      {"ours",
       [&] {
         // Opening the file empties it, so each run writes the solutions afresh. The puzzles are
         // read again inside the timed part because qqwing reads them in its run too.
         std::ofstream result(out);
         for (const std::string& puzzle : ReadPuzzles(puzzles)) result << Solve(puzzle) << '\n';
       },
       {}},
      {"qqwing", [&] { bench::RunQuietly("qqwing --solve --one-line < " + puzzles.string()); }, {}},
  };
  bench::CompareInRounds("sudoku", contenders, 9, 1, "puzzles=" + std::to_string(kPuzzles));
  std::filesystem::remove(out);
  return 0;
}
