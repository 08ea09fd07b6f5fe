// TMiniAppScrollBox: a panel with scroll-bar children of its own that only
// reports how far its bars moved; the window paints what the box shows
// (pictures and grids).
#pragma once

#include <string>

#include "framework/ui/control.h"

namespace zelkor {

struct TScrollValues {
  int min = 0, max = 0, page = 0, position = 0, trackPosition = 0;
};

class TMiniAppScrollBox : public TMiniAppControl {
 public:
  enum : int { kHorizontalBar = 1, kVerticalBar = 2 };

  TMiniAppScrollBox(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height,
                    int bars);
  TMiniAppScrollBox(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r, int bars);

  // The client rectangle without the bars.
  void GetClientRect(RECT& rect) override;
  void Scroll(int bar, WPARAM code) override;

  void SetHorzScroll(const TScrollValues& v) { SetBar(HorzBar, v); }
  void SetVertScroll(const TScrollValues& v) { SetBar(VertBar, v); }
  TScrollValues GetHorzScroll() { return GetBar(HorzBar); }
  TScrollValues GetVertScroll() { return GetBar(VertBar); }
  // Puts the bars along the box's edges (after a size change).
  void PlaceBars();

  TMiniAppScrollEvent OnHScroll, OnVScroll;
  HWND HorzBar = nullptr;
  HWND VertBar = nullptr;
  int32_t BarWidth = 0;

 private:
  static void SetBar(HWND bar, const TScrollValues& v);
  static TScrollValues GetBar(HWND bar);
};

LRESULT CALLBACK ScrollBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zelkor
