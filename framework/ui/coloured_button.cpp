/*
 * Switches a push button to owner drawing and then paints it from the colours held in its control
 * object. The drawing routine finds that object by window handle among the window's direct
 * children, and leaves the item alone when there is none.
 */
#include "framework/ui/coloured_button.h"

#include "framework/ui/control.h"
#include "framework/ui/standard_controls.h"

namespace zelkor {

void MakeButtonOwnerDrawn(TMiniAppControl& button) {
  if (!button.Handle || !dynamic_cast<TMiniAppButton*>(&button)) return;
  const LONG_PTR style = GetWindowLongPtrW(button.Handle, GWL_STYLE);
  // The button type is a number in the low bits, not a set of flags, so it is compared and
  // replaced as a whole.
  if ((style & BS_TYPEMASK) == BS_OWNERDRAW) return;
  SendMessageW(button.Handle, BM_SETSTYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW, TRUE);
}

bool DrawColouredButton(TMiniAppControl& window, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return false;
  TMiniAppControl* button = window.FindChildByHandle(item.hwndItem);
  if (!button) return false;
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  HBRUSH back = CreateSolidBrush(button->BackColor);
  FillRect(dc, &r, back);
  DeleteObject(back);
  DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // Moves the text only: the focus rectangle starts again from the item's own bounds.
  if (pressed) OffsetRect(&r, 1, 1);
  wchar_t text[256] = {};
  GetWindowTextW(item.hwndItem, text, 256);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, button->TextColor);
  DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (oldFont) SelectObject(dc, oldFont);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  return true;
}

}  // namespace zelkor
