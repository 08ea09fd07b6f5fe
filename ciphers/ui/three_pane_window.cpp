#include "ciphers/ui/three_pane_window.h"

#include "framework/ui/window_helpers.h"

namespace zelkor {

void TThreePaneWindow::BuildPaneMenu(const std::array<int, 3>& texts) {
  TMiniAppMainMenu* menu = GetMainMenu();
  CloseItem = AddMenuItem(this, menu, ToolText(4),
                          TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { PostMessageW(Handle, WM_CLOSE, 0, 0); }));
  MenuPopup = menu->AddPopup(ToolText(0));
  OpenMenu = MenuPopup->AddPopup(ToolText(170));
  SaveMenu = MenuPopup->AddPopup(ToolText(171));
  MenuPopup->AddSeparator();
  PasteMenu = MenuPopup->AddPopup(ToolText(172));
  CopyMenu = MenuPopup->AddPopup(ToolText(173));
  MenuPopup->AddSeparator();
  for (size_t i = 0; i < 3; ++i) {
    const std::wstring caption = ToolText(texts[i]);
    // The panes are looked up when the entry is chosen: the menu is built
    // before the controls.
    OpenItems[i] = AddMenuItem(this, OpenMenu, caption, TMiniAppNotifyEvent::Fn([this, i, caption](TMiniAppObject*) {
                                 OpenInto(panes_[i].pane, caption, panes_[i].wrap);
                               }));
    SaveItems[i] = AddMenuItem(this, SaveMenu, caption, TMiniAppNotifyEvent::Fn([this, i, caption](TMiniAppObject*) {
                                 SaveFrom(panes_[i].pane, caption);
                               }));
    PasteItems[i] = AddMenuItem(this, PasteMenu, caption, TMiniAppNotifyEvent::Fn([this, i](TMiniAppObject*) {
                                  PasteInto(panes_[i].pane, panes_[i].wrap);
                                }));
    CopyItems[i] = AddMenuItem(this, CopyMenu, caption, TMiniAppNotifyEvent::Fn([this, i](TMiniAppObject*) {
                                 panes_[i].pane->CopyToClipboard(true);
                               }));
  }
  HelpItem = AddMenuItem(this, MenuPopup, ToolText(135), TMiniAppNotifyEvent::Of<&TCipherPaneWindow::HelpCommand>(this));
  AddDialogIO(this, MenuPopup);
  menu->CreateMenuBar();
}

void TThreePaneWindow::SetMenuPanes(const std::array<TMenuPane, 3>& panes) {
  panes_ = panes;
  SetPanes(panes[0].pane, panes[2].pane, panes[0].pane);
}

}  // namespace zelkor
