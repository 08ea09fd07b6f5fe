// The size of a date or time picker in a window's layout.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace zelkor {

class TMiniAppControl;

// The pickers' window styles: a date in the locale's short form with a
// drop-down calendar, a time with up-down arrows; both inside a static edge.
inline constexpr DWORD kDatePickerStyle = WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT;
inline constexpr DWORD kTimePickerStyle = WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT;
inline constexpr DWORD kPickerExStyle = WS_EX_STATICEDGE;

// A picker in a row of `rowHeight`: it draws its text centred inside a client
// edge and a static edge, so at small fonts it needs more than the row to
// show a whole line of the window's font.
int PickerHeight(TMiniAppControl* window, int rowHeight);

// The width a picker of `style` needs to show its text whole in `font`: the
// widest text it shows for any month and any hour (the form is the user's
// locale's), measured in that font, with a blank's margin on either side,
// its drop-down button or its up-down arrows, and its edge. Measured on a
// hidden picker of that style, once per font and style.
int PickerWidth(HFONT font, DWORD style);

// The same for the pickers a window's layout places: they take the window's
// font.
int DatePickerWidth(TMiniAppControl* window);
int TimePickerWidth(TMiniAppControl* window);

}  // namespace zelkor
