#include "framework/ui/menus.h"

#include <string>

#include "framework/ui/registries.h"
#include "framework/ui/window.h"
#include "platform/ce_shell.h"

namespace zelkor {

void TMiniAppMenuItem::SetChecked(bool checked) {
  CheckMenuItem(Menu, Id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

TMiniAppMenuItem* TMiniAppMenuPopup::Append(UINT flags, const wchar_t* caption) {
  auto item = std::make_unique<TMiniAppMenuItem>();
  item->Menu = Menu;
  const uint32_t id = PeekNextCommandId();
  if (AppendMenuW(Menu, flags, id, caption)) {
    item->Id = TakeCommandId();
  } else if (Window) {
    Window->ErrorBox(L"Could not AppendMenu menu!");
  }
  items_.push_back(std::move(item));
  return items_.back().get();
}

TMiniAppMenuItem* TMiniAppMenuPopup::AddItem(const std::wstring& caption) {
  return Append(MF_STRING, caption.c_str());
}

TMiniAppMenuItem* TMiniAppMenuPopup::AddSeparator() { return Append(MF_SEPARATOR, nullptr); }

TMiniAppMenuPopup* TMiniAppMenuPopup::AddPopup(const std::wstring& caption) {
  auto popup = std::make_unique<TMiniAppMenuPopup>(Window);
  popup->Menu = CreatePopupMenu();
  if (!popup->Menu) {
    if (Window) Window->ErrorBox(L"Could not create Popupmenu!");
  } else if (!AppendMenuW(Menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup->Menu), caption.c_str())) {
    if (Window) Window->ErrorBox(L"Could not AppendMenu menu!");
    DestroyMenu(popup->Menu);  // not attached anywhere: ours to free
    popup->Menu = nullptr;
  }
  popups_.push_back(std::move(popup));
  return popups_.back().get();
}

TMiniAppMainMenu::TMiniAppMainMenu(TMiniAppWindow* window) : TMiniAppMenuPopup(window) {
  Menu = window ? window->MenuHandle() : nullptr;
  if (!Menu && window) window->ErrorBox(L"Could not create main menu!");
}

void TMiniAppMainMenu::CreateMenuBar() {
  if (!Window) return;
  if (!platform::AttachMenuBar(Window->Handle, Menu)) {
    Window->ErrorMessage(L"CreateMenuBar ERROR " + std::to_wstring(GetLastError()) + L"!");
  }
}

TMiniAppMenuItem* AddMenuItem(TMiniAppWindow* window, TMiniAppMenuPopup* popup, const std::wstring& caption,
                              const TMiniAppNotifyEvent& handler) {
  TMiniAppMenuItem* item = popup->AddItem(caption);
  item->Menu = popup->Menu;
  if (window && item->Id != 0) window->AddCommandById(item, item->Id, handler);
  return item;
}

}  // namespace zelkor
