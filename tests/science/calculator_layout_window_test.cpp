// The calculator window's layout under Wine: every key inside the small
// screen, and every caption whole at each font height and keypad page.
#include "tests/science/science_window_support.h"

namespace zelkor::test {
namespace {

// On a 240 x 320 screen every key stays inside the client area, with room
// for its caption, and no two keys overlap.
TEST_F(ScienceWindowTest, CalculatorOnTheSmallScreen) {
  platform::SetDeviceScreen({240, 320});
  TGC_Calculator w(owner.get());
  RECT client{};
  GetClientRect(w.Handle, &client);
  std::vector<RECT> keys;
  for (int i = 0; i < 42; ++i) {
    RECT r{};
    GetWindowRect(w.Key(i)->Handle, &r);
    MapWindowPoints(nullptr, w.Handle, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.left, 0) << i;
    EXPECT_LE(r.right, client.right) << i;
    EXPECT_LE(r.bottom, client.bottom) << i;
    EXPECT_GE(r.right - r.left, w.TextWidth(L"asin")) << i;
    for (const RECT& other : keys) {
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &r, &other)) << i;
    }
    keys.push_back(r);
  }
  RECT expression{};
  GetWindowRect(w.ExpressionEdit()->Handle, &expression);
  EXPECT_GT(expression.bottom - expression.top, 0);
  Snapshot(w, L"calculator_240.png");
  Click(w, w.Key(0));
  Snapshot(w, L"calculator_240_page2.png");
}

// At the default and large font heights on both screens, on each keypad
// page: every key shows its caption whole, and no control starts above or
// left of the client area or ends past what the window scrolls to.
TEST_F(ScienceWindowTest, CalculatorKeysShowTheirCaptionsAtLargeFonts) {
  const platform::DeviceScreenSize screenBefore = platform::GetDeviceScreen();
  const struct {
    platform::DeviceScreenSize screen;
    int32_t height;
  } cases[] = {{{480, 640}, 8}, {{480, 640}, 16}, {{480, 640}, 24}, {{240, 320}, 8}, {{240, 320}, 12},
               {{240, 320}, 16}};
  for (const auto& c : cases) {
    platform::SetDeviceScreen(c.screen);
    Settings.GlobalFontHeigth = Settings.ScriptFontHeigth = c.height;
    TGC_Calculator w(owner.get());
    for (const wchar_t* goTo : {L"", L"1lv", L"2lv", L"const"}) {
      SCOPED_TRACE(testing::Message() << c.screen.width << " h" << c.height << " after \"" << AnsiFromWide(goTo) << "\"");
      if (*goTo) Press(w, goTo);
      Pump(20);
      const int across = ShownReach(w.Handle, SB_HORZ), down = ShownReach(w.Handle, SB_VERT);
      for (TMiniAppControl* control : {static_cast<TMiniAppControl*>(w.ExpressionEdit()),
                                       static_cast<TMiniAppControl*>(w.ResultLabel())}) {
        const RECT r = RectInWindow(w.Handle, control->Handle);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= across && r.bottom <= down)
            << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        EXPECT_GE(r.bottom - r.top, w.TextExtent(L"H").cy);
      }
      for (int i = 0; i < TGC_Calculator::kKeyCount; ++i) {
        TMiniAppButton* key = w.Key(i);
        const RECT r = RectInWindow(w.Handle, key->Handle);
        EXPECT_LE(key->TextExtent(key->GetText()).cx + 4, r.right - r.left) << AnsiFromWide(key->GetText());
        EXPECT_LE(key->TextExtent(L"H").cy, r.bottom - r.top) << i;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= across && r.bottom <= down) << i;
      }
    }
  }
  platform::SetDeviceScreen(screenBefore);
}

}  // namespace
}  // namespace zelkor::test
