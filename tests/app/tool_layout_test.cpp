// Every tool window and the settings dialog, at both screen sizes and in both languages: each label
// and button shows its whole text (measured with the control's own font) and
// lies inside the window. With ZELKOR_SNAPSHOTS set, each layout is also
// written as a PNG for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ui/app_text.h"
#include "app/ui/setup_dlg.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/framework/png_writer.h"

namespace zelkor::test {
namespace {

using ToolLayoutTest = AppTest;

struct TextNeed {
  int width = 0;  // text plus what the control draws beside it
  int height = 0;
};

// What the control's text needs, drawn in the control's own font.
TextNeed NeedOf(HWND control, const std::wstring& text, bool button) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  int padding = 0;
  if (button) {
    const LONG kind = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                     kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
    // A push button draws its text inside a 2-pixel border.
    padding = box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 4;
  }
  return {size.cx + padding, size.cy};
}

void CheckLabels(TMiniAppWindow& w) {
  RECT client{};
  GetClientRect(w.Handle, &client);
  for (HWND child = GetWindow(w.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    const bool button = _wcsicmp(kind, L"Button") == 0;
    if (!button && _wcsicmp(kind, L"Static") != 0) continue;
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (button && (style & BS_TYPEMASK) == BS_GROUPBOX) continue;
    if (!button && (style & SS_TYPEMASK) > SS_RIGHT) continue;  // pictures and frames, no text
    const int length = GetWindowTextLengthW(child);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(child, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    if (text.empty() || text.find(L'\n') != std::wstring::npos) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, w.Handle, reinterpret_cast<POINT*>(&r), 2);
    const TextNeed need = NeedOf(child, text, button);
    // A static several lines high wraps its text: it shows results, not a label.
    if (!button && r.bottom - r.top >= 2 * need.height) continue;
    SCOPED_TRACE(testing::Message() << AnsiFromWide(w.ClassName()) << " \"" << AnsiFromWide(text) << "\"");
    EXPECT_LE(need.width, r.right - r.left);
    EXPECT_LE(r.right, client.right);
  }
}

TEST_F(ToolLayoutTest, EveryToolShowsItsLabelsWholeAtBothScreenSizesInBothLanguages) {
  auto main = MakeMain();
  // Tools that say at once what they lack (no GPS source, no text messages)
  // answer here instead of waiting for a click.
  MessageBoxRecorder boxes;
  // The tools read their data files from the program's folder.
  Settings.AppDir = Settings.DataDir = U(std::wstring(L"" ZELKOR_BIN_DIR) + L"\\");
  const bool snapshots = std::getenv("ZELKOR_SNAPSHOTS") != nullptr;
  const platform::DeviceScreenSize before = platform::GetDeviceScreen();
  for (const platform::DeviceScreenSize screen : {platform::DeviceScreenSize{480, 640}, platform::DeviceScreenSize{240, 320}}) {
    platform::SetDeviceScreen(screen);
    for (const wchar_t* language : {L"germany", L"english"}) {
      CreateLingua();
      Lingua.LoadFromFile(std::filesystem::path(ZELKOR_BIN_DIR) / (std::wstring(language) + L".lng"));
      {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language));
        TGC_Setup setup(main.get());
        CheckLabels(setup);
      }
      for (const TToolRow& row : ToolTable()) {
        if (!row.factory) continue;
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language)
                                        << " tool " << AnsiFromWide(row.base));
        std::unique_ptr<TMiniAppWindow> w = row.factory(main.get());
        ASSERT_TRUE(w && w->Handle);
        CheckLabels(*w);
        if (snapshots) {
          ShowWindow(w->Handle, SW_SHOW);
          UpdateWindow(w->Handle);
          Pump(100);
          WriteWindowPng(w->Handle, SnapshotPath(L"tool_" + row.base + L"_" + language + L"_" +
                                                 std::to_wstring(screen.width) + L".png"));
        }
      }
    }
  }
  platform::SetDeviceScreen(before);
}

}  // namespace
}  // namespace zelkor::test
