// A real message box of this process as a person sees it, read from outside
// (any thread): where it lies, its buttons, and whether it shows its whole
// text (in its text control, or in a pane that scrolls).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zelkor::test {

// The message box this process shows, or nullptr.
HWND FindShownMessageBox();

struct TShownButton {
  int id = 0;
  RECT rect{};  // on the desktop
};

struct TShownMessageBox {
  HWND box = nullptr;
  RECT rect{};                        // on the desktop
  std::vector<TShownButton> buttons;  // the ones shown, left to right
  HWND pane = nullptr;                // the pane that scrolls the text, if any
  RECT textRect{};                    // the text control's or the pane's, on the desktop
  std::wstring text;                  // what it holds, line ends as "\n"
  bool cut = false;                   // a text control too small for its text, or a word of
                                      // it wider than the control, of which it shows a part
};
TShownMessageBox InspectMessageBox(HWND box);

// Whether the pane shows its last line (scrolled to its end).
bool PaneShowsLastLine(HWND pane);
// Whether the pane shows its first line (scrolled to its start).
bool PaneShowsFirstLine(HWND pane);

// Whether `shown` is `text` with line breaks ("\n") put in, and nothing else
// changed.
bool OnlyLineBreaksAdded(const std::wstring& shown, const std::wstring& text);

bool RectInside(const RECT& inner, const RECT& outer);
std::string RectText(const RECT& r);

}  // namespace zelkor::test
