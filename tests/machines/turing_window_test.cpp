// The Turing window under Wine, driven through its controls: the sample
// machines loaded and run, syntax errors marked in their field, endless runs
// stopped by the button, the tape limit and closing the window.
#include "tests/machines/machines_window_support.h"

namespace zelkor::test {
namespace {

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
  // Closed after it has run a while.
  const DWORD shown = GetTickCount();
  EXPECT_TRUE(CloseWhenReady(*w, w->RunButton(), w->Field(TGC_Turing::Tape),
                             [&] { return GetTickCount() - shown >= 50; }, [&] { return w->Running(); })
                  .busy);
  w.reset();
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace zelkor::test
