// A box's text as a control shows it at a width, in the control's font: a
// word too wide for a line broken where box_text_lines.h breaks it, so that
// the system's layout, which breaks only at blanks, shows every character.
// Every box of the framework that shows a text of its caller goes through
// it: the message box's text, the pane that scrolls a long one, and the
// measure of whether a message fits the screen.
#pragma once

#include <windows.h>

#include <string>

namespace zelkor {

// In the font selected into the device context.
std::wstring BoxShownText(HDC dc, const std::wstring& text, int width);
// In the control's font.
std::wstring BoxShownText(HWND control, const std::wstring& text, int width);

}  // namespace zelkor
