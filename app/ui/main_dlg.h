// TMainDlg: the program's main window. Its client area is the graphic tool
// menu: pages of 3 x 3 bitmap buttons with captions, the logo and the page
// number, rendered once per client size; a tap opens a tool, a sideways swipe
// turns the page with a slide. Its menu bar holds the exit command and the
// main popup with help, version, settings, languages and the tool categories.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/button_menu.h"
#include "app/ui/tool_table.h"
#include "framework/settings.h"
#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/menus.h"
#include "framework/ui/window.h"

namespace zelkor {

// Whether the device offers a service a tool needs; tests replace it. Without
// the services' libraries the answer is no.
using TServiceCheckFn = std::function<bool(TToolNeed need)>;
TServiceCheckFn& ServiceAvailable();

// The program's name and version as every page shows it.
inline constexpr wchar_t kProgramLabel[] = L"Zelkor 1.0";
inline constexpr COLORREF PageColor = RGB(122, 138, 196);

class TMainDlg final : public TMiniAppWindow {
 public:
  // Reads the settings, creates the window, loads the language, builds the
  // menus and the tool menu.
  explicit TMainDlg(TMiniAppWindow* owner);
  ~TMainDlg() override;

  void ComputeLayout(int width, int height) override;
  void Resize(int width, int height) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Tool menu (graphic part).
  void BuildPages(int width, int height);
  std::unique_ptr<TBitmap> DrawMenuPage(int page) const;
  // The name font size every page uses: the largest from the window's font
  // height (11 points at the least) at which every name shows whole in its
  // cell, broken between words.
  int CaptionFontSize(TCanvas& canvas) const;
  std::vector<std::wstring> CaptionRows(TCanvas& canvas, int button, bool& broken) const;
  void PaintMenu(TMiniAppObject* sender);
  void PenDown(TMiniAppControl* sender, WPARAM keys, int x, int y);
  void PenMove(TMiniAppControl* sender, WPARAM keys, int x, int y);
  void PenUp(TMiniAppControl* sender, WPARAM keys, int x, int y);
  void DrawSlide(int page, int dx);
  void DrawPage(HDC dc, int page, int x);
  int HitTest(int x, int y) const { return buttons_.HitTest(x, y); }

  // Registry and commands.
  void BuildMenus();
  void AddTool(const std::wstring& caption, const std::wstring& bitmapName, const TMiniAppNotifyEvent& launcher,
               TMiniAppMenuPopup* popup);
  void RegisterTools();
  void RunTool(const TToolFactory& factory);
  void NotAvailable(TMiniAppObject* sender);
  void ShowHelp(TMiniAppObject* sender);
  void ShowVersionPage(TMiniAppObject* sender);
  void CloseCommand(TMiniAppObject* sender);
  void ExitCommand(TMiniAppObject* sender) { CloseCommand(sender); }

  // Settings.
  void LoadSettings();
  // Says which stored numbers are not used as they stand (a font height this
  // screen cannot show, a number outside its range or no number) and what is
  // used instead, one line each (nothing when all fit).
  void ReportReplacedNumbers();
  void SaveSettings();
  bool SaveSettingsAsk(TMiniAppControl* sender);
  void ChooseLanguage(TMiniAppObject* sender);

  // For tests and the screenshots.
  TButtonMenuList& Buttons() { return buttons_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const TBitmap& Page(int page);  // drawn on first use
  int PageWidth() const { return pageWidth_; }
  // The rows of the button's name as its page shows them, the cell's size.
  std::vector<std::wstring> ShownCaption(int button);
  int CaptionSize() const { return captionFontSize_; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int IconSize() const { return iconSize_; }
  TMiniAppMenuPopup* LanguagePopup() const { return languagePopup_; }
  const std::vector<TMiniAppMenuItem*>& LanguageItems() const { return languageItems_; }
  const std::vector<TMiniAppMenuItem*>& ToolItems() const { return toolItems_; }
  TMiniAppMenuPopup* MainPopup() const { return mainPopup_; }
  const std::wstring& SettingsFile() const { return settingsFile_; }
  // Pause after each step of the page slide, so the slide can be seen.
  int SlidePauseMs = 6;
  int SlideSteps = 0;  // steps drawn by the last slide

 private:
  void MakeLayout(int width, int height);

  bool penDown_ = false;
  int pressed_ = -1;
  int downX_ = 0, downY_ = 0;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  int slots_ = 9;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int iconSize_ = 0;
  mutable int captionFontSize_ = 0;  // 0: not measured for this page size yet
  mutable std::unique_ptr<TBitmap> inkScratch_;  // where names are drawn to be measured
  int columns_ = 3, rows_ = 3;
  TBitmapList pages_;
  TButtonMenuList buttons_;
  TMiniAppMenuItem* exitItem_ = nullptr;
  TMiniAppMenuPopup* mainPopup_ = nullptr;
  TMiniAppMenuItem* helpItem_ = nullptr;
  TMiniAppMenuItem* versionItem_ = nullptr;
  TMiniAppMenuPopup* settingsPopup_ = nullptr;
  TMiniAppMenuPopup* categories_[5] = {};
  TMiniAppMenuPopup* languagePopup_ = nullptr;
  std::vector<TMiniAppMenuItem*> languageItems_;
  std::vector<TMiniAppMenuItem*> toolItems_;
  std::wstring settingsFile_;
  // The numbers read from Zelkor.ini that are not used as they stand.
  std::vector<TStoredNumberReplaced> replacedNumbers_;
  bool ready_ = false;
  int clientWidth_ = -1, clientHeight_ = -1;
};

// The running program's main window (none before and after the main loop).
inline TMainDlg* MainDlg = nullptr;

}  // namespace zelkor
