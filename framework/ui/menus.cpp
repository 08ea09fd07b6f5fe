/*
 * Builds Win32 menus through small wrapper objects and fits their popups to a given height and
 * width. Each wrapper owns the item and popup objects made through it, so the pointers it returns
 * live as long as it does. A failed append still returns an object, with `Id` 0 for an item or a
 * null `Menu` for a popup. Fitting walks a menu tree with one shared set of measurements, so a
 * menu has to be filled before it is fitted or shown as the menu bar.
 */
#include "framework/ui/menus.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
  // The number is only peeked at here and taken once the append succeeds, so a failed append uses
  // none up.
  const uint32_t id = PeekNextCommandId();
  if (AppendMenuW(Menu, flags, id, caption)) {
    item->Id = TakeCommandId();
  } else if (Window) {
    Window->ErrorBox(LanguageMessageText(kAppendFailedText, kAppendFailed));
  }
  // Kept even after a failure, so callers get no null pointer. Growing the vector moves the
  // `unique_ptr`, not the item, so pointers handed out earlier stay valid.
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
    // Null marks a popup that has no system menu; `CreateMenuBar` skips it.
    popup->Menu = nullptr;
  }
  popups_.push_back(std::move(popup));
  return popups_.back().get();
}

TMiniAppMainMenu::TMiniAppMainMenu(TMiniAppWindow* window) : TMiniAppMenuPopup(window) {
  Menu = window ? window->MenuHandle() : nullptr;
  if (!Menu && window) window->ErrorBox(LanguageMessageText(1464, u"Could not create main menu!"));
}

namespace {

// The menu font as the system reports it.
bool MenuFont(LOGFONTW& font) {
  NONCLIENTMETRICSW metrics{};
  // The system call fails unless the structure states its own size.
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
  font = metrics.lfMenuFont;
  return true;
}

// `lfHeight` may be negative, hence the absolute value. With -12 the text needs 18; if
// SM_CYMENUSIZE is 19, an item gets 19 and a separator 9. Without a font, SM_CYMENU stands in for
// the text height.
int ItemHeightFor(const LOGFONTW* font, bool separator) {
  const int text = font ? std::abs(static_cast<int>(font->lfHeight)) + 6 : GetSystemMetrics(SM_CYMENU);
  const int item = std::max(text, GetSystemMetrics(SM_CYMENUSIZE));
  return separator ? item / 2 : item;
}

// The system's metrics and the menu font, read once for a whole menu tree:
// asking the system for them item by item made opening the main window
// noticeably slower.
class TMenuMeasure {
 public:
  TMenuMeasure() : dc_(GetDC(nullptr)) {
    LOGFONTW font{};
    const LOGFONTW* menuFont = MenuFont(font) ? &font : nullptr;
    if (menuFont) font_ = CreateFontIndirectW(menuFont);
    itemHeight_ = ItemHeightFor(menuFont, false);
    separatorHeight_ = ItemHeightFor(menuFont, true);
    if (dc_ && font_) old_ = SelectObject(dc_, font_);
    // The room the system gives every item for a check mark, a submenu
    // arrow and the gaps around them.
    itemRoom_ = 2 * GetSystemMetrics(SM_CXMENUCHECK) + 4 * GetSystemMetrics(SM_CXEDGE) + 8;
    edge_ = 2 * GetSystemMetrics(SM_CYEDGE);
  }
  ~TMenuMeasure() {
    // The old font goes back first, because a font must not be deleted while a device context has
    // it selected.
    if (old_) SelectObject(dc_, old_);
    if (font_) DeleteObject(font_);
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  // A copy would delete the font and release the device context a second time.
  TMenuMeasure(const TMenuMeasure&) = delete;
  TMenuMeasure& operator=(const TMenuMeasure&) = delete;

  int ItemHeight(bool separator) const { return separator ? separatorHeight_ : itemHeight_; }
  int Edge() const { return edge_; }
  // What an item's text takes in the menu font, plus the system's room.
  int ItemWidth(HMENU menu, int position) const {
    // Without a font or device context widths count as 0, so `FitMenu` then picks columns over
    // scrolling.
    if (!dc_ || !font_) return 0;
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    SIZE size{};
    GetTextExtentPoint32W(dc_, text, static_cast<int>(wcslen(text)), &size);
    return size.cx + itemRoom_;
  }

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int itemHeight_ = 0, separatorHeight_ = 0, itemRoom_ = 0, edge_ = 0;
};

void SetMenuBreak(HMENU menu, int position, bool on) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  // The present type is read first so that changing the break flag keeps the other type flags,
  // such as the separator's.
  if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return;
  info.fType = on ? info.fType | MFT_MENUBARBREAK : info.fType & ~MFT_MENUBARBREAK;
  SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
}

// Fits submenus first, then collects the positions where a new column must start, and applies them
// only if the columns fit the width together.
void FitMenu(const TMenuMeasure& measure, HMENU menu, int height, int width) {
  const int count = GetMenuItemCount(menu);
  int column = measure.Edge();
  int columnWidth = 0, columnsWidth = 0;
  std::vector<int> breaks;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (info.hSubMenu) FitMenu(measure, info.hSubMenu, height, width);
    const int item = measure.ItemHeight((info.fType & MFT_SEPARATOR) != 0);
    // With height 100, edge 4 and items of 20, four items bring the column to 84; the fifth would
    // make 104, so the break falls at position 4. Position 0 gets none, as it would leave an empty
    // column before it.
    if (column + item > height && i > 0) {
      breaks.push_back(i);
      column = measure.Edge();
      columnsWidth += columnWidth;
      columnWidth = 0;
    }
    column += item;
    if (!(info.fType & MFT_SEPARATOR)) columnWidth = std::max(columnWidth, measure.ItemWidth(menu, i));
  }
  // The last column has no break after it, so its width is added here.
  columnsWidth += columnWidth;
  if (breaks.empty()) return;
  // Columns of 130 and 120 need 250: too wide for 240, so no break is set and the menu scrolls.
  if (columnsWidth <= width) {
    for (int i : breaks) SetMenuBreak(menu, i, true);
    return;
  }
  // Columns side by side would run off the screen: one column that scrolls.
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_MAXHEIGHT;
  info.cyMax = static_cast<UINT>(height);
  // The limit covers this menu alone; the recursion has already dealt with its submenus.
  SetMenuInfo(menu, &info);
}

}  // namespace

int MenuItemHeight(bool separator) {
  LOGFONTW font{};
  return ItemHeightFor(MenuFont(font) ? &font : nullptr, separator);
}

// The temporary lives until the call ends, so the whole recursion shares one measurement.
void FitMenuToScreen(HMENU menu, int height, int width) { FitMenu(TMenuMeasure(), menu, height, width); }

void TMiniAppMainMenu::CreateMenuBar() {
  if (!Window) return;
  // Below the menu bar the popups have the rest of the device's screen.
  const platform::DeviceScreenSize screen = platform::GetDeviceScreen();
  const TMenuMeasure measure;
  for (const auto& popup : popups_) {
    if (popup->Menu) FitMenu(measure, popup->Menu, screen.height - 2 * GetSystemMetrics(SM_CYMENUSIZE), screen.width);
  }
  if (!platform::AttachMenuBar(Window->Handle, Menu)) {
    // Read straight after the failure, before another system call can replace the code.
    const DWORD error = GetLastError();
    Window->ErrorMessage(LanguageMessageText(1467, u"CreateMenuBar ERROR %d!", {static_cast<int64_t>(error)}));
  }
}

TMiniAppMenuItem* AddMenuItem(TMiniAppWindow* window, TMiniAppMenuPopup* popup, const std::wstring& caption,
                              const TMiniAppNotifyEvent& handler) {
  TMiniAppMenuItem* item = popup->AddItem(caption);
  item->Menu = popup->Menu;
  // An item whose append failed has no command number, so its handler is not registered.
  if (window && item->Id != 0) window->AddCommandById(item, item->Id, handler);
  return item;
}

}  // namespace zelkor
