#pragma once
// What the four coordinate tool windows add to the tool windows' common
// support (framework/ui/tool_window.h): the coordinate notation choice in
// their menu.
#include "framework/ui/tool_window.h"

namespace zelkor {

// Adds the load and save items of the window's values and the coordinate
// notation choice to the popup StartToolMenu gave, and shows the menu bar.
void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup);

}  // namespace zelkor
