#pragma once
// TSodokuSolver: depth-first completion of a 9 by 9 Sudoku on bit masks of the
// digits still free in each row, column and box. The search takes the empty
// cell with the fewest candidates (the first in row-major order on equal
// counts), tries its digits from 1 upwards and keeps the first completion.
// Before each choice it checks that each box can still be completed on its
// own (a matching of the box's empty cells to its free digits), which only
// cuts branches without a completion.
//
// Givens that break the rules are answered at once (SolvePuzzle), and a node
// budget bounds every search.
#include <cstdint>

namespace zelkor {

// Set bits among the low nine.
int CandidateCount(uint16_t mask);
// Bit d - 1 for the digits 1 to 16, else 0.
uint16_t DigitMask(int digit);

enum class TSudokuResult { Solved, NoSolution, Conflict, TooHard };

class TSodokuSolver {
 public:
  static constexpr int kEmpty = 10;
  static constexpr uint64_t kDefaultNodeBudget = 3'000'000;

  TSodokuSolver();

  // "1" to "9" place that digit; anything else leaves the cell as it is.
  void SetCellChar(int column, int row, char c);
  // A space for an empty cell, else the digit.
  char GetCellChar(int column, int row) const;
  int GetCell(int row, int column) const { return cells_[row * 9 + column]; }
  uint16_t Candidates(int row, int column) const;
  // Neither checks that the digit is free.
  void PlaceDigit(int row, int column, int digit);
  void RemoveDigit(int row, int column, int digit);
  // The empty cell of the rectangle with the fewest candidates, as row * 9 +
  // column; -1 when it has none.
  int FindBestCell(int firstRow, int rowAfter, int firstColumn, int columnAfter) const;
  // Whether the empty cells of the rectangle can be filled; keep leaves the
  // first completion in the cells, otherwise every cell is as before. False
  // also once the node budget is spent (BudgetSpent then tells).
  bool Solve(int firstRow, int rowAfter, int firstColumn, int columnAfter, bool keep, bool boxCheck);

  // Two equal digits in a row, column or box.
  bool GivensConflict() const;
  // The whole grid: the givens checked, then the search within the budget.
  TSudokuResult SolvePuzzle();

  uint64_t NodeBudget = kDefaultNodeBudget;
  uint64_t Nodes = 0;
  bool BudgetSpent() const { return Nodes > NodeBudget; }

 private:
  struct TRectangle {
    int firstRow, rowAfter, firstColumn, columnAfter;
  };
  // placedCell: the cell whose digit was placed last, -1 for a fresh search.
  bool Search(const TRectangle& area, bool keep, bool boxCheck, int placedCell);
  bool BoxesCanBeCompleted(int placedCell) const;
  bool BoxCanBeCompleted(int boxRow, int boxColumn) const;

  int cells_[81];
  uint16_t rows_[9], columns_[9], boxes_[3][3];
};

}  // namespace zelkor
