#include "geo/ui/tool_window_support.h"

#include <algorithm>

#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_helpers.h"

namespace zelkor {
namespace {
// "Invalid value in the field %s".
constexpr int kInvalidFieldText = 960;
}  // namespace

std::wstring ToolText(int number) { return LanguageText(number); }

std::string FieldText(TMiniAppEdit* field) { return AnsiFromWide(field->GetText()); }

void SetFieldText(TMiniAppEdit* field, const std::string& text) { field->SetText(WideFromAnsi(text)); }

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

void ShowToolHelp(const std::wstring& page) { ShellOpen(WideFromU16(Settings.AppDir) + L"help\\" + page); }

TMiniAppMenuPopup* StartToolMenu(TMiniAppWindow* window, int popupText, const std::wstring& helpPage) {
  TMiniAppMainMenu* menu = window->GetMainMenu();
  AddMenuItem(window, menu, ToolText(4), TMiniAppNotifyEvent::Fn([window](TMiniAppObject*) {
                PostMessageW(window->Handle, WM_CLOSE, 0, 0);
              }));
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(popupText));
  AddMenuItem(window, popup, ToolText(135),
              TMiniAppNotifyEvent::Fn([helpPage](TMiniAppObject*) { ShowToolHelp(helpPage); }));
  return popup;
}

void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup) {
  AddDialogIO(window, popup);
  AddWGS84Type(window, popup);
  window->GetMainMenu()->CreateMenuBar();
}

void FieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName) {
  window->ErrorBox(WideFromU16(FormatText(Lingua.GetText(kInvalidFieldText), {U16FromWide(fieldName)})));
}

SIZE ClientSize(TMiniAppWindow* window) {
  RECT client{};
  if (window->Handle) ::GetClientRect(window->Handle, &client);
  return {client.right, client.bottom};
}

}  // namespace zelkor
