#pragma once
// What the prime, pi and word-grid windows share besides the coordinate
// tools' helpers: the fixed-pitch result font, the text-file filter, formatted
// language texts, and the menu without the coordinate notation choice.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "framework/safe_format.h"
#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/window.h"

namespace zelkor {

// MonoSpaceFont at ScriptFontHeigth: result and code fields.
void UseScriptFont(TMiniAppEdit* field);

// "All (*.txt)" with its pattern, for the file choosers.
const std::wstring& TextFileFilter();

// Language text n formatted with the arguments.
std::wstring FormatToolText(int number, std::initializer_list<TFormatArg> args);

// The menu bar of the tools whose popup (text 1) opens with a second close
// item: text 4 closes the window on the left soft key and as the popup's
// first item, followed by a separator. The caller adds the rest and shows it.
TMiniAppMenuPopup* StartMenuWithCloseItem(TMiniAppWindow* window);

// The load and save items of the window's values added to the popup, and the
// menu bar shown.
void FinishPlainToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup);

// The save-file chooser (prompt: language text promptText, start: WorkDir);
// the field's text written as an 8-bit text file when a name was chosen, the
// error box of language text 207 when none was entered.
void SaveFieldAsTextFile(TMiniAppWindow* window, TMiniAppEdit* field, int promptText);

// The language text of a missing data file, naming it.
inline constexpr int kMissingFileText = 961;

}  // namespace zelkor
