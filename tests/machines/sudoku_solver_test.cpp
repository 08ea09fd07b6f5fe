// The Sudoku solver: its order of search (the empty grid's first completion),
// givens without a completion, conflicting givens answered at once, the node
// budget, and a puzzle with a published unique solution.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "codes/sudoku_solver.h"
#include "tests/machines/sudoku_grid.h"

namespace zelkor {
namespace {

using test::GridText;
using test::IsValidCompletion;
using test::LoadGrid;

TEST(SudokuSolver, EmptyGridGetsTheFirstCompletionInSearchOrder) {
  TSodokuSolver solver;
  EXPECT_EQ(solver.SolvePuzzle(), TSudokuResult::Solved);
  const std::string grid = GridText(solver);
  EXPECT_EQ(grid.substr(0, 36), "123456789456789123789123456231674895");
  EXPECT_TRUE(IsValidCompletion(std::string(81, '.'), grid));
}

TEST(SudokuSolver, PublishedHardPuzzle) {
  // Arto Inkala's puzzle (2012) and its published solution.
  const std::string puzzle =
      "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
  TSodokuSolver solver;
  LoadGrid(solver, puzzle);
  EXPECT_EQ(solver.SolvePuzzle(), TSudokuResult::Solved);
  EXPECT_EQ(GridText(solver),
            "812753649943682175675491283154237896369845721287169534521974368438526917796318452");
}

TEST(SudokuSolver, GivensWithoutCompletionStayAsTheyWere) {
  // 1 to 8 in row 0 and a 9 below the empty cell: that cell has no candidate.
  std::string puzzle(81, '.');
  for (int c = 0; c < 8; ++c) puzzle[c] = static_cast<char>('1' + c);
  puzzle[9 + 8] = '9';
  TSodokuSolver solver;
  LoadGrid(solver, puzzle);
  EXPECT_EQ(solver.SolvePuzzle(), TSudokuResult::NoSolution);
  EXPECT_EQ(GridText(solver), puzzle);
  EXPECT_LT(solver.Nodes, 20u);
}

TEST(SudokuSolver, ConflictingGivensAreAnsweredAtOnce) {
  const struct {
    int a, b;
  } pairs[] = {{0, 5}, {0, 45}, {0, 10}, {80, 60}};  // same row, column, box, box
  for (const auto& p : pairs) {
    std::string puzzle(81, '.');
    puzzle[p.a] = puzzle[p.b] = '2';
    TSodokuSolver solver;
    LoadGrid(solver, puzzle);
    EXPECT_TRUE(solver.GivensConflict());
    EXPECT_EQ(solver.SolvePuzzle(), TSudokuResult::Conflict);
    EXPECT_EQ(GridText(solver), puzzle);
  }
}

TEST(SudokuSolver, TheNodeBudgetBoundsTheSearch) {
  TSodokuSolver solver;
  LoadGrid(solver, "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..");
  const std::string before = GridText(solver);
  solver.NodeBudget = 50;
  EXPECT_EQ(solver.SolvePuzzle(), TSudokuResult::TooHard);
  EXPECT_EQ(GridText(solver), before);
}

TEST(SudokuSolver, CellCharacters) {
  TSodokuSolver solver;
  for (char c : {'0', ' ', 'x', '_'}) solver.SetCellChar(3, 2, c);
  EXPECT_EQ(solver.GetCell(2, 3), TSodokuSolver::kEmpty);
  EXPECT_EQ(solver.GetCellChar(3, 2), ' ');
  solver.SetCellChar(3, 2, '7');  // column first
  EXPECT_EQ(solver.GetCell(2, 3), 7);
  EXPECT_EQ(solver.Candidates(2, 8) & DigitMask(7), 0);
  EXPECT_EQ(solver.Candidates(0, 4) & DigitMask(7), 0);  // same box
  EXPECT_NE(solver.Candidates(3, 4) & DigitMask(7), 0);
  EXPECT_EQ(CandidateCount(511), 9);
  EXPECT_EQ(DigitMask(0), 0);
  EXPECT_EQ(DigitMask(17), 0);
}

TEST(SudokuSolver, AFullGridStaysAsItIs) {
  const std::string full = "812753649943682175675491283154237896369845721287169534521974368438526917796318452";
  TSodokuSolver solver;
  LoadGrid(solver, full);
  EXPECT_EQ(solver.SolvePuzzle(), TSudokuResult::Solved);
  EXPECT_EQ(GridText(solver), full);
}

}  // namespace
}  // namespace zelkor
