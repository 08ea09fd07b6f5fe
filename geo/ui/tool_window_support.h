#pragma once
// What the four coordinate tool windows add to the tool windows' common
// support (framework/ui/tool_window.h): the coordinate notation choice in
// their menu.
#include <optional>
#include <string>
#include <string_view>

#include "ciphers/coordinate_pair_finder.h"
#include "framework/ui/tool_window.h"

namespace zelkor {

// Adds the load and save items of the window's values and the coordinate
// notation choice to the popup StartToolMenu gave, and shows the menu bar.
void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup);
// The clipboard's wide text; an empty clipboard is reported in an error box
// (text 295) and gives nothing.
std::optional<std::u16string> PastedText(TMiniAppWindow* window);
// True when the pair read from the pasted text is Found; otherwise an error
// box says so: text 294 with the text, or one of the texts 2340 to 2350 with
// the pair found and the part of it that could not be read.
bool PastedPositionRead(TMiniAppWindow* window, std::u16string_view text, const TCoordinatePair& pair);
// The last coordinate pair of the clipboard text (ReadCoordinatePair); an
// empty clipboard, a text without a pair or a pair that cannot be read for
// sure is reported in an error box (texts 295, 294, 2340 to 2350: what was
// found and what of it not read) and returns false.
bool ClipboardPosition(TMiniAppWindow* window, double& latitude, double& longitude);
// Takes the last coordinate pair out of the clipboard text into the two
// fields (in the current coordinate notation) after a beep and returns true;
// what ClipboardPosition refuses returns false with the fields unchanged.
bool PasteCoordinates(TMiniAppWindow* window, TMiniAppEdit* latitude, TMiniAppEdit* longitude);

}  // namespace zelkor
