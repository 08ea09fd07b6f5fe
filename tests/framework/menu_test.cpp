// Menus and the menu bar: command numbers, popups, separators, check marks and
// the failure boxes.
#include <gtest/gtest.h>

#include "framework/ui/menus.h"
#include "tests/framework/fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

using MenuTest = FrameworkTest;

// Asks by position because an entry that opens a popup has no command number to look it up by.
// Text beyond 63 characters would be cut.
std::wstring MenuText(HMENU menu, UINT position) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
  return text;
}

// Items and separators draw their numbers from one counter, in the order they are added, while a
// popup takes none: Help gets 501 right after Close with 500, although the popup was added between
// them.
TEST_F(MenuTest, SoftKeyBarWithCommandItemAndPopup) {
  TTestWindow w(nullptr, L"SoftKeyDlg");
  TMiniAppMainMenu* bar = w.GetMainMenu();
  // Asking again must return the same bar, not a second one.
  EXPECT_EQ(bar, w.GetMainMenu());
  int closes = 0, helps = 0, converts = 0;
  auto* close = AddMenuItem(&w, bar, L"Close", TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { ++closes; }));
  TMiniAppMenuPopup* popup = bar->AddPopup(L"Menu");
  auto* help = AddMenuItem(&w, popup, L"Help", TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { ++helps; }));
  auto* separator = popup->AddSeparator();
  auto* convert = AddMenuItem(&w, popup, L"Convert", TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { ++converts; }));
  bar->CreateMenuBar();

  EXPECT_EQ(GetMenu(w.Handle), w.MenuHandle());
  EXPECT_EQ(close->Id, 500);
  EXPECT_EQ(help->Id, 501);
  EXPECT_EQ(separator->Id, 502);
  EXPECT_EQ(convert->Id, 503);  // a separator between two items: numbers 2 apart
  EXPECT_EQ(help->Menu, popup->Menu);
  EXPECT_EQ(close->Menu, w.MenuHandle());

  HMENU top = w.MenuHandle();
  ASSERT_EQ(GetMenuItemCount(top), 2);
  EXPECT_EQ(MenuText(top, 0), L"Close");
  EXPECT_EQ(GetMenuItemID(top, 0), 500u);
  EXPECT_EQ(MenuText(top, 1), L"Menu");
  EXPECT_EQ(GetSubMenu(top, 1), popup->Menu);
  ASSERT_EQ(GetMenuItemCount(popup->Menu), 3);
  EXPECT_NE(GetMenuState(popup->Menu, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);

  // Sent as Windows reports a menu choice: the number in the low word, the high word and lParam 0.
  SendMessageW(w.Handle, WM_COMMAND, convert->Id, 0);
  SendMessageW(w.Handle, WM_COMMAND, close->Id, 0);
  EXPECT_EQ(converts, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(helps, 0);
}

// Reads the marks back from the system's menu. Each item is set by itself: checking one does not
// clear the other, so a caller that wants a single choice clears the old mark first.
TEST_F(MenuTest, CheckMarks) {
  TTestWindow w(nullptr, L"CheckMenuDlg");
  TMiniAppMenuPopup* popup = w.GetMainMenu()->AddPopup(L"Menu");
  auto* a = AddMenuItem(&w, popup, L"Degrees", nullptr);
  auto* b = AddMenuItem(&w, popup, L"Minutes", nullptr);
  auto checked = [](TMiniAppMenuItem* i) { return (GetMenuState(i->Menu, i->Id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
  a->SetChecked(true);
  EXPECT_TRUE(checked(a));
  EXPECT_FALSE(checked(b));
  a->SetChecked(false);
  b->SetChecked(true);
  EXPECT_FALSE(checked(a));
  EXPECT_TRUE(checked(b));
}

// The first window is gone at the end of the block, yet its number 500 is not free again: the next
// item gets 501. Only the number is carried out of the block, not the item.
TEST_F(MenuTest, NumbersAreNeverGivenOutTwice) {
  uint16_t first;
  {
    TTestWindow one(nullptr, L"FirstMenuDlg");
    first = AddMenuItem(&one, one.GetMainMenu(), L"A", nullptr)->Id;
  }
  TTestWindow two(nullptr, L"SecondMenuDlg");
  uint16_t second = AddMenuItem(&two, two.GetMainMenu(), L"A", nullptr)->Id;
  EXPECT_EQ(first, 500);
  EXPECT_EQ(second, 501);
}

// A menu's WM_COMMAND has 16 bits for the number. After 0xFFFF the next would be 0x10000, whose
// low word is 0, so counting resumes at 500 instead. The popup added after the counter is set does
// not use up 0xFFFE.
TEST_F(MenuTest, CounterTurnsBackBeforeSixteenBitsRunOut) {
  TTestWindow w(nullptr, L"WrapMenuDlg");
  SetNextCommandId(0xFFFE);
  TMiniAppMenuPopup* popup = w.GetMainMenu()->AddPopup(L"Menu");
  std::vector<uint16_t> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(popup->AddItem(L"x")->Id);
  EXPECT_EQ(ids, (std::vector<uint16_t>{0xFFFE, 0xFFFF, 500, 501}));
}

// Each of the three failed appends shows one box and still returns an object, so the code building
// the menu can carry on. The failed item and separator keep number 0, and the counter stays at
// 500: a failure uses up no number.
TEST_F(MenuTest, FailuresAreReportedAndTheBuildGoesOn) {
  // Stands before the failing calls, as it collects the boxes they show.
  MessageBoxRecorder boxes;
  TTestWindow w(nullptr, L"FailMenuDlg");
  w.SetCaption(L"Tool");
  TMiniAppMenuPopup broken(&w);  // no menu handle: appending fails
  auto* item = AddMenuItem(&w, &broken, L"Lost", nullptr);
  auto* separator = broken.AddSeparator();
  TMiniAppMenuPopup* sub = broken.AddPopup(L"Sub");
  EXPECT_EQ(item->Id, 0);
  EXPECT_EQ(separator->Id, 0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(PeekNextCommandId(), 500u);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  for (const auto& b : boxes.boxes) {
    EXPECT_EQ(b.text, L"Could not AppendMenu menu!");
    EXPECT_EQ(b.flags, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(b.caption, L"Tool");
  }
}

}  // namespace
}  // namespace zelkor::test
