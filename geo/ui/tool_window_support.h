#pragma once
// What the four coordinate tool windows share: language texts, field texts in
// the engines' 8-bit form, layout rectangles cut to the client width, the
// help page, and the common menu entries.
#include <string>

#include "framework/ui/control.h"
#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/window.h"

namespace zelkor {

std::wstring ToolText(int number);
// A field's text as Windows-1252, and back.
std::string FieldText(TMiniAppEdit* field);
void SetFieldText(TMiniAppEdit* field, const std::string& text);
// One layout rectangle; its right edge is cut back to width - 4.
TControlRect RowRect(int left, int top, int width, int height, int clientWidth);
// The height of "H" in the window's font plus 5: the unit of every layout.
int LayoutUnit(TMiniAppControl* window);
// Opens AppDir + "help\" + page.
void ShowToolHelp(const std::wstring& page);
// The menu bar every tool has: text 4 closes the window (left soft key), a
// popup captioned with popupText whose first item opens the help page. The
// caller adds its own items to the popup it gets back and then calls
// FinishToolMenu, which adds the load and save items of the window's values
// and the coordinate notation choice to that popup and shows the menu bar.
TMiniAppMenuPopup* StartToolMenu(TMiniAppWindow* window, int popupText, const std::wstring& helpPage);
void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup);
// The window's own client size.
SIZE ClientSize(TMiniAppWindow* window);
// Takes the last coordinate pair out of the clipboard text into the two
// fields (in the current coordinate notation) after a beep and returns true;
// an empty clipboard or a text without a pair is reported in an error box
// (texts 295 and 294) and returns false with the fields unchanged.
bool PasteCoordinates(TMiniAppWindow* window, TMiniAppEdit* latitude, TMiniAppEdit* longitude);

}  // namespace zelkor
