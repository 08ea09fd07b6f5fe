// BENCH sudoku: 1,000 expert puzzles made by qqwing (kept in the temporary
// folder between runs), solved by our solver (file read, every puzzle
// solved, solutions written) against qqwing --solve on the same file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "codes/sudoku_solver.h"

using namespace zelkor;

int main() {
  const std::filesystem::path puzzles = std::filesystem::temp_directory_path() / "zelkor_sudoku_expert_1000.txt";
  if (!std::filesystem::exists(puzzles)) {
    const std::string part = puzzles.string() + ".part";
    if (!bench::RunQuietly("qqwing --generate 1000 --difficulty expert --one-line > " + part + " 2>/dev/null")) {
      std::puts("sudoku: qqwing missing (tools/setup.sh installs it)");
      return 1;
    }
    std::filesystem::rename(part, puzzles);
  }
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "zelkor_sudoku_bench_out.txt";
  size_t solved = 0;
  std::vector<bench::Contender> contenders = {
      {"ours",
       [&] {
         std::ifstream in(puzzles);
         std::ofstream result(out);
         for (std::string line; std::getline(in, line);) {
           if (line.size() < 81) continue;
           TSodokuSolver solver;
           for (int i = 0; i < 81; ++i) solver.SetCellChar(i % 9, i / 9, line[i]);
           if (solver.SolvePuzzle() == TSudokuResult::Solved) ++solved;
           for (int i = 0; i < 81; ++i) result << solver.GetCellChar(i % 9, i / 9);
           result << '\n';
         }
       },
       {}},
      {"qqwing", [&] { bench::RunQuietly("qqwing --solve --one-line < " + puzzles.string()); }, {}},
  };
  bench::CompareInRounds("sudoku", contenders, 9);
  std::filesystem::remove(out);
  return solved > 0 ? 0 : 1;
}
