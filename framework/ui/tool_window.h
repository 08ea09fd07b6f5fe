#pragma once
// What the tool windows share: language texts, field texts in the engines'
// 8-bit form, layout rectangles cut to the client width, the help page, and
// the menu bar every tool has (left soft key closes, right one a popup).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/angle_field.h"
#include "framework/number_field.h"
#include "framework/ui/control.h"
#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/window.h"

namespace zelkor {

std::wstring ToolText(int number);
// A field's text as Windows-1252 for an engine (characters it cannot hold are
// named in a warning box first, engine_text.h), and back.
std::string FieldText(TMiniAppControl* field);
// A number or coordinate field's text as its reader takes it
// (FieldBytesFromTyped: full-width digits and typographic marks read), without
// the engine's warning: a character it cannot hold is no digit, and the
// number's own refusal names it.
std::string NumberFieldText(TMiniAppControl* field);
void SetFieldText(TMiniAppControl* field, const std::string& text);
// One layout rectangle; its right edge is cut back to width - 4.
TControlRect RowRect(int left, int top, int width, int height, int clientWidth);
// The height of "H" in the window's font plus 5: the unit of every layout.
int LayoutUnit(TMiniAppControl* window);
// The width a column needs for the widest of the language texts in the
// window's font plus padding, and at least minimum: labels and buttons are
// sized to their texts, in either language and at any font height.
int TextColumnWidth(TMiniAppControl* window, std::initializer_list<int> texts, int padding, int minimum);
// The width of each of two buttons side by side in the middle of a row: the
// wider of their texts (TextColumnWidth with the padding of a push button),
// at least minimum, at most half the client width.
int PairButtonWidth(TMiniAppControl* window, std::initializer_list<int> texts, int minimum, int clientWidth);
// The width a closed drop-down list needs to show the widest of its items
// whole in the window's font (the text, its arrow button, margins and
// border), and at least minimum: the items as language texts or as they are.
int ListColumnWidth(TMiniAppControl* window, std::initializer_list<int> texts, int minimum);
int ListColumnWidth(TMiniAppControl* window, const std::vector<std::wstring>& items, int minimum);
// Where a control `need` pixels wide goes when it would follow others on a
// row: beside them from `left` while it fits before `right`, else at the
// start of a row of its own (`rowStart`), there cut to the row's width. The
// window moves the rows below down by one when `beside` is false.
struct TRowPlace {
  bool beside;
  int left;
  int width;
};
TRowPlace PlaceOnRow(int need, int left, int right, int rowStart);
// Opens AppDir + "help\" + page.
void ShowToolHelp(const std::wstring& page);
// The left soft key that closes the window, captioned with language text
// `text` (4: "Close" unless a tool names another).
TMiniAppMenuItem* AddCloseItem(TMiniAppWindow* window, TMiniAppMenuPopup* menu, int text = 4);
// The menu bar of a tool: text 4 closes the window (left soft key), a popup
// captioned with popupText whose first item opens the help page. The caller
// adds its own items to the popup it gets back and then shows the bar.
TMiniAppMenuPopup* StartToolMenu(TMiniAppWindow* window, int popupText, const std::wstring& helpPage);
// The window's own client size.
SIZE ClientSize(TMiniAppWindow* window);
// The error box for a field whose value cannot be read or lies outside its
// domain, naming the field (text 970).
void FieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName);
// The same, saying also what is allowed (text 1200): "Allowed: " + allowed,
// in words for a field that takes no number.
void FieldAllowedErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& allowed);
// The same for a number field, saying also what is allowed (texts 1200 to
// 1202): "Allowed: 0 to 90".
void FieldDomainErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, TNumberDomain domain);
// The field's number when it is one of the domain; otherwise that error box
// and nothing.
std::optional<double> ReadNumberOrBox(TMiniAppWindow* window, TMiniAppControl* field, const std::wstring& fieldName,
                                      TNumberDomain domain);
// A latitude, longitude or bearing field's value (ReadAngleField); otherwise
// the error box naming the field and its range, and nothing.
std::optional<double> ReadAngleOrBox(TMiniAppWindow* window, TMiniAppControl* field, const std::wstring& fieldName,
                                     TAngleField kind);
// For the fields whose tool takes a default when left empty: an empty field
// (or one of blanks) gives the default, written into the field so that the
// user sees the value used; any other text must be a number of the domain,
// else the error box and nothing.
std::optional<double> ReadNumberOrDefault(TMiniAppWindow* window, TMiniAppControl* field,
                                          const std::wstring& fieldName, TNumberDomain domain, double fallback);

// The menu of the tools that work on a text field and show a result field:
// open a text file into the text field, paste into it, save and copy the
// result field, the help page, and loading and saving the window's values.
// Loaded and pasted text is wrapped at blanks to WrapWidth. The fields are
// set once the window has made them.
class TTextToolMenu : public TMiniAppHelper, public TMiniAppObject {
 public:
  TTextToolMenu(TMiniAppWindow* window, std::wstring helpPage);

  void OpenClick(TMiniAppObject* sender);
  void PasteClick(TMiniAppObject* sender);
  void SaveClick(TMiniAppObject* sender);
  void CopyClick(TMiniAppObject* sender);

  TMiniAppEdit* TextField = nullptr;
  TMiniAppEdit* ResultField = nullptr;
  int32_t WrapWidth = 30;

 private:
  // The text, wrapped at WrapWidth, into the text field, every character kept.
  void SetWrapped(std::u16string_view text);

  TMiniAppWindow* window_;
  std::wstring helpPage_;
};

// Builds that menu bar for the window (which keeps and frees the helper).
TTextToolMenu* AddTextToolMenu(TMiniAppWindow* window, const std::wstring& helpPage);

}  // namespace zelkor
