// Helper objects a tool window adds to one of its popup menus with one call:
// TDialogIO saves all remembered values of the window to an .ini file the
// user chooses and loads them back; TWGS84Type lets the user choose how
// coordinates are written (decimal degrees, degrees and minutes, or degrees,
// minutes and seconds), for every window until the program ends. The window
// keeps its helpers and frees them with itself.
#pragma once

#include <string>

#include "framework/ui/menus.h"
#include "framework/ui/window.h"

namespace zelkor {

class TDialogHelp : public TMiniAppHelper, public TMiniAppObject {
 public:
  TDialogHelp(TMiniAppWindow* window, TMiniAppMenuPopup* popup) : Window(window), Popup(popup) {}
  TMiniAppWindow* Window;
  TMiniAppMenuPopup* Popup;  // the menu the helper adds to
};

class TDialogIO : public TDialogHelp {
 public:
  // A separator, then the load item (text 379) and the save item (text 380).
  TDialogIO(TMiniAppWindow* window, TMiniAppMenuPopup* popup);
  void LoadCommand(TMiniAppObject* sender);
  void SaveCommand(TMiniAppObject* sender);
  TMiniAppMenuItem* LoadItem = nullptr;
  TMiniAppMenuItem* SaveItem = nullptr;
};

class TWGS84Type : public TDialogHelp {
 public:
  // A separator, then a sub-menu (text 386) with the three notations (texts
  // 387, 388, 389), the current one checked.
  TWGS84Type(TMiniAppWindow* window, TMiniAppMenuPopup* popup);
  void SelectDecimal(TMiniAppObject* sender);
  void SelectMinutes(TMiniAppObject* sender);
  void SelectSeconds(TMiniAppObject* sender);
  void UpdateChecks();
  TMiniAppMenuPopup* SubMenu = nullptr;
  TMiniAppMenuItem* DecimalItem = nullptr;
  TMiniAppMenuItem* MinutesItem = nullptr;
  TMiniAppMenuItem* SecondsItem = nullptr;
};

// The filter of the values files: "All (*.ini)", NUL, "*.ini", NUL.
const std::wstring& DialogIOFilter();

// Made in the window's popup and kept (and freed) by the window.
TDialogIO* AddDialogIO(TMiniAppWindow* window, TMiniAppMenuPopup* popup);
TWGS84Type* AddWGS84Type(TMiniAppWindow* window, TMiniAppMenuPopup* popup);

}  // namespace zelkor
