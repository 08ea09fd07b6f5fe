#pragma once
// What the four coordinate tool windows add to the tool windows' common
// support (framework/ui/tool_window.h): the coordinate notation choice in
// their menu.
#include "framework/ui/tool_window.h"

namespace zelkor {

// Adds the load and save items of the window's values and the coordinate
// notation choice to the popup StartToolMenu gave, and shows the menu bar.
void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup);
// The last coordinate pair of the clipboard text; an empty clipboard or a
// text without a pair is reported in an error box (texts 295 and 294) and
// returns false.
bool ClipboardPosition(TMiniAppWindow* window, double& latitude, double& longitude);
// Takes the last coordinate pair out of the clipboard text into the two
// fields (in the current coordinate notation) after a beep and returns true;
// an empty clipboard or a text without a pair is reported in an error box
// (texts 295 and 294) and returns false with the fields unchanged.
bool PasteCoordinates(TMiniAppWindow* window, TMiniAppEdit* latitude, TMiniAppEdit* longitude);

}  // namespace zelkor
