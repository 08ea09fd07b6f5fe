#pragma once
// Grids as 81 characters for the Sudoku tests: digits, anything else empty;
// and a rule checker that needs no solver.
#include <set>
#include <string>

#include "codes/sudoku_solver.h"

namespace zelkor::test {

inline void LoadGrid(TSodokuSolver& solver, const std::string& grid) {
  for (int i = 0; i < 81 && i < static_cast<int>(grid.size()); ++i) solver.SetCellChar(i % 9, i / 9, grid[i]);
}

// The grid as 81 characters, "." for an empty cell.
inline std::string GridText(const TSodokuSolver& solver) {
  std::string text;
  for (int i = 0; i < 81; ++i) {
    const char c = solver.GetCellChar(i % 9, i / 9);
    text += c == ' ' ? '.' : c;
  }
  return text;
}

// Every row, column and box holds 1 to 9, and every given is kept.
inline bool IsValidCompletion(const std::string& puzzle, const std::string& grid) {
  if (grid.size() != 81) return false;
  for (int i = 0; i < 81; ++i) {
    if (grid[i] < '1' || grid[i] > '9') return false;
    if (puzzle[i] >= '1' && puzzle[i] <= '9' && puzzle[i] != grid[i]) return false;
  }
  for (int unit = 0; unit < 9; ++unit) {
    std::set<char> row, column, box;
    for (int k = 0; k < 9; ++k) {
      row.insert(grid[unit * 9 + k]);
      column.insert(grid[k * 9 + unit]);
      box.insert(grid[(unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3]);
    }
    if (row.size() != 9 || column.size() != 9 || box.size() != 9) return false;
  }
  return true;
}

}  // namespace zelkor::test
