// Layout on resize, the scrolling window, the scroll box, the input panel's
// share of the scroll range, and the width a drop-down list needs and the row
// it goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/input_panel.h"
#include "framework/ui/registries.h"
#include "framework/ui/scroll_box.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "tests/framework/fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

using LayoutTest = FrameworkTest;

// GetWindowRect answers in screen coordinates, while the layout is given in the parent's client
// coordinates. The RECT is mapped as two points, its top left and bottom right corners.
RECT ClientRectOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A page of three controls: a label and an edit-sized button across the
// width, and a button in the bottom right corner.
class TPageWindow : public TMiniAppWindow {
 public:
  // `extraRects` adds rectangles that no control owns, so the list no longer matches the controls.
  // `lastBottom`, when not 0, replaces the bottom of the last rectangle, which gives the scroll
  // tests a layout of known height whatever the window's size.
  explicit TPageWindow(int extraRects = 0, bool scrollable = false, int lastBottom = 0)
      : TMiniAppWindow(nullptr, scrollable), extraRects_(extraRects), lastBottom_(lastBottom) {
    CreateWnd(L"PageDlg", 8, false, false);
    // The rectangles must exist before the controls, which take their bounds from them. The
    // counter is then reset so that the controls walk the list from its start again, in the order
    // in which ComputeLayout filled it: label, wide, corner.
    ComputeLayout(GetClientWidth(), GetClientHeight());
    ResetControlId();
    label = AddLabel(new TMiniAppLabel(this, L"Name", ControlsPos->GetRect(NextControlId())));
    wide = AddButton(new TMiniAppButton(this, L"Wide", ControlsPos->GetRect(NextControlId())));
    corner = AddButton(new TMiniAppButton(this, L"OK", ControlsPos->GetRect(NextControlId())));
  }
  // Runs from the constructor and again on a resize, and builds a new list each time. `layouts`
  // counts the runs, so that a test can tell a layout that was not applied from one that was never
  // computed.
  void ComputeLayout(int width, int height) override {
    ++layouts;
    SetControlsPos(std::make_unique<TControlsPos>(3 + extraRects_));
    ResetControlId();
    ControlsPos->Rects[NextControlId()] = {5, 5, width - 5, 25};
    ControlsPos->Rects[NextControlId()] = {5, 30, width - 5, 55};
    ControlsPos->Rects[NextControlId()] = {width - 85, height - 30, width - 5, height - 5};
    // Must come before UpdateScrollRange, which is to see the replaced bottom. The last rectangle
    // is the corner button's only while there are no extra ones.
    if (lastBottom_) ControlsPos->Rects.back().bottom = lastBottom_;
    if (Scrollable) UpdateScrollRange(height);
  }
  TMiniAppLabel* label;
  TMiniAppButton* wide;
  TMiniAppButton* corner;
  int layouts = 0;

 private:
  int extraRects_;
  int lastBottom_;
};

TEST_F(LayoutTest, ResizeLaysTheControlsOutAgain) {
  TPageWindow w;
  int resized = 0;
  w.OnResize = TMiniAppResizeEvent::Fn([&](TMiniAppControl*, int, int) { ++resized; });
  SetWindowPos(w.Handle, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
  // The 300 by 400 set above is the outer size; the layout works with the client area, so the
  // expected edges are derived from that.
  const int cw = w.GetClientWidth(), ch = w.GetClientHeight();
  EXPECT_EQ(resized, 1);
  RECT wide = ClientRectOf(w.wide->Handle);
  RECT corner = ClientRectOf(w.corner->Handle);
  EXPECT_EQ(wide.right, cw - 5);
  EXPECT_EQ(corner.left, cw - 85);
  EXPECT_EQ(corner.bottom, ch - 5);
  // The stored bounds stay those given at creation until read back.
  EXPECT_EQ(w.wide->Top, 30);
}

// Four rectangles stand against three controls. The corner button is placed from the client size,
// so it would move if the new list were applied. At least two layouts, one from the constructor
// and one from the resize, show that the list was computed and then left unused.
TEST_F(LayoutTest, AListThatDoesNotMatchTheControlsMovesNothing) {
  TPageWindow w(1);
  RECT before = ClientRectOf(w.corner->Handle);
  SetWindowPos(w.Handle, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
  RECT after = ClientRectOf(w.corner->Handle);
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.top, after.top);
  EXPECT_GE(w.layouts, 2);
}

// The layout ends at 400 and the range at 404, 4 beyond it; an input panel of 80 raises that to
// 484.
TEST_F(LayoutTest, ScrollRangeLeavesRoomForTheInputPanel) {
  const struct {
    std::optional<int> sip;
    int max;
  } cases[] = {{std::nullopt, 404}, {80, 484}};
  for (const auto& c : cases) {
    platform::SimulateInputPanel(c.sip);
    EXPECT_EQ(GetSIPHeight(), c.sip.value_or(0));
    // Made after the panel is set, as the constructor already computes the range.
    TPageWindow w(0, true, 400);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(w.Handle, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, c.max);
  }
}

TEST_F(LayoutTest, ScrollingWindowMovesItsControls) {
  platform::SimulateInputPanel(80);
  TPageWindow w(0, true, 400);
  // Replaces the range from the constructor, so the page is 300 whatever the client height. The
  // furthest position is then 484 - 300 + 1 = 185.
  w.SetScrollRange(0, 484, 300);
  auto position = [&] {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    GetScrollInfo(w.Handle, SB_VERT, &si);
    return si.nPos;
  };
  const int labelTop = ClientRectOf(w.label->Handle).top;
  const int row = w.ScrollRow();  // the arrows move one row of the layout
  struct Step {
    WPARAM code;
    int position;
  };
  // Each step starts where the one before left the window, so their order matters: the second
  // SB_LINEUP counts back from 185.
  const Step steps[] = {
      {SB_LINEUP, 0},                       // at the top already: nothing moves
      {SB_PAGEDOWN, 185},                   // clamped to max - page + 1
      {MAKEWPARAM(SB_THUMBTRACK, 10), 185}, // dragging moves nothing
      {SB_LINEUP, 185 - row},
      {SB_TOP, 0},
      {SB_BOTTOM, 185},
  };
  for (const auto& s : steps) {
    SendMessageW(w.Handle, WM_VSCROLL, s.code, 0);
    EXPECT_EQ(position(), s.position) << LOWORD(s.code);
    // The controls must shift by exactly the bar's position, measured from where the label stood
    // before any scrolling.
    EXPECT_EQ(ClientRectOf(w.label->Handle).top, labelTop - s.position) << LOWORD(s.code);
  }
}

// Same layout height as in the scrolling test, but made with `scrollable` false, and sent a page
// down, which there moved the label.
TEST_F(LayoutTest, WindowsThatDoNotScrollIgnoreScrollMessages) {
  TPageWindow w(0, false, 400);
  const int top = ClientRectOf(w.label->Handle).top;
  SendMessageW(w.Handle, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(ClientRectOf(w.label->Handle).top, top);
}

// `bars` is a set of bits: 1 gives the horizontal bar, 2 the vertical one, 3 both. A single bar
// already takes 12 off the width and the height alike, so the client area is the same for 1, 2 and
// 3.
TEST_F(LayoutTest, ScrollBoxClientRectLeavesOutTheBars) {
  TTestWindow w(nullptr, L"BoxRectDlg");
  const struct {
    int bars;
    int lessWidth, lessHeight;
    bool horz, vert;
  } cases[] = {{0, 0, 0, false, false}, {1, 12, 12, true, false}, {2, 12, 12, false, true}, {3, 12, 12, true, true}};
  for (const auto& c : cases) {
    auto* box = w.AddScrollBox(new TMiniAppScrollBox(&w, L"", 10, 10, 200, 150, c.bars));
    RECT system, ours;
    ::GetClientRect(box->Handle, &system);
    box->GetClientRect(ours);
    EXPECT_EQ(ours.right, system.right - c.lessWidth) << c.bars;
    EXPECT_EQ(ours.bottom, system.bottom - c.lessHeight) << c.bars;
    EXPECT_EQ(box->GetClientWidth(), ours.right);
    EXPECT_EQ(box->HorzBar != nullptr, c.horz);
    EXPECT_EQ(box->VertBar != nullptr, c.vert);
    if (box->VertBar) {
      RECT bar = ClientRectOf(box->VertBar);
      EXPECT_EQ(bar.left, system.right - 12);
      EXPECT_EQ(bar.bottom, system.bottom - 12);  // the corner stays free
    }
  }
}

// The handlers receive the signed distance moved, not the new position, and are not called when
// nothing moved. The horizontal bar starts at its end, 50 - 10 + 1 = 41, so a line further reports
// nothing; a page back reports -10 and leaves it at 31.
TEST_F(LayoutTest, ScrollBoxReportsHowFarItsBarsMoved) {
  TTestWindow w(nullptr, L"BoxScrollDlg");
  auto* box = w.AddScrollBox(new TMiniAppScrollBox(&w, L"", 10, 10, 200, 150, 3));
  std::vector<std::pair<char, int>> moves;
  box->OnVScroll = TMiniAppScrollEvent::Fn([&](TMiniAppControl* s, int d) {
    EXPECT_EQ(s, box);
    moves.push_back({'v', d});
  });
  box->OnHScroll = TMiniAppScrollEvent::Fn([&](TMiniAppControl*, int d) { moves.push_back({'h', d}); });
  box->SetVertScroll({0, 100, 10, 0, 0});
  box->SetHorzScroll({0, 50, 10, 41, 41});
  auto send = [&](UINT message, HWND bar, WORD code) {
    // A scroll bar control names itself in lParam, which is how the box is told which bar the
    // message is from.
    SendMessageW(box->Handle, message, code, reinterpret_cast<LPARAM>(bar));
  };
  send(WM_VSCROLL, box->VertBar, SB_LINEDOWN);
  send(WM_VSCROLL, box->VertBar, SB_LINEUP);
  send(WM_VSCROLL, box->VertBar, SB_LINEUP);  // at the start: nothing to report
  send(WM_HSCROLL, box->HorzBar, SB_LINEDOWN);  // at the end (max - page + 1)
  send(WM_HSCROLL, box->HorzBar, SB_PAGEUP);
  EXPECT_EQ(moves, (std::vector<std::pair<char, int>>{{'v', 1}, {'v', -1}, {'h', -10}}));
  EXPECT_EQ(box->GetHorzScroll().position, 31);
  EXPECT_EQ(box->GetVertScroll().max, 100);
}

TEST_F(LayoutTest, ScrollBoxPassesClicksAndChildCommandsOn) {
  TTestWindow w(nullptr, L"BoxClickDlg");
  auto* box = w.AddScrollBox(new TMiniAppScrollBox(&w, L"", 10, 10, 200, 150, 0));
  int downs = 0, commands = 0;
  box->OnMouseDown = TMiniAppMouseEvent::Fn([&](TMiniAppControl*, WPARAM, int x, int y) {
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
    ++downs;
  });
  SendMessageW(box->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));
  auto* inner = box->AddButton(new TMiniAppButton(box, L"In", 5, 5, 40, 20));
  inner->SetOnCommand(TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { ++commands; }));
  // BM_CLICK makes a button send WM_COMMAND to its parent, here the box and not the window, so the
  // command has to get from the box to the button's handler.
  SendMessageW(inner->Handle, BM_CLICK, 0, 0);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(commands, 1);
}

// The fixture starts without a panel, so the first ShowSIP has nothing to show; the same call
// works once one is simulated.
TEST_F(LayoutTest, InputPanelCallsDoNothingWithoutAPanel) {
  ShowSIP();
  EXPECT_FALSE(platform::IsSimulatedInputPanelOn());
  EXPECT_EQ(GetSIPHeight(), 0);
  platform::SimulateInputPanel(80);
  ShowSIP();
  EXPECT_TRUE(platform::IsSimulatedInputPanelOn());
  HideSIP();
  EXPECT_FALSE(platform::IsSimulatedInputPanelOn());
}

// The closed box's item area, as the system reports it, holds every item of
// a list made as wide as ListColumnWidth says, in both fonts the tools use.
TEST_F(LayoutTest, AListAsWideAsItsColumnShowsEveryItemClosed) {
  TPageWindow w;
  const std::vector<std::wstring> items{L"A-Z", L"Wort+weiter rot", L"104x104", L"A-Z, Umlaute eingereiht"};
  for (const int height : {8, 13}) {
    SCOPED_TRACE(height);
    // The window handed to ListColumnWidth and the box get the same font; otherwise the widths
    // compared below could come from two different fonts.
    w.SetFont(GetFont(L"Tahoma", height, false, false, false, false));
    const int width = ListColumnWidth(&w, items, 10);
    TMiniAppComboBox* box = w.AddComboBox(new TMiniAppComboBox(&w, 5, 60, width, 100));
    box->SetFont(GetFont(L"Tahoma", height, false, false, false, false));
    for (const std::wstring& item : items) box->AddItem(item);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box->Handle, &info));
    for (const std::wstring& item : items) {
      // rcItem is the part of the closed box that shows the chosen item, without the drop-down
      // button, so the width must allow for more than the text.
      EXPECT_LE(box->TextWidth(item), info.rcItem.right - info.rcItem.left) << AnsiFromWide(item);
    }
  }
}

// The row runs from `rowStart` to `right`. From 100, a need of 50 ends at 150 and stays; 51 would
// end at 151, so it starts over at 4 with its full width. A need of 300 exceeds even a whole row
// and is cut to 150 - 4 = 146.
TEST_F(LayoutTest, PlaceOnRowKeepsAControlBesideWhileItFitsElseGivesItARowOfItsOwn) {
  struct Case {
    int need, left, right, rowStart;
    TRowPlace place;
  };
  const Case cases[] = {
      {50, 100, 150, 4, {true, 100, 50}},   // ends exactly at the row's end
      {51, 100, 150, 4, {false, 4, 51}},    // one pixel too wide: the next row
      {300, 100, 150, 4, {false, 4, 146}},  // wider than any row: cut to it
  };
  for (const Case& c : cases) {
    const TRowPlace place = PlaceOnRow(c.need, c.left, c.right, c.rowStart);
    SCOPED_TRACE(c.need);
    EXPECT_EQ(place.beside, c.place.beside);
    EXPECT_EQ(place.left, c.place.left);
    EXPECT_EQ(place.width, c.place.width);
  }
}

}  // namespace
}  // namespace zelkor::test
