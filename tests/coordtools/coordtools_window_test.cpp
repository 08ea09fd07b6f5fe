// The four coordinate tool windows together under Wine: their labels fit at
// both screen sizes in both languages, and the tool menu launches each.
#include "tests/coordtools/coordtools_window_support.h"

namespace zelkor::test {
namespace {

// Every label and button shows its whole text, measured with the control's
// own font, and lies inside the window, in both languages at both screen
// sizes ("Start Breite", "Longitud" and "eilung rechne" were once cut).
TEST_F(CoordToolsTest, LabelsFitAtBothScreenSizesInBothLanguages) {
  const platform::DeviceScreenSize before = platform::GetDeviceScreen();
  for (const platform::DeviceScreenSize screen : {platform::DeviceScreenSize{480, 640}, platform::DeviceScreenSize{240, 320}}) {
    for (const wchar_t* language : {L"germany", L"english"}) {
      platform::SetDeviceScreen(screen);
      CreateLingua();
      Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(language) + L".lng"));
      std::vector<std::unique_ptr<TMiniAppWindow>> windows;
      windows.push_back(std::make_unique<TGC_projection>(owner.get()));
      windows.push_back(std::make_unique<TGC_Kreuzpeilung>(owner.get()));
      windows.push_back(std::make_unique<TGC_Koord>(owner.get()));
      for (auto& w : windows) {
        if (auto* converter = dynamic_cast<TGC_Koord*>(w.get())) {
          // At a pole five blocks say after their heading that their grid has no value there.
          converter->Edit(cfLatitude)->SetText(L"S 90");
          converter->Edit(cfLongitude)->SetText(L"E 0");
          converter->ConvertFrom(TConverterBlock::Degrees);
          ASSERT_EQ(converter->Edit(cfZone)->GetText(), L"");
        }
        RECT client{};
        GetClientRect(w->Handle, &client);
        for (HWND child = GetWindow(w->Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
          wchar_t kind[32] = {};
          GetClassNameW(child, kind, 32);
          if (_wcsicmp(kind, L"Static") != 0 && _wcsicmp(kind, L"Button") != 0) continue;
          wchar_t text[256] = {};
          GetWindowTextW(child, text, 256);
          RECT r{};
          GetWindowRect(child, &r);
          MapWindowPoints(nullptr, w->Handle, reinterpret_cast<POINT*>(&r), 2);
          HDC dc = GetDC(child);
          HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
          SIZE size{};
          GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
          SelectObject(dc, old);
          ReleaseDC(child, dc);
          const int padding = _wcsicmp(kind, L"Button") == 0 ? 6 : 0;
          SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language)
                                          << " " << AnsiFromWide(w->ClassName()) << " \"" << AnsiFromWide(text) << "\"");
          EXPECT_LE(size.cx + padding, r.right - r.left);
          EXPECT_LE(r.right, client.right);
        }
        Snapshot(*w, (std::wstring(L"layout_") + w->ClassName() + L"_" + language + L"_" +
                      std::to_wstring(screen.width) + L".png").c_str());
      }
    }
  }
  platform::SetDeviceScreen(before);
}

TEST_F(CoordToolsTest, ToolMenuLaunchesTheFourWindows) {
  const struct {
    int row;
    const wchar_t* key;
    const wchar_t* help;
  } tools[] = {{3, L"ProjectionDlg", L"Projektion.html"},
               {4, L"KreuzDlg", L"Kreuzpeilung.html"},
               {5, L"KoordDlg", L"Koordinaten.html"},
               {41, L"OziCalDlg", L"Kalibrierung.html"}};
  for (const auto& t : tools) {
    const TToolRow& row = ToolTable()[t.row];
    ASSERT_TRUE(row.factory) << t.key;
    std::unique_ptr<TMiniAppWindow> w = row.factory(owner.get());
    EXPECT_EQ(w->ClassName(), t.key);
    // The popup's first item opens the tool's help page.
    HMENU popup = GetSubMenu(GetMenu(w->Handle), 1);
    ASSERT_TRUE(popup) << t.key;
    SendMessageW(w->Handle, WM_COMMAND, MAKEWPARAM(GetMenuItemID(popup, 0), 0), 0);
    ASSERT_FALSE(opened.empty()) << t.key;
    EXPECT_EQ(opened.back(), WideFromU16(Settings.AppDir) + L"help\\" + t.help);
  }
}

}  // namespace
}  // namespace zelkor::test
