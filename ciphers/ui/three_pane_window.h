#pragma once
// TThreePaneWindow: the cipher tools with three text fields (one-time pad,
// noise, RC4/XOR). The menu bar has the close entry and a popup with four
// sub-menus, Open, Save, Paste and Copy, each with one entry per field, then
// the help page and loading and saving the window's values. A field's
// entry text also captions its file chooser.
#include <array>
#include <optional>
#include <string>

#include "ciphers/ui/cipher_pane_window.h"

namespace zelkor {

struct TMenuPane {
  TMiniAppEdit* pane = nullptr;
  int text = 0;           // language text of its menu entries
  TCipherPaneWindow::TPaneWrap wrap;  // what an opened or pasted text becomes
};

class TThreePaneWindow : public TCipherPaneWindow {
 public:
  TMiniAppMenuPopup* OpenMenu = nullptr;
  TMiniAppMenuPopup* SaveMenu = nullptr;
  TMiniAppMenuPopup* PasteMenu = nullptr;
  TMiniAppMenuPopup* CopyMenu = nullptr;
  std::array<TMiniAppMenuItem*, 3> OpenItems{}, SaveItems{}, PasteItems{}, CopyItems{};

 protected:
  TThreePaneWindow(TMiniAppWindow* owner, TCipherWindowSpec spec) : TCipherPaneWindow(owner, std::move(spec)) {}
  // The menu bar, with the entry texts of the three fields.
  void BuildPaneMenu(const std::array<int, 3>& texts);
  // The fields the menu works on; the wrap width comes from the first.
  void SetMenuPanes(const std::array<TMenuPane, 3>& panes);
  // The bytes the literal notation typed into a field stands for, or nothing
  // after the error box naming the field (language text nameText) and its
  // first code that is no byte: a code is never taken modulo 256, nor a
  // character Windows-1252 has no byte for read as "?", which would compute
  // with bytes the user never wrote.
  std::optional<std::string> ReadLiteralBytes(TMiniAppControl* field, int nameText);

 private:
  std::array<TMenuPane, 3> panes_;
};

}  // namespace zelkor
