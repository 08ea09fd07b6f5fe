#include "framework/ui/menus.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/ui/dialogs_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/window.h"
#include "platform/ce_shell.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

constexpr int kAppendFailedText = 1462;
constexpr char16_t kAppendFailed[] = u"Could not AppendMenu menu!";

}  // namespace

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
    Window->ErrorBox(LanguageMessageText(kAppendFailedText, kAppendFailed));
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
    if (Window) Window->ErrorBox(LanguageMessageText(1463, u"Could not create Popupmenu!"));
  } else if (!AppendMenuW(Menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup->Menu), caption.c_str())) {
    if (Window) Window->ErrorBox(LanguageMessageText(kAppendFailedText, kAppendFailed));
    DestroyMenu(popup->Menu);  // not attached anywhere: ours to free
    popup->Menu = nullptr;
  }
  popups_.push_back(std::move(popup));
  return popups_.back().get();
}

TMiniAppMainMenu::TMiniAppMainMenu(TMiniAppWindow* window) : TMiniAppMenuPopup(window) {
  Menu = window ? window->MenuHandle() : nullptr;
  if (!Menu && window) window->ErrorBox(LanguageMessageText(1464, u"Could not create main menu!"));
}

int MenuItemHeight(bool separator) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  int text = GetSystemMetrics(SM_CYMENU);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    text = std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight)) + 6;
  }
  const int item = std::max(text, GetSystemMetrics(SM_CYMENUSIZE));
  return separator ? item / 2 : item;
}

void FitMenuToHeight(HMENU menu, int height) {
  const int count = GetMenuItemCount(menu);
  int column = 2 * GetSystemMetrics(SM_CYEDGE);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (info.hSubMenu) FitMenuToHeight(info.hSubMenu, height);
    const int item = MenuItemHeight((info.fType & MFT_SEPARATOR) != 0);
    if (column + item > height && i > 0) {
      info.fMask = MIIM_FTYPE;
      info.fType |= MFT_MENUBARBREAK;
      SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
      column = 2 * GetSystemMetrics(SM_CYEDGE);
    }
    column += item;
  }
}

void TMiniAppMainMenu::CreateMenuBar() {
  if (!Window) return;
  // Below the menu bar the popups have the rest of the device's screen.
  const platform::DeviceScreenSize screen = platform::GetDeviceScreen();
  for (const auto& popup : popups_) {
    if (popup->Menu) FitMenuToHeight(popup->Menu, screen.height - 2 * GetSystemMetrics(SM_CYMENUSIZE));
  }
  if (!platform::AttachMenuBar(Window->Handle, Menu)) {
    const DWORD error = GetLastError();
    Window->ErrorMessage(LanguageMessageText(1467, u"CreateMenuBar ERROR %d!", {static_cast<int64_t>(error)}));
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
