/*
 * Creates system edit windows and puts one shared window procedure in front of the system's own.
 * Tab, the menu triggers and menu commands are handled here; other messages go on to
 * SystemEditProc, which the constructor must store before it installs EditWndProc. The procedure
 * finds the control object from its window handle. Setters store a state and send it to the
 * window, while the text operations are forwarded to the functions of edit_menu.h.
 */
#include "framework/ui/edit.h"

#include "framework/ui/edit_menu.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "platform/gesture.h"

namespace zelkor {
namespace {
// ES_NOHIDESEL keeps the selection visible while another window has the focus.
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL;
// Added to kEditStyle. ES_WANTRETURN makes Enter start a new line in a dialog instead of pressing
// its default button.
constexpr DWORD kMultiLineStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL;

LRESULT PassOn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(SystemEditProc, hwnd, message, wParam, lParam);
}

// The menu for a right click or the menu key: at the pointer, or under the
// caret when the keyboard asked (-1, -1).
void ContextMenu(TMiniAppControl& c, LPARAM lParam) {
  // Signed: a point left of or above the field is negative.
  POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (p.x == -1 && p.y == -1) {
    LRESULT pos = SendMessageW(c.Handle, EM_POSFROMCHAR, c.GetSelStart(), 0);
    p = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    // EM_POSFROMCHAR gives -1 when no character stands at the index, as in an empty field; the
    // menu then opens at the top left corner.
    if (pos == -1) p = {0, 0};
  } else {
    ScreenToClient(c.Handle, &p);
  }
  // Both branches leave p in client coordinates, which ShowEditMenu turns into screen coordinates.
  ShowEditMenu(c, p);
}

LRESULT EditMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_TAB) {
        TMiniAppControl* c = FindControlByHandle(hwnd);
        // Without a control object or a parent there are no sibling fields to visit, so the system
        // procedure gets the key.
        if (!c || !c->Parent) break;
        // A negative state has its high bit set, which means that Shift is down.
        if (GetKeyState(VK_SHIFT) < 0) {
          FocusPrevEdit(*c->Parent, c);
        } else {
          FocusNextEdit(*c->Parent, c);
        }
        return 0;
      }
      break;
    case WM_CHAR:
      // The Tab moved the focus; its character must not land in a
      // multi-line field.
      if (wParam == L'\t') return 0;
      break;
    case WM_COMMAND:
      // ShowEditMenu sends the chosen command to the field itself, so it arrives here. An id
      // RunEditCommand does not know changes nothing.
      if (TMiniAppControl* c = FindControlByHandle(hwnd)) RunEditCommand(*c, LOWORD(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      TMiniAppControl* c = FindControlByHandle(hwnd);
      POINT p{static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
      RECT client;
      ::GetClientRect(hwnd, &client);
      if (!c || !PtInRect(&client, p)) break;
      platform::SHRGINFO info{sizeof(platform::SHRGINFO), hwnd, p, platform::SHRG_RETURNCMD};
      // A press held long enough is reported as GN_CONTEXTMENU and opens the menu; the system
      // procedure then never sees the press. A short press falls through and places the caret as
      // usual.
      if (platform::SHRecognizeGesture(&info) == platform::GN_CONTEXTMENU) {
        ShowEditMenu(*c, p);
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      if (TMiniAppControl* c = FindControlByHandle(hwnd)) {
        ContextMenu(*c, lParam);
        return 0;
      }
      break;
    default:
      break;
  }
  return PassOn(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardWindowProc(hwnd, 0, [&]() -> LRESULT { return EditMessage(hwnd, message, wParam, lParam); });
}

TMiniAppEdit::TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width,
                           int height, bool readOnly, bool multiLine)
    : TMiniAppControl(parent, text, left, top, width, height), ReadOnly(readOnly) {
  DWORD style = kEditStyle | (readOnly ? ES_READONLY : 0) | (multiLine ? kMultiLineStyle : 0);
  CreateChildWindow(this, 0, L"Edit", text, style);
  // When the window could not be made, the object stays without a handle, and neither limit nor
  // procedure is set.
  if (!Handle) return;
  if (!multiLine) {
    TextLimit = kSingleLineTextLimit;
    SendMessageW(Handle, EM_SETLIMITTEXT, kSingleLineTextLimit, 0);
    // EM_SETLIMITTEXT restricts what the user enters but leaves text already present alone. A
    // starting text of 5000 characters is therefore set again, now that TextLimit holds 4096.
    if (text.size() > kSingleLineTextLimit) SetText(text);
  }
  // Read before the replacement below; read after it, this would be EditWndProc, and PassOn would
  // call itself without end. One copy serves all fields, since they share the system class.
  if (!SystemEditProc) SystemEditProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Handle, GWLP_WNDPROC));
  SetWindowLongPtrW(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditWndProc));
}

TMiniAppEdit::TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r,
                           bool readOnly, bool multiLine)
    : TMiniAppEdit(parent, text, r.left, r.top, r.right - r.left, r.bottom - r.top, readOnly, multiLine) {}

void TMiniAppEdit::SetReadOnly(bool readOnly) {
  if (readOnly == ReadOnly) return;
  // Stored first, because UpdateStyle sends the member, not the argument.
  ReadOnly = readOnly;
  UpdateStyle();
}

void TMiniAppEdit::UpdateStyle() {
  // The read-only state of an existing field changes only through its message.
  SendMessageW(Handle, EM_SETREADONLY, ReadOnly, 0);
  // Read after EM_SETREADONLY, so the style written back below already carries the new read-only
  // bit.
  LONG_PTR style = GetWindowLongPtrW(Handle, GWL_STYLE);
  style = Password ? (style | ES_PASSWORD) : (style & ~static_cast<LONG_PTR>(ES_PASSWORD));
  SetWindowLong(style, 0);
}

void TMiniAppEdit::SetHideSelection(bool hide) {
  if (hide == HideSelection) return;
  HideSelection = hide;
  SendMessageW(Handle, WM_USER + 63, hide ? 1 : 0, 0);
}

void TMiniAppEdit::SetPasswordChar(wchar_t c) {
  if (c == PasswordChar) return;
  PasswordChar = c;
  SendMessageW(Handle, EM_SETPASSWORDCHAR, c, 0);
}

void TMiniAppEdit::SetFocus() {
  TMiniAppControl::SetFocus();
  int end = GetWindowTextLengthW(Handle);
  // Equal start and end make an empty selection: 12 characters put the caret at 12.
  SendMessageW(Handle, EM_SETSEL, end, end);
}

void TMiniAppEdit::GotoLine(int line, int column) {
  const std::wstring text = GetText();
  int count = 1;
  for (size_t i = 1; i <= text.size(); ++i) {
    if (text[i - 1] == L'\n') ++count;
    if (count == line) {
      // Column 1 of a later line is just after the line feed that ends the
      // line before (not on the feed itself, between CR and LF).
      const int pos = line == 1 ? column - 1 : static_cast<int>(i) + column - 1;
      SendMessageW(Handle, EM_SETSEL, pos, pos);
      SendMessageW(Handle, EM_SCROLLCARET, 0, 0);
      return;
    }
  }
}

// The zelkor:: prefix is needed here and below: inside the class, the member of the same name
// hides the free function.
void TMiniAppEdit::Paste(bool whole) { zelkor::PasteText(*this, whole ? kPasteWhole : kPasteInsert); }
void TMiniAppEdit::PasteOverSelection() { zelkor::PasteText(*this, kPasteOverSelection); }
void TMiniAppEdit::CalcInsert() { zelkor::PasteText(*this, kPasteCalcInsert); }
void TMiniAppEdit::CalcOverride() { zelkor::PasteText(*this, kPasteCalcOverride); }
void TMiniAppEdit::PasteText(int mode) { zelkor::PasteText(*this, mode); }
void TMiniAppEdit::InsertAtCaret(const std::wstring& text) { zelkor::InsertAtCaret(*this, text); }
void TMiniAppEdit::UpperCaseText() { zelkor::UpperCaseText(*this); }
void TMiniAppEdit::LowerCaseText() { zelkor::LowerCaseText(*this); }
void TMiniAppEdit::SelectAll() { zelkor::SelectAll(*this); }
std::wstring TMiniAppEdit::GetPasteText() { return zelkor::GetPasteText(*this); }

}  // namespace zelkor
