// The Sudoku window under Wine, driven through its controls: the grid
// entered, solved, refused and generated; and the tool menu's rows of the
// three machine tools open their windows.
#include "tests/machines/machines_window_support.h"

namespace zelkor::test {
namespace {

// Value 0 of the window is the whole grid as 81 characters, row by row, with "_" for an empty
// cell; the tests read and compare it in this form.
std::wstring Grid(TGC_SodokuSolver& w) { return w.GetValue(0); }

// Checks row, column and box number unit in one pass. For unit 5 and k 7 the box index is (3 + 2)
// * 9 + 6 + 1 = 52, which is row 5, column 7. The size test comes first because the indexes run up
// to 80.
bool ValidSolution(const std::wstring& grid) {
  if (grid.size() != 81) return false;
  for (int unit = 0; unit < 9; ++unit) {
    std::set<wchar_t> row, column, box;
    for (int k = 0; k < 9; ++k) {
      row.insert(grid[unit * 9 + k]);
      column.insert(grid[k * 9 + unit]);
      box.insert(grid[(unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3]);
    }
    for (const auto* set : {&row, &column, &box}) {
      // A single "_" among eight digits still makes nine different characters, so it is ruled out
      // separately.
      if (set->size() != 9 || set->count(L'_')) return false;
    }
  }
  return true;
}

TEST_F(MachinesWindowTest, SudokuEntersShadesAndSolves) {
  MessageBoxRecorder boxes;
  TGC_SodokuSolver w(owner.get());
  EXPECT_EQ(Grid(w), std::wstring(81, L'_'));
  w.SetValue(0, L"123x56789");
  EXPECT_EQ(w.Cell(3)->GetText(), L"x");
  EXPECT_EQ(Grid(w), L"123x56789" + std::wstring(72, L'_'));

  w.KeyClick(4);
  EXPECT_EQ(w.Selected(), L'4');
  w.CellClick(9);  // row 1, box 0: 4 may stand
  EXPECT_EQ(w.Cell(9)->GetText(), L"4");
  // Cell 0 shares a box with the new 4 in cell 9; cell 80 shares no row, column or box with it.
  EXPECT_TRUE(w.Mark(0) & TGC_SodokuSolver::kRed);
  EXPECT_FALSE(w.Mark(80) & TGC_SodokuSolver::kRed);
  w.CellClick(10);  // same row: refused
  EXPECT_EQ(w.Cell(10)->GetText(), L" ");
  w.KeyClick(4);  // again: no digit chosen, no shading
  EXPECT_EQ(w.Selected(), L' ');
  EXPECT_FALSE(w.Mark(0) & TGC_SodokuSolver::kRed);
  // With no digit chosen a click empties the cell, so only the first row goes into the solving
  // below.
  w.CellClick(9);
  EXPECT_EQ(w.Cell(9)->GetText(), L" ");

  w.SolveClick(w.SolveButton());
  EXPECT_TRUE(boxes.boxes.empty());
  const std::wstring solved = Grid(w);
  EXPECT_TRUE(ValidSolution(solved)) << solved;
  EXPECT_EQ(solved.substr(0, 3), L"123");
  EXPECT_NE(solved[3], L'x');  // the letter gave way to a digit
  EXPECT_TRUE(w.Mark(0) & TGC_SodokuSolver::kGreen);
  EXPECT_TRUE(w.Mark(3) & TGC_SodokuSolver::kGreen);  // every cell that showed a character
  EXPECT_FALSE(w.Mark(80) & TGC_SodokuSolver::kGreen);
  // A cell with both marks takes the red tint, not the green.
  EXPECT_EQ(TGC_SodokuSolver::CellColour(1 | TGC_SodokuSolver::kRed | TGC_SodokuSolver::kGreen),
            RGB(255, 180, 180));
  Snapshot(w, L"machines_sudoku.png");

  // Solved from an empty grid: the first completion in search order.
  w.ClearClick(w.ClearButton());  // keeps the givens (mode 1)
  // Cell 3 counts as a given although it held a letter, so its digit stays through the first
  // clearing; the second empties everything.
  EXPECT_EQ(Grid(w), solved.substr(0, 9) + std::wstring(72, L'_'));
  w.ClearClick(w.ClearButton());
  EXPECT_EQ(Grid(w), std::wstring(81, L'_'));
  w.SolveClick(w.SolveButton());
  EXPECT_EQ(Grid(w).substr(0, 18), L"123456789456789123");
}

TEST_F(MachinesWindowTest, SudokuRefusesGridsWithoutSolution) {
  MessageBoxRecorder boxes;
  TGC_SodokuSolver w(owner.get());
  // The 1s stand in cells 0 and 8 (one row), then in cells 10 and 18 (one box, but different rows
  // and columns). In the last grid no digit repeats, yet cell 8 lacks only a 9, which cell 17
  // below already holds.
  const struct {
    std::wstring grid, message;
  } cases[] = {
      {L"1_______1" + std::wstring(72, L'_'), L"No solution: a digit stands twice in a row, column or box."},
      {L"_________" L"_1_______" L"1" + std::wstring(62, L'_'),
       L"No solution: a digit stands twice in a row, column or box."},
      {L"12345678_" L"________9" + std::wstring(63, L'_'), L"This grid has no solution."},
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    w.SetValue(0, c.grid);
    w.SolveClick(w.SolveButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.message);
    EXPECT_EQ(Grid(w), c.grid);
  }
}

TEST_F(MachinesWindowTest, SudokuRandomPuzzle) {
  // The fixed seed makes the puzzle repeatable; the fixture's TearDown removes the service again.
  SetRandomService(std::make_unique<TSeededRandom>(26));
  MessageBoxRecorder boxes;
  TGC_SodokuSolver w(owner.get());
  w.RandomClick(w.RandomButton());
  const std::wstring solved = Grid(w);
  ASSERT_TRUE(ValidSolution(solved)) << solved;
  int givens = 0;
  // Green marks the givens in the solved grid; they are counted now, to compare with what the
  // first clearing leaves.
  for (int i = 0; i < 81; ++i) givens += (w.Mark(i) & TGC_SodokuSolver::kGreen) ? 1 : 0;
  EXPECT_GT(givens, 10);
  EXPECT_LE(givens, 20);
  w.ClearClick(w.ClearButton());
  const std::wstring puzzle = Grid(w);
  EXPECT_EQ(81 - std::count(puzzle.begin(), puzzle.end(), L'_'), givens);
  w.ClearClick(w.ClearButton());
  EXPECT_EQ(Grid(w), std::wstring(81, L'_'));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MachinesWindowTest, ToolMenuRowsOpenTheirWindows) {
  MessageBoxRecorder boxes;
  ExpectToolRowsOpenTheirWindows(
      {{L"BRAINFUCK", L"BrainFuckDlg"}, {L"TURING", L"TuringDlg"}, {L"SODOKU", L"SodokuSolverDlg"}}, owner.get());
}

}  // namespace
}  // namespace zelkor::test
