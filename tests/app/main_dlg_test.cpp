// The main window: the tool menu's pages, paging by swipes, tapping buttons,
// both screen profiles, the menus, leaving the program and picking a language.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/ui/app_text.h"
#include "app/ui/setup_dlg.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/framework/png_writer.h"

namespace zelkor::test {
namespace {

using MainDlgTest = AppTest;

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)), static_cast<WORD>(y)); }

void Down(TMainDlg& m, int x, int y) { SendMessageW(m.Handle, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
void Move(TMainDlg& m, int x, int y) { SendMessageW(m.Handle, WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
void Up(TMainDlg& m, int x, int y) { SendMessageW(m.Handle, WM_LBUTTONUP, 0, At(x, y)); }

void Drag(TMainDlg& m, int fromX, int toX, int y) {
  Down(m, fromX, y);
  Move(m, (fromX + toX) / 2, y);
  Move(m, toX, y);
  Up(m, toX, y);
}

POINT Centre(TMainDlg& m, int button) {
  const TButtonMenu& b = m.Buttons().GetItem(button);
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

std::wstring MenuText(const TMiniAppMenuItem* item) {
  wchar_t text[256] = {};
  GetMenuStringW(item->Menu, item->Id, text, 256, MF_BYCOMMAND);
  return text;
}

TEST_F(MainDlgTest, FortyEightButtonsMakeSixPagesLabelledOneToSix) {
  auto main = MakeMain();
  ASSERT_EQ(main->Buttons().Count(), 48);
  ASSERT_EQ(main->PageCount(), 6);
  // The last page holds the last three buttons.
  for (int i = 0; i < 5; ++i) main->Buttons().PageForward();
  EXPECT_EQ(main->Buttons().FirstVisibleIndex(), 45);
  EXPECT_EQ(main->Buttons().LastVisibleIndex(), 47);

  // Each page shows its own label "p/6" at its bottom right: every pixel the
  // label's glyphs cover in white on a reference is white on the page, and
  // some pixel of another page's label is not.
  auto labelMatches = [&](int page, const std::wstring& label) {
    const TBitmap& p = main->Page(page);
    TBitmap ref;
    ref.SetSize(1, 1);
    TCanvas& c = ref.Canvas();
    c.Font.Name = W(Settings.VariSpaceFont);
    c.Font.Size = 11;
    c.Font.Color = RGB(255, 255, 255);
    const SIZE size = c.TextSize(label);
    ref.SetSize(size.cx, size.cy);
    c.Brush.Color = RGB(0, 0, 0);
    c.FillRect(RECT{0, 0, size.cx, size.cy});
    c.Brush.Style = TBrushStyle::Clear;
    c.WriteText(0, 0, label);
    const int x0 = p.Width() - size.cx - 2, y0 = p.Height() - size.cy - 2;
    int white = 0;
    for (int y = 0; y < size.cy; ++y) {
      for (int x = 0; x < size.cx; ++x) {
        if (ref.Pixel(x, y) != RGB(255, 255, 255)) continue;
        ++white;
        if (p.Pixel(x0 + x, y0 + y) != RGB(255, 255, 255)) return false;
      }
    }
    return white > 5;
  };
  for (int page = 0; page < 6; ++page) {
    EXPECT_TRUE(labelMatches(page, std::to_wstring(page + 1) + L"/6")) << page;
    EXPECT_FALSE(labelMatches(page, std::to_wstring((page + 1) % 6 + 1) + L"/6")) << page;
  }
}

TEST_F(MainDlgTest, SwipesTurnPagesBothWaysAndWrap) {
  struct Row {
    int startPage, dx, expectedPage;
  } rows[] = {
      {0, -51, 1}, {0, 51, 5}, {5, -120, 0}, {5, 120, 4}, {2, -50, 2}, {2, 50, 2}, {2, 0, 2}, {3, -300, 4},
  };
  auto main = MakeMain();
  const int y = 2;  // above the first row of icons
  for (const Row& r : rows) {
    while (main->Buttons().CurrentPage() != r.startPage) main->Buttons().PageForward();
    Drag(*main, 240, 240 + r.dx, y);
    EXPECT_EQ(main->Buttons().CurrentPage(), r.expectedPage) << r.startPage << " " << r.dx;
  }
}

TEST_F(MainDlgTest, TheSlideTakesStepsOfTheMenuSpeedAndNoneAtSpeedZero) {
  auto main = MakeMain();
  Settings.MenuChangeSpeed = 8;
  Drag(*main, 300, 200, 2);
  // From -100 to beyond minus the page width in steps of 8.
  EXPECT_EQ(main->SlideSteps, (main->PageWidth() - 100 + 7) / 8);
  EXPECT_EQ(main->Buttons().CurrentPage(), 1);
  Settings.MenuChangeSpeed = 0;
  Drag(*main, 300, 200, 2);
  EXPECT_EQ(main->SlideSteps, 0);
  EXPECT_EQ(main->Buttons().CurrentPage(), 2);
}

// Only the first page is drawn at start; a tool on the last page, reached by
// swiping, shows its own picture there and opens with a tap.
TEST_F(MainDlgTest, AToolOfAPageNotYetShownHasItsArtAndOpensOnceItsPageShows) {
  ToolTable()[45].factory = ValueToolFactory();
  auto main = MakeMain();
  main->SlidePauseMs = 0;
  ASSERT_EQ(main->PageCount(), 6);
  const POINT middle = Centre(*main, 4);
  for (int swipe = 0; swipe < 5; ++swipe) {
    Down(*main, middle.x, middle.y);
    Move(*main, middle.x - 100, middle.y);
    Up(*main, middle.x - 100, middle.y);
  }
  ASSERT_EQ(main->Buttons().CurrentPage(), 5);
  UpdateWindow(main->Handle);
  const TButtonMenu& button = main->Buttons().GetItem(45);
  TBitmap art;
  art.LoadFromResource(button.bitmapName);
  ASSERT_GT(art.Width(), 0);
  const TBitmap& page = main->Page(5);
  int compared = 0, same = 0;
  for (int y = 0; y < art.Height(); ++y) {
    for (int x = 0; x < art.Width(); ++x) {
      if (art.Pixel(x, y) == art.Pixel(0, 0)) continue;  // the transparent colour
      ++compared;
      same += page.Pixel(button.left + x, button.top + y) == art.Pixel(x, y);
    }
  }
  EXPECT_GT(compared, 100);
  EXPECT_EQ(same, compared) << "the tool's picture on its page";
  const POINT c = Centre(*main, 45);
  Down(*main, c.x, c.y);
  Up(*main, c.x, c.y);
  EXPECT_EQ(TValueTool::opened, 1);
}

TEST_F(MainDlgTest, ATapOpensTheToolOnlyWhenPressedAndReleasedOnTheSameButton) {
  ToolTable()[0].factory = ValueToolFactory();
  auto main = MakeMain();
  const POINT b0 = Centre(*main, 0), b1 = Centre(*main, 1);
  const TButtonMenu& first = main->Buttons().GetItem(0);

  Down(*main, b0.x, b0.y);
  Up(*main, b1.x, b1.y);
  EXPECT_EQ(TValueTool::opened, 0) << "released on another button";

  Down(*main, b0.x, b0.y);
  Up(*main, 2, 2);
  EXPECT_EQ(TValueTool::opened, 0) << "released on the background";

  Down(*main, first.left, first.top);
  Up(*main, first.left, first.top);
  EXPECT_EQ(TValueTool::opened, 0) << "the border of the icon is not a hit";

  Down(*main, b0.x, b0.y);
  Move(*main, b1.x, b1.y);
  Move(*main, b0.x, b0.y);
  Up(*main, b0.x, b0.y);
  EXPECT_EQ(TValueTool::opened, 1) << "moved away and back";
  EXPECT_TRUE(IsWindowEnabled(main->Handle));
}

TEST_F(MainDlgTest, HitTestIsStrictlyInsideTheIconOfTheCurrentPage) {
  auto main = MakeMain();
  const TButtonMenu& b = main->Buttons().GetItem(4);
  struct Row {
    int x, y, expected;
  } rows[] = {
      {b.left + 1, b.top + 1, 4},   {b.right - 1, b.bottom - 1, 4}, {b.left, b.top + 5, -1},
      {b.right, b.top + 5, -1},     {b.left + 5, b.top, -1},        {b.left + 5, b.bottom, -1},
  };
  for (const Row& r : rows) EXPECT_EQ(main->HitTest(r.x, r.y), r.expected) << r.x << "," << r.y;
  // On the second page the same place is button 13.
  main->Buttons().PageForward();
  EXPECT_EQ(main->HitTest(b.left + 1, b.top + 1), 13);
}

TEST_F(MainDlgTest, BothScreenProfilesPickTheirBitmapsAndSizes) {
  struct Row {
    platform::DeviceScreenSize screen;
    const wchar_t* koord;
    int icon;
    const wchar_t* picture;
  } rows[] = {
      {{480, 640}, L"BM_KOORD_2", 96, L"main_window_480x640.png"},
      {{240, 320}, L"BM_KOORD", 48, L"main_window_240x320.png"},
  };
  for (const Row& r : rows) {
    platform::SetDeviceScreen(r.screen);
    auto main = MakeMain();
    EXPECT_EQ(main->Buttons().GetItem(5).bitmapName, r.koord);
    EXPECT_EQ(main->Buttons().GetItem(13).bitmapName, std::wstring(L"BM_Latten") + (r.icon == 96 ? L"_2" : L""));
    const TButtonMenu& b = main->Buttons().GetItem(0);
    EXPECT_EQ(b.right - b.left, r.icon);
    EXPECT_EQ(b.bottom - b.top, r.icon);
    RECT window{};
    GetWindowRect(main->Handle, &window);
    EXPECT_EQ(window.right - window.left, r.screen.width);
    // The icon of button 0 is drawn where the button is: its centre differs
    // from the page colour.
    const POINT c = Centre(*main, 0);
    EXPECT_NE(main->Page(0).Pixel(c.x, c.y), PageColor);
    Pump(150);
    EXPECT_TRUE(WriteWindowPng(main->Handle, SnapshotPath(r.picture)));
  }
}

TEST_F(MainDlgTest, ACaptionWithoutBarShowsOnlyInPortrait) {
  // A language whose texts have no bar: one caption line in portrait, none in
  // landscape, where the first line is left out.
  {
    std::ofstream lng(Dir() / "plain.lng", std::ios::binary);
    for (int n = 0; n < 600; ++n) lng << "Text" << n << "\r\n";
  }
  {
    std::ofstream ini(Dir() / "Zelkor.ini");
    ini << "[Main]\r\nCurrentLingua=plain\r\n";
  }
  struct Row {
    platform::DeviceScreenSize screen;
    bool captionShown;
  } rows[] = {{{480, 640}, true}, {{640, 480}, false}};
  for (const Row& r : rows) {
    platform::SetDeviceScreen(r.screen);
    auto main = MakeMain();
    const TButtonMenu& b = main->Buttons().GetItem(4);
    const TBitmap& page = main->Page(0);
    int white = 0;
    for (int y = b.bottom; y < b.bottom + 16; ++y) {
      for (int x = b.left; x < b.right; ++x) white += page.Pixel(x, y) == RGB(255, 255, 255);
    }
    EXPECT_EQ(white > 0, r.captionShown) << r.screen.width << "x" << r.screen.height << ": " << white;
  }
}

TEST_F(MainDlgTest, TheLanguageMenuListsTheFilesSortedAndChecksTheCurrentOne) {
  // A third language in another letter case sorts between the two.
  std::filesystem::copy_file(Dir() / "english.lng", Dir() / "Frysk.lng");
  Settings.CurrentLingua = u"english";
  MessageBoxRecorder boxes;
  // The settings file names the language.
  {
    std::ofstream ini(Dir() / "Zelkor.ini");
    ini << "[Main]\r\nCurrentLingua=Frysk\r\n";
  }
  auto main = MakeMain();
  const auto& items = main->LanguageItems();
  ASSERT_EQ(items.size(), 3u);
  const wchar_t* names[] = {L"english", L"Frysk", L"germany"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MenuText(items[i]), names[i]);
    EXPECT_EQ(Checked(items[i]), i == 1) << i;
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainDlgTest, ChoosingALanguageWritesAllElevenKeysInOrder) {
  auto main = MakeMain();
  MessageBoxRecorder boxes;
  Settings.MenuChangeSpeed = 12;
  const auto& items = main->LanguageItems();
  ASSERT_EQ(items.size(), 2u);
  ASSERT_TRUE(main->DoMenuCommand(items[0]->Id));  // english
  const std::vector<std::string> expected = {
      "[Main]",
      "CurrentLingua=english",
      "OziPath=" + AnsiFromWide(DirText()),
      "OziData=" + AnsiFromWide(DirText()),
      "VariSpaceFont=" + AnsiFromWide(W(Settings.VariSpaceFont)),
      "MonoSpaceFont=" + AnsiFromWide(W(Settings.MonoSpaceFont)),
      "GlobalFontHeigth=8",
      "ScriptFontHeigth=8",
      "ListFontHeigth=8",
      "MenuChangeSpeed=12",
      "TelefonFileName=" + AnsiFromWide(DirText()) + "telefon.csv",
      "WorkDir=" + AnsiFromWide(DirText()),
  };
  EXPECT_EQ(FileLines(L"Zelkor.ini"), expected);
  // The texts loaded at start stay until the next start, which a box says; the
  // mark moves to the chosen language at once.
  EXPECT_FALSE(Checked(items[1]));
  EXPECT_TRUE(Checked(items[0]));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, LText(1350));
  EXPECT_NE(LText(1350), L"Text fehlt");
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONASTERISK));
}

TEST_F(MainDlgTest, TheExitQuestionSavesOnYesAndKeepsRunningOnNo) {
  auto main = MakeMain();
  Settings.ListFontHeigth = 11;
  {
    MessageBoxRecorder boxes({IDNO});
    EXPECT_EQ(SendMessageW(main->Handle, WM_CLOSE, 0, 0), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LText(13));
    EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "Zelkor.ini"));
  }
  {
    MessageBoxRecorder boxes({IDYES});
    EXPECT_EQ(SendMessageW(main->Handle, WM_CLOSE, 0, 0), 1);
    MSG m;
    EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    const auto lines = FileLines(L"Zelkor.ini");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[8], "ListFontHeigth=11");
  }
  // The exit item of the menu bar and the close button ask the same question.
  MessageBoxRecorder boxes({IDNO, IDNO});
  main->ExitCommand(nullptr);
  main->CloseCommand(nullptr);
  Pump(50);
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

// What the settings dialog chose is there after leaving with Yes and
// starting again: the working folder, and folders and a phone list named in
// letters Windows-1252 has none for.
TEST_F(MainDlgTest, TheSettingsChosenComeBackAfterARestart) {
  const std::u16string greek = U(DirText()) + u"\u03A9\u03BC\u03AD\u03B3\u03B1\\";
  {
    auto main = MakeMain();
    Settings.WorkDir = greek + u"\u0420\u0430\u0431\u043E\u0442\u0430\\";
    Settings.TelefonFileName = greek + u"telefon.csv";
    Settings.OziPath = greek + u"\u5730\u56F3\\";
    Settings.OziData = greek;
    MessageBoxRecorder boxes({IDYES});
    EXPECT_EQ(SendMessageW(main->Handle, WM_CLOSE, 0, 0), 1);
    MSG m;
    PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
  const TSettings chosen = Settings;
  Settings = StartSettings(U(DirText()));
  auto restarted = MakeMain();
  EXPECT_EQ(Settings.WorkDir, chosen.WorkDir);
  EXPECT_EQ(Settings.TelefonFileName, chosen.TelefonFileName);
  EXPECT_EQ(Settings.OziPath, chosen.OziPath);
  EXPECT_EQ(Settings.OziData, chosen.OziData);
}

// Stored font heights from 5 up to the largest the screen takes are used as
// they stand and written back so; a larger one is used as the largest, a
// smaller one as 5 (smaller letters cut the windows' texts), as the help
// says: a negative one too, however many digits it has, and one beyond 32
// bits either way; a text that is no number leaves the height at 8. A box
// names each with the value used, in the language of the settings.
TEST_F(MainDlgTest, StoredFontHeightsAreKeptAcrossARestartOrChangedWithAWord) {
  struct Row {
    platform::DeviceScreenSize screen;
    std::string stored;
    int32_t used;
  };
  const int32_t large = LargestFontHeight(true), small = LargestFontHeight(false);
  const std::string largeText = std::to_string(large), smallText = std::to_string(small);
  const Row rows[] = {
      {{480, 640}, "12", 12},       {{480, 640}, largeText, large},  {{240, 320}, smallText, small},
      {{480, 640}, std::to_string(large + 1), large}, {{480, 640}, "72", large}, {{240, 320}, std::to_string(small + 1), small},
      {{480, 640}, "5", 5},         {{240, 320}, "5", 5},          {{480, 640}, "4", 5},
      {{240, 320}, "4", 5},         {{480, 640}, "1", 5},          {{240, 320}, "0", 5},
      {{480, 640}, "-3", 5},        {{240, 320}, "-4", 5},         {{480, 640}, "-7", 5},
      {{480, 640}, "-4294967296", 5}, {{240, 320}, "-2147483648", 5}, {{480, 640}, "-99999999999999999999", 5},
      {{480, 640}, "4294967296", large}, {{240, 320}, "99999999999999999999", small},
      {{480, 640}, "twelve", 8},    {{240, 320}, "1e3", 8},
  };
  const platform::DeviceScreenSize before = platform::GetDeviceScreen();
  for (const char* language : {"germany", "english"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << language << " " << row.screen.width << " stored " << row.stored);
      platform::SetDeviceScreen(row.screen);
      {
        std::ofstream ini(Dir() / "Zelkor.ini");
        ini << "[Main]\r\nCurrentLingua=" << language << "\r\nGlobalFontHeigth=" << row.stored
            << "\r\nScriptFontHeigth=" << row.stored << "\r\nListFontHeigth=" << row.stored << "\r\n";
      }
      const int32_t used = row.used;
      const bool changed = std::to_string(row.used) != row.stored;
      for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "after a restart");
        Settings = StartSettings(U(DirText()));
        CreateLingua();  // the texts of the language the file names load into an empty table
        MessageBoxRecorder boxes;
        auto main = MakeMain();
        EXPECT_EQ(Settings.GlobalFontHeigth, used);
        EXPECT_EQ(Settings.ScriptFontHeigth, used);
        EXPECT_EQ(Settings.ListFontHeigth, used);
        if (changed && start == 0) {
          ASSERT_EQ(boxes.boxes.size(), 1u) << "a changed height without a word";
          const std::wstring& text = boxes.boxes[0].text;
          const std::wstring stored(row.stored.begin(), row.stored.end());
          EXPECT_NE(text.find(L"GlobalFontHeigth=" + stored), std::wstring::npos) << AnsiFromWide(text);
          EXPECT_NE(text.find(std::to_wstring(used)), std::wstring::npos) << AnsiFromWide(text);
          EXPECT_NE(text.find(std::string(language) == "germany" ? L"Zelkor nimmt" : L"Zelkor uses"),
                    std::wstring::npos)
              << AnsiFromWide(text);
        } else {
          EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : AnsiFromWide(boxes.boxes[0].text));
        }
        main->SaveSettings();
        const auto lines = FileLines(L"Zelkor.ini");
        for (const char* key : {"GlobalFontHeigth=", "ScriptFontHeigth=", "ListFontHeigth="}) {
          EXPECT_EQ(std::count(lines.begin(), lines.end(), key + std::to_string(used)), 1) << key;
        }
      }
    }
  }
  platform::SetDeviceScreen(before);
}

TEST_F(MainDlgTest, MenusCarryTheToolCaptionsAfterTheBar) {
  auto main = MakeMain();
  // Every tool but help and close has a menu item; the item shows the part of
  // its caption after the first bar (all of it when there is none).
  const auto& items = main->ToolItems();
  ASSERT_EQ(items.size(), 46u);
  int item = 0;
  for (const TToolRow& row : ToolTable()) {
    if (row.popup == TToolPopup::None) continue;
    const std::wstring caption = LText(row.text);
    const size_t bar = caption.find(L'|');
    EXPECT_EQ(MenuText(items[item++]), bar == std::wstring::npos ? caption : caption.substr(bar + 1)) << row.base;
  }
  // The main popup: help, version, settings, separator, five categories,
  // separator, then the logger.
  const HMENU popup = main->MainPopup()->Menu;
  ASSERT_EQ(GetMenuItemCount(popup), 11);
  EXPECT_EQ(GetSubMenu(popup, 2) != nullptr, true);
  for (int i = 4; i < 9; ++i) EXPECT_NE(GetSubMenu(popup, i), nullptr) << i;
  wchar_t text[128];
  GetMenuStringW(popup, 10, text, 128, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(text), MenuText(items[0]));
}

TEST_F(MainDlgTest, ToolsWithoutAWindowAndHelpAndVersion) {
  // A tool without a window (the first button's, for the test) says so.
  ToolTable()[0].factory = {};
  MessageBoxRecorder boxes;
  auto main = MakeMain();
  const POINT logger = Centre(*main, 0);
  Down(*main, logger.x, logger.y);
  Up(*main, logger.x, logger.y);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, LText(478));
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));

  main->ShowHelp(nullptr);
  main->ShowVersionPage(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], DirText() + L"help\\index_ce.html");
  EXPECT_EQ(opened[1], DirText() + L"help\\Version.html");
  // Both pages ship with the program.
  for (const char* page : {"index_ce.html", "Version.html"}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZELKOR_BIN_DIR) / "help" / page)) << page;
  }
}

TEST_F(MainDlgTest, TheLocatorAndTextMessagesAreNotAvailableWithoutTheirServices) {
  ToolTable()[6].factory = ValueToolFactory();   // locator
  ToolTable()[43].factory = ValueToolFactory();  // text messages
  ToolTable()[7].factory = ValueToolFactory();   // number bases
  MessageBoxRecorder boxes;
  auto main = MakeMain();
  for (int button : {6, 43}) {
    while (main->Buttons().CurrentPage() != button / 9) main->Buttons().PageForward();
    const POINT c = Centre(*main, button);
    Down(*main, c.x, c.y);
    Up(*main, c.x, c.y);
  }
  EXPECT_EQ(TValueTool::opened, 0);
  EXPECT_EQ(boxes.boxes.size(), 2u);
  while (main->Buttons().CurrentPage() != 0) main->Buttons().PageForward();
  const POINT c = Centre(*main, 7);
  Down(*main, c.x, c.y);
  Up(*main, c.x, c.y);
  EXPECT_EQ(TValueTool::opened, 1);
}

TEST_F(MainDlgTest, AMissingLanguageFileFallsBackWithAMessage) {
  {
    std::ofstream ini(Dir() / "Zelkor.ini");
    ini << "[Main]\r\nCurrentLingua=klingon\r\n";
  }
  MessageBoxRecorder boxes;
  auto main = MakeMain();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  EXPECT_NE(boxes.boxes[0].text.find(L"klingon"), std::wstring::npos) << boxes.boxes[0].text;
  // The first language found (sorted) is loaded: the menus have texts.
  EXPECT_NE(Lingua.GetText(4), std::u16string(kMissingText));
  EXPECT_EQ(Settings.CurrentLingua, u"klingon");
}

TEST_F(MainDlgTest, WithoutAnyLanguageFileEveryTextIsMissingButTheMenuWorks) {
  std::filesystem::remove(Dir() / "germany.lng");
  std::filesystem::remove(Dir() / "english.lng");
  MessageBoxRecorder boxes;
  auto main = MakeMain();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(main->Buttons().Count(), 48);
  EXPECT_EQ(LText(4), L"Text fehlt");
  EXPECT_TRUE(main->LanguageItems().empty());
}

}  // namespace
}  // namespace zelkor::test
