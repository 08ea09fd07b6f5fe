// Layout and window scrolling of the control base.
#include <algorithm>

#include "framework/ui/control.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/scroll_target.h"

namespace zelkor {

void TMiniAppControl::MoveToRect(const TControlRect& r) {
  if (Handle) MoveWindow(Handle, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

void TMiniAppControl::Resize(int width, int height) {
  if (ControlsPos) {
    ComputeLayout(width, height);
    // A list that does not match the owned controls one to one moves nothing.
    if (ControlsPos && ControlsPos->Count() == static_cast<int>(Controls.size())) {
      for (size_t i = 0; i < Controls.size(); ++i) Controls[i]->MoveToRect(ControlsPos->Rects[i]);
    }
  }
  Invalidate();
}

void TMiniAppControl::SetScrollRange(int min, int max, int page) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = min;
  si.nMax = max;
  si.nPage = static_cast<UINT>(page < 0 ? 0 : page);
  si.nPos = 0;
  SetScrollInfo(Handle, SB_VERT, &si, TRUE);
}

void TMiniAppControl::UpdateScrollRange(int page) {
  if (!ControlsPos || ControlsPos->Count() == 0) return;
  UpdateScrollRange(page, ControlsPos->Rects.back().bottom);
}

void TMiniAppControl::UpdateScrollRange(int page, int content_bottom) {
  SetScrollRange(0, content_bottom + 4 + GetSIPHeight(), page);
}



int ScrollTarget(const SCROLLINFO& si, WORD code, int line) {
  switch (code) {
    case SB_LINEUP: return si.nPos - line;
    case SB_LINEDOWN: return si.nPos + line;
    case SB_PAGEUP: return si.nPos - static_cast<int>(si.nPage);
    case SB_PAGEDOWN: return si.nPos + static_cast<int>(si.nPage);
    case SB_THUMBPOSITION: return si.nTrackPos;
    case SB_TOP: return si.nMin;
    case SB_BOTTOM: return si.nMax;
    default: return si.nPos;  // the thumb moves the content only when released
  }
}

// One row of the tool windows' layouts: the height of "H" plus 5 for the
// control and 4 between rows. The arrows of the bar move the content by it.
int TMiniAppControl::ScrollRow() { return TextExtent(L"H").cy + 9; }

void TMiniAppControl::Scroll(int bar, WPARAM code) {
  if (bar != SB_VERT && bar != SB_HORZ) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(Handle, bar, &si)) return;
  ScrollTo(bar, ScrollTarget(si, LOWORD(code), ScrollRow()));
}

void TMiniAppControl::WheelScroll(int delta, int bar) {
  UINT rowsPerNotch = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &rowsPerNotch, 0);
  if (rowsPerNotch == WHEEL_PAGESCROLL) rowsPerNotch = 10;
  // Fine-grained wheels send parts of a notch: they add up until one is full.
  WheelRest += delta;
  const int notches = WheelRest / WHEEL_DELTA;
  WheelRest -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_POS;
  if (!GetScrollInfo(Handle, bar, &si)) return;
  ScrollTo(bar, si.nPos - notches * static_cast<int>(rowsPerNotch) * ScrollRow());
}

void TMiniAppControl::ScrollTo(int bar, int target) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_POS;
  if (!GetScrollInfo(Handle, bar, &si)) return;
  const int old = si.nPos;
  si.nPos = target;
  SetScrollInfo(Handle, bar, &si, TRUE);
  si.fMask = SIF_POS;
  GetScrollInfo(Handle, bar, &si);
  if (si.nPos != old) {
    const int moved = old - si.nPos;
    ScrollWindowEx(Handle, bar == SB_HORZ ? moved : 0, bar == SB_VERT ? moved : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  }
}

namespace {

// How far to scroll so that [low, high) lies within [0, page): the start
// first where the span is longer than the page.
int ScrollNeeded(int low, int high, int page) {
  if (low < 0) return low;
  if (high > page) return std::min(high - page, low);
  return 0;
}

}  // namespace

void TMiniAppControl::ScrollIntoView(HWND child) {
  if (!Handle || !child) return;
  while (child && GetParent(child) != Handle) child = GetParent(child);
  if (!child) return;
  RECT r{}, client{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&r), 2);
  ::GetClientRect(Handle, &client);
  const LONG style = GetWindowLongW(Handle, GWL_STYLE);
  for (const int bar : {SB_HORZ, SB_VERT}) {
    if (!(style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) continue;
    const int move = bar == SB_HORZ ? ScrollNeeded(r.left, r.right, client.right)
                                    : ScrollNeeded(r.top, r.bottom, client.bottom);
    if (move == 0) continue;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    if (GetScrollInfo(Handle, bar, &si)) ScrollTo(bar, si.nPos + move);
  }
}

void TMiniAppControl::ApplyAnchors() {
  if (!Parent) return;  // the main window keeps its stored bounds
  ReadBounds();
}

void TMiniAppControl::ReadBounds() {
  if (!Handle) return;
  RECT r;
  if (!GetWindowRect(Handle, &r)) return;
  // A child's bounds are kept in its parent's client coordinates, the same
  // coordinates UpdateBounds moves it in; a top-level window's in the screen's.
  if (GetWindowLongPtrW(Handle, GWL_STYLE) & WS_CHILD) {
    MapWindowPoints(nullptr, GetParent(Handle), reinterpret_cast<POINT*>(&r), 2);
  }
  Left = r.left;
  Top = r.top;
  Width = r.right - r.left;
  Height = r.bottom - r.top;
  for (TMiniAppControl* c : Children) c->ApplyAnchors();
}

}  // namespace zelkor
