// TMiniAppEdit: the text-input control of every tool window, single- or
// multi-line. All fields share one subclass procedure (EditWndProc) that adds
// Tab and Shift+Tab between the fields of a window and the edit menu on a
// right click or a held left button (clipboard, selection, letter case and,
// once a calculator is installed, the calculator commands).
#pragma once

#include <windows.h>

#include <string>

#include "framework/ui/control.h"

namespace zelkor {

// A single-line field holds at most this many characters, typed, pasted or
// restored: the system's edit control lays a single line out again as a
// whole on every change, which takes time growing with the square of its
// length (100,000 characters froze a tool window for seconds), and no
// single-line value of this program comes near the limit.
inline constexpr size_t kSingleLineTextLimit = 4096;

class TMiniAppEdit : public TMiniAppControl {
 public:
  TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height,
               bool readOnly, bool multiLine);
  TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r, bool readOnly,
               bool multiLine);

  void SetReadOnly(bool readOnly);
  void UpdateStyle();
  void SetHideSelection(bool hide);
  void SetPasswordChar(wchar_t c);
  // Focus, then the caret at the end of the text with nothing selected.
  void SetFocus() override;
  // Caret to column (from 1) of line (from 1) of a multi-line field, scrolled
  // into view; a line that is not there leaves the caret where it is.
  void GotoLine(int line, int column);

  // The edit-menu operations on this field (see edit_menu.h).
  void Paste(bool whole);
  void PasteOverSelection();
  void CalcInsert();
  void CalcOverride();
  void PasteText(int mode);
  void InsertAtCaret(const std::wstring& text);
  void UpperCaseText();
  void LowerCaseText();
  void SelectAll();
  std::wstring GetPasteText();

  bool HideSelection = true;
  bool Password = false;
  wchar_t PasswordChar = L'*';
  bool ReadOnly = false;
};

// The edit class's own window procedure, taken from the first field made.
inline WNDPROC SystemEditProc = nullptr;
LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zelkor
