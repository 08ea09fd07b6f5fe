// The system lays a message box out for the desktop: as wide as its text
// likes, in the middle of the desktop, as tall as its text. On the handheld
// a box stays on the device screen: here it is made no wider than the screen
// (its text wrapped again), its text shown in a pane that scrolls when,
// wrapped so, it is taller than the screen, and it is placed inside the
// screen. A text that fits stays as the system shows it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zelkor {

// The control number of the text control that shows the box's text with its
// too-wide words broken (no box uses it for a control).
inline constexpr int kMessageShownTextId = 0x5A02;

// What the fit moves of a system message box: the control that shows the
// text and the buttons the box shows, left to right.
struct TMessageBoxParts {
  HWND text = nullptr;
  std::vector<HWND> buttons;
};
TMessageBoxParts MessageBoxParts(HWND box);

// Fits the box, laid out by the system for `text`, into `screen`.
void FitMessageBox(HWND box, const RECT& screen, const std::wstring& text);

}  // namespace zelkor
