// TMiniAppControl: the base of every visible element, top-level windows and
// child controls alike. A thin wrapper around one system window (Handle) with
// its place in the parent/child tree, stored bounds, text, colours, font, the
// layout list and the events that the window procedure fires.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/miniapp_event.h"

namespace zelkor {

// The root of the framework's objects: what an event names as its sender.
class TMiniAppObject {
 public:
  virtual ~TMiniAppObject() = default;
};

class TMiniAppControl;
class TMiniAppWindow;
class TMiniAppLabel;
class TMiniAppButton;
class TMiniAppEdit;
class TMiniAppComboBox;
class TMiniAppCheckBox;
class TMiniAppScrollBox;
class TMiniDate;
class TMiniTime;

using TMiniAppNotifyEvent = TMiniAppEvent<void(TMiniAppObject* sender)>;
using TMiniAppMouseEvent = TMiniAppEvent<void(TMiniAppControl* sender, WPARAM keys, int x, int y)>;
using TMiniAppResizeEvent = TMiniAppEvent<void(TMiniAppControl* sender, int width, int height)>;
using TMiniAppCloseQueryEvent = TMiniAppEvent<bool(TMiniAppControl* sender)>;
using TMiniAppTreeSelectEvent = TMiniAppEvent<void(TMiniAppControl* sender, HANDLE item)>;
using TMiniAppScrollEvent = TMiniAppEvent<void(TMiniAppControl* sender, int change)>;

// A layout rectangle in the client coordinates of the window.
struct TControlRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const TControlRect&, const TControlRect&) = default;
};

// The rectangles a window's ComputeLayout fills, one per owned control in
// creation order.
class TControlsPos {
 public:
  explicit TControlsPos(int count = 0) : Rects(count < 0 ? 0 : count) {}
  int Count() const { return static_cast<int>(Rects.size()); }
  void SetCount(int count) { Rects.resize(count < 0 ? 0 : count); }
  TControlRect GetRect(int index) const { return Rects.at(index); }
  std::vector<TControlRect> Rects;
};

class TMiniAppControl : public TMiniAppObject {
 public:
  TMiniAppControl(TMiniAppControl* parent, std::wstring text, int left, int top, int width, int height);
  ~TMiniAppControl() override;
  TMiniAppControl(const TMiniAppControl&) = delete;
  TMiniAppControl& operator=(const TMiniAppControl&) = delete;

  // Virtual operations.
  virtual void GetClientRect(RECT& rect);
  virtual void SetFocus();
  virtual void Scroll(int bar, WPARAM code);
  virtual void ComputeLayout(int width, int height) {}
  virtual void Resize(int width, int height);
  // WM_NOTIFY from this control's system window, routed by its window; the
  // list and tree views answer it.
  virtual void Notify(const NMHDR& header) {}

  // Typed adders: take ownership of a newly made control, return it unchanged.
  TMiniAppLabel* AddLabel(TMiniAppLabel* c);
  TMiniAppEdit* AddEdit(TMiniAppEdit* c);
  TMiniAppScrollBox* AddScrollBox(TMiniAppScrollBox* c);
  TMiniAppButton* AddButton(TMiniAppButton* c);
  TMiniAppComboBox* AddComboBox(TMiniAppComboBox* c);
  TMiniAppCheckBox* AddCheckBox(TMiniAppCheckBox* c);
  TMiniDate* AddDate(TMiniDate* c);
  TMiniTime* AddTime(TMiniTime* c);
  // The list and tree views (and any later control) use the general form.
  template <class T>
  T* AddControl(T* c) {
    Controls.emplace_back(static_cast<TMiniAppControl*>(c));
    return c;
  }
  int ControlCount() const { return static_cast<int>(Controls.size()); }
  TMiniAppControl* ControlAt(int i) const { return Controls.at(i).get(); }

  // Structure and bounds.
  void AddChild(TMiniAppControl* control) { Children.push_back(control); }
  TMiniAppControl* FindChildByHandle(HWND handle) const;
  void UpdateBounds(bool sizeOnly);
  void SetHeight(int h);
  int GetClientHeight();
  int GetClientWidth();
  void SetWindowLong(LONG_PTR value, int which);
  void Invalidate();

  // Text.
  std::wstring GetText();
  void SetText(const std::wstring& text);

  // Colours and font.
  void SetTextColor(COLORREF colour);
  void SetBackColor(COLORREF colour);
  virtual bool UsesDefaultFont() { return true; }
  void ApplyDefaultFont(HWND window);
  HFONT WindowFont();
  void SetFont(HFONT font);
  SIZE TextExtent(const std::wstring& text);
  int TextWidth(const std::wstring& text) { return TextExtent(text).cx; }
  int CharsPerLine();

  // Command handler.
  void SetOnCommand(const TMiniAppNotifyEvent& handler);
  bool CloseQuery();

  // Edit selection (edit fields).
  int GetSelStart();
  int GetSelLength();
  void SetSelStart(int p);
  void SetSelLength(int n);
  std::wstring GetSelText();
  void ReplaceSelection(const std::wstring& text);
  void ScrollCaret();

  // Clipboard.
  void CopyToClipboard(bool whole);
  void CutToClipboard(bool whole);
  void CopyStringToClipboard(const std::wstring& text);

  // Layout and scrolling.
  void SetControlsPos(std::unique_ptr<TControlsPos> list) { ControlsPos = std::move(list); }
  void MoveToRect(const TControlRect& r);
  void SetScrollRange(int min, int max, int page);
  // The vertical bar over the content down to the last control's bottom (or
  // content_bottom), with page = the client height, so that the thumb shows
  // how much of the content is in view.
  void UpdateScrollRange(int page);
  void UpdateScrollRange(int page, int content_bottom);
  void WMVScroll(WPARAM wParam) { Scroll(SB_VERT, wParam); }
  // The mouse wheel (or the sideways wheel with SB_HORZ): rows per notch as
  // the system's setting says.
  void WheelScroll(int delta, int bar = SB_VERT);
  // The bar's position moved to target (clamped by the bar), the content
  // with it.
  virtual void ScrollTo(int bar, int target);
  void ScrollTo(int target) { ScrollTo(SB_VERT, target); }
  // Scrolls the window's content so that the child (or the child holding
  // it) lies in view, as far as the bars reach.
  void ScrollIntoView(HWND child);
  int ScrollRow();
  void WMHScroll(WPARAM wParam) { Scroll(SB_HORZ, wParam); }
  void ApplyAnchors();
  void ReadBounds();

  // Fields (public, as the windows built on them read and set them directly).
  COLORREF TextColor = RGB(0, 0, 0);
  TMiniAppNotifyEvent OnCloseUp, OnEditChange, OnEditUpdate, OnSelChange;
  bool OwnColors = false;
  COLORREF BackColor = RGB(255, 255, 255);
  HBRUSH Brush = nullptr;
  HWND Handle = nullptr;
  HWND ModalChild = nullptr;
  TMiniAppNotifyEvent OnCommand;
  TMiniAppMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
  TMiniAppNotifyEvent OnPaint, OnEraseBkgnd;
  TMiniAppResizeEvent OnResize;
  TMiniAppCloseQueryEvent OnCloseQuery;
  TMiniAppTreeSelectEvent OnTreeSelect;
  int32_t Id = 0;
  int32_t Tag = 0;  // free for the program's own use
  bool Transparent = false;
  TMiniAppWindow* OwnerWindow = nullptr;
  TMiniAppControl* Parent = nullptr;
  std::vector<TMiniAppControl*> Children;
  std::unique_ptr<TControlsPos> ControlsPos;
  HFONT Font = nullptr;
  bool ShowInputPanel = false;
  int32_t WindowKind = 0;
  bool Scrollable = false;
  int WheelRest = 0;  // wheel movement short of a whole notch
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  std::wstring Text;
  // SetText keeps at most this many characters; 0: no limit.
  size_t TextLimit = 0;

 protected:
  // The window that a control's notifications go to, if any (windows: none).
  std::vector<std::unique_ptr<TMiniAppControl>> Controls;

 private:
  void RebuildBrush();
};

// Free routines of the control base.
void CopyStringToClipboard(const std::wstring& text);
std::wstring GetClipboardFormatText(UINT format, HWND owner);
std::wstring GetClipboardText(HWND owner);
void ErrorBeep();
void Beep();
std::wstring TextAfterBar(const std::wstring& text);
// Blank width and client width to characters per line: the client width
// divided by the blank's width, less 3; 30 when that is not positive.
int CharsPerLineFor(int clientWidth, int blankWidth);

}  // namespace zelkor
