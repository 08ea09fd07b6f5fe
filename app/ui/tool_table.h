// Every tool of the main window, in button order: its bitmap, its caption
// (a language-text number), the menu it is listed in, and how its window is
// made. A tool whose window is not part of the program yet has no factory;
// its button and menu item then say that it is not available.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelkor {

class TMiniAppWindow;

// Makes a tool window over the owner (the window's CreateWnd has run).
using TToolFactory = std::function<std::unique_ptr<TMiniAppWindow>(TMiniAppWindow* owner)>;

enum class TToolPopup { Main, Category1, Category2, Category3, Category4, Category5, Settings, None };

// What the button does besides opening a tool window.
enum class TToolAction { Window, Help, Close };

// A service of the device a tool cannot work without.
enum class TToolNeed { Nothing, Gps, TextMessages };

struct TToolRow {
  std::wstring base;  // bitmap "BM_" + base (+ "_2" on large screens)
  int text;           // caption: language text
  TToolPopup popup;
  TToolAction action = TToolAction::Window;
  TToolNeed need = TToolNeed::Nothing;
  TToolFactory factory;  // none: not available yet
};

// The 48 rows; tests may change them before the main window is made.
std::vector<TToolRow>& ToolTable();
// The row of the tool with this base name, or none.
const TToolRow* FindToolRow(const std::wstring& base);

}  // namespace zelkor
