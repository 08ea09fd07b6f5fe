// The celestial navigation window's layout under Wine: on the small screen,
// and its body list at every font height in both languages.
#include "tests/astro/astro_window_support.h"

namespace zelkor::test {
namespace {

TEST_F(AstroPlanetTest, SmallScreenLayout) {
  platform::SetDeviceScreen({240, 320});
  F w(owner.get());
  SetInstant(w, 2000, 1, 1, 12, 0, 0);
  SetInputs(w, L"50", L"10", L"20", L"2");
  Click(w, w.ComputeButton());
  // Every control lies inside the client width.
  RECT client{};
  GetClientRect(w.Handle, &client);
  for (const TControlRect& r : w.ControlsPos->Rects) EXPECT_LE(r.right, client.right);
  Snapshot(w, L"astro_planet_240.png");
}

// At the default and large font heights on both screens, in both languages:
// the closed body list shows each body's name whole (beside it its arrow
// button, margins and border) and lies where the window can show it.
TEST_F(AstroPlanetTest, BodyListShowsEachNameWholeAtLargeFonts) {
  const platform::DeviceScreenSize screenBefore = platform::GetDeviceScreen();
  const struct {
    platform::DeviceScreenSize screen;
    int32_t height;
  } cases[] = {{{480, 640}, 8}, {{480, 640}, 24}, {{240, 320}, 8}, {{240, 320}, 12}, {{240, 320}, 16}};
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << language << " " << c.screen.width << " h" << c.height);
      platform::SetDeviceScreen(c.screen);
      Settings.GlobalFontHeigth = c.height;
      F w(owner.get());
      Pump(20);
      const RECT box = RectInWindow(w.Handle, w.Body()->Handle);
      EXPECT_LE(box.right, ShownReach(w.Handle, SB_HORZ));
      for (int i = 0; i < w.Body()->GetCount(); ++i) {
        const std::wstring name = ComboItem(w.Body(), i);
        EXPECT_LE(w.Body()->TextExtent(name).cx + GetSystemMetrics(SM_CXVSCROLL) + 6, box.right - box.left)
            << AnsiFromWide(name);
      }
    }
  }
  platform::SetDeviceScreen(screenBefore);
}

}  // namespace
}  // namespace zelkor::test
