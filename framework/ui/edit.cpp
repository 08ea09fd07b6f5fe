#include "framework/ui/edit.h"

#include "framework/ui/standard_controls.h"

namespace zelkor {
namespace {
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL;
constexpr DWORD kMultiLineStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL;
}  // namespace

TMiniAppEdit::TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width,
                           int height, bool readOnly, bool multiLine)
    : TMiniAppControl(parent, text, left, top, width, height), ReadOnly(readOnly) {
  DWORD style = kEditStyle | (readOnly ? ES_READONLY : 0) | (multiLine ? kMultiLineStyle : 0);
  CreateChildWindow(this, 0, L"Edit", text, style);
}

TMiniAppEdit::TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r,
                           bool readOnly, bool multiLine)
    : TMiniAppEdit(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top, readOnly, multiLine) {}

void TMiniAppEdit::SetReadOnly(bool readOnly) {
  if (readOnly == ReadOnly) return;
  ReadOnly = readOnly;
  UpdateStyle();
}

void TMiniAppEdit::UpdateStyle() {
  // The read-only state of an existing field changes only through its message.
  SendMessageW(Handle, EM_SETREADONLY, ReadOnly, 0);
  LONG_PTR style = GetWindowLongPtrW(Handle, GWL_STYLE);
  style = Password ? (style | ES_PASSWORD) : (style & ~static_cast<LONG_PTR>(ES_PASSWORD));
  SetWindowLong(style, 0);
}

void TMiniAppEdit::SetFocus() {
  TMiniAppControl::SetFocus();
  int end = GetWindowTextLengthW(Handle);
  SendMessageW(Handle, EM_SETSEL, end, end);
}

}  // namespace zelkor
