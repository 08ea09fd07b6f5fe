/*
 * Builds two menu helpers and links their items to handlers. The load and save items ask for a
 * file name, then hand the window to LoadState or SaveState with its class name as the section, so
 * both must use the same name to find the values again. The notation items write the shared
 * CoordDisplayMode and then refresh their check marks from it.
 */
#include "framework/ui/window_helpers.h"

#include <memory>

#include "framework/coord_text.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/window_state.h"

namespace zelkor {

const std::wstring& DialogIOFilter() {
  // The length is given because the text holds NULs, at which a plain literal would be cut: 11
  // characters, NUL, 5 characters, NUL make 18. The string's own terminator then supplies the
  // second NUL that ends a filter list.
  static const std::wstring filter(L"All (*.ini)\0*.ini\0", 18);
  return filter;
}

TDialogIO::TDialogIO(TMiniAppWindow* window, TMiniAppMenuPopup* popup) : TDialogHelp(window, popup) {
  Popup->AddSeparator();
  LoadItem = AddMenuItem(Window, Popup, LanguageText(379), TMiniAppNotifyEvent::Of<&TDialogIO::LoadCommand>(this));
  SaveItem = AddMenuItem(Window, Popup, LanguageText(380), TMiniAppNotifyEvent::Of<&TDialogIO::SaveCommand>(this));
}

void TDialogIO::LoadCommand(TMiniAppObject*) {
  std::wstring fileName;
  if (!OpenFileDialog(Window, DialogIOFilter(), LanguageText(379), WideFromU16(Settings.WorkDir), fileName)) return;
  // A file of another tool has no section of this window: nothing changes.
  LoadState(*Window, fileName, Window->ClassName());
}

void TDialogIO::SaveCommand(TMiniAppObject*) {
  std::wstring fileName;
  const int r = SaveFileDialog(Window, DialogIOFilter(), LanguageText(380), WideFromU16(Settings.WorkDir), fileName);
  if (r == kSaveAccepted) {
    SaveState(*Window, fileName, Window->ClassName());
  } else if (r == kSaveEmptyName) {
    // Only an empty name is reported; any other result that is not an acceptance ends the command
    // silently.
    Window->ErrorBox(LanguageText(207));
  }
}

TWGS84Type::TWGS84Type(TMiniAppWindow* window, TMiniAppMenuPopup* popup) : TDialogHelp(window, popup) {
  Popup->AddSeparator();
  SubMenu = Popup->AddPopup(LanguageText(386));
  DecimalItem =
      AddMenuItem(Window, SubMenu, LanguageText(387), TMiniAppNotifyEvent::Of<&TWGS84Type::SelectDecimal>(this));
  MinutesItem =
      AddMenuItem(Window, SubMenu, LanguageText(388), TMiniAppNotifyEvent::Of<&TWGS84Type::SelectMinutes>(this));
  SecondsItem =
      AddMenuItem(Window, SubMenu, LanguageText(389), TMiniAppNotifyEvent::Of<&TWGS84Type::SelectSeconds>(this));
  // Comes last because it dereferences all three items; the mode may already have been changed
  // from another window.
  UpdateChecks();
}

void TWGS84Type::SelectDecimal(TMiniAppObject*) {
  CoordDisplayMode = cdmDegrees;
  UpdateChecks();
}

void TWGS84Type::SelectMinutes(TMiniAppObject*) {
  CoordDisplayMode = cdmMinutes;
  UpdateChecks();
}

void TWGS84Type::SelectSeconds(TMiniAppObject*) {
  CoordDisplayMode = cdmMinutesSeconds;
  UpdateChecks();
}

void TWGS84Type::UpdateChecks() {
  DecimalItem->SetChecked(CoordDisplayMode == cdmDegrees);
  MinutesItem->SetChecked(CoordDisplayMode == cdmMinutes);
  SecondsItem->SetChecked(CoordDisplayMode == cdmMinutesSeconds);
}

TDialogIO* AddDialogIO(TMiniAppWindow* window, TMiniAppMenuPopup* popup) {
  // The menu handlers hold the helper's bare address, so the window has to keep it for as long as
  // the items can fire.
  return window->AddHelper(std::make_unique<TDialogIO>(window, popup));
}

TWGS84Type* AddWGS84Type(TMiniAppWindow* window, TMiniAppMenuPopup* popup) {
  return window->AddHelper(std::make_unique<TWGS84Type>(window, popup));
}

}  // namespace zelkor
