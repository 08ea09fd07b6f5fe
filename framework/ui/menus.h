// Menus: system menus wrapped in three small classes. Command numbers come
// from one process-wide counter (from 500), so a menu command is found in its
// window's by-id table by its number alone. On a desktop the soft-key bar is
// the window's own menu bar: a top-level command item is the left soft key, a
// popup the right one.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/control.h"

namespace zelkor {

class TMiniAppWindow;

class TMiniAppMenuItem : public TMiniAppObject {
 public:
  void SetChecked(bool checked);
  HMENU Menu = nullptr;  // the menu that holds the item
  uint16_t Id = 0;       // its command number; 0 when appending failed
  int32_t Tag = 0;       // free for the program's own use
};

class TMiniAppMenuPopup {
 public:
  explicit TMiniAppMenuPopup(TMiniAppWindow* window) : Window(window) {}
  virtual ~TMiniAppMenuPopup() = default;

  TMiniAppMenuItem* AddItem(const std::wstring& caption);
  TMiniAppMenuItem* AddSeparator();
  TMiniAppMenuPopup* AddPopup(const std::wstring& caption);

  HMENU Menu = nullptr;
  TMiniAppWindow* Window;

 private:
  friend class TMiniAppMainMenu;
  // Items and sub-menus live as long as the menu that made them.
  std::vector<std::unique_ptr<TMiniAppMenuItem>> items_;
  std::vector<std::unique_ptr<TMiniAppMenuPopup>> popups_;
  TMiniAppMenuItem* Append(UINT flags, const wchar_t* caption);
};

class TMiniAppMainMenu : public TMiniAppMenuPopup {
 public:
  explicit TMiniAppMainMenu(TMiniAppWindow* window);
  // Shows the main menu as the window's menu bar.
  void CreateMenuBar();
};

// The height of a popup menu's item (separator: a thinner line), as the
// system draws it in its menu font.
int MenuItemHeight(bool separator);
// Breaks every popup under the menu into columns where it would be taller
// than the height (the device's screen below its menu bar): the logger's
// smiley list does not fit a 240 x 320 screen in one column. Where the columns
// side by side would be wider than the width, the popup stays one column that
// scrolls instead (the logger's main popup at 240 x 320).
void FitMenuToScreen(HMENU menu, int height, int width);

// Makes a menu item in the popup and registers its handler in the window's
// by-id command table.
TMiniAppMenuItem* AddMenuItem(TMiniAppWindow* window, TMiniAppMenuPopup* popup, const std::wstring& caption,
                              const TMiniAppNotifyEvent& handler);

}  // namespace zelkor
