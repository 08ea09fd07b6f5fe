// Top-level windows driven by messages: modal nesting, closing, command
// routing, the error box for exceptions from handlers, activation.
#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>
#include <stdexcept>

#include "framework/lingua.h"
#include "framework/ui/edit.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/standard_controls.h"
#include "tests/framework/fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

using WindowTest = FrameworkTest;

// Three windows, two modal loops, one inside the other. The first action runs in the tool's loop,
// arms the second and enters the chooser's loop; the second runs there and closes the chooser.
// Only then does the first go on, look again and cancel the tool. The looks are stored and
// compared once both loops have ended.
TEST_F(WindowTest, ModalNestingDisablesOwnersAndBringsThemBack) {
  TTestWindow main(nullptr, L"NestMainDlg");
  ShowWindow(main.Handle, SW_SHOW);
  TTestWindow tool(&main, L"NestToolDlg");
  TTestWindow chooser(&tool, L"NestChooserDlg");

  // What one look sees: which owners take input, and which window each has recorded as modal over
  // it.
  struct Seen {
    bool mainEnabled, toolEnabled;
    HWND mainModalChild, toolModalChild;
  };
  Seen inTool{}, inChooser{}, afterChooser{};
  HWND activeAfterChooser = nullptr;

  RunLater(50, [&] {
    inTool = {IsWindowEnabled(main.Handle) != 0, IsWindowEnabled(tool.Handle) != 0, main.ModalChild,
              tool.ModalChild};
    // Armed before the chooser's ShowModal, which blocks this action; nothing else would close the
    // chooser.
    RunLater(50, [&] {
      inChooser = {IsWindowEnabled(main.Handle) != 0, IsWindowEnabled(tool.Handle) != 0, main.ModalChild,
                   tool.ModalChild};
      PostMessageW(chooser.Handle, WM_CLOSE, 0, 0);
    });
    chooser.ShowModal();
    afterChooser = {IsWindowEnabled(main.Handle) != 0, IsWindowEnabled(tool.Handle) != 0, main.ModalChild,
                    tool.ModalChild};
    activeAfterChooser = GetActiveWindow();
    // Posted, so the tool's loop handles it after this action has returned.
    PostMessageW(tool.Handle, WM_COMMAND, IDCANCEL, 0);
  });
  // 1 is the result when nobody sets ModalResult; AcceptCommandSetsTheModalResult shows the other
  // way.
  EXPECT_EQ(tool.ShowModal(), 1);

  EXPECT_FALSE(inTool.mainEnabled);
  EXPECT_TRUE(inTool.toolEnabled);
  EXPECT_EQ(inTool.mainModalChild, tool.Handle);
  EXPECT_FALSE(inChooser.mainEnabled);
  EXPECT_FALSE(inChooser.toolEnabled);
  EXPECT_EQ(inChooser.toolModalChild, chooser.Handle);
  // Closing the chooser gives back the tool alone. The main window stays disabled until the tool's
  // own loop ends.
  EXPECT_TRUE(afterChooser.toolEnabled);
  EXPECT_FALSE(afterChooser.mainEnabled);
  EXPECT_EQ(afterChooser.toolModalChild, nullptr);
  EXPECT_EQ(activeAfterChooser, tool.Handle);
  EXPECT_TRUE(IsWindowEnabled(main.Handle));
  EXPECT_EQ(main.ModalChild, nullptr);
  EXPECT_EQ(GetActiveWindow(), main.Handle);
  // A tool window's system owner is its owner.
  EXPECT_EQ(GetWindow(tool.Handle, GW_OWNER), main.Handle);
  // After its loop the tool is gone from the framework's list of windows, though its system window
  // still exists.
  EXPECT_EQ(IndexOfWindow(&tool), -1);
}

// The main window gets WM_CLOSE while the tool's loop runs. The second look comes 60 ms later, so
// that a close wrongly accepted would have had time to take effect, and only then is the tool
// closed.
TEST_F(WindowTest, CloseIsRefusedWhileAModalWindowIsOpenOverIt) {
  TTestWindow main(nullptr, L"RefuseMainDlg");
  TTestWindow tool(&main, L"RefuseToolDlg");
  // Starts at -1 so that the 0 checked below can only be the window's answer.
  LRESULT answer = -1;
  bool toolStillOpen = false;
  RunLater(30, [&] {
    answer = SendMessageW(main.Handle, WM_CLOSE, 0, 0);
    RunLater(60, [&] {
      toolStillOpen = IsWindowVisible(tool.Handle) && main.ModalChild == tool.Handle;
      PostMessageW(tool.Handle, WM_CLOSE, 0, 0);
    });
  });
  tool.ShowModal();
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(toolStillOpen);
  EXPECT_TRUE(IsWindow(main.Handle));
}

// One way of asking a window to close. `queryAnswer` counts only with `hasQuery`; `loopEnds` is
// false where the window stays open and the test has to end the loop itself.
struct CloseCase {
  const char* name;
  bool hasQuery;
  bool queryAnswer;
  UINT message;
  WPARAM wParam;
  bool loopEnds;
  int queriesExpected;
  bool guardsWork = false;  // the window keeps typed work only it holds
};

class CloseTest : public FrameworkTest, public ::testing::WithParamInterface<CloseCase> {};

// Sends the case's message after 30 ms and a quit of the test's own after 250 ms. Which of the two
// ended the loop shows in `endedByTest`: still false when ShowModal returns means that the message
// did it.
TEST_P(CloseTest, EndsTheLoopOrKeepsTheWindow) {
  const CloseCase& c = GetParam();
  TTestWindow main(nullptr, L"CloseMainDlg");
  TTestWindow tool(&main, L"CloseToolDlg");
  int queries = 0, closes = 0;
  if (c.hasQuery) {
    tool.OnCloseQuery = TMiniAppCloseQueryEvent::Fn([&](TMiniAppControl*) {
      ++queries;
      return c.queryAnswer;
    });
  }
  tool.OnClose = TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { ++closes; });
  tool.GuardsUnsavedWork = c.guardsWork;
  bool endedByTest = false;
  RunLater(30, [&] { PostMessageW(tool.Handle, c.message, c.wParam, 0); });
  // Whatever the case did, the test ends the loop itself after a while.
  RunLater(250, [&] {
    endedByTest = true;
    PostQuitMessage(0);
  });
  // The result is 1 for either ending, so it cannot tell them apart; the next check does.
  EXPECT_EQ(tool.ShowModal(), 1);
  EXPECT_EQ(!endedByTest, c.loopEnds);
  EXPECT_EQ(queries, c.queriesExpected);
  // One call is expected even where the query refused and the test's quit ended the loop: OnClose
  // belongs to the end of the modal loop, not to the close message.
  EXPECT_EQ(closes, 1);
  // The system window is never destroyed by closing: the owner of the
  // object does that.
  EXPECT_TRUE(IsWindow(tool.Handle));
  // Where the case ended the loop early, the 250 ms timer is still waiting. It refers to locals of
  // this function, so it must fire before they go.
  Pump(300);  // the test's own timer
}

// The rows are best read in pairs. With a query that refuses, IDCANCEL asks 0 times and the loop
// ends; the same row with `guardsWork` asks once and the loop goes on. WM_QUERYENDSESSION never
// ends the loop here, even when the query agrees, and only a guarding window is asked at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseTest,
    ::testing::Values(CloseCase{"CloseWithoutQuery", false, false, WM_CLOSE, 0, true, 0},
                      CloseCase{"CloseQueryYes", true, true, WM_CLOSE, 0, true, 1},
                      CloseCase{"CloseQueryNo", true, false, WM_CLOSE, 0, false, 1},
                      CloseCase{"IdOkAsksTheQuery", true, false, WM_COMMAND, IDOK, false, 1},
                      CloseCase{"IdOkClosesWhenAgreed", true, true, WM_COMMAND, IDOK, true, 1},
                      CloseCase{"IdCancelDoesNotAsk", true, false, WM_COMMAND, IDCANCEL, true, 0},
                      // The caption's close box plays the Done button.
                      CloseCase{"CloseBoxAsksTheQuery", true, false, WM_SYSCOMMAND, SC_CLOSE, false, 1},
                      CloseCase{"CloseBoxCloses", false, false, WM_SYSCOMMAND, SC_CLOSE, true, 0},
                      // A window that keeps typed work asks on every way out.
                      CloseCase{"IdCancelAsksAWindowThatGuardsWork", true, false, WM_COMMAND, IDCANCEL, false, 1, true},
                      CloseCase{"IdCancelClosesAGuardingWindowWhenAgreed", true, true, WM_COMMAND, IDCANCEL, true, 1,
                                true},
                      CloseCase{"SessionEndAsksAGuardingWindow", true, true, WM_QUERYENDSESSION, 0, false, 1, true},
                      CloseCase{"SessionEndAsksNoOtherWindow", true, true, WM_QUERYENDSESSION, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The key goes to the edit field, not to the window, so it has to be turned into the window's
// cancel on the way. The query would refuse if it were asked: a count of 0 and an end before the
// 300 ms timer show that Escape goes past it.
TEST_F(WindowTest, EscapeInAModalWindowCancels) {
  TTestWindow main(nullptr, L"EscMainDlg");
  TTestWindow tool(&main, L"EscToolDlg");
  auto* edit = tool.AddEdit(new TMiniAppEdit(&tool, L"abc", 10, 10, 100, 24, false, false));
  int queries = 0;
  tool.OnCloseQuery = TMiniAppCloseQueryEvent::Fn([&](TMiniAppControl*) {
    ++queries;
    return false;
  });
  bool endedByTest = false;
  RunLater(30, [&] { PostMessageW(edit->Handle, WM_KEYDOWN, VK_ESCAPE, 0); });
  RunLater(300, [&] {
    endedByTest = true;
    PostMessageW(tool.Handle, WM_COMMAND, IDCANCEL, 0);
  });
  tool.ShowModal();
  EXPECT_FALSE(endedByTest);
  EXPECT_EQ(queries, 0);
  // Lets the 300 ms timer fire while the locals it refers to still exist.
  Pump(350);
}

// The handler sets the result first and then posts the close, and ShowModal returns what was set.
// 0 is used because a window closed without a result gives 1.
TEST_F(WindowTest, AcceptCommandSetsTheModalResult) {
  TTestWindow main(nullptr, L"AcceptMainDlg");
  TTestWindow dialog(&main, L"AcceptDlg");
  auto* ok = dialog.AddButton(new TMiniAppButton(&dialog, L"OK", 10, 10, 80, 24));
  ok->SetOnCommand(TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) {
    dialog.ModalResult = 0;
    PostMessageW(dialog.Handle, WM_CLOSE, 0, 0);
  }));
  // BM_CLICK makes the system button notify its window itself, so the whole path is run, unlike
  // with the helper Click, which sends only the notification.
  RunLater(30, [&] { SendMessageW(ok->Handle, BM_CLICK, 0, 0); });
  EXPECT_EQ(dialog.ShowModal(), 0);
}

// Button A gets two different handlers and B gets one. After a click on each, `calls` must be '2'
// from A and then 'b' from B: the second registration has replaced the first, and each handler
// gets its own control as the sender.
TEST_F(WindowTest, ControlCommandsGoByHandleAndTheLastRegistrationWins) {
  TTestWindow w(nullptr, L"RouteDlg");
  auto* a = w.AddButton(new TMiniAppButton(&w, L"A", 10, 10, 80, 24));
  auto* b = w.AddButton(new TMiniAppButton(&w, L"B", 10, 40, 80, 24));
  std::vector<std::pair<char, TMiniAppObject*>> calls;
  a->SetOnCommand(TMiniAppNotifyEvent::Fn([&](TMiniAppObject* s) { calls.push_back({'1', s}); }));
  a->SetOnCommand(TMiniAppNotifyEvent::Fn([&](TMiniAppObject* s) { calls.push_back({'2', s}); }));
  b->SetOnCommand(TMiniAppNotifyEvent::Fn([&](TMiniAppObject* s) { calls.push_back({'b', s}); }));
  SendMessageW(a->Handle, BM_CLICK, 0, 0);
  SendMessageW(b->Handle, BM_CLICK, 0, 0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair('2', static_cast<TMiniAppObject*>(a)));
  EXPECT_EQ(calls[1], std::make_pair('b', static_cast<TMiniAppObject*>(b)));
}

// Unlike the two lambdas in the test before, both registrations here name the same method and
// differ only in the object. The first one then stays: one click counts 1 on t1 and 0 on t2.
TEST_F(WindowTest, TheSameHandlerCodeIsRegisteredOnce) {
  struct Target {
    int count = 0;
    void Click(TMiniAppObject*) { ++count; }
  } t1, t2;
  TTestWindow w(nullptr, L"SameCodeDlg");
  auto* a = w.AddButton(new TMiniAppButton(&w, L"A", 10, 10, 80, 24));
  a->SetOnCommand(TMiniAppNotifyEvent::Of<&Target::Click>(&t1));
  // Same method on another object: the same code, so nothing changes.
  a->SetOnCommand(TMiniAppNotifyEvent::Of<&Target::Click>(&t2));
  SendMessageW(a->Handle, BM_CLICK, 0, 0);
  EXPECT_EQ(t1.count, 1);
  EXPECT_EQ(t2.count, 0);
}

// `bare` has neither a system window nor a number. Entered in the tables it would stand under 0 or
// null, where a message without a sender could find it, so both lookups must come back empty.
TEST_F(WindowTest, AControlWithoutWindowOrNumberReachesNoTable) {
  TTestWindow w(nullptr, L"NoTableDlg");
  TMiniAppControl bare(&w, L"", 0, 0, 0, 0);
  bool called = false;
  bare.SetOnCommand(TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { called = true; }));
  // The control keeps the handler itself; only the window's tables go without it.
  EXPECT_TRUE(static_cast<bool>(bare.OnCommand));
  EXPECT_EQ(w.FindCommandById(0), nullptr);
  EXPECT_EQ(w.FindCommandByHandle(nullptr), nullptr);
  // A numbered control without a window goes by its number.
  TMiniAppControl numbered(&w, L"", 0, 0, 0, 0);
  // WM_COMMAND carries a number in 16 bits. 0x10000 + 777 is 0x10309, whose low word 0x309 is 777,
  // so the message sent with 777 must find this control.
  numbered.Id = 0x10000 + 777;
  numbered.SetOnCommand(TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { called = true; }));
  SendMessageW(w.Handle, WM_COMMAND, 777, 0);
  EXPECT_TRUE(called);
}

TEST_F(WindowTest, MenuCommandsGoByNumber) {
  TTestWindow w(nullptr, L"MenuRouteDlg");
  TMiniAppMainMenu* menu = w.GetMainMenu();
  TMiniAppObject* sender = nullptr;
  auto* item = AddMenuItem(&w, menu, L"Close", TMiniAppNotifyEvent::Fn([&](TMiniAppObject* s) { sender = s; }));
  menu->CreateMenuBar();
  // The last parameter is 0, as for a menu command, so the item can be found only by its number.
  // The window answers 1 for the command it has run.
  EXPECT_EQ(SendMessageW(w.Handle, WM_COMMAND, item->Id, 0), 1);
  EXPECT_EQ(sender, item);
}

// Every kind of handler whose exception must end in the window's error box.
struct ThrowCase {
  const char* name;
  // `arm` installs a handler that calls the throwing function it is given.
  std::function<void(TTestWindow&, TMiniAppButton*, const std::function<void()>&)> arm;
  // `fire` sets the handler off by way of the message queue, so that it throws inside the modal
  // loop and not inside the test's own call.
  std::function<void(TTestWindow&, TMiniAppButton*)> fire;
};

class ExceptionTest : public FrameworkTest, public ::testing::WithParamInterface<ThrowCase> {};

// For each kind of handler: the box must show the exception's text under the tool's caption, with
// the tool as its owner, and the tool must still be open with its typed text in place. The looks
// are taken inside the loop, since the tool is closed before the checks.
TEST_P(ExceptionTest, HandlerErrorIsShownAndTheWindowStaysOpen) {
  const ThrowCase& c = GetParam();
  // Made before the windows, so it goes after them and catches boxes shown while they are taken
  // down.
  MessageBoxRecorder boxes;
  TTestWindow main(nullptr, L"ThrowMainDlg");
  TTestWindow tool(&main, L"ThrowToolDlg");
  tool.SetCaption(L"Tool caption");
  auto* edit = tool.AddEdit(new TMiniAppEdit(&tool, L"typed input", 10, 10, 150, 24, false, false));
  auto* button = tool.AddButton(new TMiniAppButton(&tool, L"Go", 10, 40, 80, 24));
  int throws = 0;
  c.arm(tool, button, [&] {
    ++throws;
    // Byte B0 is the degree sign in Windows-1252; the box must show it as U+00B0.
    throw std::runtime_error("Bad value \xB0 12");
  });
  bool openAfter = false;
  std::wstring textAfter;
  RunLater(30, [&] {
    c.fire(tool, button);
    // Looked at once the handler has thrown and its box has been shown (a
    // fixed time raced the handler's own timer on a busy machine); after two
    // minutes without, the checks below fail.
    const DWORD fired = GetTickCount();
    // `fired` is captured by value because the action around it has returned by the time this
    // runs. Counting the throws alone would not do, as the box comes after the throw.
    WhenReady([&, fired] { return (throws >= 1 && !boxes.boxes.empty()) || GetTickCount() - fired > 120000; },
              [&] {
                openAfter = IsWindowVisible(tool.Handle) && IndexOfWindow(&tool) >= 0;
                textAfter = edit->GetText();
                PostMessageW(tool.Handle, WM_COMMAND, IDCANCEL, 0);
              });
  });
  tool.ShowModal();
  ASSERT_GE(throws, 1);
  ASSERT_GE(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"Bad value \u00B0 12");
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(boxes.boxes[0].owner, tool.Handle);
  EXPECT_EQ(boxes.boxes[0].caption, L"Tool caption");
  EXPECT_TRUE(openAfter);
  EXPECT_EQ(textAfter, L"typed input");
  // The loop has shown the error, so none may be left to turn up in a later test.
  EXPECT_FALSE(HasParkedErrors());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, ExceptionTest,
    ::testing::Values(
        ThrowCase{"Command",
                  [](TTestWindow&, TMiniAppButton* b, const std::function<void()>& boom) {
                    // Takes a copy of `boom`: the reference is good only until `arm` returns, and
                    // the handler runs later.
                    b->SetOnCommand(TMiniAppNotifyEvent::Fn([boom](TMiniAppObject*) { boom(); }));
                  },
                  [](TTestWindow&, TMiniAppButton* b) { PostMessageW(b->Handle, BM_CLICK, 0, 0); }},
        ThrowCase{"MenuItem",
                  [](TTestWindow& w, TMiniAppButton*, const std::function<void()>& boom) {
                    AddMenuItem(&w, w.GetMainMenu(), L"Go",
                                TMiniAppNotifyEvent::Fn([boom](TMiniAppObject*) { boom(); }));
                    w.GetMainMenu()->CreateMenuBar();
                  },
                  [](TTestWindow& w, TMiniAppButton*) {
                    // The item's number is read back from the menu bar, as `fire` has no hold on
                    // the item `arm` made.
                    PostMessageW(w.Handle, WM_COMMAND, GetMenuItemID(w.MenuHandle(), 0), 0);
                  }},
        ThrowCase{"Paint",
                  [](TTestWindow& w, TMiniAppButton*, const std::function<void()>& boom) {
                    // A window is painted many times, so only the first paint throws; otherwise
                    // each repaint would bring another box. The flag is shared so that copies of
                    // the handler see the same one.
                    auto armed = std::make_shared<bool>(true);
                    w.OnPaint = TMiniAppNotifyEvent::Fn([boom, armed](TMiniAppObject*) {
                      if (*armed) {
                        *armed = false;
                        boom();
                      }
                    });
                  },
                  [](TTestWindow& w, TMiniAppButton*) { InvalidateRect(w.Handle, nullptr, TRUE); }},
        ThrowCase{"Pen",
                  [](TTestWindow& w, TMiniAppButton*, const std::function<void()>& boom) {
                    w.OnMouseDown = TMiniAppMouseEvent::Fn([boom](TMiniAppControl*, WPARAM, int, int) { boom(); });
                  },
                  [](TTestWindow& w, TMiniAppButton*) {
                    // Posted straight to the window, so it does not matter where the mouse is or
                    // what lies at that point.
                    PostMessageW(w.Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
                  }},
        ThrowCase{"Timer",
                  [](TTestWindow& w, TMiniAppButton*, const std::function<void()>& boom) {
                    w.onMessage = [&w, boom](UINT m, WPARAM id, LPARAM, LRESULT&) {
                      // Everything but this timer goes on to the framework as usual.
                      if (m != WM_TIMER || id != 7) return false;
                      // Killed before the throw, because nothing after `boom` would run and the
                      // timer would throw again every 10 ms.
                      KillTimer(w.Handle, 7);
                      boom();
                      return true;
                    };
                  },
                  [](TTestWindow& w, TMiniAppButton*) { SetTimer(w.Handle, 7, 10, nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With SendMessageW the handler throws inside the system's call, where no loop of the framework is
// there to catch it. The error is parked instead: it is there right after the click, and the next
// ProcessMessages shows it in a box.
TEST_F(WindowTest, AnErrorFromSendMessageIsShownByTheNextLoopStep) {
  MessageBoxRecorder boxes;
  TTestWindow w(nullptr, L"SentThrowDlg");
  auto* b = w.AddButton(new TMiniAppButton(&w, L"Go", 10, 10, 80, 24));
  b->SetOnCommand(TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { throw std::runtime_error("sent"); }));
  SendMessageW(b->Handle, BM_CLICK, 0, 0);
  EXPECT_TRUE(HasParkedErrors());
  ProcessMessages();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"sent");
}

// The action stands for long work that calls ProcessMessages now and then. The close is handled in
// one of those calls, which must not swallow the quit: QuitPending tells the work to stop, and the
// tool's loop still ends on it afterwards.
TEST_F(WindowTest, ProcessMessagesLeavesTheQuitForItsLoop) {
  TTestWindow main(nullptr, L"LongWorkMainDlg");
  TTestWindow tool(&main, L"LongWorkDlg");
  int steps = 0;
  bool sawQuit = false;
  RunLater(20, [&] {
    // Long work that keeps the window alive; the user closes the window.
    PostMessageW(tool.Handle, WM_CLOSE, 0, 0);
    // At most 1000 rounds, so that a lost quit fails the check on `steps` and does not hang the
    // test.
    for (; steps < 1000 && !QuitPending(); ++steps) {
      Sleep(1);
      ProcessMessages();
    }
    sawQuit = QuitPending();
  });
  tool.ShowModal();  // ends on the quit handed back by ProcessMessages
  EXPECT_TRUE(sawQuit);
  EXPECT_LT(steps, 1000);
  // A quit still marked as pending would end the next modal loop at once.
  EXPECT_FALSE(QuitPending());
}

TEST_F(WindowTest, SyntheticActivationKeepsTheKeyboardFocus) {
  TTestWindow w(nullptr, L"GpsPageDlg");
  ShowWindow(w.Handle, SW_SHOW);
  SetForegroundWindow(w.Handle);
  auto* edit = w.AddEdit(new TMiniAppEdit(&w, L"52.5", 10, 10, 150, 24, false, false));
  edit->SetFocus();
  Pump(50);
  // Without the focus in the field at the start, the check after the messages would prove nothing.
  ASSERT_EQ(GetFocus(), edit->Handle);
  // Emptied so that the count below covers only the three messages posted next.
  w.handled.clear();
  for (int i = 0; i < 3; ++i) PostMessageW(w.Handle, WM_USER + 1, 0, 0);
  Pump(100);
  EXPECT_EQ(GetFocus(), edit->Handle);
  // The window's own handling still sees the message.
  EXPECT_EQ(std::count(w.handled.begin(), w.handled.end(), WM_USER + 1), 3);
}

TEST_F(WindowTest, AWindowWithoutSystemWindowDoesNotHangTheModalLoop) {
  MessageBoxRecorder boxes;
  TTestWindow main(nullptr, L"NoWndMainDlg");
  // A window that refuses its own creation.
  struct TRefusingWindow : TMiniAppWindow {
    // The window is created in this constructor's body because the override below is in force only
    // from here on; a call from the base constructor would reach the base's HandleMessage.
    explicit TRefusingWindow(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
      CreateWnd(L"RefusingDlg", 8, false, false);
    }
    bool HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
      // Answering WM_NCCREATE with FALSE makes the system give up the creation, so no handle comes
      // back.
      if (message != WM_NCCREATE) return false;
      result = FALSE;
      return true;
    }
  } broken(&main);
  EXPECT_EQ(broken.Handle, nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"Could not create application window!");
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  // No message could ever close a window that does not exist, so ShowModal has to return at once,
  // and the owner must not be left disabled.
  EXPECT_EQ(broken.ShowModal(), 1);
  EXPECT_TRUE(IsWindowEnabled(main.Handle));
  EXPECT_EQ(main.ModalChild, nullptr);
}

// The framework words its failures in English itself: that text stands
// before any language file is loaded; once one is, the user's language does.
TEST_F(WindowTest, FrameworkFailuresShowTheirTextsInTheLoadedLanguage) {
  const struct {
    // Without a file and with the English one the expected texts are the same; only the German row
    // shows that the file is really used.
    const char* language;  // nullptr: no language file loaded
    const wchar_t* noMainMenu;
    // Only the beginning, as the system's error number follows it.
    const wchar_t* menuBarPrefix;
    const wchar_t* textSetCaption;
    const wchar_t* appendFailed;
  } cases[] = {
      {nullptr, L"Could not create main menu!", L"CreateMenuBar ERROR ", L"Text set error",
       L"Could not AppendMenu menu!"},
      {"english", L"Could not create main menu!", L"CreateMenuBar ERROR ", L"Text set error",
       L"Could not AppendMenu menu!"},
      {"germany", L"Das Hauptmenü kann nicht angelegt werden!",
       L"Die Menüleiste kann nicht angezeigt werden (Fehler ",
       L"Fehler beim Setzen des Textes", L"Der Menüeintrag kann nicht angefügt werden!"},
  };
  // Done in a destructor because a failed ASSERT leaves the test early, and the German texts would
  // then stay for the tests after it.
  struct EmptyTextsAfterwards {
    ~EmptyTextsAfterwards() { CreateLingua(); }
  } emptyAfterwards;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language ? c.language : "no language file");
    if (c.language) {
      LoadLanguageTexts(ZELKOR_DATA_DIR, c.language);
    } else {
      CreateLingua();
    }
    // A new recorder for each language, so the numbers of the boxes start at 0 again.
    MessageBoxRecorder boxes;
    // A window before its system window exists: no menu to build on.
    TMiniAppWindow early(nullptr);
    early.SetCaption(L"Early");
    early.GetMainMenu()->CreateMenuBar();
    TMiniAppLabel orphan(&early, L"", 0, 0, 10, 10);
    // Without a handle the text cannot reach a system control. The box shows the text that was to
    // be set, and the label keeps it all the same.
    orphan.Handle = nullptr;
    orphan.SetText(L"N 52");
    TMiniAppMenuPopup broken(&early);  // no menu handle: appending fails
    broken.AddItem(L"Lost");
    // The order is that of the calls: main menu, menu bar, label text, menu item. Four must be
    // there before any is read by number.
    ASSERT_EQ(boxes.boxes.size(), 4u);
    EXPECT_EQ(boxes.boxes[0].text, c.noMainMenu);
    EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(boxes.boxes[0].caption, L"Early");
    // The system's error number fills the text's place for it.
    const std::wstring& menuBar = boxes.boxes[1].text;
    // Searching backwards from place 0 finds the prefix only at the very start.
    EXPECT_EQ(menuBar.rfind(c.menuBarPrefix, 0), 0u) << menuBar;
    // The English prefix has 20 characters, so the character at index 20 must be the first digit
    // of the error number.
    EXPECT_TRUE(iswdigit(menuBar[std::wcslen(c.menuBarPrefix)])) << menuBar;
    EXPECT_EQ(menuBar.find(L'%'), std::wstring::npos) << menuBar;
    EXPECT_EQ(boxes.boxes[2].text, L"N 52");
    EXPECT_EQ(boxes.boxes[2].caption, c.textSetCaption);
    EXPECT_EQ(boxes.boxes[2].flags, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes.boxes[2].owner, nullptr);
    EXPECT_EQ(orphan.Text, L"N 52");
    EXPECT_EQ(boxes.boxes[3].text, c.appendFailed);
  }
}

// The handler takes the place of the box, so none may be recorded. The wide text reaches it as
// Windows-1252 bytes: U+00E9 becomes the single byte E9.
TEST_F(WindowTest, ReportErrorGoesToOnErrorWhenSet) {
  MessageBoxRecorder boxes;
  TTestWindow w(nullptr, L"OnErrorDlg");
  std::string seen;
  w.OnError = TMiniAppErrorEvent::Fn([&](DWORD, const std::string& text, TMiniAppControl*) { seen = text; });
  w.ReportError(L"Caf\u00E9");
  EXPECT_EQ(seen, "Caf\xE9");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WindowTest, FullScreenWindowsTakeTheDeviceScreen) {
  const platform::DeviceScreenSize sizes[] = {{480, 640}, {240, 320}, {640, 480}};
  for (const auto& s : sizes) {
    // Set before the window is made, since the size is taken over at its creation. Both the
    // system's rectangle and the framework's own width must follow it.
    platform::SetDeviceScreen(s);
    TTestWindow w(nullptr, L"ScreenDlg");
    RECT r;
    GetWindowRect(w.Handle, &r);
    EXPECT_EQ(r.right - r.left, s.width);
    EXPECT_EQ(r.bottom - r.top, s.height);
    EXPECT_EQ(w.Width, s.width);
  }
}

TEST_F(WindowTest, CentredDialogSitsOverItsOwner) {
  TTestWindow main(nullptr, L"CentreMainDlg");
  struct Box : TMiniAppWindow {
    explicit Box(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
      // Kind and size have to be set before CreateWnd, which works out the place from them.
      WindowKind = kWindowCentredDialog;
      Width = 200;
      Height = 100;
      CreateWnd(L"CentreBoxDlg", 8, false, false);
    }
  } box(&main);
  // Over a main window 480 wide, a box of 200 starts 140 to the right of its left edge.
  EXPECT_EQ(box.Left, main.Left + (main.Width - 200) / 2);
  EXPECT_EQ(box.Top, main.Top + (main.Height - 100) / 2);
  EXPECT_EQ(box.Width, 200);
}

// Both windows are made alike but for the owner. The one without gets the style of an application
// window, the one with an owner that of a tool window, and neither may pass the device's own style
// bits on to the system.
TEST_F(WindowTest, DeviceOnlyExtendedStylesAreMasked) {
  TTestWindow main(nullptr, L"StyleMainDlg");
  TTestWindow tool(&main, L"StyleToolDlg");
  const LONG_PTR deviceOnly = platform::WS_EX_NOANIMATION | platform::WS_EX_NODRAG | platform::WS_EX_CAPTIONOKBTN;
  EXPECT_EQ(GetWindowLongPtrW(main.Handle, GWL_EXSTYLE) & deviceOnly, 0);
  EXPECT_EQ(GetWindowLongPtrW(tool.Handle, GWL_EXSTYLE) & deviceOnly, 0);
  EXPECT_NE(GetWindowLongPtrW(tool.Handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_NE(GetWindowLongPtrW(main.Handle, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

// The text is split at its first bar only, so "a|b|c" gives "b|c". A bar in first place splits
// nothing and "|x" stays whole. The system window's title is compared too, not just the stored
// caption.
TEST_F(WindowTest, CaptionTextTakesThePartAfterTheFirstBar) {
  const struct {
    const wchar_t* text;
    const wchar_t* caption;
  } cases[] = {{L"|x", L"|x"}, {L"a|b", L"b"}, {L"ab", L"ab"}, {L"a|b|c", L"b|c"}, {L"", L""}};
  TTestWindow w(nullptr, L"CaptionDlg");
  for (const auto& c : cases) {
    w.SetCaptionText(c.text);
    EXPECT_EQ(w.Caption(), c.caption) << c.text;
    wchar_t title[64] = {};
    GetWindowTextW(w.Handle, title, 64);
    EXPECT_EQ(std::wstring(title), c.caption);
  }
}

// 480 by 640 counts as large just as 640 by 480 does, so the way the screen is turned makes no
// difference, while 639 by 480 falls one pixel short.
TEST_F(WindowTest, LargeScreenFromSixHundredFortyByFourHundredEighty) {
  const struct {
    int w, h;
    bool large;
  } cases[] = {{640, 480, true}, {480, 640, true}, {320, 240, false}, {240, 320, false}, {639, 480, false}};
  for (const auto& c : cases) {
    platform::SetDeviceScreen({c.w, c.h});
    EXPECT_EQ(TMiniAppWindow::IsLargeScreen(), c.large) << c.w << "x" << c.h;
    EXPECT_EQ(TMiniAppWindow::GetScreenSize().cx, c.w);
  }
}

TEST_F(WindowTest, MessageBoxFamilyFlagsAndAnswers) {
  // Three answers for the three questions; the four plain boxes after them get IDOK.
  MessageBoxRecorder boxes({IDYES, IDNO, IDCANCEL});
  TTestWindow w(nullptr, L"BoxDlg");
  w.SetCaption(L"Tool");
  EXPECT_EQ(w.QuestionBox(L"q", false), IDYES);
  EXPECT_EQ(w.QuestionBox(L"q", false), IDNO);
  EXPECT_EQ(w.QuestionBox(L"q", true), IDCANCEL);
  w.ErrorBox(L"e");
  w.WarningBox(L"w");
  w.HintBox(L"h");
  w.InfoBox(L"i");
  // 0x24 is MB_YESNO with the question icon, 0x23 is MB_YESNOCANCEL with it. 16 is the error icon,
  // 48 the warning icon, which the hint shares, and 64 the information icon.
  const UINT flags[] = {0x24, 0x24, 0x23, 16, 48, 48, 64};
  ASSERT_EQ(boxes.boxes.size(), std::size(flags));
  for (size_t i = 0; i < std::size(flags); ++i) {
    EXPECT_EQ(boxes.boxes[i].flags, flags[i]) << i;
    EXPECT_EQ(boxes.boxes[i].caption, L"Tool");
  }
}

TEST_F(WindowTest, ARealMessageBoxIsAnsweredFromOutside) {
  TTestWindow w(nullptr, L"RealBoxDlg");
  // Started before the question, which blocks this thread until the box is answered. No
  // MessageBoxRecorder may be in force here, or the real box would never be shown.
  RealMessageBoxAnswerer answerer(IDNO);
  EXPECT_EQ(w.QuestionBox(L"Save the changes?", false), IDNO);
  EXPECT_TRUE(answerer.Answered());
}

// The focus notifications are sent by hand, so the test does not depend on which window really has
// the focus. Only the field with ShowInputPanel set brings the panel up.
TEST_F(WindowTest, InputPanelFollowsTheFocusedEditField) {
  platform::SimulateInputPanel(80);
  TTestWindow w(nullptr, L"SipDlg");
  auto* typed = w.AddEdit(new TMiniAppEdit(&w, L"", 10, 10, 100, 24, false, false));
  typed->ShowInputPanel = true;
  auto* plain = w.AddEdit(new TMiniAppEdit(&w, L"", 10, 40, 100, 24, false, false));
  const HWND h = w.Handle;
  SendMessageW(h, WM_COMMAND, MAKEWPARAM(0, EN_SETFOCUS), reinterpret_cast<LPARAM>(typed->Handle));
  EXPECT_TRUE(platform::IsSimulatedInputPanelOn());
  SendMessageW(h, WM_COMMAND, MAKEWPARAM(0, EN_KILLFOCUS), reinterpret_cast<LPARAM>(typed->Handle));
  EXPECT_FALSE(platform::IsSimulatedInputPanelOn());
  SendMessageW(h, WM_COMMAND, MAKEWPARAM(0, EN_SETFOCUS), reinterpret_cast<LPARAM>(typed->Handle));
  // The first field sends no loss of focus this time: a plain field gaining it must be enough to
  // hide the panel.
  SendMessageW(h, WM_COMMAND, MAKEWPARAM(0, EN_SETFOCUS), reinterpret_cast<LPARAM>(plain->Handle));
  EXPECT_FALSE(platform::IsSimulatedInputPanelOn());
}

TEST_F(WindowTest, NotificationsReachTheChildThatSentThem) {
  struct TNotified : TMiniAppLabel {
    using TMiniAppLabel::TMiniAppLabel;
    // Keeps the codes in the order they come, so the test can see which child was told and how
    // often.
    void Notify(const NMHDR& header) override { codes.push_back(static_cast<int>(header.code)); }
    std::vector<int> codes;
  };
  TTestWindow w(nullptr, L"NotifyDlg");
  auto* a = w.AddControl(new TNotified(&w, L"a", 10, 10, 50, 20));
  auto* b = w.AddControl(new TNotified(&w, L"b", 10, 40, 50, 20));
  // The window must choose the child by the handle in the header: the code arrives at `a` once and
  // never at `b`.
  NMHDR header{a->Handle, 0, static_cast<UINT>(-451)};
  SendMessageW(w.Handle, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  header.hwndFrom = nullptr;  // from no child of ours: nothing happens
  SendMessageW(w.Handle, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(a->codes, std::vector<int>{-451});
  EXPECT_TRUE(b->codes.empty());
}

// A single WM_PAINT sent to the window must call both handlers once. The child gets no message
// from the test, so its paint can come only through PaintChild.
TEST_F(WindowTest, PaintChildIsRepaintedWithTheWindow) {
  TTestWindow w(nullptr, L"PaintChildDlg");
  auto* label = w.AddLabel(new TMiniAppLabel(&w, L"", 10, 10, 100, 20));
  int windowPaints = 0, childPaints = 0;
  w.OnPaint = TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { ++windowPaints; });
  label->OnPaint = TMiniAppNotifyEvent::Fn([&](TMiniAppObject* s) {
    EXPECT_EQ(s, label);
    ++childPaints;
  });
  w.PaintChild = label->Handle;
  SendMessageW(w.Handle, WM_PAINT, 0, 0);
  EXPECT_EQ(windowPaints, 1);
  EXPECT_EQ(childPaints, 1);
}

// A tool window makes its controls in its constructor; once its messages
// have run (or it is shown modally) it shows on the screen with all of them,
// its frame and bars drawn.
TEST_F(WindowTest, AToolWindowShowsWithItsControlsOnceMade) {
  TTestWindow main(nullptr, L"ShownMainDlg");
  ShowWindow(main.Handle, SW_SHOW);
  // A new tool window is made for each round, so the second cannot profit from having been shown
  // in the first.
  for (const bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "shown modally" : "messages handled");
    TTestWindow tool(&main, L"ShownToolDlg");
    TMiniAppLabel* label = tool.AddLabel(new TMiniAppLabel(&tool, L"Label", 4, 4, 100, 20));
    TMiniAppEdit* pane = tool.AddEdit(new TMiniAppEdit(&tool, L"", 4, 30, 200, 80, false, true));
    bool shown = false, drawn = false;
    const auto look = [&] {
      shown = IsWindowVisible(tool.Handle) && IsWindowVisible(label->Handle) && IsWindowVisible(pane->Handle);
      // Nothing is left to draw once the window has handled its messages.
      UpdateWindow(tool.Handle);
      // GetUpdateRect gives zero when nothing is waiting to be drawn. The pane is asked separately
      // because a child window keeps an update area of its own.
      drawn = !GetUpdateRect(tool.Handle, nullptr, FALSE) && !GetUpdateRect(pane->Handle, nullptr, FALSE);
    };
    if (modal) {
      // The look has to be taken from inside the loop, before the close that ends it.
      RunLater(30, [&] {
        look();
        PostMessageW(tool.Handle, WM_CLOSE, 0, 0);
      });
      tool.ShowModal();
    } else {
      ProcessMessages();
      look();
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(drawn);
  }
}

}  // namespace
}  // namespace zelkor::test
