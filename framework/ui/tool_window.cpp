/*
 * Measures texts to size and place controls, turns typed fields into numbers, reports refusals,
 * and builds the menu bar with its handlers. A typed number passes through NumberFieldText to a
 * reader; an empty optional comes back only after an error box, so callers can stop without a
 * message of their own. The text tool menu keeps raw pointers to its window and two fields, and
 * its handlers move text from file or clipboard into one field and from the other to file or
 * clipboard. Its fields must be set before a menu item is chosen.
 */
#include "framework/ui/tool_window.h"
#include "framework/language_message.h"

#include <algorithm>
#include <filesystem>

#include "framework/lingua.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/typed_field_text.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/text_file_reading.h"
#include "framework/wide_layout.h"

namespace zelkor {
namespace {

const std::wstring& TextFileFilter() {
  // The length 19 is given because the text holds zero characters: 11 + 1 for the caption, 5 + 1
  // for the pattern, and the literal's own terminator, which makes the double zero that ends a
  // filter list. Without it the string would stop after the caption.
  static const std::wstring filter(L"All (*.txt)\0*.txt\0", 19);
  return filter;
}

}  // namespace

std::wstring ToolText(int number) { return LanguageText(number); }

std::string FieldText(TMiniAppControl* field) { return EngineText(field); }

// The typed text is taken as UTF-16 straight from the control, so full-width digits are still
// there for FieldBytesFromTyped to convert.
std::string NumberFieldText(TMiniAppControl* field) { return FieldBytesFromTyped(U16FromWide(field->GetText())); }

void SetFieldText(TMiniAppControl* field, const std::string& text) { field->SetText(WideFromAnsi(text)); }

// Only the right edge gives way; left stays put. With a client width of 240, left 100 and width
// 200, the right edge falls from 300 to 236.
TControlRect RowRect(int left, int top, int width, int height, int clientWidth) {
  int right = left + width;
  if (right > clientWidth - 4) right = clientWidth - 4;
  return {left, top, right, top + height};
}

int LayoutUnit(TMiniAppControl* window) { return window->TextExtent(L"H").cy + 5; }

int TextColumnWidth(TMiniAppControl* window, std::initializer_list<int> texts, int padding, int minimum) {
  int width = minimum;
  for (int text : texts) width = std::max(width, window->TextWidth(ToolText(text)) + padding);
  return width;
}

// The half-width cap is applied last and so wins over minimum: a client 240 wide allows each
// button at most (240 - 16) / 2 = 112, even if its text needs more.
int PairButtonWidth(TMiniAppControl* window, std::initializer_list<int> texts, int minimum, int clientWidth) {
  return std::min(TextColumnWidth(window, texts, 8, minimum), (clientWidth - 16) / 2);
}

int ListColumnWidth(TMiniAppControl* window, std::initializer_list<int> texts, int minimum) {
  return TextColumnWidth(window, texts, TMiniAppComboBox::ChromeWidth(), minimum);
}

// Measures the items as given, for lists whose entries are not language texts; an empty list gives
// minimum.
int ListColumnWidth(TMiniAppControl* window, const std::vector<std::wstring>& items, int minimum) {
  int width = minimum;
  for (const std::wstring& item : items) width = std::max(width, window->TextWidth(item) + TMiniAppComboBox::ChromeWidth());
  return width;
}

// An exact fit counts as beside. With left 150, right 236 and rowStart 4, a need of 80 stays at
// 150, while 100 would end at 250 and so moves to 4, where up to 232 is available.
TRowPlace PlaceOnRow(int need, int left, int right, int rowStart) {
  if (left + need <= right) return {true, left, need};
  return {false, rowStart, std::min(need, right - rowStart)};
}

void FieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName) {
  // "Invalid value in the field %s".
  constexpr int kInvalidFieldText = 970;
  window->ErrorBox(WideFromU16(LanguageFormat(kInvalidFieldText, {U16FromWide(fieldName)})));
}

void FieldAllowedErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& allowed) {
  constexpr int kInvalidValueText = 1200;
  window->ErrorBox(
      WideFromU16(LanguageFormat(kInvalidValueText, {U16FromWide(fieldName), U16FromWide(allowed)})));
}

// The limits are formatted as short numbers and put into the range text first; that finished
// phrase then becomes the "allowed" part of the outer message. A domain with aboveLow set takes
// the other wording.
void FieldDomainErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, TNumberDomain domain) {
  constexpr int kRangeText = 1201, kAboveRangeText = 1202;
  const std::u16string allowed =
      LanguageFormat(domain.aboveLow ? kAboveRangeText : kRangeText,
                 {U16FromWide(WideFromAnsi(ShortNumberText(domain.low))), U16FromWide(WideFromAnsi(ShortNumberText(domain.high)))});
  FieldAllowedErrorBox(window, fieldName, WideFromU16(allowed));
}

std::optional<double> ReadNumberOrBox(TMiniAppWindow* window, TMiniAppControl* field, const std::wstring& fieldName,
                                      TNumberDomain domain) {
  const std::optional<double> value = ReadNumberField(NumberFieldText(field), domain);
  // The box is given the field's text as typed, not the converted bytes, so characters lost in
  // conversion can still be shown.
  if (!value) FieldValueErrorBox(window, fieldName, field->GetText(), domain);
  return value;
}

// Works as ReadNumberOrBox does, but kind selects the reading rules and the range named in the
// box, so both calls must get the same one.
std::optional<double> ReadAngleOrBox(TMiniAppWindow* window, TMiniAppControl* field, const std::wstring& fieldName,
                                     TAngleField kind) {
  const std::optional<double> value = ReadAngleField(NumberFieldText(field), kind);
  if (!value) AngleFieldErrorBox(window, fieldName, field->GetText(), kind);
  return value;
}

std::optional<double> ReadNumberOrDefault(TMiniAppWindow* window, TMiniAppControl* field,
                                          const std::wstring& fieldName, TNumberDomain domain, double fallback) {
  const std::string text = NumberFieldText(field);
  // Trimming serves only this test for emptiness; text with anything else in it goes on to the
  // normal reading and its refusal. The fallback is returned without being checked against the
  // domain, so the caller must pass one that suits it.
  if (TrimControlAndBlank(text).empty()) {
    SetFieldText(field, ShortNumberText(fallback));
    return fallback;
  }
  return ReadNumberOrBox(window, field, fieldName, domain);
}

TMiniAppMenuItem* AddCloseItem(TMiniAppWindow* window, TMiniAppMenuPopup* menu, int text) {
  return AddMenuItem(window, menu, ToolText(text), TMiniAppNotifyEvent::Fn([window](TMiniAppObject*) {
                       // Posted, not sent: the menu handler returns before the window handles
                       // WM_CLOSE, so the window is not closed underneath its own running command.
                       PostMessageW(window->Handle, WM_CLOSE, 0, 0);
                     }));
}

void ShowToolHelp(const std::wstring& page) { ShellOpen(WideFromU16(Settings.AppDir) + L"help\\" + page); }

// The close item goes in before the popup because the order of adding decides which soft key each
// gets. The bar is not created here, as the caller still has items to add.
TMiniAppMenuPopup* StartToolMenu(TMiniAppWindow* window, int popupText, const std::wstring& helpPage) {
  TMiniAppMainMenu* menu = window->GetMainMenu();
  AddCloseItem(window, menu);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(popupText));
  AddMenuItem(window, popup, ToolText(135),
              TMiniAppNotifyEvent::Fn([helpPage](TMiniAppObject*) { ShowToolHelp(helpPage); }));
  return popup;
}

SIZE ClientSize(TMiniAppWindow* window) {
  RECT client{};
  // Without a system window the rectangle stays zeroed and the size is 0 by 0.
  if (window->Handle) ::GetClientRect(window->Handle, &client);
  return {client.right, client.bottom};
}

TTextToolMenu::TTextToolMenu(TMiniAppWindow* window, std::wstring helpPage)
    : window_(window), helpPage_(std::move(helpPage)) {}

void TTextToolMenu::OpenClick(TMiniAppObject*) {
  std::wstring file;
  if (!OpenFileDialog(window_, TextFileFilter(), ToolText(55), WideFromU16(Settings.WorkDir), file)) return;
  // The file is loaded before the field is touched, so an exception from reading leaves the old
  // text in place.
  SetWrapped(LoadTextFileInto(*window_, std::filesystem::path(file)));
}

void TTextToolMenu::PasteClick(TMiniAppObject*) {
  // An empty clipboard leaves the field as it is (the beep says why).
  if (TextField->GetPasteText().empty()) {
    ErrorBeep();
    return;
  }
  TextField->Paste(true);
  // The field's whole text is read back and wrapped again, not just the pasted part, so line
  // breaks fit the combined text.
  SetWrapped(U16FromWide(TextField->GetText()));
}

void TTextToolMenu::SaveClick(TMiniAppObject*) {
  std::wstring file;
  const int result = SaveFileDialog(window_, TextFileFilter(), ToolText(56), WideFromU16(Settings.WorkDir), file);
  // An empty name is the one outcome that needs a message here; it then leaves by the next test
  // like any other result that is not accepted.
  if (result == kSaveEmptyName) window_->ErrorBox(ToolText(207));
  if (result != kSaveAccepted) return;
  SaveUnicodeTextFile(std::filesystem::path(file), U16FromWide(ResultField->GetText()));
}

void TTextToolMenu::SetWrapped(std::u16string_view text) {
  const int32_t width = WrapWidth;
  // WordWrap works on 8-bit text, so LayOutWideText stands between it and the UTF-16 text, keeping
  // characters that the 8-bit form cannot hold.
  TextField->SetText(WideFromU16(LayOutWideText(text, [width](std::string_view t) { return WordWrap(t, width); })));
}

void TTextToolMenu::CopyClick(TMiniAppObject*) { ResultField->CopyToClipboard(true); }

TTextToolMenu* AddTextToolMenu(TMiniAppWindow* window, const std::wstring& helpPage) {
  // The window owns the helper, and the menu events below hold its raw pointer, so the helper has
  // to live as long as they can fire.
  TTextToolMenu* tool = window->AddHelper(std::make_unique<TTextToolMenu>(window, helpPage));
  TMiniAppMainMenu* menu = window->GetMainMenu();
  AddCloseItem(window, menu);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(1));
  AddMenuItem(window, popup, ToolText(64), TMiniAppNotifyEvent::Of<&TTextToolMenu::OpenClick>(tool));
  AddMenuItem(window, popup, ToolText(65), TMiniAppNotifyEvent::Of<&TTextToolMenu::PasteClick>(tool));
  popup->AddSeparator();
  AddMenuItem(window, popup, ToolText(66), TMiniAppNotifyEvent::Of<&TTextToolMenu::SaveClick>(tool));
  AddMenuItem(window, popup, ToolText(67), TMiniAppNotifyEvent::Of<&TTextToolMenu::CopyClick>(tool));
  popup->AddSeparator();
  AddMenuItem(window, popup, ToolText(135),
              TMiniAppNotifyEvent::Fn([helpPage](TMiniAppObject*) { ShowToolHelp(helpPage); }));
  AddDialogIO(window, popup);
  // The bar is created last, once its items are all in place; unlike with StartToolMenu, the
  // caller does not do this.
  menu->CreateMenuBar();
  return tool;
}

}  // namespace zelkor
