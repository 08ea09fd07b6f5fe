// The helpers of tool windows: saving and loading a window's values to a
// chosen file, and the coordinate notation shared by every window.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/coord_text.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/window_helpers.h"
#include "app/ui/app_text.h"
#include "tests/app/app_fixture.h"

namespace zelkor::test {
namespace {

// Drives a small two-field tool window through its own menu commands and checks what reaches the
// ini file, the edits and the notation menu. The tool offers its edits by index through the value
// methods; saving writes them to a section named after the window key, and loading puts them back
// and then calls AfterLoadState. The file chooser is answered by a name set up with ChooseFile,
// which therefore has to come before the menu command that opens it. The coordinate notation is
// not held per window but in the global CoordDisplayMode, which the fixture resets around each
// test.
class THelperTool : public TMiniAppWindow {
 public:
  explicit THelperTool(const std::wstring& key = L"HelperToolDlg") : TMiniAppWindow(nullptr) {
    CreateWnd(key, 8, false, false);
    a = AddEdit(new TMiniAppEdit(this, L"one", 4, 4, 200, 24, false, false));
    b = AddEdit(new TMiniAppEdit(this, L"two", 4, 34, 200, 60, false, true));
    TMiniAppMainMenu* menu = GetMainMenu();
    AddMenuItem(this, menu, L"Close", TMiniAppNotifyEvent());
    popup = menu->AddPopup(L"Menu");
    io = AddDialogIO(this, popup);
    notation = AddWGS84Type(this, popup);
    menu->CreateMenuBar();
    ShowWindow(Handle, SW_SHOW);
  }
  // Indexes 0 and 1 become the keys I0 and I1 in the saved file, so the count has to agree with
  // what GetValue and SetValue accept.
  int GetValueCount() override { return 2; }
  std::wstring GetValue(int i) override { return (i == 0 ? a : b)->GetText(); }
  void SetValue(int i, const std::wstring& t) override { (i == 0 ? a : b)->SetText(t); }
  void AfterLoadState() override { ++afterLoad; }

  TMiniAppEdit *a, *b;
  TMiniAppMenuPopup* popup;
  TDialogIO* io;
  TWGS84Type* notation;
  // Counts finished loads, so a test can tell one load from none or from two; saving leaves it
  // alone.
  int afterLoad = 0;
};

class WindowHelpersTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    CoordDisplayMode = cdmMinutes;
  }
  void TearDown() override {
    // A hook left in place by a test that ended early would otherwise act on a dialog of the next
    // one.
    SetDialogShownHook(nullptr);
    CoordDisplayMode = cdmMinutes;
    AppTest::TearDown();
  }
  // The next file chooser gets this name typed and is accepted.
  void ChooseFile(const std::wstring& name) { test::ChooseFile(name, &patterns); }
  std::wstring patterns;
};

TEST_F(WindowHelpersTest, ValuesSavedToAChosenFileComeBack) {
  THelperTool tool;
  tool.a->SetText(L"N 52 31.000");
  tool.b->SetText(L"line one\r\nline two");
  ChooseFile(L"mine");
  ASSERT_TRUE(tool.DoMenuCommand(tool.io->SaveItem->Id));
  EXPECT_EQ(patterns, L"*.ini");
  // The name was typed without extension: ".ini" is added.
  ASSERT_TRUE(std::filesystem::exists(Dir() / "mine.ini"));
  // Each value has to fit on one ini line, so the line break in the second edit is stored as a bar
  // and turned back into a line break on loading.
  const std::vector<std::string> expected = {"[HelperToolDlg]", "I0=N 52 31.000", "I1=line one|line two"};
  EXPECT_EQ(FileLines(L"mine.ini"), expected);

  // Both edits are overwritten first, so the old texts can only come from the file.
  tool.a->SetText(L"changed");
  tool.b->SetText(L"");
  ChooseFile(L"mine.ini");
  ASSERT_TRUE(tool.DoMenuCommand(tool.io->LoadItem->Id));
  EXPECT_EQ(patterns, L"*.ini");
  EXPECT_EQ(tool.a->GetText(), L"N 52 31.000");
  EXPECT_EQ(tool.b->GetText(), L"line one\r\nline two");
  EXPECT_EQ(tool.afterLoad, 1);
}

TEST_F(WindowHelpersTest, AFileOfAnotherToolChangesNothingButStillEndsTheLoad) {
  {
    // The inner block closes the stream, so the text is on disk before the tool reads it.
    std::ofstream other(Dir() / "other.ini");
    // The key I0 is one the tool uses too; only the section name differs, and that alone must keep
    // ABC out of the first edit.
    other << "[EnigmaDlg]\r\nI0=ABC\r\n";
  }
  THelperTool tool;
  ChooseFile(L"other.ini");
  ASSERT_TRUE(tool.DoMenuCommand(tool.io->LoadItem->Id));
  EXPECT_EQ(tool.a->GetText(), L"one");
  EXPECT_EQ(tool.b->GetText(), L"two");
  EXPECT_EQ(tool.afterLoad, 1);
}

TEST_F(WindowHelpersTest, SavingWithAnEmptyNameSaysSoAndWritesNothing) {
  THelperTool tool;
  MessageBoxRecorder boxes;
  ChooseFile(L"");
  ASSERT_TRUE(tool.DoMenuCommand(tool.io->SaveItem->Id));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, LText(207));
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
    EXPECT_NE(entry.path().extension(), ".ini") << entry.path();
  }
}

TEST_F(WindowHelpersTest, TheNotationChosenInOneWindowHoldsForTheNext) {
  {
    // The first window is destroyed at the end of this block and the second has another key, so
    // the choice can only survive outside the windows.
    THelperTool first(L"FirstToolDlg");
    EXPECT_TRUE(Checked(first.notation->MinutesItem));
    EXPECT_FALSE(Checked(first.notation->DecimalItem));
    EXPECT_FALSE(Checked(first.notation->SecondsItem));
    ASSERT_TRUE(first.DoMenuCommand(first.notation->SecondsItem->Id));
    EXPECT_TRUE(Checked(first.notation->SecondsItem));
    EXPECT_FALSE(Checked(first.notation->MinutesItem));
  }
  THelperTool second(L"SecondToolDlg");
  EXPECT_TRUE(Checked(second.notation->SecondsItem));
  EXPECT_FALSE(Checked(second.notation->MinutesItem));
  // Coordinates are written with seconds now: 52.5 is 52 degrees 30 minutes 0 seconds.
  const std::string text = FormatDegrees(52.5, false);
  EXPECT_NE(text.find('\''), std::string::npos) << text;
  EXPECT_NE(text.find('"'), std::string::npos) << text;
  ASSERT_TRUE(second.DoMenuCommand(second.notation->DecimalItem->Id));
  EXPECT_EQ(CoordDisplayMode, cdmDegrees);
  EXPECT_TRUE(Checked(second.notation->DecimalItem));
  EXPECT_FALSE(Checked(second.notation->SecondsItem));
}

TEST_F(WindowHelpersTest, TheMenuEntriesComeAfterASeparatorEach) {
  THelperTool tool;
  // Load, save; then the notation sub-menu, each group after a separator.
  const HMENU popup = tool.popup->Menu;
  // Positions are 0 separator, 1 and 2 the file entries, 3 separator, 4 the notation sub-menu.
  ASSERT_EQ(GetMenuItemCount(popup), 5);
  for (int separator : {0, 3}) {
    EXPECT_EQ(GetMenuState(popup, separator, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  }
  EXPECT_EQ(GetSubMenu(popup, 4), tool.notation->SubMenu->Menu);
  EXPECT_EQ(GetMenuItemCount(tool.notation->SubMenu->Menu), 3);
}

}  // namespace
}  // namespace zelkor::test
