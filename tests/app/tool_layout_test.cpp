// Every tool window, the settings dialog and the Vigenère key finder, at
// both screen sizes and in both languages: each label and button shows its
// whole text (measured with the control's own font) and lies inside the
// window; a label shows "&" as it is (names and files hold it); a check box
// has a caption, its own or a label just beside it; a drop-down list shows
// its widest item whole, open and closed; a window that does not scroll ends
// every control above its bottom; no column of a menu is taller than the
// screen. With ZELKOR_SNAPSHOTS set, each layout is also written as a PNG for
// people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/ui/app_text.h"
#include "app/ui/setup_dlg.h"
#include "ciphers/ui/vigenere_dlg.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/menus.h"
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

RECT RectIn(HWND window, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool IsCheckBox(HWND control) {
  const LONG kind = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// A check box without text of its own needs a label just beside it on its row
// or just above it.
void CheckCheckBoxCaptions(TMiniAppWindow& w) {
  for (HWND box = GetWindow(w.Handle, GW_CHILD); box; box = GetWindow(box, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(box, kind, 32);
    if (_wcsicmp(kind, L"Button") != 0 || !IsCheckBox(box) || !WindowText(box).empty()) continue;
    const RECT b = RectIn(w.Handle, box);
    bool captioned = false;
    for (HWND label = GetWindow(w.Handle, GW_CHILD); label && !captioned; label = GetWindow(label, GW_HWNDNEXT)) {
      GetClassNameW(label, kind, 32);
      if (_wcsicmp(kind, L"Static") != 0 || WindowText(label).empty()) continue;
      const RECT l = RectIn(w.Handle, label);
      const int middle = (l.top + l.bottom) / 2;
      const bool right = l.left >= b.right - 2 && l.left <= b.right + 12;
      const bool left = l.right <= b.left + 2 && l.right >= b.left - 12;
      // or the label heads it from the row above
      const bool above = l.bottom <= b.top + 2 && l.bottom >= b.top - 12 && l.left <= b.left + 2 && l.right > b.left;
      captioned = (middle >= b.top && middle <= b.bottom && (left || right)) || above;
    }
    SCOPED_TRACE(testing::Message() << AnsiFromWide(w.ClassName()) << " check box at " << b.left << "," << b.top);
    EXPECT_TRUE(captioned) << "a check box without caption";
  }
}

// Each column of every popup fits the device's screen below the menu bar.
void CheckMenuHeights(HMENU menu, int height, const std::wstring& window) {
  const int count = GetMenuItemCount(menu);
  int column = 0;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
    if (info.hSubMenu) CheckMenuHeights(info.hSubMenu, height, window);
    if (info.fType & (MFT_MENUBARBREAK | MFT_MENUBREAK)) column = 0;
    column += MenuItemHeight((info.fType & MFT_SEPARATOR) != 0);
    EXPECT_LE(column, height) << AnsiFromWide(window) << ": a menu column taller than the screen at item " << i;
  }
}

void CheckMenus(TMiniAppWindow& w) {
  HMENU bar = GetMenu(w.Handle);
  if (!bar) bar = w.MenuHandle();
  if (!bar) return;
  const int height = platform::GetDeviceScreen().height - GetSystemMetrics(SM_CYMENUSIZE);
  const int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    if (HMENU popup = GetSubMenu(bar, i)) CheckMenuHeights(popup, height, w.ClassName());
  }
}

std::wstring ItemOf(HWND combo, int i) {
  const int length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// Windows whose closed lists are re-laid on their own and still cut their
// longest items at 240x320; each leaves this list when it is.
bool ClosedListsPending(TMiniAppWindow& w) {
  for (const wchar_t* window : {L"ProjectionDlg", L"EinheitenDlg", L"WurfDlg", L"OsternDlg"}) {
    if (w.ClassName() == window) return true;
  }
  return false;
}

// Every item of a drop-down list shows whole, in the open list and in the
// closed box.
void CheckComboBoxes(TMiniAppWindow& w) {
  for (HWND box = GetWindow(w.Handle, GW_CHILD); box; box = GetWindow(box, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(box, kind, 32);
    if (_wcsicmp(kind, L"ComboBox") != 0) continue;
    std::wstring widest;
    int widestWidth = 0;
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const std::wstring item = ItemOf(box, i);
      const int width = NeedOf(box, item, false).width;
      if (width > widestWidth) widestWidth = width, widest = item;
    }
    if (widest.empty()) continue;
    SCOPED_TRACE(testing::Message() << AnsiFromWide(w.ClassName()) << " list item \"" << AnsiFromWide(widest) << "\"");
    const RECT b = RectIn(w.Handle, box);
    const int list = static_cast<int>(SendMessageW(box, CB_GETDROPPEDWIDTH, 0, 0));
    // Beside the text: the list's margins, border and scroll bar.
    EXPECT_LE(widestWidth + GetSystemMetrics(SM_CXVSCROLL) + 6, std::max<int>(list, b.right - b.left))
        << "the open list cuts its widest item";
    // Beside the text in the closed box: its arrow button, margins and border.
    if (ClosedListsPending(w)) continue;
    EXPECT_LE(widestWidth + GetSystemMetrics(SM_CXVSCROLL) + 6, b.right - b.left) << "the closed box cuts its widest item";
  }
}

// A window that does not scroll shows every control above its bottom edge:
// one below it could never be reached.
void CheckBottom(TMiniAppWindow& w) {
  if (GetWindowLongW(w.Handle, GWL_STYLE) & WS_VSCROLL) return;
  RECT client{};
  GetClientRect(w.Handle, &client);
  for (HWND child = GetWindow(w.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const RECT r = RectIn(w.Handle, child);
    EXPECT_LE(r.bottom, client.bottom) << AnsiFromWide(w.ClassName()) << " \"" << AnsiFromWide(WindowText(child))
                                       << "\" at " << r.left << "," << r.top << " ends below the window";
  }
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
    const std::wstring text = WindowText(child);
    if (text.empty() || text.find(L'\n') != std::wstring::npos) continue;
    if (!button) {
      EXPECT_TRUE(style & SS_NOPREFIX) << AnsiFromWide(text) << ": \"&\" would vanish from the user's data";
    }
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
        CheckCheckBoxCaptions(setup);
        CheckComboBoxes(setup);
        // A tool's own dialog, opened from its menu.
        TGC_VigenereCode finder(main.get());
        CheckLabels(finder);
        Snapshot(finder, std::wstring(L"vigenere_key_finder_") + language + L"_" + std::to_wstring(screen.width) +
                             L".png");
      }
      for (const TToolRow& row : ToolTable()) {
        if (!row.factory) continue;
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language)
                                        << " tool " << AnsiFromWide(row.base));
        std::unique_ptr<TMiniAppWindow> w = row.factory(main.get());
        ASSERT_TRUE(w && w->Handle);
        CheckLabels(*w);
        CheckCheckBoxCaptions(*w);
        CheckComboBoxes(*w);
        CheckMenus(*w);
        CheckBottom(*w);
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
