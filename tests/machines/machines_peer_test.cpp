// The Brainfuck machine against Debian's beef, and the Sudoku solver against
// Debian's qqwing, side by side on the same inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "codes/brainfuck.h"
#include "codes/sudoku_solver.h"
#include "tests/machines/sudoku_grid.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using test_support::RunPeerText;
using test_support::SplitLines;

// beef prints neither the byte 0 nor bytes above 127 as they are: compare
// only runs whose output avoids them.
bool BeefCanShow(const std::string& output) {
  for (unsigned char c : output) {
    if (c == 0 || c > 127) return false;
  }
  return true;
}

std::string Beef(const std::string& program, const std::string& input) {
  const fs::path dir = fs::temp_directory_path() / ("zelkor_beef_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "p.bf", std::ios::binary) << program;
  std::ofstream(dir / "in.txt", std::ios::binary) << input;
  const auto out = RunPeerText("beef -s zero -i " + (dir / "in.txt").string() + " " + (dir / "p.bf").string());
  fs::remove_all(dir);
  EXPECT_TRUE(out) << program;
  return out.value_or("");
}

// A random program that always ends: straight runs of commands, and loops
// that take one from their own cell on each pass and work only on cells to
// their right, coming back before the "]".
class TProgramMaker {
 public:
  explicit TProgramMaker(uint32_t seed) : random_(seed) {}
  std::string Make() { return std::string(4, '>') + Block(0, 0); }

 private:
  int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // depth: loop nesting; level: how far right of the first cell we are.
  std::string Block(int depth, int level) {
    std::string out;
    const int pieces = 1 + Draw(6);
    int offset = 0;  // relative to where the block started, never left of it
    for (int i = 0; i < pieces; ++i) {
      switch (Draw(depth < 2 ? 6 : 5)) {
        case 0: out += std::string(1 + Draw(40), '+'); break;
        case 1: out += std::string(1 + Draw(20), '-'); break;
        case 2:
          if (level + offset < 30) {
            const int k = 1 + Draw(3);
            out += std::string(k, '>');
            offset += k;
          }
          break;
        case 3: {
          const int k = Draw(offset + 1);
          out += std::string(k, '<');
          offset -= k;
          break;
        }
        case 4: out += Draw(3) ? "." : ","; break;
        case 5: {
          const int k = 1 + Draw(2);
          out += "[-" + std::string(k, '>') + Block(depth + 1, level + offset + k) + std::string(k, '<') + "]";
          break;
        }
      }
    }
    // Back to the block's first cell, so that an enclosing loop finds its own.
    return out + std::string(offset, '<');
  }
  std::mt19937 random_;
};

TEST(BrainFuckPeer, GeneratedProgramsPrintAsInBeef) {
  std::mt19937 random(2026);
  TBrainFuck machine;
  for (int n = 0; n < 40; ++n) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 80)(random);
    for (int i = 0; i < length; ++i) text += static_cast<char>(std::uniform_int_distribution<int>(32, 126)(random));
    if (n % 5 == 0) text += "\n";
    const std::string program = TextToBrainFuck(text);
    EXPECT_EQ(BrainFuckExecute(machine, program, ""), text);
    EXPECT_EQ(Beef(program, ""), text) << program;
  }
}

TEST(BrainFuckPeer, RandomProgramsAgreeWithBeef) {
  TProgramMaker maker(7);
  TBrainFuck machine;
  std::mt19937 random(11);
  int compared = 0;
  for (int n = 0; n < 120; ++n) {
    const std::string program = maker.Make();
    std::string input;
    for (int i = 0; i < 8; ++i) input += static_cast<char>(std::uniform_int_distribution<int>(33, 126)(random));
    const std::string ours = BrainFuckExecute(machine, program, input);
    ASSERT_EQ(machine.ErrorText, "");
    if (!BeefCanShow(ours)) continue;
    ++compared;
    EXPECT_EQ(Beef(program, input), ours) << program;
  }
  EXPECT_GE(compared, 30);
}

TEST(BrainFuckPeer, ClassicProgramsAgreeWithBeef) {
  const struct {
    const char* program;
    const char* input;
  } programs[] = {
      // 0 - 4 wraps to 252, which counts down in threes: 84 passes, "T".
      {"----[--->+<]>.>++++++++++.", ""},
      // Echoes the input in capitals, until the end of input reads 0.
      {",[--------------------------------.,]", "geocache"},
      // Prints the bytes 33 to 126 counting a cell up through them.
      {"++++++++++++++++++++++++++++++++>++++++++++[>+++++++++<-]>++++[<<+.>>-]", ""},
  };
  TBrainFuck machine;
  for (const auto& p : programs) {
    const std::string ours = BrainFuckExecute(machine, p.program, p.input);
    EXPECT_FALSE(ours.empty());
    ASSERT_TRUE(BeefCanShow(ours)) << p.program;
    EXPECT_EQ(Beef(p.program, p.input), ours) << p.program;
  }
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.size() == 81) lines.push_back(line);
  }
  return lines;
}

TEST(SudokuPeer, ExpertPuzzlesSolvedAsByQqwing) {
  const std::vector<std::string> puzzles = ReadLines(ZELKOR_SUDOKU_PUZZLES);
  ASSERT_EQ(puzzles.size(), 200u);
  std::string all;
  for (const std::string& p : puzzles) all += p + "\n";
  const auto solved = RunPeerText("qqwing --solve --one-line", all);
  ASSERT_TRUE(solved);
  std::vector<std::string> solutions;
  for (const std::string& line : SplitLines(*solved)) {
    if (line.size() == 81) solutions.push_back(line);
  }
  ASSERT_EQ(solutions.size(), puzzles.size());
  for (size_t i = 0; i < puzzles.size(); ++i) {
    TSodokuSolver solver;
    test::LoadGrid(solver, puzzles[i]);
    ASSERT_EQ(solver.SolvePuzzle(), TSudokuResult::Solved) << puzzles[i];
    EXPECT_EQ(test::GridText(solver), solutions[i]) << puzzles[i];
  }
}

TEST(SudokuPeer, PuzzlesWithManySolutionsGetAValidOne) {
  // The expert puzzles thinned out: qqwing counts more than one solution,
  // and ours must be one of them, by the rules.
  const std::vector<std::string> puzzles = ReadLines(ZELKOR_SUDOKU_PUZZLES);
  ASSERT_GE(puzzles.size(), 20u);
  std::string thinned;
  std::vector<std::string> kept;
  for (size_t i = 0; i < 10; ++i) {
    std::string p = puzzles[i];
    int removed = 0;
    for (char& c : p) {
      if (c != '.' && removed < 2) {
        c = '.';
        ++removed;
      }
    }
    kept.push_back(p);
    thinned += p + "\n";
  }
  const auto counted = RunPeerText("qqwing --solve --count-solutions --nosolution --one-line", thinned);
  ASSERT_TRUE(counted);
  int several = 0;
  for (const std::string& line : SplitLines(*counted)) {
    if (line.find("solutions") != std::string::npos && line.find("There are 1 solutions") == std::string::npos) {
      ++several;
    }
  }
  EXPECT_GE(several, 3) << *counted;
  for (const std::string& p : kept) {
    TSodokuSolver solver;
    test::LoadGrid(solver, p);
    ASSERT_EQ(solver.SolvePuzzle(), TSudokuResult::Solved) << p;
    EXPECT_TRUE(test::IsValidCompletion(p, test::GridText(solver))) << p;
  }
}

}  // namespace
}  // namespace zelkor
