/*
 * Runs a Sudoku board whose only store of digits is the text of its 81 labels, numbered row by
 * row. Clicks on keys and cells change those texts directly, while marks_ keeps a box shade and
 * the red and green flags for each cell, from which Recolour paints the board. Solving copies the
 * labels into a solver object and writes its grid back. The givens have to be marked before that,
 * since afterwards nothing else tells them from the digits filled in.
 */
#include "codes/ui/sudoku_dlg.h"

#include "codes/ui/code_tool_support.h"
#include "framework/random_service.h"
#include "framework/settings.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"

namespace zelkor {
namespace {

constexpr int kKeyIndex = 81;  // keys follow the cells in the layout
constexpr COLORREF kKeyColour = RGB(230, 255, 230);
constexpr COLORREF kSelectedKeyColour = RGB(255, 230, 230);
constexpr int kRandomGivens = 20;
constexpr int kRandomAttempts = 10;
// Why a grid has no completion.
constexpr int kConflictText = 743, kNoSolutionText = 744, kTooHardText = 745;

// Dividing by 27 gives the band of three rows, and the column divided by 3 gives the block across.
// Cells 0 and 20 both give 0 and 0, so they share a box; cell 30 gives band 1 and does not.
bool SameBox(int a, int b) { return a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3; }

}  // namespace

TGC_SodokuSolver::TGC_SodokuSolver(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(326));
  SetControlsPos(std::make_unique<TControlsPos>(93));
  CreateWnd(L"SodokuSolverDlg", Settings.GlobalFontHeigth * 4 / 3, false, false);
  SetBackColor(RGB(76, 96, 169));

  TMiniAppMenuPopup* popup = StartMenuWithCloseItem(this);
  AddMenuItem(this, popup, ToolText(135), TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Sodoku.html"); }));
  AddDialogIO(this, popup);
  GetMainMenu()->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  for (int i = 0; i < 81; ++i) {
    cells_[i] = AddLabel(new TMiniAppLabel(this, L" ", ControlsPos->GetRect(i)));
    cells_[i]->SetAlignment(1);
    cells_[i]->SetOnCommand(TMiniAppNotifyEvent::Fn([this, i](TMiniAppObject*) { CellClick(i); }));
    // The low two bits hold the box shade, 1 for light and 2 for dark, in a checkerboard of boxes:
    // cell 3 gives 0 + 1, odd, so 2; cell 40 gives 1 + 1, even, so 1. The flags 4 and 8 leave
    // these bits alone.
    marks_[i] = (i / 27 + i % 9 / 3) % 2 ? 2 : 1;
  }
  for (int k = 1; k <= 9; ++k) {
    keys_[k - 1] = AddLabel(new TMiniAppLabel(this, std::wstring(1, static_cast<wchar_t>(L'0' + k)),
                                              ControlsPos->GetRect(kKeyIndex + k - 1)));
    keys_[k - 1]->SetAlignment(1);
    keys_[k - 1]->SetOnCommand(TMiniAppNotifyEvent::Fn([this, k](TMiniAppObject*) { KeyClick(k); }));
  }
  // The window's own font is a third higher, for the digits; the button captions go back to the
  // plain size.
  const HFONT buttonFont =
      GetFont(WideFromU16(Settings.VariSpaceFont), Settings.GlobalFontHeigth, false, false, false, false);
  clear_ = AddButton(new TMiniAppButton(this, ToolText(327), ControlsPos->GetRect(90)));
  random_ = AddButton(new TMiniAppButton(this, ToolText(328), ControlsPos->GetRect(91)));
  solve_ = AddButton(new TMiniAppButton(this, ToolText(329), ControlsPos->GetRect(92)));
  for (TMiniAppButton* button : {clear_, random_, solve_}) button->SetFont(buttonFont);
  clear_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SodokuSolver::ClearClick>(this));
  random_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SodokuSolver::RandomClick>(this));
  solve_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SodokuSolver::SolveClick>(this));
  ResetKeys();
  Recolour();
}

// Rectangles 0 to 80 are the cells, 81 to 89 the keys and 90 to 92 the buttons, the same numbers
// the constructor uses. With c = 20 a cell repeats every d = 24 pixels, so at width 240 the grid
// starts at x0 = (240 - 216 - 4) / 2 = 10.
void TGC_SodokuSolver::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(93);
  const int c = LayoutUnit(this) - 5;
  const int d = c + 4;
  const int x0 = (width - 9 * d - 4) / 2;
  const auto rect = [](int left, int top, int w, int h) { return TControlRect{left, top, left + w, top + h}; };
  auto& r = ControlsPos->Rects;
  for (int i = 0; i < 81; ++i) r[i] = rect(x0 + (i % 9) * d, (i / 9) * d + 4, c, c);
  for (int k = 0; k < 9; ++k) r[kKeyIndex + k] = rect(x0 + k * d, 9 * d + 12, c, c);
  const int y = 9 * d + c + 20;
  const int x1 = (width - 9 * c - 28) / 2;
  for (int b = 0; b < 3; ++b) r[90 + b] = rect(x1 + b * (3 * c + 8), y, 3 * c, c + 4);
  if (Handle) UpdateScrollRange(height);
}

// The whole grid is one value of 81 characters, row by row, with "_" for a blank cell, so the
// index is not needed.
std::wstring TGC_SodokuSolver::GetValue(int) {
  std::wstring text;
  for (int i = 0; i < 81; ++i) text += CellChar(i) == L' ' ? L'_' : CellChar(i);
  return text;
}

// Cells beyond the end of a shorter text become blank, and characters after the 81st are ignored.
void TGC_SodokuSolver::SetValue(int, const std::wstring& text) {
  for (int i = 0; i < 81; ++i) {
    const wchar_t c = i < static_cast<int>(text.size()) ? text[i] : L'_';
    SetCell(i, c == L'_' ? L' ' : c);
  }
}

COLORREF TGC_SodokuSolver::CellColour(int mark) {
  const bool dark = (mark & 3) == 2;
  // Red shading wins over the green of a given.
  if (mark & kRed) return dark ? RGB(255, 90, 90) : RGB(255, 180, 180);
  if (mark & kGreen) return dark ? RGB(90, 255, 90) : RGB(180, 255, 180);
  return dark ? RGB(180, 180, 255) : RGB(180, 180, 180);
}

// An empty label counts as a blank, so callers need to compare with a space only.
wchar_t TGC_SodokuSolver::CellChar(int cell) const {
  const std::wstring text = cells_[cell]->GetText();
  return text.empty() ? L' ' : text[0];
}

void TGC_SodokuSolver::SetCell(int cell, wchar_t c) { cells_[cell]->SetText(std::wstring(1, c)); }

// The cell itself is among those compared, so a digit cannot be set again where it already stands,
// but a cell holding another digit may take a new one.
bool TGC_SodokuSolver::MayStand(wchar_t digit, int column, int row) const {
  const int cell = row * 9 + column;
  for (int i = 0; i < 81; ++i) {
    if ((i % 9 == column || i / 9 == row || SameBox(i, cell)) && CellChar(i) == digit) return false;
  }
  return true;
}

// Red is only added here, never removed; a caller changing to another digit clears the old shading
// first.
void TGC_SodokuSolver::MarkDigit(wchar_t digit) {
  for (int i = 0; i < 81; ++i) {
    if (CellChar(i) != digit) continue;
    for (int j = 0; j < 81; ++j) {
      if (j % 9 == i % 9 || j / 9 == i / 9 || SameBox(i, j)) marks_[j] |= kRed;
    }
  }
  Recolour();
}

// Has to run before the solver fills the grid, or the filled cells would count as givens too. Mode
// 1 tells ClearClick that there are givens to keep.
void TGC_SodokuSolver::MarkGivens() {
  mode_ = 1;
  for (int i = 0; i < 81; ++i) {
    if (CellChar(i) != L' ') marks_[i] |= kGreen;
  }
  Recolour();
}

void TGC_SodokuSolver::ClearMarks(int flag) {
  for (int& mark : marks_) mark &= ~flag;
  Recolour();
}

// Changes colours only; selected_ keeps its digit.
void TGC_SodokuSolver::ResetKeys() {
  for (TMiniAppLabel* key : keys_) key->SetBackColor(kKeyColour);
}

void TGC_SodokuSolver::Recolour() {
  for (int i = 0; i < 81; ++i) cells_[i]->SetBackColor(CellColour(marks_[i]));
}

// A second click on the selected key deselects it, and cell clicks then erase. The digit runs from
// 1 to 9, its key being keys_[digit - 1].
void TGC_SodokuSolver::KeyClick(int digit) {
  const wchar_t key = static_cast<wchar_t>(L'0' + digit);
  ResetKeys();
  ClearMarks(kRed);
  if (selected_ == key) {
    selected_ = L' ';
  } else {
    selected_ = key;
    keys_[digit - 1]->SetBackColor(kSelectedKeyColour);
    MarkDigit(key);
  }
  Beep();
}

void TGC_SodokuSolver::CellClick(int cell) {
  if (selected_ == L' ') {
    SetCell(cell, L' ');
    Beep();
    return;
  }
  if (!MayStand(selected_, cell % 9, cell / 9)) {
    ErrorBeep();
    return;
  }
  SetCell(cell, selected_);
  MarkDigit(selected_);
  Beep();
}

void TGC_SodokuSolver::ClearGrid() {
  for (int i = 0; i < 81; ++i) SetCell(i, L' ');
}

// Clearing a marked puzzle takes two clicks: the first removes the digits that are not green and
// leaves the givens, the second empties the grid. The green flags must last until the loop is
// done, as they alone tell which cells to keep.
void TGC_SodokuSolver::ClearClick(TMiniAppObject*) {
  ResetKeys();
  ClearMarks(kRed);
  if (mode_ == 1) {
    mode_ = 2;
    for (int i = 0; i < 81; ++i) {
      if (!(marks_[i] & kGreen)) SetCell(i, L' ');
    }
    ClearMarks(kGreen);
  } else {
    ClearGrid();
  }
  Beep();
}

// Draws that break a row, column or box are repeated without being counted. A counted draw may
// replace an earlier digit, so the grid can end with fewer than kRandomGivens filled cells.
void TGC_SodokuSolver::PlaceRandomDigits() {
  TRandomService& random = RandomService();
  for (int placed = 0; placed < kRandomGivens;) {
    const int column = static_cast<int>(random.Below(9));
    const int row = static_cast<int>(random.Below(9));
    const wchar_t digit = static_cast<wchar_t>(L'1' + random.Below(9));
    if (MayStand(digit, column, row)) {
      SetCell(row * 9 + column, digit);
      ++placed;
    }
  }
}

// The solver takes 8-bit characters, so anything from 128 up is passed as a blank. Its grid is
// written back whatever the result.
TSudokuResult TGC_SodokuSolver::SolveGrid() {
  TSodokuSolver solver;
  for (int i = 0; i < 81; ++i) {
    const wchar_t c = CellChar(i);
    solver.SetCellChar(i % 9, i / 9, c < 128 ? static_cast<char>(c) : ' ');
  }
  const TSudokuResult result = solver.SolvePuzzle();
  for (int i = 0; i < 81; ++i) SetCell(i, static_cast<wchar_t>(solver.GetCellChar(i % 9, i / 9)));
  return result;
}

// Digits that do not clash may still have no completion, so each attempt starts from an empty grid
// until one is solved; after the last failure that attempt's grid stays. Success leaves the full
// solution with its givens green, and one click on clear then turns it into the puzzle.
void TGC_SodokuSolver::RandomClick(TMiniAppObject*) {
  for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
    mode_ = 0;
    ResetKeys();
    ClearMarks(kRed | kGreen);
    ClearGrid();
    PlaceRandomDigits();
    MarkGivens();
    if (SolveGrid() == TSudokuResult::Solved) break;
  }
  Beep();
}

// The key is deselected first, so no red shading of a picked digit lies over the result.
void TGC_SodokuSolver::SolveClick(TMiniAppObject*) {
  selected_ = L' ';
  ResetKeys();
  ClearMarks(kRed);
  MarkGivens();
  switch (SolveGrid()) {
    case TSudokuResult::Solved: Beep(); break;
    case TSudokuResult::Conflict: ErrorBox(ToolText(kConflictText)); break;
    case TSudokuResult::NoSolution: ErrorBox(ToolText(kNoSolutionText)); break;
    case TSudokuResult::TooHard: ErrorBox(ToolText(kTooHardText)); break;
  }
}

std::unique_ptr<TMiniAppWindow> MakeSodokuSolverDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_SodokuSolver>(owner);
}

}  // namespace zelkor
