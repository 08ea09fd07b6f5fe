// Edit fields: Tab and Shift+Tab between the fields of a window, the edit
// menu's commands on a selection, the clipboard with non-ASCII text, the
// calculator entries, GotoLine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/ui/edit.h"
#include "framework/ui/edit_menu.h"
#include "framework/ui/standard_controls.h"
#include "tests/dialogs/dialog_fixture.h"

namespace zelkor::test {
namespace {

// Drives real edit controls in a live window by key presses, window messages and the clipboard,
// and checks the text, caret, focus and clipboard that result. Most menu commands go as WM_COMMAND
// straight to a field, so no menu has to open; where one would, a tracker function stands in for
// the popup and returns the chosen id. The clipboard, the tracker, CalcHook and CalcTarget live
// outside the window, so a test sets what it needs first. PressKeys pumps messages after sending,
// because the keys take effect only once the window has handled them.
void PressKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
  SendKeys(keys);
  Pump(150);
}

// A window with three edit fields and, between them, a label and a button
// that Tab must skip; the last field is multi-line.
class EditTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    window = std::make_unique<TTestWindow>(nullptr, L"EditTestDlg");
    first = window->AddEdit(new TMiniAppEdit(window.get(), L"one", 10, 10, 200, 24, false, false));
    window->AddLabel(new TMiniAppLabel(window.get(), L"label", 10, 40, 200, 20));
    // The flag before the last makes this field read-only, the last flag makes a field multi-line.
    second = window->AddEdit(new TMiniAppEdit(window.get(), L"two", 10, 70, 200, 24, true, false));
    window->AddButton(new TMiniAppButton(window.get(), L"button", 10, 100, 100, 24));
    third = window->AddEdit(new TMiniAppEdit(window.get(), L"three", 10, 130, 200, 80, false, true));
    ShowWindow(window->Handle, SW_SHOW);
    // Keyboard input goes to the foreground window, so the window must be in front before a test
    // presses keys.
    SetForegroundWindow(window->Handle);
    Pump(50);
  }
  // The tracker and the hook outlive a test, and some of them hold references to its local
  // variables; CalcTarget may still point to this window. They are cleared first so that nothing
  // later can reach either.
  void TearDown() override {
    SetEditMenuTracker(nullptr);
    CalcHook = nullptr;
    CalcTarget = nullptr;
    window->DestroyHandle();
  }
  TMiniAppEdit* Field(int i) { return i == 0 ? first : i == 1 ? second : third; }

  std::unique_ptr<TTestWindow> window;
  TMiniAppEdit *first = nullptr, *second = nullptr, *third = nullptr;
};

TEST_F(EditTest, TabAndShiftTabMoveBetweenEditFieldsOnly) {
  struct Case {
    int from;
    bool shift;
    int to;
  } cases[] = {
      {0, false, 1}, {1, false, 2}, {2, false, 0},  // the last wraps to the first
      {0, true, 2},  {2, true, 1},  {1, true, 0},   // read-only fields are visited too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.shift ? " shift" : "") << " -> " << c.to);
    Field(c.from)->SetFocus();
    Pump(20);
    // Stops the test if the starting focus is wrong; the Tab result would mean nothing then.
    ASSERT_EQ(GetFocus(), Field(c.from)->Handle);
    if (c.shift) {
      // Shift goes down before Tab and up after it, so that Tab is read as Shift+Tab and the next
      // case does not start with Shift held.
      PressKeys({{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}});
    } else {
      PressKeys({{VK_TAB, true}, {VK_TAB, false}});
    }
    EXPECT_EQ(GetFocus(), Field(c.to)->Handle);
    // The caret stands at the end of the text, nothing selected.
    const int end = static_cast<int>(Field(c.to)->GetText().size());
    EXPECT_EQ(Field(c.to)->GetSelStart(), end);
    EXPECT_EQ(Field(c.to)->GetSelLength(), 0);
  }
  // No Tab character landed in any field, the multi-line one included.
  EXPECT_EQ(first->GetText(), L"one");
  EXPECT_EQ(second->GetText(), L"two");
  EXPECT_EQ(third->GetText(), L"three");
}

// The fixture's window with its three fields is open as well, so this also shows that Tab does not
// leave its own window.
TEST_F(EditTest, TabInTheOnlyEditFieldKeepsTheFocusThere) {
  TTestWindow lone(nullptr, L"LoneEditDlg");
  TMiniAppEdit* only = lone.AddEdit(new TMiniAppEdit(&lone, L"alone", 10, 10, 200, 60, false, true));
  ShowWindow(lone.Handle, SW_SHOW);
  SetForegroundWindow(lone.Handle);
  only->SetFocus();
  // The caret is put at the start so that its later place proves Tab was handled: it must jump to
  // 5, the length of "alone".
  SendMessageW(only->Handle, EM_SETSEL, 0, 0);
  PressKeys({{VK_TAB, true}, {VK_TAB, false}});
  EXPECT_EQ(GetFocus(), only->Handle);
  EXPECT_EQ(only->GetText(), L"alone");
  EXPECT_EQ(only->GetSelStart(), 5);
  lone.DestroyHandle();
}

TEST_F(EditTest, EditMenuCommandsOnTheSelection) {
  struct Case {
    const wchar_t* name;
    std::wstring text;
    int selStart, selEnd;
    std::wstring clipboard;
    WORD command;
    std::wstring expected;
    // The end is one past the last selected character. A start of -1 leaves the selection
    // unchecked, as in the two case conversions. In the trimming case nine characters remain and
    // go in at 1, so the selection runs from 1 to 10.
    int expectedStart, expectedEnd;
  } cases[] = {
      {L"insert at the caret", L"1234", 2, 2, L"abc", kEditInsert, L"12abc34", 2, 5},
      {L"insert keeps the selection behind", L"1234", 1, 3, L"x", kEditInsert, L"1x234", 1, 2},
      {L"override the selection", L"1234", 1, 3, L"x", kEditOverride, L"1x4", 2, 2},
      {L"pasted text is trimmed", L"ab", 1, 1, L" \r\n\tGrüße 52°\t\r\n ", kEditInsert, L"aGrüße 52°b", 1, 10},
      {L"empty clipboard: nothing", L"1234", 1, 3, L"", kEditInsert, L"1234", 1, 3},
      {L"blank clipboard: nothing", L"1234", 1, 3, L" \r\n", kEditOverride, L"1234", 1, 3},
      {L"select all", L"Grüße", 2, 2, L"", kEditSelectAll, L"Grüße", 0, 5},
      {L"to upper: only a to z, nothing lost", L"straße ä€Ωz", 0, 0, L"", kEditToUpper, L"STRAßE ä€ΩZ", -1, -1},
      {L"to lower: only A to Z, nothing lost", L"ÄÖÜ ABC Ω°", 0, 0, L"", kEditToLower, L"ÄÖÜ abc Ω°", -1, -1},
      {L"cut the selection", L"Grüße", 1, 4, L"old", kEditCut, L"Ge", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first->SetText(c.text);
    SendMessageW(first->Handle, EM_SETSEL, c.selStart, c.selEnd);
    SetClipboardText(c.clipboard);
    // SendMessageW returns only after the field has handled the command, so the result can be
    // checked without pumping messages.
    SendMessageW(first->Handle, WM_COMMAND, c.command, 0);
    EXPECT_EQ(first->GetText(), c.expected);
    if (c.expectedStart >= 0) {
      EXPECT_EQ(first->GetSelStart(), c.expectedStart);
      EXPECT_EQ(first->GetSelStart() + first->GetSelLength(), c.expectedEnd);
    }
  }
  // The cut text went to the clipboard.
  EXPECT_EQ(ReadClipboardUnicode(), L"rüß");
}

// Equal start and end make an empty selection, only a caret. A copy that emptied the clipboard
// before looking at the selection would fail here.
TEST_F(EditTest, CopyWithoutSelectionLeavesTheClipboard) {
  first->SetText(L"abc");
  SendMessageW(first->Handle, EM_SETSEL, 1, 1);
  SetClipboardText(L"kept");
  SendMessageW(first->Handle, WM_COMMAND, kEditCopy, 0);
  EXPECT_EQ(ReadClipboardUnicode(), L"kept");
}

TEST_F(EditTest, ClipboardRoundTripKeepsUmlautsDegreeSignAndLineBreaks) {
  const std::wstring text = L"Grüße aus Köln: N 50° 56.123'\r\nZeile 2 – Ω ß";
  third->SetText(text);
  SendMessageW(third->Handle, WM_COMMAND, kEditSelectAll, 0);
  SendMessageW(third->Handle, WM_COMMAND, kEditCopy, 0);
  EXPECT_EQ(ReadClipboardUnicode(), text);
  first->SetText(L"");
  // The paste trims blanks at both ends; this text has none there, so it must arrive whole, line
  // break included, even in a single-line field.
  SendMessageW(first->Handle, WM_COMMAND, kEditInsert, 0);
  EXPECT_EQ(first->GetText(), text);
}

TEST_F(EditTest, PasteIntoAMultiLineFieldShowsEveryLineBreak) {
  struct Case {
    std::wstring clipboard, expected;
  } cases[] = {
      {L"eins\nzwei\rdrei\r\nvier", L"eins\r\nzwei\r\ndrei\r\nvier"},
      {L"\n\nA\n\n", L"A"},
  };
  for (const Case& c : cases) {
    third->SetText(L"");
    SetClipboardText(c.clipboard);
    SendMessageW(third->Handle, WM_COMMAND, kEditInsert, 0);
    EXPECT_EQ(third->GetText(), c.expected);
    // Compares the lines the control really shows, not just its characters: three breaks in the
    // first case make four lines, none in the second makes one.
    EXPECT_EQ(SendMessageW(third->Handle, EM_GETLINECOUNT, 0, 0), std::count(c.expected.begin(), c.expected.end(), L'\n') + 1);
  }
}

TEST_F(EditTest, PasteReadsTheUnicodeFormFirstAndTheAnsiFormAsWindows1252) {
  struct Case {
    std::wstring unicode;
    std::string ansi;
    std::wstring expected;
  } cases[] = {
      {L"Ω 52° ä", "", L"Ω 52° ä"},
      {L"", "M\xFC" "nchen 48\xB0", L"München 48°"},
      {L"unicode wins", "ansi", L"unicode wins"},
  };
  for (const Case& c : cases) {
    SetClipboardText(c.unicode, c.ansi);
    // With both forms on the clipboard the Unicode one is taken; the ANSI one counts only when the
    // Unicode text is empty.
    EXPECT_EQ(GetPasteText(*first), c.expected);
  }
}

TEST_F(EditTest, CalculatorEntriesOnlyWithAHookAndNotInsideTheCalculator) {
  auto ids = [](HMENU menu) {
    std::vector<UINT> v;
    // GetMenuItemID returns 0 for a separator, so the zeros in the expected lists also fix where
    // the separators stand.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) v.push_back(GetMenuItemID(menu, i));
    return v;
  };
  const std::vector<UINT> plain = {kEditCut, kEditCopy, kEditInsert, kEditOverride, 0, kEditSelectAll, 0,
                                   kEditToUpper, kEditToLower};
  HMENU menu = BuildEditMenu(*first);
  EXPECT_EQ(ids(menu), plain);
  DestroyMenu(menu);
  EXPECT_EQ(CalcTarget, nullptr);

  CalcHook = [](TMiniAppWindow*&, const std::string& e) { return e == "2+3" ? std::string("5") : "?"; };
  menu = BuildEditMenu(*first);
  std::vector<UINT> withCalc = plain;
  withCalc.insert(withCalc.end(), {0, kEditCalcInsert, kEditCalcOverride});
  EXPECT_EQ(ids(menu), withCalc);
  // Building the menu with a hook set records the field's window here. The target stays set after
  // the menu is destroyed, which is why the next menu is plain although the hook is still there.
  EXPECT_EQ(CalcTarget, window.get());
  DestroyMenu(menu);
  // While a calculator from an edit menu runs, its own fields offer no Calc.
  menu = BuildEditMenu(*second);
  EXPECT_EQ(ids(menu), plain);
  DestroyMenu(menu);
  CalcTarget = nullptr;
}

TEST_F(EditTest, ShowEditMenuRunsTheChosenCommand) {
  struct Case {
    // The id the tracker returns in place of a click; 0 means the menu was closed without a
    // choice.
    int chosen;
    std::wstring expected;
  } cases[] = {
      {kEditCalcInsert, L"x=5;"},
      {kEditCalcOverride, L"5"},
      {kEditToUpper, L"X=2+3;"},
      {0, L"x=2+3;"},
  };
  TMiniAppWindow* calcOwner = nullptr;
  CalcHook = [&](TMiniAppWindow*& owner, const std::string& e) {
    calcOwner = owner;
    // Any argument but the selected "2+3" would put a question mark into the field and fail the
    // case.
    return e == "2+3" ? std::string("5") : std::string("?");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    first->SetText(L"x=2+3;");
    // Selects "2+3". Calc insert replaces just that part, giving "x=5;", while Calc override
    // replaces the whole text, giving "5".
    SendMessageW(first->Handle, EM_SETSEL, 2, 5);
    HMENU shown = nullptr;
    SetEditMenuTracker([&](HMENU m, HWND, POINT) {
      shown = m;
      return c.chosen;
    });
    ShowEditMenu(*first, {5, 5});
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(first->GetText(), c.expected);
    // The target must be released after every choice, also after none, or later menus would lack
    // the calculator entries.
    EXPECT_EQ(CalcTarget, nullptr);
  }
  EXPECT_EQ(calcOwner, window.get());
}

TEST_F(EditTest, RightClickOpensTheEditMenu) {
  bool opened = false;
  SetEditMenuTracker([&](HMENU, HWND field, POINT) {
    opened = field == first->Handle;
    return 0;
  });
  // The position -1, -1 is what Windows sends when the menu is asked for by keyboard, so there is
  // no mouse point to use.
  SendMessageW(first->Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(first->Handle), MAKELPARAM(-1, -1));
  EXPECT_TRUE(opened);
}

TEST_F(EditTest, GotoLineMovesTheCaret) {
  third->SetText(L"ab\r\ncde\r\nf");
  struct Case {
    int line, column, caret;
  } cases[] = {{1, 1, 0}, {1, 3, 2}, {2, 1, 4}, {2, 3, 6}, {3, 1, 9}};
  for (const Case& c : cases) {
    third->GotoLine(c.line, c.column);
    EXPECT_EQ(third->GetSelStart(), c.caret) << c.line << ":" << c.column;
  }
  third->GotoLine(9, 1);  // no such line: the caret stays
  // The 9 is the caret left by the last case above, so that case must stay last.
  EXPECT_EQ(third->GetSelStart(), 9);
}

}  // namespace
}  // namespace zelkor::test
