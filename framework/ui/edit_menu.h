// The edit menu of the edit fields and the operations behind it. They work on
// any control whose system window is an edit control.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "framework/ui/control.h"

namespace zelkor {

class TMiniAppWindow;

// Command numbers of the edit menu.
enum : WORD {
  kEditSelectAll = 40010,
  kEditCut = 40011,
  kEditCopy = 40012,
  kEditInsert = 40013,
  kEditOverride = 40014,
  kEditCalcInsert = 40015,
  kEditCalcOverride = 40016,
  kEditToUpper = 40017,
  kEditToLower = 40018,
};

// Paste modes: whole text, over the selection, inserted at the caret, and the
// two calculator modes (selection replaced, whole text replaced).
enum : int { kPasteWhole = 0, kPasteOverSelection = 1, kPasteInsert = 2, kPasteCalcInsert = 3, kPasteCalcOverride = 4 };

// The calculator: gets the window that is to own it and an expression as
// 8-bit text, returns the result as 8-bit text. None until a calculator is
// installed; the edit menu then offers no calculator entries.
using TCalcHook = std::function<std::string(TMiniAppWindow*& owner, const std::string& expression)>;
inline TCalcHook CalcHook;
// The window that owns a calculator run from an edit menu, or none.
inline TMiniAppWindow* CalcTarget = nullptr;

// The clipboard text for pasting: the Unicode form first, every character up
// to U+0020 trimmed from both ends.
std::wstring GetPasteText(TMiniAppControl& c);
void PasteText(TMiniAppControl& c, int mode);
void InsertAtCaret(TMiniAppControl& c, const std::wstring& text);
// a-z (A-Z) of the whole text changed; every other character stays as it is.
void UpperCaseText(TMiniAppControl& c);
void LowerCaseText(TMiniAppControl& c);
void SelectAll(TMiniAppControl& c);
// Runs edit-menu command number id on the field; false for other numbers.
bool RunEditCommand(TMiniAppControl& c, WORD id);

// Focus to the next (previous) edit field among the controls of owner after
// (before) current, wrapping around; other controls are skipped.
void FocusNextEdit(TMiniAppControl& owner, TMiniAppControl* current);
void FocusPrevEdit(TMiniAppControl& owner, TMiniAppControl* current);

// Builds the edit menu for a field (with the calculator entries when a
// calculator is installed and none is running from an edit menu).
HMENU BuildEditMenu(TMiniAppControl& field);
// Opens the edit menu at a point in the field's client coordinates and runs
// the chosen command.
void ShowEditMenu(TMiniAppControl& field, POINT clientPoint);

// Tests: replaces TrackPopupMenuEx (none: the real menu). Gets the menu, the
// field and the screen point; returns the chosen number, 0 for none.
using EditMenuTracker = std::function<int(HMENU menu, HWND field, POINT screen)>;
EditMenuTracker SetEditMenuTracker(EditMenuTracker tracker);

}  // namespace zelkor
