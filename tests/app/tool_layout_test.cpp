// Every tool window, the settings dialog, the launcher and the dialogs the
// tools open (choosers, input boxes, the text editor), at both screen sizes
// and in both languages: each label and button shows its whole text, its
// width and height (measured with the control's own font), and lies inside
// the window; no two controls cover each other and none reaches past the
// window's left, top or right edge, nor the window past the screen; a label
// shows "&" as it is (names and files hold it); a check box has a caption,
// its own or a label just beside it; a drop-down list shows its widest item
// whole, open and closed; a date or time picker its text for every month and
// hour; every control lies where the window can show it:
// within its client area, or within the canvas its bars scroll over (a
// window too narrow for its controls at a large font is laid out wider and
// scrolls sideways), scrolled to the end of both bars; every text pane shows
// three lines or more; a file list's columns show their cells whole and fill
// the list; no column of a menu is taller than the screen, and every popup,
// opened, fits the screen; all at the smallest and the largest font height
// the settings take at that size, the default and heights between; the
// launcher's popups, opened from its bar and the keyboard, and message boxes
// over it lie inside the device screen; the launcher shows each tool's name
// whole under its picture, apart from its neighbours'. Each window is measured
// from outside: its children's rectangles, its bars' ranges and the texts as
// the system draws them.
// With ZELKOR_SNAPSHOTS set, each layout (and the logger's and the launcher's
// popups) is also written as a PNG for people to look at.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/ui/app_text.h"
#include "app/ui/setup_dlg.h"
#include "ciphers/ui/vigenere_dlg.h"
#include "field/field_notes.h"
#include "field/ui/logger_dlg.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/folder_chooser.h"
#include "framework/ui/menus.h"
#include "framework/ui/message_box.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/framework/message_box_probe.h"
#include "tests/framework/png_writer.h"

namespace zelkor::test {
namespace {

// Two parts per screen size, language and font height, each a CTest entry
// of its own (tests/app/CMakeLists.txt) that stays short, named like
// "germany_240_h12_a": a, the launcher, the dialogs and the first half of
// the tool table; b, the rest of the tools.
struct TLayoutPart {
  platform::DeviceScreenSize screen;
  const wchar_t* language;
  int32_t fontHeight;
  int half;
};

// The heights each screen is laid out at: the smallest the settings take,
// the default, heights between and the largest the settings take there
// (checked by every part). The settings refuse smaller heights, whose
// letters would cut the windows' texts.
static_assert(kFontHeightMin < 8, "the heights below are in rising order");
const int32_t kLargeScreenHeights[] = {kFontHeightMin, 8, 12, 14, 16, 20, 24};
const int32_t kSmallScreenHeights[] = {kFontHeightMin, 8, 12, 14, 16};

std::vector<TLayoutPart> LayoutParts() {
  std::vector<TLayoutPart> parts;
  for (const wchar_t* language : {L"germany", L"english"}) {
    for (const int half : {0, 1}) {
      for (const int32_t height : kLargeScreenHeights) parts.push_back({{480, 640}, language, height, half});
      for (const int32_t height : kSmallScreenHeights) parts.push_back({{240, 320}, language, height, half});
    }
  }
  return parts;
}

class ToolLayoutTest : public AppTest, public testing::WithParamInterface<TLayoutPart> {};

struct TextNeed {
  int width = 0;  // text plus what the control draws beside it
  int height = 0;
};

// What the control's text needs, drawn in the control's own font.
TextNeed NeedOf(HWND control, const std::wstring& text, bool button) {
  const SIZE size = DrawnTextSize(control, text);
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
    const RECT b = RectInWindow(w.Handle, box);
    bool captioned = false;
    for (HWND label = GetWindow(w.Handle, GW_CHILD); label && !captioned; label = GetWindow(label, GW_HWNDNEXT)) {
      GetClassNameW(label, kind, 32);
      if (_wcsicmp(kind, L"Static") != 0 || WindowText(label).empty()) continue;
      const RECT l = RectInWindow(w.Handle, label);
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
  // A popup held to the screen's height scrolls: its items form one column.
  MENUINFO limit{};
  limit.cbSize = sizeof limit;
  limit.fMask = MIM_MAXHEIGHT;
  const bool scrolls = GetMenuInfo(menu, &limit) && limit.cyMax > 0 && static_cast<int>(limit.cyMax) <= height;
  int column = 0;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
    if (info.hSubMenu) CheckMenuHeights(info.hSubMenu, height, window);
    if (info.fType & (MFT_MENUBARBREAK | MFT_MENUBREAK)) column = 0;
    if (scrolls) continue;
    column += MenuItemHeight((info.fType & MFT_SEPARATOR) != 0);
    EXPECT_LE(column, height) << AnsiFromWide(window) << ": a menu column taller than the screen at item " << i;
  }
}

// The size of the popup as the system draws it, opened over the window.
SIZE OpenedMenuSize(HWND owner, HMENU popup) {
  SIZE size{};
  RunLater(1, [&size] {
    RECT r{};
    if (HWND shown = FindWindowW(L"#32768", nullptr); shown && GetWindowRect(shown, &r)) {
      size = {r.right - r.left, r.bottom - r.top};
    }
    EndMenu();
  });
  TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, 0, 0, 0, owner, nullptr);
  return size;
}

// Every popup, its columns side by side, is no wider than the screen and no
// taller than the screen below the menu bar.
void CheckMenuSizes(HWND owner, HMENU popup, const std::wstring& window) {
  const platform::DeviceScreenSize screen = platform::GetDeviceScreen();
  const SIZE size = OpenedMenuSize(owner, popup);
  EXPECT_GT(size.cx, 0) << AnsiFromWide(window) << ": the popup did not open";
  EXPECT_LE(size.cx, screen.width) << AnsiFromWide(window) << ": a popup wider than the screen";
  EXPECT_LE(size.cy, screen.height - GetSystemMetrics(SM_CYMENUSIZE))
      << AnsiFromWide(window) << ": a popup taller than the screen";
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    if (HMENU inner = GetSubMenu(popup, i)) CheckMenuSizes(owner, inner, window);
  }
}

void CheckMenus(TMiniAppWindow& w) {
  HMENU bar = GetMenu(w.Handle);
  if (!bar) bar = w.MenuHandle();
  if (!bar) return;
  const int height = platform::GetDeviceScreen().height - GetSystemMetrics(SM_CYMENUSIZE);
  const int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    if (HMENU popup = GetSubMenu(bar, i)) {
      CheckMenuHeights(popup, height, w.ClassName());
      CheckMenuSizes(w.Handle, popup, w.ClassName());
    }
  }
}

std::wstring ItemOf(HWND combo, int i) {
  const int length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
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
    const RECT b = RectInWindow(w.Handle, box);
    const int list = static_cast<int>(SendMessageW(box, CB_GETDROPPEDWIDTH, 0, 0));
    // Beside the text: the list's margins, border and scroll bar.
    EXPECT_LE(widestWidth + GetSystemMetrics(SM_CXVSCROLL) + 6, std::max<int>(list, b.right - b.left))
        << "the open list cuts its widest item";
    // Beside the text in the closed box: its arrow button, margins and border.
    EXPECT_LE(widestWidth + GetSystemMetrics(SM_CXVSCROLL) + 6, b.right - b.left) << "the closed box cuts its widest item";
  }
}

// Every control ends above the bottom of what the window can show: one below
// it could never be reached.
void CheckBottom(TMiniAppWindow& w) {
  const int reach = ShownReach(w.Handle, SB_VERT);
  for (HWND child = GetWindow(w.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const RECT r = RectInWindow(w.Handle, child);
    EXPECT_LE(r.bottom, reach) << AnsiFromWide(w.ClassName()) << " \"" << AnsiFromWide(WindowText(child))
                               << "\" at " << r.left << "," << r.top << " ends below what the window scrolls to";
  }
}

void CheckLabels(TMiniAppWindow& w) {
  const int reach = ShownReach(w.Handle, SB_HORZ);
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
    // One that shortens its text with "..." (a long folder) shows that it does.
    if (!button && (style & SS_ELLIPSISMASK)) continue;
    SCOPED_TRACE(testing::Message() << AnsiFromWide(w.ClassName()) << " \"" << AnsiFromWide(text) << "\"");
    EXPECT_LE(need.width, r.right - r.left);
    EXPECT_LE(need.height, r.bottom - r.top) << "the text is cut at its foot";
    EXPECT_LE(r.right, reach);
  }
}

// A control as a message names it: its class and the start of its text.
std::string Named(HWND control) {
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  return AnsiFromWide(std::wstring(kind) + L" \"" + WindowText(control).substr(0, 24) + L"\"");
}

// The window fits the screen; its shown controls start inside its client area,
// end left of its right edge or of the canvas it scrolls sideways over, and
// leave each other alone. A group box frames others and may hold them.
void CheckPlacement(TMiniAppWindow& w) {
  const platform::DeviceScreenSize screen = platform::GetDeviceScreen();
  RECT window{};
  GetWindowRect(w.Handle, &window);
  SCOPED_TRACE(AnsiFromWide(w.ClassName()));
  EXPECT_LE(window.right - window.left, screen.width) << "the window is wider than the screen";
  EXPECT_LE(window.bottom - window.top, screen.height) << "the window is taller than the screen";
  const int reach = ShownReach(w.Handle, SB_HORZ);
  // Up to these heights every window fits the screen's width as it is.
  const int32_t sidewaysAbove = TMiniAppWindow::IsLargeScreen() ? 12 : 8;
  if (Settings.GlobalFontHeigth <= sidewaysAbove) {
    EXPECT_FALSE(GetWindowLongW(w.Handle, GWL_STYLE) & WS_HSCROLL) << "the window scrolls sideways at a small font";
  }
  std::vector<HWND> shown;
  for (HWND child = GetWindow(w.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const RECT r = RectInWindow(w.Handle, child);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= reach)
        << Named(child) << " at " << r.left << "," << r.top << "-" << r.right << " reaches past what the window shows (width "
        << reach << ")";
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    const bool frame = _wcsicmp(kind, L"Button") == 0 && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    if (!frame) shown.push_back(child);
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const RECT a = RectInWindow(w.Handle, shown[i]), b = RectInWindow(w.Handle, shown[j]);
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &a, &b))
          << Named(shown[i]) << " and " << Named(shown[j]) << " overlap at " << both.left << "," << both.top;
    }
  }
}

// The windows of one class this process shows on the desktop (message boxes
// "#32770", popup menus "#32768").
std::vector<HWND> ShownWindows(const wchar_t* kind) {
  struct Search {
    const wchar_t* kind;
    std::vector<HWND> found;
  } search{kind, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (process == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpW(name, s->kind) == 0) {
          s->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The device screen on the desktop: the program's window's corner, the
// screen's size.
RECT DeviceRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const platform::DeviceScreenSize screen = platform::GetDeviceScreen();
  return {r.left, r.top, r.left + screen.width, r.top + screen.height};
}

// Long boxes, as real boxes over the window: a refusal, a question with three
// buttons (the widest row of buttons a box of the program has), the warning
// that names every character of a long text an 8-bit engine cannot take, and
// a log book's recovery box for a log in a folder of 34 characters (taller
// than the small screen). Each lies inside the device screen, its buttons
// inside it, and shows the whole text it was given (the one a test's hook
// sees): in its text control, or in a pane that scrolls.
void CheckMessageBoxes(TMiniAppWindow& w) {
  const RECT screen = DeviceRectOf(w.Handle);
  const std::wstring refusal =
      WideFromU16(FormatText(Lingua.GetText(1820), {Lingua.GetText(1203) + u" " + Lingua.GetText(1204), 12}));
  std::wstring foreign;  // 348 letters no 8-bit text holds
  for (wchar_t c = 0x0400; c < 0x0400 + 348; ++c) foreign += c;
  const std::u16string log = u"\\Speicherkarte\\Geocaching\\Logs2026\\Sommer.kvlg";
  const std::wstring recovery = WideFromU16(LanguageFormat(2069, {log, log + u"-journal"}));
  struct BoxRow {
    const char* name;
    UINT answer;
    std::function<void()> show;
  };
  const BoxRow rows[] = {
      {"refusal", IDOK, [&] { ShowMessageBox(w.Handle, refusal, L"Zelkor", MB_ICONERROR); }},
      {"question", IDCANCEL, [&] { ShowMessageBox(w.Handle, refusal, L"Zelkor", MB_ICONQUESTION | MB_YESNOCANCEL); }},
      {"8-bit warning", IDOK, [&] { WarnCharsOutsideCp1252(&w, foreign, kEngineCharsText, nullptr); }},
      {"recovery", IDOK, [&] { w.ErrorBox(recovery); }},
  };
  const MessageBoxHook recorder = SetMessageBoxHook(nullptr);
  for (const BoxRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The text the box is given, as a test's hook sees it.
    std::wstring text;
    SetMessageBoxHook([&text](HWND, const std::wstring& given, const std::wstring&, UINT) {
      text = given;
      return IDOK;
    });
    row.show();
    SetMessageBoxHook(nullptr);
    std::vector<TShownMessageBox> boxes;
    WhenReady([] { return FindShownMessageBox() != nullptr; },
              [&] {
                const HWND box = FindShownMessageBox();
                boxes.push_back(InspectMessageBox(box));
                PostMessageW(box, WM_COMMAND, row.answer, 0);
              });
    row.show();
    ASSERT_EQ(boxes.size(), 1u) << "no message box shown";
    const TShownMessageBox& box = boxes[0];
    EXPECT_TRUE(RectInside(box.rect, screen)) << "the box at " << RectText(box.rect) << " leaves the screen "
                                              << RectText(screen);
    EXPECT_FALSE(box.buttons.empty()) << "the box shows no button";
    for (const TShownButton& b : box.buttons) {
      EXPECT_TRUE(RectInside(b.rect, box.rect))
          << "a button at " << RectText(b.rect) << " leaves its box " << RectText(box.rect);
    }
    EXPECT_TRUE(OnlyLineBreaksAdded(box.text, text))
        << "the text is not shown whole: " << Utf8FromWide(box.text) << " instead of " << Utf8FromWide(text);
    EXPECT_FALSE(box.cut) << "the box's text control is too small for its text";
    EXPECT_TRUE(RectInside(box.textRect, box.rect)) << "the text at " << RectText(box.textRect) << " leaves the box";
  }
  SetMessageBoxHook(recorder);
}

// Each name under a picture of the tool menu shows whole and apart from its
// neighbours': its rows, joined again, give the name; each row, as DrawText
// measures it in the names' typeface and size, fits its cell, stays on the
// page and leaves a gap to the rows of the cells beside it; the rows fit the
// room under the picture.
void CheckToolNames(TMainDlg& launcher) {
  RECT client{};
  GetClientRect(launcher.Handle, &client);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-MulDiv(launcher.CaptionSize(), GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                           FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0,
                           W(Settings.VariSpaceFont).c_str());
  HGDIOBJ old = SelectObject(dc, font);
  const auto measure = [dc](const std::wstring& row) {
    RECT r{0, 0, 0, 0};
    const std::wstring text = row.empty() ? L" " : row;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  // The span each name's widest row covers, by its button.
  std::vector<std::pair<int, int>> spans;
  for (int b = 0; b < launcher.Buttons().Count(); ++b) {
    const std::vector<std::wstring> rows = launcher.ShownCaption(b);
    const TButtonMenu& button = launcher.Buttons().GetItem(b);
    std::wstring name = button.caption;
    std::replace(name.begin(), name.end(), L'|', L' ');
    std::wstring joined;
    int height = 0, widest = 0;
    for (const std::wstring& row : rows) {
      // A row ends where a blank was, after a hyphen, or inside a word when
      // nothing else fits.
      if (!joined.empty() && joined.size() < name.size() && name[joined.size()] == L' ') joined += L' ';
      joined += row;
      const SIZE size = measure(row);
      height += size.cy;
      widest = std::max<int>(widest, size.cx);
      EXPECT_LE(size.cx, launcher.CellWidth()) << AnsiFromWide(row) << ": a name row wider than its cell";
    }
    EXPECT_EQ(AnsiFromWide(joined), AnsiFromWide(name)) << "a tool's name is not shown whole";
    EXPECT_LE(height, launcher.CellHeight() - launcher.IconSize()) << AnsiFromWide(name) << ": taller than its cell";
    const int middle = (button.left + button.right) / 2;
    spans.push_back({middle - widest / 2, middle - widest / 2 + widest});
    EXPECT_TRUE(spans.back().first >= 0 && spans.back().second <= client.right)
        << AnsiFromWide(name) << " reaches past the page's edge";
    // The cell left of it on the same row of the page.
    if (b > 0 && launcher.Buttons().GetItem(b - 1).top == button.top &&
        launcher.Buttons().GetItem(b - 1).left < button.left) {
      EXPECT_LT(spans[static_cast<size_t>(b) - 1].second, spans.back().first)
          << AnsiFromWide(name) << " runs into the name left of it";
    }
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  // On the drawn pages: no name's ink on the line halfway between two
  // pictures of a row, nor on the page's outer columns, under the pictures.
  const int room = launcher.CellHeight() - launcher.IconSize();
  for (int b = 0; b < launcher.Buttons().Count(); ++b) {
    const TBitmap& page = launcher.Page(b / launcher.Buttons().Slots());
    const TButtonMenu& button = launcher.Buttons().GetItem(b);
    const auto beside = [&](int other) {
      return other >= 0 && other < launcher.Buttons().Count() &&
             other / launcher.Buttons().Slots() == b / launcher.Buttons().Slots() &&
             launcher.Buttons().GetItem(other).top == button.top;
    };
    // Its left line: the page's edge or what the name left of it checks.
    std::vector<int> lines;
    if (!beside(b - 1)) lines.push_back(0);
    lines.push_back(beside(b + 1) ? (button.right + launcher.Buttons().GetItem(b + 1).left) / 2 : page.Width() - 1);
    for (const int x : lines) {
      int inked = 0;
      for (int y = button.bottom; y < std::min(button.bottom + room, page.Height()); ++y) {
        inked += page.Pixel(x, y) != PageColor;
      }
      EXPECT_EQ(inked, 0) << AnsiFromWide(button.caption) << ": a name drawn across x = " << x
                          << " (between two pictures or at the page's edge)";
    }
  }
}

// Each popup of the menu bar, opened from its bar item, and each popup
// inside it, opened from the keyboard as the user would, lies inside the
// device screen.
void CheckMenusInsideScreen(TMiniAppWindow& w) {
  HMENU bar = GetMenu(w.Handle);
  if (!bar) bar = w.MenuHandle();
  if (!bar) return;
  const RECT screen = DeviceRectOf(w.Handle);
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    HMENU popup = GetSubMenu(bar, i);
    if (!popup) continue;
    RECT item{};
    if (!GetMenuItemRect(w.Handle, bar, static_cast<UINT>(i), &item)) item = {screen.left, screen.top, 0, screen.top};
    // -1: the popup alone; then the popup with its item k opened.
    int step = 0;
    for (int k = -1; k < GetMenuItemCount(popup); ++k) {
      if (k >= 0 && !GetSubMenu(popup, k)) continue;
      int downs = 0;
      for (int j = 0; j <= k; ++j) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(popup, static_cast<UINT>(j), TRUE, &info);
        if (!(info.fType & MFT_SEPARATOR)) ++downs;
      }
      std::vector<RECT> shown;
      const size_t expected = k >= 0 ? 2u : 1u;
      const ULONGLONG start = GetTickCount64();
      // Looked at once the popups of this step show and those of the step
      // before are gone (Wine hides them a moment after they close), within
      // a minute.
      std::function<void()> look = [&, expected, start] {
        const std::vector<HWND> menus = ShownWindows(L"#32768");
        if (menus.size() != expected && GetTickCount64() - start < 60000) {
          RunLater(50, look);
          return;
        }
        for (HWND m : menus) {
          RECT r{};
          GetWindowRect(m, &r);
          shown.push_back(r);
        }
        EndMenu();
      };
      RunLater(1, [&, downs, k] {
        for (int d = 0; d < downs; ++d) PostMessageW(w.Handle, WM_KEYDOWN, VK_DOWN, 0);
        if (k >= 0) PostMessageW(w.Handle, WM_KEYDOWN, VK_RIGHT, 0);
        RunLater(50, look);
      });
      TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, item.left, item.bottom, 0, w.Handle, nullptr);
      Pump(20);
      ++step;
      SCOPED_TRACE(testing::Message() << AnsiFromWide(w.ClassName()) << " bar item " << i << " popup item " << k);
      EXPECT_EQ(shown.size(), expected) << "the popup did not open, or one of the step before stayed";
      for (const RECT& r : shown) {
        EXPECT_TRUE(RectInside(r, screen)) << "a popup at " << RectText(r) << " leaves the screen " << RectText(screen);
      }
    }
  }
}

// The height of one line of text in the control's font, as DrawText lays it.
int LineHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT line{0, 0, 1000, 0};
  DrawTextW(dc, L"Hg", 2, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return line.bottom - line.top;
}

// Every text pane (an edit field of several lines) shows three lines or more
// of its font inside its border and its bars.
void CheckPanes(TMiniAppWindow& w) {
  for (HWND pane = GetWindow(w.Handle, GW_CHILD); pane; pane = GetWindow(pane, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(pane, kind, 32);
    const LONG style = GetWindowLongW(pane, GWL_STYLE);
    if (_wcsicmp(kind, L"Edit") != 0 || !(style & WS_VISIBLE) || !(style & ES_MULTILINE)) continue;
    RECT client{};
    GetClientRect(pane, &client);
    const int inside = client.bottom - (style & WS_BORDER ? 2 * GetSystemMetrics(SM_CYBORDER) : 0);
    const RECT r = RectInWindow(w.Handle, pane);
    EXPECT_GE(inside, 3 * LineHeight(pane)) << AnsiFromWide(w.ClassName()) << " the pane at " << r.left << ","
                                            << r.top << " is " << inside << " pixels high inside: under three lines";
  }
}

// Every date and time picker shows a whole line of its font inside its
// edge: the text it draws is centred in what is left, so a smaller picker
// cuts its digits. And it shows its whole text, for every month and every
// hour: the text (as the picker gives it), measured in the picker's font,
// starts two pixels in and must end before the picker's up-down arrows (its
// child window) or its drop-down button (as wide as a scroll bar).
void CheckPickers(TMiniAppWindow& w) {
  for (HWND picker = GetWindow(w.Handle, GW_CHILD); picker; picker = GetWindow(picker, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(picker, kind, 32);
    if (_wcsicmp(kind, DATETIMEPICK_CLASSW) != 0 || !(GetWindowLongW(picker, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT client{};
    GetClientRect(picker, &client);
    const RECT r = RectInWindow(w.Handle, picker);
    const std::string where = AnsiFromWide(w.ClassName()) + " the picker at " + std::to_string(r.left) + "," +
                              std::to_string(r.top);
    EXPECT_GE(client.bottom, LineHeight(picker))
        << where << " is " << client.bottom << " pixels high inside, its text " << LineHeight(picker);
    int beside = GetSystemMetrics(SM_CXVSCROLL);
    if (HWND arrows = GetWindow(picker, GW_CHILD)) {
      RECT a{};
      GetWindowRect(arrows, &a);
      beside = a.right - a.left;
    }
    const int inner = client.right - 2 - beside;
    SYSTEMTIME kept{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&kept));
    for (WORD i = 0; i < 24; ++i) {
      const SYSTEMTIME wide{2088, static_cast<WORD>(i % 12 + 1), 0, 28, i, 58, 58, 0};
      SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&wide));
      wchar_t shown[128] = {};
      SendMessageW(picker, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(shown));
      ASSERT_NE(shown[0], L'\0') << where << " gives no text";
      const int need = DrawnTextWidth(picker, shown);
      if (need > inner) {
        ADD_FAILURE() << where << " cuts \"" << AnsiFromWide(shown) << "\": " << need << " pixels of text, "
                      << inner << " inside";
        break;
      }
    }
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&kept));
  }
}

// Each column of a file list shows its heading and every cell whole, and the
// columns together leave no room of the list empty (the name column takes
// it); where they are wider than the list, it scrolls sideways.
void CheckListColumns(TMiniAppWindow& w) {
  for (HWND list = GetWindow(w.Handle, GW_CHILD); list; list = GetWindow(list, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(list, kind, 32);
    if (_wcsicmp(kind, WC_LISTVIEWW) != 0) continue;
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const int items = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    int total = 0;
    for (int c = 0; c < columns; ++c) {
      const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
      total += width;
      for (int item = 0; item < items; ++item) {
        wchar_t text[512] = {};
        LVITEMW cell{};
        cell.iSubItem = c;
        cell.pszText = text;
        cell.cchTextMax = 512;
        SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&cell));
        // A cell draws a few pixels of margin on each side of its text.
        EXPECT_GE(width, DrawnTextWidth(list, text) + 6)
            << AnsiFromWide(w.ClassName()) << " column " << c << " cuts \"" << AnsiFromWide(text) << "\"";
      }
    }
    RECT client{};
    GetClientRect(list, &client);
    if (items > 0) {
      EXPECT_GE(total, client.right) << AnsiFromWide(w.ClassName()) << ": the list leaves room empty";
    }
  }
}

// Every check of one window's layout.
void CheckLayout(TMiniAppWindow& w) {
  CheckPanes(w);
  CheckPickers(w);
  CheckListColumns(w);
  CheckLabels(w);
  CheckCheckBoxCaptions(w);
  CheckComboBoxes(w);
  CheckMenus(w);
  CheckPlacement(w);
  CheckBottom(w);
}

void SnapshotAs(TMiniAppWindow& w, const std::wstring& name, const wchar_t* language,
                const platform::DeviceScreenSize& screen) {
  if (!std::getenv("ZELKOR_SNAPSHOTS")) return;
  // The picture is taken from the screen: the window goes on top of the others.
  SetWindowPos(w.Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  Snapshot(w, name + L"_" + language + L"_" + std::to_wstring(screen.width) + L"_h" +
                  std::to_wstring(Settings.GlobalFontHeigth) + L".png");
}

// Pictures of each popup of the window's menu bar and of the popups inside
// them, opened over the window's client area (a popup can hide a fault the
// height check misses: items cut at the screen's edge).
void SnapshotMenus(TMiniAppWindow& w, const std::wstring& name, const wchar_t* language,
                   const platform::DeviceScreenSize& screen) {
  if (!std::getenv("ZELKOR_SNAPSHOTS")) return;
  HMENU bar = GetMenu(w.Handle);
  if (!bar) bar = w.MenuHandle();
  if (!bar) return;
  SetWindowPos(w.Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  POINT corner{0, 0};
  ClientToScreen(w.Handle, &corner);
  std::vector<HMENU> popups;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    HMENU popup = GetSubMenu(bar, i);
    if (!popup) continue;
    popups.push_back(popup);
    for (int j = 0; j < GetMenuItemCount(popup); ++j) {
      if (HMENU inner = GetSubMenu(popup, j)) popups.push_back(inner);
    }
  }
  for (size_t k = 0; k < popups.size(); ++k) {
    const std::wstring path = SnapshotPath(name + L"_menu" + std::to_wstring(k) + L"_" + language + L"_" +
                                           std::to_wstring(screen.width) + L".png");
    RunLater(150, [&w, path] {
      WriteWindowPng(w.Handle, path);
      EndMenu();
    });
    TrackPopupMenu(popups[k], TPM_LEFTALIGN | TPM_TOPALIGN, corner.x, corner.y, 0, w.Handle, nullptr);
  }
}

// A dialog a tool opens from a button or its menu: the tool (its row's base),
// and what opens the dialog in it.
struct DialogRow {
  const wchar_t* name;
  const wchar_t* tool;
  std::function<void(TMiniAppWindow&)> open;
};

TGC_Logger& Logger(TMiniAppWindow& w) { return dynamic_cast<TGC_Logger&>(w); }

const std::vector<DialogRow>& DialogRows() {
  static const std::vector<DialogRow> rows = {
      {L"logger_code_search", L"LOGGEN", [](TMiniAppWindow& w) { Logger(w).CodeSearchClick(nullptr); }},
      {L"logger_add_cache", L"LOGGEN", [](TMiniAppWindow& w) { Logger(w).AddCacheClick(nullptr); }},
      {L"logger_open_log", L"LOGGEN", [](TMiniAppWindow& w) { Logger(w).OpenLogClick(nullptr); }},
      {L"logger_new_log", L"LOGGEN", [](TMiniAppWindow& w) { Logger(w).NewLogClick(nullptr); }},
      {L"logger_field_note_header", L"LOGGEN", [](TMiniAppWindow& w) { Logger(w).EditHeaderClick(nullptr); }},
      {L"setup_work_folder", L"SETUP",
       [](TMiniAppWindow& w) { Click(w, dynamic_cast<TGC_Setup&>(w).BrowseButton(0)); }},
      {L"setup_phone_list", L"SETUP",
       [](TMiniAppWindow& w) { Click(w, dynamic_cast<TGC_Setup&>(w).BrowseButton(3)); }},
  };
  return rows;
}

// Opens each dialog of the table over its tool, checks and pictures it once
// it shows, and cancels it.
void CheckToolDialogs(TMiniAppWindow* main, const wchar_t* language, const platform::DeviceScreenSize& screen) {
  for (const DialogRow& row : DialogRows()) {
    SCOPED_TRACE(testing::Message() << "dialog " << AnsiFromWide(row.name));
    const TToolRow* tool = FindToolRow(row.tool);
    ASSERT_NE(tool, nullptr);
    std::unique_ptr<TMiniAppWindow> w = tool->factory(main);
    int shown = 0;
    SetDialogShownHook([&](TMiniAppWindow* dialog) {
      RunLater(20, [&, dialog] {
        CheckLayout(*dialog);
        SnapshotAs(*dialog, row.name, language, screen);
        ++shown;
        PostMessageW(dialog->Handle, WM_CLOSE, 0, 0);
      });
    });
    row.open(*w);
    SetDialogShownHook(nullptr);
    EXPECT_EQ(shown, 1) << "the command showed no dialog";
  }
}

TEST_P(ToolLayoutTest, EveryToolShowsItsLabelsWhole) {
  auto main = MakeMain();
  // Tools that say at once what they lack (no GPS source, no text messages)
  // answer here instead of waiting for a click.
  MessageBoxRecorder boxes;
  // The tools read their data files from the program's folder; the field
  // notes' header lies in the working folder, the folder chooser starts in it.
  Settings.AppDir = Settings.DataDir = U(std::wstring(L"" ZELKOR_BIN_DIR) + L"\\");
  Settings.WorkDir = U(DirText());
  std::ofstream(Dir() / kFieldNoteTopFile) << "Header\r\n";
  // Two logs the file chooser lists, told apart only by their names' ends.
  for (const char* log : {"Harz field trip, June 2026.kvlg", "Harz field trip, July 2026.kvlg"}) {
    std::ofstream(Dir() / log) << "x";
  }
  SetFolderChooserRoots({DirText()});
  const platform::DeviceScreenSize screenBefore = platform::GetDeviceScreen();
  const platform::DeviceScreenSize screen = GetParam().screen;
  const wchar_t* const language = GetParam().language;
  platform::SetDeviceScreen(screen);
  // Every window at this part's font height; the parts of each size reach
  // the largest height the settings take there.
  const TSettings before = Settings;
  const bool large = TMiniAppWindow::IsLargeScreen();
  const int32_t covered = large ? kLargeScreenHeights[std::size(kLargeScreenHeights) - 1]
                                : kSmallScreenHeights[std::size(kSmallScreenHeights) - 1];
  ASSERT_EQ(covered, LargestFontHeight(large)) << "the layout is not checked at the largest font height";
  Settings.GlobalFontHeigth = Settings.ScriptFontHeigth = Settings.ListFontHeigth = GetParam().fontHeight;
  const bool firstHalf = GetParam().half == 0;
  if (firstHalf) {
    // The launcher in the language its settings name, its tool grid drawn
    // at this screen size.
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language)
                                    << " height " << GetParam().fontHeight << " launcher");
    const TSettings saved = Settings;
    std::ofstream(Dir() / "Zelkor.ini") << "[Main]\r\nCurrentLingua=" << AnsiFromWide(language) << "\r\n";
    Settings.AppDir = Settings.DataDir = U(DirText());
    const size_t boxesBefore = boxes.boxes.size();
    CreateLingua();  // texts load into an empty table
    auto launcher = MakeMain();
    for (size_t i = boxesBefore; i < boxes.boxes.size(); ++i) ADD_FAILURE() << AnsiFromWide(boxes.boxes[i].text);
    CheckMenus(*launcher);
    CheckMenusInsideScreen(*launcher);
    CheckMessageBoxes(*launcher);
    CheckPlacement(*launcher);
    CheckToolNames(*launcher);
    launcher->Page(0);  // drawn now, before the picture
    SnapshotAs(*launcher, L"launcher", language, screen);
    SnapshotMenus(*launcher, L"launcher", language, screen);
    launcher.reset();
    Settings = saved;
  }
  CreateLingua();
  Lingua.LoadFromFile(std::filesystem::path(ZELKOR_BIN_DIR) / (std::wstring(language) + L".lng"));
  if (firstHalf) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language)
                                    << " height " << GetParam().fontHeight);
    // A tool's own dialog, opened from its menu.
    TGC_VigenereCode finder(main.get());
    Pump(20);  // the fit to the canvas the window asked for
    CheckLayout(finder);
    SnapshotAs(finder, L"vigenere_key_finder", language, screen);
    CheckToolDialogs(main.get(), language, screen);
  }
  const size_t middle = ToolTable().size() / 2;
  for (size_t t = firstHalf ? 0 : middle; t < (firstHalf ? middle : ToolTable().size()); ++t) {
    const TToolRow& row = ToolTable()[t];
    if (!row.factory) continue;
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << AnsiFromWide(language)
                                    << " height " << GetParam().fontHeight << " tool " << AnsiFromWide(row.base));
    std::unique_ptr<TMiniAppWindow> w = row.factory(main.get());
    ASSERT_TRUE(w && w->Handle);
    Pump(20);  // the fit to the canvas the window asked for
    CheckLayout(*w);
    SnapshotAs(*w, L"tool_" + row.base, language, screen);
    if (row.base == L"LOGGEN") SnapshotMenus(*w, L"tool_" + row.base, language, screen);
  }
  SetFolderChooserRoots({});
  Settings.GlobalFontHeigth = before.GlobalFontHeigth;
  Settings.ScriptFontHeigth = before.ScriptFontHeigth;
  Settings.ListFontHeigth = before.ListFontHeigth;
  platform::SetDeviceScreen(screenBefore);
}

INSTANTIATE_TEST_SUITE_P(Layout, ToolLayoutTest, testing::ValuesIn(LayoutParts()),
                         [](const testing::TestParamInfo<TLayoutPart>& info) {
                           return AnsiFromWide(info.param.language) + "_" + std::to_string(info.param.screen.width) +
                                  "_h" + std::to_string(info.param.fontHeight) + (info.param.half == 0 ? "_a" : "_b");
                         });

}  // namespace
}  // namespace zelkor::test
