/*
 * Wraps system control classes (static, button, combo box, date-time picker) as child controls
 * whose window exists as soon as the constructor returns. The constructors taking a rectangle turn
 * it into left, top, width and height and delegate to the ones taking bounds, which store these in
 * the base class and then call CreateChildWindow. Afterwards the system window holds the state:
 * getters and setters mostly just send it messages. The exceptions are the label's alignment and
 * the combo box's widest item, which are cached in fields and must be kept in step with the
 * window.
 */
#include "framework/ui/standard_controls.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/ui/date_time.h"
#include "framework/ui/picker_size.h"
#include "framework/ui/registries.h"
#include "framework/ui/window.h"
#include "platform/device_screen.h"

namespace zelkor {
namespace {

// SS_NOPREFIX: labels show the user's data as it is (a cache "Müller & Söhne",
// a file name with "&"); none of the program's own captions has a mnemonic,
// the device having no keyboard to use one.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX;
// WS_TABSTOP makes the button a stop when the focus moves through a dialog with Tab; labels go
// without it.
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// BS_AUTOCHECKBOX makes the system flip the mark on a click, so no click handler has to call
// SetChecked for that.
constexpr DWORD kCheckBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// Without CBS_SORT the items stay in the order they were added, so an index from AddItem holds
// until the list is cleared. CBS_DISABLENOSCROLL shows the list's scroll bar even when all items
// fit, which is why ChromeWidth counts its width in every case.
constexpr DWORD kComboBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL;

// The screen's text height + 2, for labels that ask for a measured height.
int MeasuredLabelHeight() {
  // The null window stands for the whole screen, so this measures the font selected in the
  // screen's context, not the one the label gets later. A text height of 16 gives 18.
  HDC dc = GetWindowDC(nullptr);
  if (!dc) return 16;
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight + 2;
}

// Yields 0 when the picker reports no valid time, which a caller cannot tell from the date-time
// value 0 itself.
double GetPickerValue(HWND picker) {
  SYSTEMTIME st{};
  if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) return 0;
  return DateTimeFromSystemTime(st);
}

void SetPickerValue(HWND picker, double value) {
  SYSTEMTIME st = SystemTimeFromDateTime(value);
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

}  // namespace

// The bounds are read from the control, so a constructor must have settled Left, Top, Width and
// Height before calling this. The font is applied to the new handle, hence after the creation.
// Only a parent that is a TMiniAppWindow is asked for a canvas fit; with another parent, or none,
// the cast gives null and the step is left out.
HWND CreateChildWindow(TMiniAppControl* control, DWORD exStyle, const wchar_t* className, const std::wstring& text,
                       DWORD style) {
  EnsureCommonControls();
  HWND parent = control->Parent ? control->Parent->Handle : nullptr;
  control->Handle = CreateWindowExW(exStyle, className, text.c_str(), style, control->Left, control->Top,
                                    control->Width, control->Height, parent, nullptr, GetModuleHandleW(nullptr),
                                    nullptr);
  control->ApplyDefaultFont(control->Handle);
  if (auto* window = dynamic_cast<TMiniAppWindow*>(control->Parent)) window->RequestCanvasFit();
  return control->Handle;
}

// Label

TMiniAppLabel::TMiniAppLabel(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width,
                             int height)
    : TMiniAppControl(parent, text, left, top, width, height) {
  // The -1 has to be replaced before the window is made, since CreateChildWindow passes Height on
  // to the system as it is.
  if (Height == -1) Height = MeasuredLabelHeight();
  CreateChildWindow(this, 0, L"STATIC", text, kLabelStyle);
}

TMiniAppLabel::TMiniAppLabel(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r)
    : TMiniAppLabel(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

// Clears the bits of the alignments not asked for as well as setting the wanted one, since centre
// and right are separate bits: going from 1 to 2 drops SS_CENTER and adds SS_RIGHT. SS_LEFT is
// zero, so left is simply the absence of both, and a value outside 0 to 2 ends up as left too.
void TMiniAppLabel::SetAlignment(int32_t alignment) {
  if (alignment == Alignment) return;
  LONG_PTR style = GetWindowLongPtrW(Handle, GWL_STYLE);
  const struct {
    int32_t value;
    LONG_PTR bit;
  } pairs[] = {{0, SS_LEFT}, {1, SS_CENTER}, {2, SS_RIGHT}};
  for (const auto& p : pairs) {
    if (alignment == p.value) {
      style |= p.bit;
    } else {
      style &= ~p.bit;
    }
  }
  SetWindowLong(style, 0);
  Alignment = alignment;
}

// Button

TMiniAppButton::TMiniAppButton(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width,
                               int height)
    : TMiniAppControl(parent, text, left, top, width, height) {
  CreateChildWindow(this, 0, L"BUTTON", text, kButtonStyle);
}

TMiniAppButton::TMiniAppButton(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r)
    : TMiniAppButton(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

// Check box

TMiniAppCheckBox::TMiniAppCheckBox(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width,
                                   int height)
    : TMiniAppControl(parent, text, left, top, width, height) {
  CreateChildWindow(this, 0, L"BUTTON", text, kCheckBoxStyle);
}

TMiniAppCheckBox::TMiniAppCheckBox(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r)
    : TMiniAppCheckBox(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

bool TMiniAppCheckBox::GetChecked() { return SendMessageW(Handle, BM_GETCHECK, 0, 0) != 0; }

void TMiniAppCheckBox::SetChecked(bool checked) {
  SendMessageW(Handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::string TMiniAppCheckBox::GetValueText() { return GetChecked() ? "1" : "0"; }

// Anything but the exact text counts as checked, so "00" or "false" checks the box as "1" does.
void TMiniAppCheckBox::SetValueText(const std::string& text) { SetChecked(text != "0"); }

// Combo box

TMiniAppComboBox::TMiniAppComboBox(TMiniAppControl* parent, int left, int top, int width, int height)
    : TMiniAppControl(parent, L"", left, top, width, height) {
  CreateChildWindow(this, 0, L"ComboBox", L"", kComboBoxStyle);
}

TMiniAppComboBox::TMiniAppComboBox(TMiniAppControl* parent, const TControlRect& r)
    : TMiniAppComboBox(parent, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

int TMiniAppComboBox::GetCount() { return static_cast<int>(SendMessageW(Handle, CB_GETCOUNT, 0, 0)); }

// CB_GETCURSEL answers -1 when nothing is selected, the same value SetItemIndex uses to clear the
// selection.
int TMiniAppComboBox::GetItemIndex() { return static_cast<int>(SendMessageW(Handle, CB_GETCURSEL, 0, 0)); }

// An index outside the list clears the selection, as on Windows; Wine would
// keep the old one.
void TMiniAppComboBox::SetItemIndex(int index) {
  // With three items the indexes 0 to 2 pass and 3 becomes -1; in an empty list every index
  // becomes -1.
  if (index < 0 || index >= GetCount()) index = -1;
  SendMessageW(Handle, CB_SETCURSEL, index, 0);
}

// A failed add comes back as a negative index and leaves the list's width alone, since there is no
// new item to make room for.
int TMiniAppComboBox::AddItem(const std::wstring& text) {
  const int index = static_cast<int>(SendMessageW(Handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  if (index >= 0) WidenListFor(text);
  return index;
}

// Asks the window for its real size, because Height still holds the value given to the
// constructor, which covers the open list. Gives 0 when there is no window to ask.
int TMiniAppComboBox::ClosedHeight() {
  RECT r{};
  if (!Handle || !GetWindowRect(Handle, &r)) return 0;
  return r.bottom - r.top;
}

int TMiniAppComboBox::ChromeWidth() { return GetSystemMetrics(SM_CXVSCROLL) + 8; }

// Only ever widens: a text no wider than the widest so far returns early, so adding many items
// sends few messages. widestItem_ holds the bare text width, without chrome or the screen limit.
// With a 17 pixel scroll bar a 120 pixel text asks for 120 + 17 + 8 = 145; on a screen 480 wide a
// 500 pixel text is held to 480.
void TMiniAppComboBox::WidenListFor(const std::wstring& text) {
  const int width = TextExtent(text).cx;
  if (width <= widestItem_) return;
  widestItem_ = width;
  const int needed = width + ChromeWidth();
  const int widest = platform::GetDeviceScreen().width;
  // A width below the box's own leaves the list as wide as the box.
  SendMessageW(Handle, CB_SETDROPPEDWIDTH, std::min(needed, widest), 0);
}

// CB_FINDSTRING goes on from the top after the last item, so the result can lie at or before
// start. A caller stepping through matches must stop when the index no longer grows.
int TMiniAppComboBox::FindItem(const std::wstring& text, int start) {
  return static_cast<int>(SendMessageW(Handle, CB_FINDSTRING, start, reinterpret_cast<LPARAM>(text.c_str())));
}

void TMiniAppComboBox::Clear() {
  SendMessageW(Handle, CB_RESETCONTENT, 0, 0);
  // Without this reset, new items narrower than the old widest would return early in WidenListFor
  // and never widen the list again after the next line has shrunk it.
  widestItem_ = 0;
  SendMessageW(Handle, CB_SETDROPPEDWIDTH, 0, 0);
}

// Date and time pickers: the text argument is only kept in Text.

TMiniDate::TMiniDate(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height)
    : TMiniAppControl(parent, text, left, top, width, height) {
  CreateChildWindow(this, kPickerExStyle, DATETIMEPICK_CLASSW, L"", kDatePickerStyle);
  // The value is passed on whole; nothing here cuts it down to its date, nor SetTime's to its time
  // of day.
  SetDate(NowAsDateTime());
}

TMiniDate::TMiniDate(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r)
    : TMiniDate(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

double TMiniDate::GetDate() { return GetPickerValue(Handle); }
void TMiniDate::SetDate(double value) { SetPickerValue(Handle, value); }

TMiniTime::TMiniTime(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height)
    : TMiniAppControl(parent, text, left, top, width, height) {
  CreateChildWindow(this, kPickerExStyle, DATETIMEPICK_CLASSW, L"", kTimePickerStyle);
  SetTime(NowAsDateTime());
}

TMiniTime::TMiniTime(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r)
    : TMiniTime(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

double TMiniTime::GetTime() { return GetPickerValue(Handle); }
void TMiniTime::SetTime(double value) { SetPickerValue(Handle, value); }

}  // namespace zelkor
