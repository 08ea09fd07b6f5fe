// Push buttons in colours of their own. The system draws push buttons in its
// own colours whatever WM_CTLCOLORBTN answers, so a button given its own
// colours becomes owner-drawn and is painted here: its back colour, its text
// centred in its text colour and font, pressed and focused states visible.
#pragma once

#include <windows.h>

namespace zelkor {

class TMiniAppControl;

// Turns a push button into an owner-drawn one (nothing for other controls).
void MakeButtonOwnerDrawn(TMiniAppControl& button);

// Paints an owner-drawn button of the window's; false when the item is not one
// of ours.
bool DrawColouredButton(TMiniAppControl& window, const DRAWITEMSTRUCT& item);

}  // namespace zelkor
