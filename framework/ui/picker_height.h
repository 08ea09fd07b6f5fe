// The height of a date or time picker in a window's layout.
#pragma once

namespace zelkor {

class TMiniAppControl;

// A picker in a row of `rowHeight`: it draws its text centred inside a client
// edge and a static edge, so at small fonts it needs more than the row to
// show a whole line of the window's font.
int PickerHeight(TMiniAppControl* window, int rowHeight);

}  // namespace zelkor
