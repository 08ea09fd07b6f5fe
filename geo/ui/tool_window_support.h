#pragma once
// What the four coordinate tool windows share: language texts, field texts in
// the engines' 8-bit form, layout rectangles cut to the client width, the
// help page, and the common menu entries.
#include <initializer_list>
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
// The width a column needs for the widest of the language texts in the
// window's font plus padding, and at least minimum: labels and buttons are
// sized to their texts, in either language and at any font height.
int TextColumnWidth(TMiniAppControl* window, std::initializer_list<int> texts, int padding, int minimum);
// Opens AppDir + "help\" + page.
void ShowToolHelp(const std::wstring& page);
// The menu bar every tool has: text 4 closes the window (left soft key), a
// popup captioned with popupText whose first item opens the help page. The
// caller adds its own items to the popup it gets back and then calls
// FinishToolMenu, which adds the load and save items of the window's values
// and the coordinate notation choice to that popup and shows the menu bar.
TMiniAppMenuPopup* StartToolMenu(TMiniAppWindow* window, int popupText, const std::wstring& helpPage);
void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup);
// The error box for a field whose text is unreadable or outside its domain,
// naming the field (by its label text).
void FieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName);
// The window's own client size.
SIZE ClientSize(TMiniAppWindow* window);

}  // namespace zelkor
