/*
 * Keeps a control object and its system window in step. The constructor records bounds and text,
 * registers the object and links it to its parent, but makes no window: Handle stays null until it
 * is set elsewhere, and most methods then work by sending messages to it. Children holds plain
 * pointers for lookup, while Controls owns the controls passed to the adders. Text is a copy of
 * the window's text, renewed by reading as well as by writing. Colour changes go through one
 * routine that renews the brush and repaints.
 */
#include "framework/ui/control.h"

#include "framework/ui/dialogs_text.h"
#include "framework/ui/coloured_button.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/window.h"

namespace zelkor {

TMiniAppControl::TMiniAppControl(TMiniAppControl* parent, std::wstring text, int left, int top, int width,
                                 int height)
    : Parent(parent), Left(left), Top(top), Width(width), Height(height), Text(std::move(text)) {
  RegisterControl(this);
  if (parent) {
    parent->AddChild(this);
    // The nearest window going up from the parent, the parent included.
    for (TMiniAppControl* p = parent; p; p = p->Parent) {
      // The search starts at the parent, so a window made inside another gets the outer one here,
      // never itself.
      if (auto* w = dynamic_cast<TMiniAppWindow*>(p)) {
        OwnerWindow = w;
        break;
      }
    }
  }
}

TMiniAppControl::~TMiniAppControl() {
  UnregisterControl(this);
  Controls.clear();
  // The brush is this control's alone; keeping it would leak one GDI object
  // per coloured control and window opened.
  if (Brush) DeleteObject(Brush);
}

void TMiniAppControl::GetClientRect(RECT& rect) {
  rect = {};
  if (Handle) ::GetClientRect(Handle, &rect);
}

void TMiniAppControl::SetFocus() {
  if (Handle) ::SetFocus(Handle);
}

TMiniAppControl* TMiniAppControl::FindChildByHandle(HWND handle) const {
  for (TMiniAppControl* c : Children) {
    if (c->Handle == handle) return c;
  }
  return nullptr;
}

void TMiniAppControl::UpdateBounds(bool sizeOnly) {
  // With sizeOnly the system ignores Left and Top. The stacking order is kept either way, so the
  // null second argument has no effect.
  SetWindowPos(Handle, nullptr, Left, Top, Width, Height, sizeOnly ? SWP_NOZORDER | SWP_NOMOVE : SWP_NOZORDER);
}

void TMiniAppControl::SetHeight(int h) {
  if (h == Height) return;
  Height = h;
  UpdateBounds(false);
}

int TMiniAppControl::GetClientHeight() {
  RECT r;
  GetClientRect(r);
  // The client area starts at 0, so its bottom is its height. Without a window the base
  // GetClientRect gives zeros, and so 0 here.
  return r.bottom;
}

int TMiniAppControl::GetClientWidth() {
  RECT r;
  GetClientRect(r);
  return r.right;
}

void TMiniAppControl::SetWindowLong(LONG_PTR value, int which) {
  // 0 picks the ordinary style, any other number the extended one.
  SetWindowLongPtrW(Handle, which == 0 ? GWL_STYLE : GWL_EXSTYLE, value);
}

void TMiniAppControl::Invalidate() { InvalidateRect(Handle, nullptr, TRUE); }

std::wstring TMiniAppControl::GetText() {
  int n = GetWindowTextLengthW(Handle);
  if (n <= 0) {
    Text.clear();
    return Text;
  }
  // One more than the length, for the closing zero. The reported length can exceed the real one,
  // so the buffer is cut to what was copied.
  std::wstring buffer(n + 1, L'\0');
  int got = GetWindowTextW(Handle, buffer.data(), n + 1);
  buffer.resize(got > 0 ? got : 0);
  Text = buffer;
  return Text;
}

void TMiniAppControl::SetText(const std::wstring& text) {
  Text = text;
  // The limit counts 16-bit units. With a limit of 4 and a surrogate pair at indexes 3 and 4, the
  // cut moves back to 3 and the whole pair goes.
  if (TextLimit > 0 && Text.size() > TextLimit) {
    size_t cut = TextLimit;
    if (Text[cut - 1] >= 0xD800 && Text[cut - 1] <= 0xDBFF) --cut;  // never half a surrogate pair
    Text.resize(cut);
  }
  if (!SetWindowTextW(Handle, Text.c_str())) {
    ShowMessageBox(nullptr, Text, LanguageMessageText(1466, u"Text set error"), MB_OK);
  }
}

void TMiniAppControl::RebuildBrush() {
  // A change of text colour alone comes here too, so a control with OwnColors set has a brush in
  // its current back colour.
  OwnColors = true;
  if (Brush) DeleteObject(Brush);
  Brush = CreateSolidBrush(BackColor);
  MakeButtonOwnerDrawn(*this);
  Invalidate();
}

void TMiniAppControl::SetTextColor(COLORREF colour) {
  if (colour == TextColor) return;
  TextColor = colour;
  RebuildBrush();
}

void TMiniAppControl::SetBackColor(COLORREF colour) {
  // Asking for the colour already held does nothing: white on a new control makes no brush and
  // leaves OwnColors false.
  if (colour == BackColor) return;
  BackColor = colour;
  RebuildBrush();
}

HFONT TMiniAppControl::WindowFont() {
  // The font of the window the control belongs to: the same as the font of
  // the window made last while windows build their controls in their
  // constructors, and still right for a control made later in an older window.
  if (auto* self = dynamic_cast<TMiniAppWindow*>(this); self && self->Font) return self->Font;
  if (OwnerWindow && OwnerWindow->Font) return OwnerWindow->Font;
  return GetDefaultFont();
}

void TMiniAppControl::ApplyDefaultFont(HWND window) {
  if (UsesDefaultFont()) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
}

void TMiniAppControl::SetFont(HFONT font) {
  // Only the handle is kept. The destructor deletes the brush but not the font, so the font's
  // maker still has to free it.
  Font = font;
  // Redrawn at once: windows change fonts of controls that are already shown.
  SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

SIZE TMiniAppControl::TextExtent(const std::wstring& text) {
  SIZE size{0, 0};
  HDC dc = GetWindowDC(Handle);
  if (!dc) return size;
  // A font set on the control itself goes before the window's, so the measure matches what the
  // control draws.
  HGDIOBJ old = SelectObject(dc, Font ? Font : WindowFont());
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // Put the context back as it was before it goes back to the system.
  SelectObject(dc, old);
  ReleaseDC(Handle, dc);
  return size;
}

int CharsPerLineFor(int clientWidth, int blankWidth) {
  if (blankWidth <= 0) return 30;
  // A client width of 200 with blanks of 5 gives 40 - 3 = 37; a width of 12 gives 2 - 3 = -1, and
  // so 30. A blank width of 0, as a failed measure returns, is caught above before the division.
  int n = clientWidth / blankWidth - 3;
  return n <= 0 ? 30 : n;
}

int TMiniAppControl::CharsPerLine() { return CharsPerLineFor(GetClientWidth(), TextWidth(L" ")); }

void TMiniAppControl::SetOnCommand(const TMiniAppNotifyEvent& handler) {
  if (OnCommand && handler.SameCode(OnCommand)) return;
  if (OwnerWindow) {
    if (Handle) {
      OwnerWindow->AddCommandByHandle(this, Handle, handler);
    } else if (Id > 0) {
      // WM_COMMAND carries a control's id in 16 bits, so the low half is what can be matched:
      // 65537 is entered as 1.
      OwnerWindow->AddCommandById(this, static_cast<uint16_t>(Id & 0xFFFF), handler);
    }
  }
  OnCommand = handler;
}

// Without a handler nothing objects, and the answer is yes.
bool TMiniAppControl::CloseQuery() { return OnCloseQuery ? OnCloseQuery(this) : true; }

int TMiniAppControl::GetSelStart() {
  DWORD start = 0, end = 0;
  // Both ends are read through pointers because the message's return value has only 16 bits for
  // each.
  SendMessageW(Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

int TMiniAppControl::GetSelLength() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end) - static_cast<int>(start);
}

void TMiniAppControl::SetSelStart(int p) { SendMessageW(Handle, EM_SETSEL, p, p); }

void TMiniAppControl::SetSelLength(int n) {
  int start = GetSelStart();
  // The message takes two positions, not a length: start 5 and length 3 select from 5 to 8.
  SendMessageW(Handle, EM_SETSEL, start, start + n);
  SendMessageW(Handle, EM_SCROLLCARET, 0, 0);
}

std::wstring TMiniAppControl::GetSelText() {
  int start = GetSelStart();
  int length = GetSelLength();
  if (length <= 0) return {};
  std::wstring all = GetText();
  // The text is read after the selection, so the start is checked against it; substr would throw
  // for a start past the end, while a length that runs over is merely cut.
  if (start < 0 || static_cast<size_t>(start) >= all.size()) return {};
  return all.substr(start, length);
}

void TMiniAppControl::ReplaceSelection(const std::wstring& text) {
  // FALSE means the edit control cannot undo this replacement.
  SendMessageW(Handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TMiniAppControl::ScrollCaret() { SendMessageW(Handle, EM_SCROLLCARET, 0, 0); }

void TMiniAppControl::CopyToClipboard(bool whole) {
  zelkor::CopyStringToClipboard(whole ? GetText() : GetSelText());
}

void TMiniAppControl::CutToClipboard(bool whole) {
  // Taken before the removal, as the control no longer holds it when the copy is made.
  std::wstring s = whole ? GetText() : GetSelText();
  if (s.empty()) {
    ErrorBeep();
    return;
  }
  if (whole) {
    SetText(L"");
  } else {
    ReplaceSelection(L"");
  }
  zelkor::CopyStringToClipboard(s);
}

void TMiniAppControl::CopyStringToClipboard(const std::wstring& text) { zelkor::CopyStringToClipboard(text); }

void ErrorBeep() { MessageBeep(MB_ICONHAND); }

void Beep() { MessageBeep(0xFFFFFFFF); }

std::wstring TextAfterBar(const std::wstring& text) {
  size_t bar = text.find(L'|');
  // Only the first bar counts: "a|b|c" gives "b|c", and "a|" gives an empty text.
  return bar == std::wstring::npos ? text : text.substr(bar + 1);
}

}  // namespace zelkor
