// The Brainfuck, Turing and Sudoku windows under Wine, driven through their
// controls: programs generated and run (a run waits on its worker thread),
// endless runs stopped by the button and by closing the window, syntax
// errors marked in their field, the sample machines loaded and run, and the
// Sudoku grid entered, solved, refused and generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "app/ui/tool_table.h"
#include "codes/ui/brainfuck_dlg.h"
#include "codes/ui/sudoku_dlg.h"
#include "codes/ui/turing_dlg.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/random_service.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

const fs::path kData = ZELKOR_DATA_DIR;

// Handles messages until the condition holds or 20 seconds have passed.
bool WaitFor(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 20000) return false;
    Pump(5);
  }
  return true;
}

std::wstring WithoutLineBreaks(std::wstring text) {
  std::erase(text, L'\r');
  std::erase(text, L'\n');
  return text;
}

DWORD Selection(TMiniAppEdit* edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit->Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return MAKELONG(start, end);
}

class MachinesWindowTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    Settings.AppDir = Settings.DataDir = U16FromWide(kData.wstring());
  }
  void TearDown() override {
    SetRandomService(nullptr);
    ToolWindowTest::TearDown();
  }
};

// ---------------------------------------------------------------- Brainfuck


void RunAndWait(TGC_BrainFuck& w) {
  Click(w, w.RunButton());
  ASSERT_TRUE(WaitFor([&] { return !w.Running(); }));
}

TEST_F(MachinesWindowTest, BrainFuckGeneratesAndRuns) {
  MessageBoxRecorder boxes;
  TGC_BrainFuck w(owner.get());
  EXPECT_EQ(w.RunButton()->GetText(), L"Decode");
  w.TextField()->SetText(L"A");
  Click(w, w.GenerateButton());
  EXPECT_EQ(WithoutLineBreaks(w.ProgramField()->GetText()), L"++++++++++[>++++++<-]>+++++.");
  w.TextField()->SetText(L"");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), L"A");

  Select(w, w.LanguageBox(), 1);
  const std::wstring text = L"Geocaching: N 52 31.123";
  w.TextField()->SetText(text);
  Click(w, w.GenerateButton());
  const std::wstring ook = WithoutLineBreaks(w.ProgramField()->GetText());
  EXPECT_EQ(ook.find_first_not_of(L".!?"), std::wstring::npos);
  EXPECT_EQ(ook.substr(0, 4), L"....");
  w.TextField()->SetText(L"");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), text);

  Select(w, w.LanguageBox(), 0);
  w.ProgramField()->SetText(L",.,.");
  w.InputField()->SetText(L"xy");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), L"xy");
  w.ProgramField()->SetText(L"");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), L"");
  EXPECT_TRUE(boxes.boxes.empty());

  // An unmatched bracket is named after the run, which went on past it.
  w.ProgramField()->SetText(L"+++[>+<-]]>.");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), L"#3");  // a control byte in a form the field shows
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"The bracket ] at character 10 has no partner; the run went on past it.");

  w.SetValue(3, L"abc");
  EXPECT_EQ(w.LanguageBox()->GetItemIndex(), 0);
  w.SetValue(3, L"1");
  EXPECT_EQ(w.GetValue(3), L"1");
  Select(w, w.LanguageBox(), 0);
  w.TextField()->SetText(L"Hello!");
  Click(w, w.GenerateButton());
  Snapshot(w, L"machines_brainfuck.png");
}

// After Stop the box says that the run was stopped, in either language, for
// a Brainfuck and an Ook! program alike.
TEST_F(MachinesWindowTest, BrainFuckEndlessRunStoppedByTheButton) {
  for (const auto& [language, ook] : {std::pair{"germany", 0}, std::pair{"english", 0}, std::pair{"germany", 1},
                                      std::pair{"english", 1}}) {
    SCOPED_TRACE(std::string(language) + (ook ? " Ook!" : " Brainfuck"));
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_BrainFuck w(owner.get());
    Select(w, w.LanguageBox(), ook);
    w.ProgramField()->SetText(WideFromAnsi(ook ? BrainFuckToOok("+[>+<]") : std::string("+[>+<]")));
    Click(w, w.RunButton());
    EXPECT_TRUE(w.Running());
    EXPECT_EQ(w.RunButton()->GetText(), LanguageText(960));
    EXPECT_FALSE(IsWindowEnabled(w.GenerateButton()->Handle));
    Pump(100);
    EXPECT_TRUE(w.Running());
    Click(w, w.RunButton());
    ASSERT_TRUE(WaitFor([&] { return !w.Running(); }));
    EXPECT_EQ(w.RunButton()->GetText(), LanguageText(19));
    EXPECT_TRUE(IsWindowEnabled(w.GenerateButton()->Handle));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LanguageText(1922));
    EXPECT_NE(LanguageText(1922), WideFromU16(kMissingText));
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
  // The help page says so.
  std::ifstream in(kData / "help" / "Brainfuck.html", std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(page.find("After <b>Stop</b> a message says that the run was stopped and how much of the output the "
                      "field shows."),
            std::string::npos);
}

// "+[.]" prints byte 1 until the output is full: the million bytes go into
// the field piece by piece, each as "#1", and the window answers all the
// while: its button reads Stop and stops the filling, and the box then says
// that it was stopped and how much the field shows (not that the cap ended
// the run, as if all were there); closing closes.
TEST_F(MachinesWindowTest, BrainFuckLongOutputKeepsTheWindowAnswering) {
  struct StopSeen {
    std::wstring box;
    size_t signs;  // of the field, line breaks aside
  };
  std::vector<StopSeen> stops;
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_BrainFuck w(owner.get());
    w.ProgramField()->SetText(L"+[.]");
    Click(w, w.RunButton());
    // The million bytes take the field a hundred pieces and more, one per
    // timer message: Stop, pressed from the first timer message after the
    // first piece, comes while they go in.
    bool stopped = false;
    WhenReady([&] { return GetWindowTextLengthW(w.TextField()->Handle) > 0; },
              [&] {
                EXPECT_TRUE(w.Running());
                EXPECT_EQ(w.RunButton()->GetText(), LanguageText(960));
                EXPECT_LT(GetWindowTextLengthW(w.TextField()->Handle), 1000000);  // far from the whole
                EXPECT_EQ(w.TextField()->GetText().substr(0, 6), L"#1#1#1");
                Click(w, w.RunButton());
                stopped = true;
              });
    ASSERT_TRUE(WaitFor([&] { return stopped; }));
    EXPECT_FALSE(w.Running());
    EXPECT_EQ(w.RunButton()->GetText(), LanguageText(19));
    const int shown = GetWindowTextLengthW(w.TextField()->Handle);
    Pump(50);
    EXPECT_EQ(GetWindowTextLengthW(w.TextField()->Handle), shown);  // no piece came after Stop
    ASSERT_EQ(boxes.boxes.size(), 1u);
    stops.push_back({boxes.boxes[0].text, WithoutLineBreaks(w.TextField()->GetText()).size()});
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);

  // Left to itself the whole output arrives.
  MessageBoxRecorder boxes;
  TGC_BrainFuck w(owner.get());
  w.ProgramField()->SetText(L"+[.]");
  RunAndWait(w);
  const std::wstring whole = w.TextField()->GetText();
  EXPECT_EQ(WithoutLineBreaks(whole), [] {
    std::wstring all;
    for (int i = 0; i < 1000000; ++i) all += L"#1";
    return all;
  }());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"The output reached 1000000 characters; the run was ended there.");
  // What the stopped ones said: the part shown of that whole, counted in the
  // output's characters (a million bytes of 1, each shown as "#1"), not in
  // the field's, whose line breaks are no output.
  const int64_t total = 1000000;
  for (size_t i = 0; i < stops.size(); ++i) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, i == 0 ? "germany" : "english");
    const int64_t printed = stops[i].signs / 2;
    EXPECT_EQ(stops[i].box, WideFromU16(LanguageFormat(1921, {printed, total, printed * 100 / total})));
    EXPECT_NE(stops[i].box.find(i == 0 ? L"Angehalten" : L"Stopped"), std::wstring::npos);
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);

  // A printable output the same: one character of the field per byte.
  {
    MessageBoxRecorder letters;
    TGC_BrainFuck a(owner.get());
    a.ProgramField()->SetText(L"+++++++[>+++++++++<-]>++[.]");  // "A" until the output is full
    Click(a, a.RunButton());
    bool stopped = false;
    WhenReady([&] { return GetWindowTextLengthW(a.TextField()->Handle) > 0; },
              [&] {
                Click(a, a.RunButton());
                stopped = true;
              });
    ASSERT_TRUE(WaitFor([&] { return stopped; }));
    const std::wstring field = WithoutLineBreaks(a.TextField()->GetText());
    EXPECT_EQ(field, std::wstring(field.size(), L'A'));
    const int64_t printed = static_cast<int64_t>(field.size());
    ASSERT_EQ(letters.boxes.size(), 1u);
    EXPECT_EQ(letters.boxes[0].text, WideFromU16(LanguageFormat(1921, {printed, total, printed * 100 / total})));
  }

  // Closing while the output comes in closes at once: no piece goes into
  // the field after the close.
  auto closing = std::make_unique<TGC_BrainFuck>(owner.get());
  closing->ProgramField()->SetText(L"+[.]");
  bool wasFeeding = false;
  int shownAtClose = -1;
  RunLater(1, [&] {
    Click(*closing, closing->RunButton());
    WhenReady([&] { return GetWindowTextLengthW(closing->TextField()->Handle) > 0; },
              [&] {
                wasFeeding = closing->Running();
                shownAtClose = GetWindowTextLengthW(closing->TextField()->Handle);
                PostMessageW(closing->Handle, WM_CLOSE, 0, 0);
              });
  });
  closing->ShowModal();
  EXPECT_TRUE(wasFeeding);
  EXPECT_FALSE(closing->Running());
  EXPECT_EQ(GetWindowTextLengthW(closing->TextField()->Handle), shownAtClose);
}

TEST_F(MachinesWindowTest, BrainFuckClosingDuringARunStopsIt) {
  MessageBoxRecorder boxes;
  auto w = std::make_unique<TGC_BrainFuck>(owner.get());
  w->ProgramField()->SetText(L"+[]");
  bool wasRunning = false;
  RunLater(1, [&] {
    Click(*w, w->RunButton());
    wasRunning = w->Running();
    PostMessageW(w->Handle, WM_CLOSE, 0, 0);
  });
  w->ShowModal();
  EXPECT_TRUE(wasRunning);
  EXPECT_FALSE(w->Running());
  w.reset();
  EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------- Turing

void StartAndWait(TGC_Turing& w) {
  Click(w, w.RunButton());
  ASSERT_TRUE(WaitFor([&] { return !w.Running(); }));
}

TEST_F(MachinesWindowTest, TuringRunsTheSampleMachines) {
  MessageBoxRecorder boxes;
  TGC_Turing w(owner.get());
  LoadState(w, (kData / "TuringBusyBeaver.ini").wstring(), L"TuringDlg");
  EXPECT_EQ(w.Field(TGC_Turing::Start)->GetText(), L"A");
  StartAndWait(w);
  EXPECT_EQ(w.StateLabel()->GetText(), L"HALT 107");
  const std::wstring tape = w.TapeDisplay()->GetText();
  EXPECT_EQ(std::count(tape.begin(), tape.end(), L'1'), 13) << tape;
  EXPECT_EQ(w.RunButton()->GetText(), L"Start");

  LoadState(w, (kData / "TuringAdder.ini").wstring(), L"TuringDlg");
  StartAndWait(w);
  EXPECT_EQ(w.TapeDisplay()->GetText(), L"11111  ");
  EXPECT_EQ(LOWORD(Selection(w.TapeDisplay())), 5);  // the head on the erased last stroke
  EXPECT_EQ(HIWORD(Selection(w.TapeDisplay())), 6);
  EXPECT_EQ(w.StateLabel()->GetText().substr(0, 5), L"HALT ");
  EXPECT_TRUE(boxes.boxes.empty());
  Snapshot(w, L"machines_turing.png");
}

TEST_F(MachinesWindowTest, TuringSyntaxErrorsAreMarkedAndNamed) {
  MessageBoxRecorder boxes;
  TGC_Turing w(owner.get());
  StartAndWait(w);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"States [A,B,...]");

  const struct {
    const wchar_t *states, *rules, *start;
    TGC_Turing::TField field;
    DWORD selected;
    const wchar_t* message;
  } cases[] = {
      // Line breaks before the place count in the field.
      {L"\r\n\r\nA,B]", L"[A,0]->[B,1,R]", L"A", TGC_Turing::States, 5, L"States [A,B,...]"},
      {L"[A,B]", L"[A,0]->[B,1,r]", L"A", TGC_Turing::Rules, 13, L"Rules [A,0]->[B,1,R] (R, L, H)"},
      {L"[A,B]", L"[A,0]->[B,1,R]", L"Q", TGC_Turing::Start, 0, L"Start state"},
  };
  w.Field(TGC_Turing::Alphabet)->SetText(L"[0,1]");
  w.Field(TGC_Turing::Tape)->SetText(L"[0]");
  for (const auto& c : cases) {
    boxes.boxes.clear();
    w.Field(TGC_Turing::States)->SetText(c.states);
    w.Field(TGC_Turing::Rules)->SetText(c.rules);
    w.Field(TGC_Turing::Start)->SetText(c.start);
    StartAndWait(w);
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.message;
    EXPECT_EQ(boxes.boxes[0].text, c.message);
    EXPECT_EQ(Selection(w.Field(c.field)), static_cast<DWORD>(MAKELONG(c.selected, c.selected + 1))) << c.message;
  }
}

TEST_F(MachinesWindowTest, TuringEndlessRunsStopByButtonAndTapeLimit) {
  MessageBoxRecorder boxes;
  TGC_Turing w(owner.get());
  w.Field(TGC_Turing::States)->SetText(L"[A,B]");
  w.Field(TGC_Turing::Alphabet)->SetText(L"[0, ]");
  w.Field(TGC_Turing::Rules)->SetText(L"[A,0]->[B,0,R]\r\n[B,0]->[A,0,L]");
  w.Field(TGC_Turing::Start)->SetText(L"A");
  w.Field(TGC_Turing::Tape)->SetText(L"[0,0]");
  Click(w, w.RunButton());
  EXPECT_EQ(w.RunButton()->GetText(), L"Stop");
  // The display follows the run on the timer.
  ASSERT_TRUE(WaitFor([&] {
    const std::wstring label = w.StateLabel()->GetText();
    return label.size() > 2 && label != L"A 1";
  }));
  Click(w, w.RunButton());
  ASSERT_TRUE(WaitFor([&] { return !w.Running(); }));
  EXPECT_EQ(w.RunButton()->GetText(), L"Start");
  EXPECT_EQ(w.TapeDisplay()->GetText(), L"00");
  EXPECT_TRUE(boxes.boxes.empty());

  // A machine that writes to the right for ever ends at the tape limit.
  w.Field(TGC_Turing::Rules)->SetText(L"[A,0]->[A,0,R] [A, ]->[A,0,R]");
  StartAndWait(w);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"The tape reached its limit of 1000000 cells; the run was ended.");
  EXPECT_EQ(w.TapeDisplay()->GetText().size(), 2000u);
  EXPECT_EQ(w.StateLabel()->GetText(), L"A 1000000");
}

TEST_F(MachinesWindowTest, TuringClosingDuringARunStopsIt) {
  MessageBoxRecorder boxes;
  auto w = std::make_unique<TGC_Turing>(owner.get());
  w->Field(TGC_Turing::States)->SetText(L"[A]");
  w->Field(TGC_Turing::Alphabet)->SetText(L"[0]");
  w->Field(TGC_Turing::Rules)->SetText(L"[A,0]->[A,0,L]");
  w->Field(TGC_Turing::Start)->SetText(L"A");
  w->Field(TGC_Turing::Tape)->SetText(L"[0]");
  // Left from the first cell puts a blank there, which has no rule: make
  // the machine bounce instead.
  w->Field(TGC_Turing::Tape)->SetText(L"[0,0]");
  w->Field(TGC_Turing::States)->SetText(L"[A,B]");
  w->Field(TGC_Turing::Rules)->SetText(L"[A,0]->[B,0,R] [B,0]->[A,0,L]");
  bool wasRunning = false;
  RunLater(1, [&] {
    Click(*w, w->RunButton());
    wasRunning = w->Running();
    RunLater(50, [&] { PostMessageW(w->Handle, WM_CLOSE, 0, 0); });
  });
  w->ShowModal();
  EXPECT_TRUE(wasRunning);
  EXPECT_FALSE(w->Running());
  w.reset();
  EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------- Sudoku

std::wstring Grid(TGC_SodokuSolver& w) { return w.GetValue(0); }

bool ValidSolution(const std::wstring& grid) {
  if (grid.size() != 81) return false;
  for (int unit = 0; unit < 9; ++unit) {
    std::set<wchar_t> row, column, box;
    for (int k = 0; k < 9; ++k) {
      row.insert(grid[unit * 9 + k]);
      column.insert(grid[k * 9 + unit]);
      box.insert(grid[(unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3]);
    }
    for (const auto* set : {&row, &column, &box}) {
      if (set->size() != 9 || set->count(L'_')) return false;
    }
  }
  return true;
}

TEST_F(MachinesWindowTest, SudokuEntersShadesAndSolves) {
  MessageBoxRecorder boxes;
  TGC_SodokuSolver w(owner.get());
  EXPECT_EQ(Grid(w), std::wstring(81, L'_'));
  w.SetValue(0, L"123x56789");
  EXPECT_EQ(w.Cell(3)->GetText(), L"x");
  EXPECT_EQ(Grid(w), L"123x56789" + std::wstring(72, L'_'));

  w.KeyClick(4);
  EXPECT_EQ(w.Selected(), L'4');
  w.CellClick(9);  // row 1, box 0: 4 may stand
  EXPECT_EQ(w.Cell(9)->GetText(), L"4");
  EXPECT_TRUE(w.Mark(0) & TGC_SodokuSolver::kRed);
  EXPECT_FALSE(w.Mark(80) & TGC_SodokuSolver::kRed);
  w.CellClick(10);  // same row: refused
  EXPECT_EQ(w.Cell(10)->GetText(), L" ");
  w.KeyClick(4);  // again: no digit chosen, no shading
  EXPECT_EQ(w.Selected(), L' ');
  EXPECT_FALSE(w.Mark(0) & TGC_SodokuSolver::kRed);
  w.CellClick(9);
  EXPECT_EQ(w.Cell(9)->GetText(), L" ");

  w.SolveClick(w.SolveButton());
  EXPECT_TRUE(boxes.boxes.empty());
  const std::wstring solved = Grid(w);
  EXPECT_TRUE(ValidSolution(solved)) << solved;
  EXPECT_EQ(solved.substr(0, 3), L"123");
  EXPECT_NE(solved[3], L'x');  // the letter gave way to a digit
  EXPECT_TRUE(w.Mark(0) & TGC_SodokuSolver::kGreen);
  EXPECT_TRUE(w.Mark(3) & TGC_SodokuSolver::kGreen);  // every cell that showed a character
  EXPECT_FALSE(w.Mark(80) & TGC_SodokuSolver::kGreen);
  EXPECT_EQ(TGC_SodokuSolver::CellColour(1 | TGC_SodokuSolver::kRed | TGC_SodokuSolver::kGreen),
            RGB(255, 180, 180));
  Snapshot(w, L"machines_sudoku.png");

  // Solved from an empty grid: the first completion in search order.
  w.ClearClick(w.ClearButton());  // keeps the givens (mode 1)
  EXPECT_EQ(Grid(w), solved.substr(0, 9) + std::wstring(72, L'_'));
  w.ClearClick(w.ClearButton());
  EXPECT_EQ(Grid(w), std::wstring(81, L'_'));
  w.SolveClick(w.SolveButton());
  EXPECT_EQ(Grid(w).substr(0, 18), L"123456789456789123");
}

TEST_F(MachinesWindowTest, SudokuRefusesGridsWithoutSolution) {
  MessageBoxRecorder boxes;
  TGC_SodokuSolver w(owner.get());
  const struct {
    std::wstring grid, message;
  } cases[] = {
      {L"1_______1" + std::wstring(72, L'_'), L"No solution: a digit stands twice in a row, column or box."},
      {L"_________" L"_1_______" L"1" + std::wstring(62, L'_'),
       L"No solution: a digit stands twice in a row, column or box."},
      {L"12345678_" L"________9" + std::wstring(63, L'_'), L"This grid has no solution."},
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    w.SetValue(0, c.grid);
    w.SolveClick(w.SolveButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.message);
    EXPECT_EQ(Grid(w), c.grid);
  }
}

TEST_F(MachinesWindowTest, SudokuRandomPuzzle) {
  SetRandomService(std::make_unique<TSeededRandom>(26));
  MessageBoxRecorder boxes;
  TGC_SodokuSolver w(owner.get());
  w.RandomClick(w.RandomButton());
  const std::wstring solved = Grid(w);
  ASSERT_TRUE(ValidSolution(solved)) << solved;
  int givens = 0;
  for (int i = 0; i < 81; ++i) givens += (w.Mark(i) & TGC_SodokuSolver::kGreen) ? 1 : 0;
  EXPECT_GT(givens, 10);
  EXPECT_LE(givens, 20);
  w.ClearClick(w.ClearButton());
  const std::wstring puzzle = Grid(w);
  EXPECT_EQ(81 - std::count(puzzle.begin(), puzzle.end(), L'_'), givens);
  w.ClearClick(w.ClearButton());
  EXPECT_EQ(Grid(w), std::wstring(81, L'_'));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MachinesWindowTest, ToolMenuRowsOpenTheirWindows) {
  MessageBoxRecorder boxes;
  const struct {
    const wchar_t *base, *windowClass;
  } rows[] = {{L"BRAINFUCK", L"BrainFuckDlg"}, {L"TURING", L"TuringDlg"}, {L"SODOKU", L"SodokuSolverDlg"}};
  for (const auto& r : rows) {
    const auto row =
        std::find_if(ToolTable().begin(), ToolTable().end(), [&](const TToolRow& t) { return t.base == r.base; });
    ASSERT_NE(row, ToolTable().end()) << r.base;
    ASSERT_TRUE(row->factory) << r.base;
    std::unique_ptr<TMiniAppWindow> w = row->factory(owner.get());
    EXPECT_EQ(w->ClassName(), r.windowClass);
  }
}

}  // namespace
}  // namespace zelkor::test
