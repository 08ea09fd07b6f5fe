// TMiniAppWindow: the framework's top-level window. The main window and every
// tool window and common dialog derive from it. It has its own window class,
// a caption (the title), a soft-key menu bar (the window's menu), command
// tables, and a message loop of its own: the main window runs the program's
// loop, every other window a modal loop while its owner is disabled.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/control.h"

namespace zelkor {

class TMiniAppMainMenu;

using TMiniAppErrorEvent = TMiniAppEvent<void(DWORD code, const std::string& text, TMiniAppControl* sender)>;

// One entry of a window's command tables.
struct TCommandEntry {
  TMiniAppObject* sender;
  UINT_PTR key;  // a child's window handle, or a 16-bit command number
  TMiniAppNotifyEvent handler;
};

enum : int32_t { kWindowFullScreen = 0, kWindowCentredDialog = 2 };

// Helper objects a window owns (load/save and coordinate-notation helpers).
class TMiniAppHelper {
 public:
  virtual ~TMiniAppHelper() = default;
};

class TMiniAppWindow : public TMiniAppControl {
 public:
  // owner: the window over which this one is shown; none for the main window.
  // scrollable: the window scrolls its content with a vertical bar.
  explicit TMiniAppWindow(TMiniAppWindow* owner, bool scrollable = false);
  ~TMiniAppWindow() override;

  // Value protocol (remembered inputs).
  virtual int GetValueCount() { return 0; }
  virtual std::wstring GetValue(int index) { return {}; }
  virtual void SetValue(int index, const std::wstring& text) {}
  virtual void AfterLoadState() {}
  // Messages the framework does not handle itself; true when handled.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }

  void CreateWnd(const std::wstring& className, int fontPoints, bool fixedPitch, bool doneButton);
  void RunMainLoop();
  int ShowModal();
  void ApplyShellStyle();
  // Destroys the system window while the whole object still exists, so that
  // a derived HandleMessage still sees WM_DESTROY. The destructor does it
  // otherwise.
  void DestroyHandle();

  void SetCaption(const std::wstring& text);
  void SetCaptionText(const std::wstring& text);
  const std::wstring& Caption() const { return caption_; }
  const std::wstring& ClassName() const { return className_; }

  int MessageBox(const std::wstring& text, UINT flags);
  int ErrorBox(const std::wstring& text) { return MessageBox(text, MB_ICONHAND); }
  int WarningBox(const std::wstring& text) { return MessageBox(text, MB_ICONEXCLAMATION); }
  int HintBox(const std::wstring& text) { return MessageBox(text, MB_ICONEXCLAMATION); }
  int InfoBox(const std::wstring& text) { return MessageBox(text, MB_ICONASTERISK); }
  int QuestionBox(const std::wstring& text, bool withCancel) {
    return MessageBox(text, MB_ICONQUESTION | (withCancel ? MB_YESNOCANCEL : MB_YESNO));
  }
  int ErrorMessage(const std::wstring& text) { return ErrorBox(text); }
  int QuestionMessage(const std::wstring& text, bool withCancel) { return QuestionBox(text, withCancel); }
  void ReportError(const std::wstring& text);

  TMiniAppMainMenu* GetMainMenu();
  void CreateMenuBar();  // the main menu as the window's menu bar
  static SIZE GetScreenSize();
  static bool IsLargeScreen();
  int NextControlId() { return layoutCounter_++; }
  void ResetControlId() { layoutCounter_ = 0; }

  template <class T>
  T* AddHelper(std::unique_ptr<T> helper) {
    T* raw = helper.get();
    helpers_.push_back(std::move(helper));
    return raw;
  }

  // Command tables: the last matching registration wins.
  void AddCommandByHandle(TMiniAppObject* sender, HWND handle, const TMiniAppNotifyEvent& handler);
  void AddCommandById(TMiniAppObject* sender, uint16_t id, const TMiniAppNotifyEvent& handler);
  const TCommandEntry* FindCommandByHandle(HWND handle) const;
  const TCommandEntry* FindCommandById(uint16_t id) const;
  bool DoMenuCommand(uint16_t id);
  bool DoControlCommand(HWND handle);

  // Lays the window out at its client size; a tool window or dialog whose
  // controls do not fit that width is laid out on the narrowest wider canvas
  // they fit and scrolls sideways, and one whose controls reach below its
  // client area scrolls downwards (canvas_fit.h).
  void WMSize(int width, int height);
  // A window lays its controls out in its constructor as it makes them; the
  // fit to the canvas follows once they are all made: the first control
  // made asks for it (posted), ShowModal runs it at the latest. A tool
  // window draws nothing until then: each control made, sized or given its
  // font in a shown window would be drawn at once, and under Wine every
  // drawing of a control (above all the scroll bars of a text pane) costs
  // many calls to the window server.
  void RequestCanvasFit();
  void FitCanvasNow();
  // A window whose controls still wait for their fit to the canvas gets it
  // first: the fit lays them out from the canvas's top left corner, which
  // would undo the scroll, and a window that draws nothing yet moves none.
  void ScrollTo(int bar, int target) override;
  using TMiniAppControl::ScrollTo;
  // Activation steps of our own (shell state, title, modal child to the
  // front); never moves the keyboard focus.
  void WMActivate(WPARAM wParam, LPARAM lParam);
  void WMNotify(const NMHDR& header);

  HMENU MenuHandle() const { return menu_; }
  DWORD Style() const { return style_; }

  TMiniAppNotifyEvent OnClose;
  TMiniAppNotifyEvent OnShow;
  TMiniAppErrorEvent OnError;
  bool ShowSipButton = true, ShowStartIcon = true, ShowTaskBar = true;
  int32_t ModalResult = 1;
  HWND PaintChild = nullptr;
  // WM_USER + 1 also runs the activation steps; a window that receives it
  // as a frequent notification (the GPS page) turns that off.
  bool ActivateOnToolNotify = true;
  // The window holds work the user typed that only it keeps, and its
  // OnCloseQuery asks about it: Esc (IDCANCEL) and the end of the session ask
  // it too, instead of ending the window at once.
  bool GuardsUnsavedWork = false;

 private:
  HMENU menu_ = nullptr;
  std::wstring className_;
  std::unique_ptr<TMiniAppMainMenu> mainMenu_;
  DWORD style_ = 0;
  std::wstring caption_;
  std::vector<TCommandEntry> byHandle_;
  std::vector<TCommandEntry> byId_;
  bool doneButton_ = false;
  int32_t layoutCounter_ = 0;
  std::vector<std::unique_ptr<TMiniAppHelper>> helpers_;
  bool classRegistered_ = false;
  bool canvasFitPending_ = false;
  bool drawingHeld_ = false;  // WM_SETREDRAW off from CreateWnd until the first fit
  int layoutDepth_ = 0;     // WMSize calls in progress: showing a bar sizes the client again
  int layoutsStarted_ = 0;  // tells an outer WMSize that a nested one laid the window out

  // The canvas width the controls fit (the client width where they fit it),
  // the window laid out at it.
  int LayOutOnCanvas(int width, int height);
  // Sets the sideways bar over the canvas and the downward bar over the
  // lowest control, showing a bar where one is needed.
  void FitScrollBars(int canvas, int width, int height);
};

// The one window procedure of every framework window class.
LRESULT CALLBACK MiniAppWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Private message that stands for the activation WM_USER + 1 asks for: runs
// the framework's activation steps without the system's focus handling.
inline constexpr UINT WM_MINIAPP_SYNTHETIC_ACTIVATE = WM_APP + 0x101;
// Private message that runs the fit to the canvas a window asked for.
inline constexpr UINT WM_MINIAPP_FIT_CANVAS = WM_APP + 0x102;
// Private message: the control (wParam) took the focus; scroll it into view.
inline constexpr UINT WM_MINIAPP_SHOW_FOCUS = WM_APP + 0x103;

}  // namespace zelkor
