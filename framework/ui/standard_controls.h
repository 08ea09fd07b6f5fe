// The simple child controls tool windows are built from: static texts, push
// buttons, check boxes, drop-down lists and the date and time pickers. Each is
// one child window of a system control class, made at once on its parent.
#pragma once

#include <string>

#include "framework/ui/control.h"

namespace zelkor {

// Every control has the two constructor forms: bounds, or a layout rectangle.
class TMiniAppLabel : public TMiniAppControl {
 public:
  // A height of -1 asks for the screen's text height + 2.
  TMiniAppLabel(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height);
  TMiniAppLabel(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r);
  void SetAlignment(int32_t alignment);  // 0 left, 1 centre, 2 right
  int32_t Alignment = 0;
};

class TMiniAppButton : public TMiniAppControl {
 public:
  TMiniAppButton(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height);
  TMiniAppButton(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r);
};

class TMiniAppCheckBox : public TMiniAppControl {
 public:
  TMiniAppCheckBox(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height);
  TMiniAppCheckBox(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r);
  bool GetChecked();
  void SetChecked(bool checked);
  // "1" or "0", the form in which windows remember the state.
  std::string GetValueText();
  // Checked unless the text is exactly "0".
  void SetValueText(const std::string& text);
};

class TMiniAppComboBox : public TMiniAppControl {
 public:
  // What a drop-down list draws beside an item's text: the arrow button (or
  // the open list's scroll bar), the item margins and the border.
  static int ChromeWidth();

  TMiniAppComboBox(TMiniAppControl* parent, int left, int top, int width, int height);
  TMiniAppComboBox(TMiniAppControl* parent, const TControlRect& r);
  int GetCount();
  int GetItemIndex();
  void SetItemIndex(int index);
  int AddItem(const std::wstring& text);
  // The height of the closed box as the system draws it for its font: a
  // layout's rectangle for the box is the height of its open list.
  int ClosedHeight();
  // The first item after start (-1: from the top) that begins with the text,
  // ignoring case; -1 when none.
  int FindItem(const std::wstring& text, int start);
  void Clear();

 private:
  // The open list is made as wide as its widest item (up to the screen's
  // width), so a box narrower than its texts still shows them whole when open.
  void WidenListFor(const std::wstring& text);
  int widestItem_ = 0;
};

// Date-time values: days since 30 December 1899, time of day as the fraction.
class TMiniDate : public TMiniAppControl {
 public:
  TMiniDate(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height);
  TMiniDate(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r);
  double GetDate();
  void SetDate(double value);
};

class TMiniTime : public TMiniAppControl {
 public:
  TMiniTime(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height);
  TMiniTime(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r);
  double GetTime();
  void SetTime(double value);
};

// Creates the system window of a child control on its parent and gives it the
// default font; the handle is the control's.
HWND CreateChildWindow(TMiniAppControl* control, DWORD exStyle, const wchar_t* className, const std::wstring& text,
                       DWORD style);

}  // namespace zelkor
