// Launching tools from the main window: values restored before and stored
// after, however the tool was closed; tools that fail to open or to store.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/ui/app_text.h"
#include "framework/settings.h"
#include "tests/app/app_fixture.h"

namespace zelkor::test {
namespace {

using ToolLaunchTest = AppTest;

TEST_F(ToolLaunchTest, ValuesAreStoredAfterCancelAsAfterOkAndComeBackOnTheNextOpening) {
  auto main = MakeMain();
  struct Row {
    const wchar_t* line;
    const wchar_t* block;
    UINT close;  // how the tool is left
    WPARAM code;
  } rows[] = {
      {L"after cancel", L"a\r\nb", WM_COMMAND, IDCANCEL},
      {L"after ok", L"c|d", WM_COMMAND, IDOK},
      {L"after close box", L"", WM_CLOSE, 0},
  };
  std::wstring seenLine, seenBlock;
  for (const Row& r : rows) {
    TValueTool::whileOpen = [&](TValueTool& t) {
      seenLine = t.field(0)->GetText();
      seenBlock = t.field(1)->GetText();
      t.field(0)->SetText(r.line);
      t.field(1)->SetText(r.block);
      PostMessageW(t.Handle, r.close, r.code, 0);
    };
    main->RunTool(ValueToolFactory());
  }
  TValueTool::whileOpen = [&](TValueTool& t) {
    seenLine = t.field(0)->GetText();
    seenBlock = t.field(1)->GetText();
    PostMessageW(t.Handle, WM_COMMAND, IDCANCEL, 0);
  };
  main->RunTool(ValueToolFactory());
  EXPECT_EQ(seenLine, L"after close box");
  EXPECT_EQ(seenBlock, L"");
  EXPECT_EQ(TValueTool::opened, 4);
  EXPECT_TRUE(IsWindowEnabled(main->Handle));
  // The file holds the last values; "|" stood for a line break.
  const std::vector<std::string> expected = {"[ValueToolDlg]", "I0=after close box", "I1="};
  EXPECT_EQ(FileLines(L"Zelkor_dlg.ini"), expected);
}

TEST_F(ToolLaunchTest, TheFirstOpeningKeepsTheToolsOwnStartValues) {
  auto main = MakeMain();
  std::wstring seen;
  TValueTool::whileOpen = [&](TValueTool& t) {
    seen = t.field(0)->GetText();
    PostMessageW(t.Handle, WM_CLOSE, 0, 0);
  };
  main->RunTool(ValueToolFactory());
  EXPECT_EQ(seen, L"first");
}

TEST_F(ToolLaunchTest, AToolThatCannotBeMadeIsReportedAndTheProgramGoesOn) {
  auto main = MakeMain();
  MessageBoxRecorder boxes;
  main->RunTool([](TMiniAppWindow*) -> std::unique_ptr<TMiniAppWindow> {
    throw std::runtime_error("units.csv is missing");
  });
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"units.csv is missing");
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  EXPECT_TRUE(IsWindowEnabled(main->Handle));
  // The next tool opens as usual.
  main->RunTool(ValueToolFactory());
  EXPECT_EQ(TValueTool::opened, 1);
}

TEST_F(ToolLaunchTest, AStateFileThatCannotBeWrittenIsReportedAfterTheToolClosed) {
  // A folder where the file should be: neither readable nor writable as a file.
  std::filesystem::create_directories(Dir() / "Zelkor_dlg.ini");
  auto main = MakeMain();
  MessageBoxRecorder boxes;
  main->RunTool(ValueToolFactory());
  EXPECT_EQ(TValueTool::opened, 1);
  // One box when the values could not be read, one when they could not be stored.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // In the interface's language (German here), naming the file and why.
  const std::wstring file = (Dir() / "Zelkor_dlg.ini").wstring();
  const std::wstring unread = L"Die Datei " + file + L" kann nicht gelesen werden. Das ist ein Ordner, keine Datei.";
  EXPECT_EQ(boxes.boxes[0].text, unread);
  // Storing reads the file first, to keep the other tools' values.
  EXPECT_EQ(boxes.boxes[1].text, unread);
  for (const auto& box : boxes.boxes) EXPECT_EQ(box.flags, static_cast<UINT>(MB_ICONHAND));
  EXPECT_TRUE(IsWindow(main->Handle));
}

TEST_F(ToolLaunchTest, AnErrorInsideAToolIsShownAndTheToolStaysOpen) {
  auto main = MakeMain();
  MessageBoxRecorder boxes;
  bool stillOpen = false;
  TValueTool::whileOpen = [&](TValueTool& t) {
    t.field(0)->SetOnCommand(TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { throw std::runtime_error("bad input"); }));
    SendMessageW(t.Handle, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(t.field(0)->Handle));
    RunLater(50, [&] {
      stillOpen = IsWindowVisible(t.Handle) != 0;
      PostMessageW(t.Handle, WM_CLOSE, 0, 0);
    });
  };
  main->RunTool(ValueToolFactory());
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"bad input");
  // Its values were stored as usual.
  EXPECT_FALSE(FileLines(L"Zelkor_dlg.ini").empty());
}

}  // namespace
}  // namespace zelkor::test
