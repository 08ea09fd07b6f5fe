// A window whose controls do not fit its width at a large font: laid out on
// the narrowest wider canvas they fit and scrolled sideways; one whose
// controls reach below its client area scrolls downwards; one whose fault no
// width mends keeps its width.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/canvas_fit.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "tests/framework/fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

using CanvasFitTest = FrameworkTest;

// An owned window with a label and a button; `place` lays them out from the
// canvas's width and height.
using TPlacer = std::function<void(int width, int height, TControlRect& label, TControlRect& button)>;

class TCanvasWindow : public TMiniAppWindow {
 public:
  TCanvasWindow(TMiniAppWindow* owner, const std::wstring& text, TPlacer place, bool scrollable = false)
      : TMiniAppWindow(owner, scrollable), place_(std::move(place)) {
    CreateWnd(L"CanvasDlg", 8, false, false);
    ComputeLayout(GetClientWidth(), GetClientHeight());
    label = AddLabel(new TMiniAppLabel(this, text, ControlsPos->GetRect(0)));
    button = AddButton(new TMiniAppButton(this, L"OK", ControlsPos->GetRect(1)));
  }
  void ComputeLayout(int width, int height) override {
    if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(2));
    place_(width, height, ControlsPos->Rects[0], ControlsPos->Rects[1]);
    if (Scrollable && Handle) UpdateScrollRange(height);
  }
  void SizeTo(int width, int height) {
    SetWindowPos(Handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  SCROLLINFO Bar(int bar) const {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle, bar, &si);
    return si;
  }
  bool Shows(DWORD bar) const { return (GetWindowLongW(Handle, GWL_STYLE) & bar) != 0; }
  TMiniAppLabel* label = nullptr;
  TMiniAppButton* button = nullptr;

 private:
  TPlacer place_;
};

// The label across the row, the button below it.
void AcrossTheRow(int width, int, TControlRect& label, TControlRect& button) {
  label = {5, 5, width - 5, 25};
  button = {5, 30, 60, 55};
}

const wchar_t kLongText[] = L"A label far longer than the narrow window is wide";

TEST_F(CanvasFitTest, ALabelWiderThanTheWindowWidensTheCanvasAndScrollsSideways) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  TCanvasWindow w(&owner, kLongText, &AcrossTheRow);
  w.SizeTo(160, 300);
  const int need = DrawnTextWidth(w.label->Handle, kLongText);
  ASSERT_GT(need, w.GetClientWidth()) << "the fixture's text must not fit the window";
  EXPECT_TRUE(w.Shows(WS_HSCROLL)) << "no sideways bar";
  const SCROLLINFO sideways = w.Bar(SB_HORZ);
  const int canvas = sideways.nMax + 1;
  const RECT label = RectInWindow(w.Handle, w.label->Handle);
  EXPECT_GE(label.right - label.left, need) << "the label still cuts its text";
  EXPECT_LE(label.right, canvas);
  EXPECT_EQ(static_cast<int>(sideways.nPage), w.GetClientWidth());
  // The narrowest canvas that fits, to a few pixels: not the widest tried.
  EXPECT_LT(canvas, need + 10 + w.GetClientWidth() / 8);
  // A page to the right moves the content left by what the bar moved.
  w.Scroll(SB_HORZ, SB_PAGEDOWN);
  const int moved = w.Bar(SB_HORZ).nPos;
  EXPECT_GT(moved, 0);
  EXPECT_EQ(RectInWindow(w.Handle, w.label->Handle).left, label.left - moved);
  // A new size lays the window out again from the canvas's left edge.
  w.SizeTo(170, 300);
  EXPECT_EQ(w.Bar(SB_HORZ).nPos, 0);
  EXPECT_EQ(RectInWindow(w.Handle, w.label->Handle).left, 5);
}

TEST_F(CanvasFitTest, AControlTakingTheFocusOutOfViewIsScrolledIntoView) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  // The button at the far end of a wide canvas and below a short window.
  TCanvasWindow w(&owner, kLongText, [](int width, int, TControlRect& label, TControlRect& button) {
    label = {5, 5, width - 5, 25};
    button = {width - 65, 600, width - 5, 625};
  });
  w.SizeTo(160, 300);
  ASSERT_TRUE(w.Shows(WS_HSCROLL) && w.Shows(WS_VSCROLL));
  ASSERT_GT(RectInWindow(w.Handle, w.button->Handle).left, w.GetClientWidth());
  // The window scrolls once it has handled the focus change. Under Wine a
  // late X focus event of the test display can take the activation, and with
  // it the focus, from this hidden window first: the program then rightly
  // leaves the view alone, so the focus is given again, as a user's Tab would.
  int focusGiven = 0;
  RECT button{};
  const bool inView = WaitUntil(
      [&] {
        if (GetFocus() != w.button->Handle) {
          SetFocus(w.button->Handle);
          ++focusGiven;
        }
        button = RectInWindow(w.Handle, w.button->Handle);
        return button.left >= 0 && button.right <= w.GetClientWidth() && button.top >= 0 &&
               button.bottom <= w.GetClientHeight();
      },
      120000);
  EXPECT_TRUE(inView) << "the focused button lies at " << button.left << "," << button.top << "; the focus given "
                      << focusGiven << " times, on it now " << (GetFocus() == w.button->Handle)
                      << ", window active " << (GetActiveWindow() == w.Handle);
}

TEST_F(CanvasFitTest, AWindowWhoseControlsFitKeepsItsWidthAndNoBar) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  const std::wstring text = L"The name of the tool";
  TCanvasWindow w(&owner, text, &AcrossTheRow);
  w.SizeTo(300, 300);
  EXPECT_FALSE(w.Shows(WS_HSCROLL));
  EXPECT_EQ(RectInWindow(w.Handle, w.label->Handle).right, w.GetClientWidth() - 5);
  // Made too narrow for the label, and wide again: the bar comes and goes.
  w.SizeTo(DrawnTextWidth(w.label->Handle, text), 300);
  EXPECT_TRUE(w.Shows(WS_HSCROLL));
  w.SizeTo(300, 300);
  EXPECT_FALSE(w.Shows(WS_HSCROLL));
}

TEST_F(CanvasFitTest, ControlsBelowAWindowThatDoesNotScrollMakeItScrollDownwards) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  // The button far below the client area, as a tall layout puts it.
  TCanvasWindow w(&owner, L"Name", [](int width, int, TControlRect& label, TControlRect& button) {
    label = {5, 5, width - 5, 25};
    button = {5, 900, 60, 925};
  });
  w.SizeTo(300, 300);
  EXPECT_TRUE(w.Shows(WS_VSCROLL));
  const SCROLLINFO down = w.Bar(SB_VERT);
  EXPECT_GE(down.nMax + 1, 925) << "the button cannot be scrolled to";
  w.Scroll(SB_VERT, SB_BOTTOM);
  const RECT button = RectInWindow(w.Handle, w.button->Handle);
  EXPECT_LE(button.bottom, w.GetClientHeight()) << "scrolled to the end, the button is still below";
}

TEST_F(CanvasFitTest, ScrolledToTheEndBesideASidewaysBarTheLowestControlShowsWhole) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  // Wider than the window (a sideways bar) and reaching below it.
  TCanvasWindow w(&owner, kLongText, [](int width, int, TControlRect& label, TControlRect& button) {
    label = {5, 5, width - 5, 25};
    button = {5, 400, 60, 425};
  });
  w.SizeTo(160, 300);
  ASSERT_TRUE(w.Shows(WS_HSCROLL) && w.Shows(WS_VSCROLL));
  w.Scroll(SB_VERT, SB_BOTTOM);
  const RECT button = RectInWindow(w.Handle, w.button->Handle);
  EXPECT_LE(button.bottom, w.GetClientHeight()) << "the sideways bar covers the button's foot";
  EXPECT_EQ(static_cast<int>(w.Bar(SB_VERT).nPage), w.GetClientHeight()) << "the page is not the height shown";
}

// A text pane over a button, both taking what the height leaves.
class TPaneWindow : public TMiniAppWindow {
 public:
  explicit TPaneWindow(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
    CreateWnd(L"PaneDlg", 8, false, false);
    ComputeLayout(GetClientWidth(), GetClientHeight());
    pane = AddEdit(new TMiniAppEdit(this, L"one\r\ntwo\r\nthree", ControlsPos->GetRect(0), false, true));
    button = AddButton(new TMiniAppButton(this, L"OK", ControlsPos->GetRect(1)));
  }
  void ComputeLayout(int width, int height) override {
    if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(2));
    ControlsPos->Rects[0] = {5, 5, width - 5, std::max(height - 40, 6)};
    ControlsPos->Rects[1] = {5, std::max(height - 35, 11), 60, std::max(height - 10, 36)};
  }
  TMiniAppEdit* pane = nullptr;
  TMiniAppButton* button = nullptr;
};

TEST_F(CanvasFitTest, APaneTooShortForThreeLinesGetsATallerCanvasAndTheWindowScrolls) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  TPaneWindow w(&owner);
  HDC dc = GetDC(w.pane->Handle);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w.pane->Handle, WM_GETFONT, 0, 0)));
  RECT line{0, 0, 100, 0};
  DrawTextW(dc, L"Hg", 2, &line, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(w.pane->Handle, dc);
  const int lines = line.bottom - line.top;
  SetWindowPos(w.Handle, nullptr, 0, 0, 300, 40 + 2 * lines, SWP_NOMOVE | SWP_NOZORDER);
  RECT inside{};
  GetClientRect(w.pane->Handle, &inside);
  EXPECT_GE(inside.bottom, 3 * lines) << "the pane shows under three lines";
  EXPECT_TRUE(GetWindowLongW(w.Handle, GWL_STYLE) & WS_VSCROLL) << "the taller canvas does not scroll";
  EXPECT_GE(ShownReach(w.Handle, SB_VERT), RectInWindow(w.Handle, w.button->Handle).bottom)
      << "the button below the pane cannot be scrolled to";
  // Tall enough again: the pane fills the window, which no longer needs more.
  SetWindowPos(w.Handle, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(RectInWindow(w.Handle, w.button->Handle).bottom, w.GetClientHeight() - 10);
}

TEST_F(CanvasFitTest, AScrollingWindowsRangeReachesItsLowestControl) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  // The layout's own range ends at its last control, which is not the lowest.
  TCanvasWindow w(
      &owner, L"Name",
      [](int width, int, TControlRect& label, TControlRect& button) {
        label = {5, 800, width - 5, 825};
        button = {5, 30, 60, 55};
      },
      true);
  w.SizeTo(300, 300);
  EXPECT_GE(w.Bar(SB_VERT).nMax + 1, 825);
}

TEST_F(CanvasFitTest, AFaultNoWidthMendsDoesNotWidenTheWindow) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  // The label and the button cover each other at any width.
  TCanvasWindow w(&owner, L"Name", [](int width, int, TControlRect& label, TControlRect& button) {
    label = {5, 5, width - 5, 25};
    button = {5, 10, 60, 35};
  });
  w.SizeTo(300, 300);
  EXPECT_FALSE(w.Shows(WS_HSCROLL));
  EXPECT_EQ(ChildrenMisfits(w.Handle, w.GetClientWidth()), 1);
}

TEST_F(CanvasFitTest, MisfitsAreCountedPerControlAndPerCoveredPair) {
  TTestWindow owner(nullptr, L"CanvasOwner");
  struct Row {
    const char* name;
    TPlacer place;
    const wchar_t* text;
    int misfits;
  };
  const Row rows[] = {
      {"both fit", &AcrossTheRow, L"Name", 0},
      {"label cut short of its text",
       [](int, int, TControlRect& l, TControlRect& b) { l = {5, 5, 20, 25}, b = {5, 30, 60, 55}; }, kLongText, 1},
      {"button past the right edge",
       [](int width, int, TControlRect& l, TControlRect& b) { l = {5, 5, 50, 25}, b = {width - 20, 30, width + 40, 55}; },
       L"Name", 1},
      {"button left of the canvas",
       [](int, int, TControlRect& l, TControlRect& b) { l = {5, 5, 50, 25}, b = {-10, 30, 50, 55}; }, L"Name", 1},
      {"button cut short of its text and covering the label",
       [](int, int, TControlRect& l, TControlRect& b) { l = {5, 5, 50, 25}, b = {5, 20, 8, 45}; }, L"Name", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TCanvasWindow w(&owner, row.text, row.place);
    w.Resize(200, 200);
    EXPECT_EQ(ChildrenMisfits(w.Handle, 200), row.misfits);
  }
}

}  // namespace
}  // namespace zelkor::test
