/*
 * Keeps a grid of cells together with one mask of unused digits for each row, column and box, and
 * completes the grid by backtracking over them. PlaceDigit and RemoveDigit change cells and masks
 * together, so Candidates is a plain intersection of three masks. SolvePuzzle rejects clashing
 * givens, resets the node count and calls Solve, which hands over to the recursive Search. Each
 * Search call handles one cell: it prunes with the box matching, picks a cell through FindBestCell
 * and recurses after each placement.
 */
#include "codes/sudoku_solver.h"

#include <bit>

namespace zelkor {

int CandidateCount(uint16_t mask) { return std::popcount(static_cast<unsigned>(mask & 511)); }

uint16_t DigitMask(int digit) {
  // The cast wraps digit 0 to a shift of 255, which the range test below turns into an empty mask.
  const uint8_t shift = static_cast<uint8_t>(digit - 1);
  return shift < 16 ? static_cast<uint16_t>(1u << shift) : 0;
}

TSodokuSolver::TSodokuSolver() {
  for (int& cell : cells_) cell = kEmpty;
  for (int i = 0; i < 9; ++i) rows_[i] = columns_[i] = boxes_[i / 3][i % 3] = 511;
}

void TSodokuSolver::SetCellChar(int column, int row, char c) {
  if (c >= '1' && c <= '9') PlaceDigit(row, column, c - '0');
}

char TSodokuSolver::GetCellChar(int column, int row) const {
  const int value = GetCell(row, column);
  return value == kEmpty ? ' ' : static_cast<char>('0' + value);
}

uint16_t TSodokuSolver::Candidates(int row, int column) const {
  return rows_[row] & columns_[column] & boxes_[row / 3][column / 3];
}

void TSodokuSolver::PlaceDigit(int row, int column, int digit) {
  const uint16_t bit = DigitMask(digit);
  rows_[row] &= ~bit;
  columns_[column] &= ~bit;
  boxes_[row / 3][column / 3] &= ~bit;
  cells_[row * 9 + column] = digit;
}

// Expects the digit that PlaceDigit put in this cell, since its bit is set free in all three masks
// without looking at other cells.
void TSodokuSolver::RemoveDigit(int row, int column, int digit) {
  const uint16_t bit = DigitMask(digit);
  rows_[row] |= bit;
  columns_[column] |= bit;
  boxes_[row / 3][column / 3] |= bit;
  cells_[row * 9 + column] = kEmpty;
}

int TSodokuSolver::FindBestCell(int firstRow, int rowAfter, int firstColumn, int columnAfter) const {
  int best = -1, bestCount = 10;
  for (int r = firstRow; r < rowAfter; ++r) {
    for (int c = firstColumn; c < columnAfter; ++c) {
      if (cells_[r * 9 + c] != kEmpty) continue;
      const int count = CandidateCount(Candidates(r, c));
      if (count < bestCount) {
        best = r * 9 + c;
        bestCount = count;
        // No count can be lower, and Search fails at once on a cell without candidates.
        if (count == 0) return best;
      }
    }
  }
  return best;
}

// A box can be completed on its own exactly when its empty cells can each get
// a different digit among their candidates: placing a digit in the box only
// takes it from the box's other cells. Found with augmenting paths.
bool TSodokuSolver::BoxCanBeCompleted(int boxRow, int boxColumn) const {
  uint16_t candidates[9];
  int count = 0;
  for (int r = boxRow * 3; r < boxRow * 3 + 3; ++r) {
    for (int c = boxColumn * 3; c < boxColumn * 3 + 3; ++c) {
      if (cells_[r * 9 + c] == kEmpty) candidates[count++] = Candidates(r, c);
    }
  }
  int cellOfDigit[9];
  for (int& cell : cellOfDigit) cell = -1;
  for (int cell = 0; cell < count; ++cell) {
    // Depth-first search for an augmenting path from this cell.
    uint16_t visited = 0;
    int path[9], digitOnPath[9], depth = 0;
    path[0] = cell;
    digitOnPath[0] = -1;
    bool found = false;
    while (depth >= 0 && !found) {
      const int at = path[depth];
      const uint16_t open = candidates[at] & ~visited & 511;
      // Try the digits after the one tried last at this depth.
      int d = digitOnPath[depth] + 1;
      while (d < 9 && !(open & (1u << d))) ++d;
      if (d >= 9) {
        --depth;
        continue;
      }
      digitOnPath[depth] = d;
      // Each digit is tried once per search, which bounds the path: it grows only through cells
      // already matched, at most eight, so nine entries suffice.
      visited |= static_cast<uint16_t>(1u << d);
      if (cellOfDigit[d] < 0) {
        found = true;
        break;
      }
      ++depth;
      path[depth] = cellOfDigit[d];
      digitOnPath[depth] = -1;
    }
    if (!found) return false;
    // Moves each cell on the path to its new digit. With candidates {1,2} and {1}, the first cell
    // takes 1; the second then claims 1 and pushes the first to 2.
    for (int k = depth; k >= 0; --k) cellOfDigit[digitOnPath[k]] = path[k];
  }
  return true;
}

bool TSodokuSolver::Solve(int firstRow, int rowAfter, int firstColumn, int columnAfter, bool keep,
                          bool boxCheck) {
  return Search({firstRow, rowAfter, firstColumn, columnAfter}, keep, boxCheck, -1);
}

// A placed digit changes the candidates only in the boxes that share its row
// or column; the boxes the parent found completable stay so otherwise.
bool TSodokuSolver::BoxesCanBeCompleted(int placedCell) const {
  const int placedRow = placedCell / 9, placedColumn = placedCell % 9;
  for (int br = 0; br < 3; ++br) {
    for (int bc = 0; bc < 3; ++bc) {
      // A digit placed in cell 40 (row 4, column 4) rechecks five boxes, the middle band and the
      // middle stack.
      const bool touched = placedCell < 0 || placedRow / 3 == br || placedColumn / 3 == bc;
      if (touched && !BoxCanBeCompleted(br, bc)) return false;
    }
  }
  return true;
}

bool TSodokuSolver::Search(const TRectangle& area, bool keep, bool boxCheck, int placedCell) {
  // Nodes adds up across direct calls of Solve; only SolvePuzzle resets it.
  if (++Nodes > NodeBudget) return false;
  if (boxCheck && !BoxesCanBeCompleted(placedCell)) return false;
  const int cell = FindBestCell(area.firstRow, area.rowAfter, area.firstColumn, area.columnAfter);
  if (cell < 0) return true;
  const int row = cell / 9, column = cell % 9;
  const uint16_t free = Candidates(row, column);
  for (int digit = 1; digit <= 9; ++digit) {
    if (!(free & DigitMask(digit))) continue;
    PlaceDigit(row, column, digit);
    const bool solved = Search(area, keep, boxCheck, cell);
    // Without keep the digit goes even after success, so unwinding restores every cell.
    if (!solved || !keep) RemoveDigit(row, column, digit);
    if (solved) return true;
    // Ends the whole search instead of trying the remaining digits at every level.
    if (BudgetSpent()) return false;
  }
  return false;
}

// Compares the cells because the masks cannot show a duplicate: clearing a bit twice looks the
// same as once.
bool TSodokuSolver::GivensConflict() const {
  for (int i = 0; i < 81; ++i) {
    if (cells_[i] == kEmpty) continue;
    const int r = i / 9, c = i % 9;
    for (int j = i + 1; j < 81; ++j) {
      const int r2 = j / 9, c2 = j % 9;
      const bool shared = r == r2 || c == c2 || (r / 3 == r2 / 3 && c / 3 == c2 / 3);
      if (shared && cells_[j] == cells_[i]) return true;
    }
  }
  return false;
}

TSudokuResult TSodokuSolver::SolvePuzzle() {
  if (GivensConflict()) return TSudokuResult::Conflict;
  Nodes = 0;
  if (Solve(0, 9, 0, 9, true, true)) return TSudokuResult::Solved;
  // Search returns false both for an exhausted tree and for a spent budget; only the node count
  // tells them apart.
  return BudgetSpent() ? TSudokuResult::TooHard : TSudokuResult::NoSolution;
}

}  // namespace zelkor
