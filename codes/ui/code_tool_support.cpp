/*
 * Supplies small building blocks for tool windows: a font setter, a file filter, formatted texts,
 * the start and end of a menu, and saving a field to a file. A window calls
 * StartMenuWithCloseItem, adds its own items to the popup it gets back, and then calls
 * FinishPlainToolMenu.
 */
#include "codes/ui/code_tool_support.h"
#include "framework/language_message.h"

#include <algorithm>
#include <filesystem>

#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"

namespace zelkor {

void UseScriptFont(TMiniAppEdit* field) {
  field->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false));
}

const std::wstring& TextFileFilter() {
  // Built once and shared. The length 18 keeps the inner nulls; the string's own terminator adds
  // the second null that closes the list.
  static const std::wstring filter(L"All (*.txt)\0*.txt\0", 18);
  return filter;
}

std::wstring FormatToolText(int number, std::initializer_list<TFormatArg> args) {
  return WideFromU16(LanguageFormat(number, args));
}

TMiniAppMenuPopup* StartMenuWithCloseItem(TMiniAppWindow* window) {
  TMiniAppMainMenu* menu = window->GetMainMenu();
  // The message is posted, not sent, so the window closes only after the menu command has
  // returned.
  const auto close = TMiniAppNotifyEvent::Fn([window](TMiniAppObject*) { PostMessageW(window->Handle, WM_CLOSE, 0, 0); });
  AddMenuItem(window, menu, ToolText(4), close);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(1));
  AddMenuItem(window, popup, ToolText(4), close);
  popup->AddSeparator();
  return popup;
}

void FinishPlainToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup) {
  AddDialogIO(window, popup);
  // Comes last, once the popup has its items.
  window->GetMainMenu()->CreateMenuBar();
}

void SaveFieldAsTextFile(TMiniAppWindow* window, TMiniAppEdit* field, int promptText) {
  std::wstring file;
  const int result =
      SaveFileDialog(window, TextFileFilter(), LanguageText(promptText), WideFromU16(Settings.WorkDir), file);
  if (result == kSaveEmptyName) window->ErrorBox(LanguageText(207));
  // Covers both the empty name, already reported, and a cancelled chooser.
  if (result != kSaveAccepted) return;
  SaveUnicodeTextFile(std::filesystem::path(file), U16FromWide(field->GetText()));
}

}  // namespace zelkor
