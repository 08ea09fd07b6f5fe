#pragma once
// TGC_SodokuSolver: a 9 by 9 grid of cells, digit keys 1 to 9 and the
// buttons clear, random puzzle and solve. A picked digit goes into tapped
// cells where its row, column and box do not hold it yet; the rows, columns
// and boxes that hold it are shaded red, the givens of a puzzle green.
#include <memory>
#include <string>

#include "codes/sudoku_solver.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_SodokuSolver final : public TMiniAppWindow {
 public:
  enum TMark { kRed = 4, kGreen = 8 };

  explicit TGC_SodokuSolver(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 1; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void CellClick(int cell);
  void KeyClick(int digit);
  void ClearClick(TMiniAppObject* sender);
  void RandomClick(TMiniAppObject* sender);
  void SolveClick(TMiniAppObject* sender);

  TMiniAppLabel* Cell(int i) const { return cells_[i]; }
  TMiniAppLabel* Key(int digit) const { return keys_[digit - 1]; }
  TMiniAppButton* ClearButton() const { return clear_; }
  TMiniAppButton* RandomButton() const { return random_; }
  TMiniAppButton* SolveButton() const { return solve_; }
  int Mark(int cell) const { return marks_[cell]; }
  wchar_t Selected() const { return selected_; }
  int Mode() const { return mode_; }

  static COLORREF CellColour(int mark);

 private:
  wchar_t CellChar(int cell) const;
  void SetCell(int cell, wchar_t c);
  bool MayStand(wchar_t digit, int column, int row) const;
  void MarkDigit(wchar_t digit);
  void MarkGivens();
  void ClearMarks(int flag);
  void ResetKeys();
  void Recolour();
  void ClearGrid();
  void PlaceRandomDigits();
  TSudokuResult SolveGrid();

  TMiniAppLabel* cells_[81] = {};
  TMiniAppLabel* keys_[9] = {};
  TMiniAppButton* clear_ = nullptr;
  TMiniAppButton* random_ = nullptr;
  TMiniAppButton* solve_ = nullptr;
  int marks_[81] = {};
  wchar_t selected_ = L' ';
  int mode_ = 0;
};

std::unique_ptr<TMiniAppWindow> MakeSodokuSolverDlg(TMiniAppWindow* owner);

}  // namespace zelkor
