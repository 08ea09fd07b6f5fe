// The Turing machine: the readers of the five texts with their exact error
// positions, runs of known machines (the busy beavers' published step and
// one counts, a unary adder), the tape growing at both ends, and a machine
// that would grow its tape for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codes/turing_machine.h"

namespace zelkor {
namespace {

TEST(TuringStates, ReadsNameLists) {
  const struct {
    std::string text;
    int32_t result;
    std::vector<std::string> names;
  } cases[] = {
      {"[A,B,HALT]", 0, {"A", "B", "HALT"}},
      {"  [Q0, Q1,\r\nQ2]", 0, {"Q0", "Q1", "Q2"}},
      {"[AB CD]", 0, {"AB", "D"}},     // a blank is passed over like the comma, and takes the C with it
      {"[,A]", 0, {"", "A"}},          // a comma right after "[" gives an empty name
      {"[Qa1]", 0, {"Q", ""}},         // a small letter ends a name
      {"[A ", 0, {"A"}},               // a blank after the last name: read without "]"
      {"[A", 3, {}},                   // the text ends right after a name
      {"A,B]", 1, {}},                 // the first token is not "["
      {"", 1, {}},
      {"x]", 2, {}},
      {"[", 2, {}},
  };
  for (const auto& c : cases) {
    TStates states;
    EXPECT_EQ(states.LoadFromString(c.text), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(states.Names(), c.names) << c.text;
    }
  }
  TStates states;
  states.LoadFromString("[Start,Q1]");  // "tart" is skipped: S is the name
  EXPECT_EQ(states.IndexOf("s"), 0);
  EXPECT_EQ(states.IndexOf("q1"), 1);
  EXPECT_EQ(states.IndexOf("Start"), -1);
}

TEST(TuringCharacters, ReadsElementLists) {
  const struct {
    std::string text;
    int32_t result;
    std::string elements;
  } cases[] = {
      {"[0,1, ]", 0, "01 "},
      {"tape: [a,,,b] rest", 0, "a,b"},  // an element is any one character
      {"[x]", 0, "x"},
      {"[ab]", 3, ""},                   // an element of two characters: error at the second
      {"[a,b", 5, ""},
      {"[", 2, ""},
      {"abc", 4, ""},
  };
  for (const auto& c : cases) {
    TCharacters list;
    EXPECT_EQ(list.LoadFromString(c.text), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(list.Text(), c.elements) << c.text;
      EXPECT_EQ(list.Position, 1);
    }
  }
}

TEST(TuringCharacters, TheTapeGrowsAtBothEnds) {
  TCharacters tape;
  ASSERT_EQ(tape.LoadFromString("[a,b]"), 0);
  tape.MoveLeft();
  EXPECT_EQ(tape.Text(), " ab");
  EXPECT_EQ(tape.Position, 1);
  EXPECT_EQ(tape.Current(), ' ');
  for (int i = 0; i < 100; ++i) tape.MoveLeft();
  EXPECT_EQ(tape.Text(), std::string(101, ' ') + "ab");
  tape.Write('x');
  for (int i = 0; i < 102; ++i) tape.MoveRight();
  EXPECT_EQ(tape.Position, 103);
  EXPECT_EQ(tape.Current(), 'b');
  tape.MoveRight();
  EXPECT_EQ(tape.Text(), "x" + std::string(100, ' ') + "ab ");
  EXPECT_EQ(tape.Position, 104);
}

struct TLoadCase {
  std::string states, alphabet, rules, start, tape;
  int32_t stage, position;
};

TEST(TuringMachine, LoadErrorsNameTheTextAndThePosition) {
  const std::string ok = "[A,B]";
  const TLoadCase cases[] = {
      {"", "", "", "", "", tsStates, 1},
      {ok, "[0,1", "", "", "", tsAlphabet, 5},
      {ok, "[0,1]", "", "", "[0,12]", tsTape, 5},
      {ok, "[0,1]", "", "A", "[0]", tsRules, 1},
      {ok, "[0,1]", "[C,0]->[A,1,R]", "A", "[0]", tsRules, 3},      // unknown from-state, at its ","
      {ok, "[0,1]", "[A,2]->[A,1,R]", "A", "[0]", tsRules, 4},      // symbol not in the alphabet
      {ok, "[0,1]", "[A,0]=>[A,1,R]", "A", "[0]", tsRules, 6},
      {ok, "[0,1]", "[A,0]->[B,1,r]", "A", "[0]", tsRules, 13},     // small move letter
      {ok, "[0,1]", "[A, 0]->[B,1,R]", "A", "[0]", tsRules, 4},     // blank after the comma
      {ok, "[0,1]", "[A,0]->[B,1,R", "A", "[0]", tsRules, 14},      // ends before the last character
      {ok, "[0,1]", "[A,0]->[B", "A", "[0]", tsRules, 10},
      {ok, "[0,1]", "[A,0]->[B,1,R]", "C", "[0]", tsStart, 0},
      {ok, "[0,1]", "[A,0]->[B,1,R]\r\nremark [b,1]->[a,0,L]x", "a", "[0]", tsNone, 0},
  };
  for (const auto& c : cases) {
    TTuringMachine m;
    EXPECT_EQ(m.Load(c.states, c.alphabet, c.rules, c.start, c.tape), c.stage == tsNone) << c.rules;
    EXPECT_EQ(m.ErrorStage, c.stage) << c.states << " " << c.rules;
    EXPECT_EQ(m.ErrorPosition, c.position) << c.states << " " << c.rules;
  }
}

TEST(TuringMachine, LoadingReportsItsStages) {
  TTuringMachine m;
  m.LoadingText = "loading";
  std::vector<int64_t> heads;
  m.OnStep = [&](std::string_view tape, int64_t head, const std::string& state, int64_t step) {
    EXPECT_EQ(tape, "loading");
    EXPECT_EQ(head, step);
    EXPECT_EQ(state, "");
    heads.push_back(head);
    return true;
  };
  EXPECT_TRUE(m.Load("[A]", "[0]", "[A,0]->[A,0,H]", "A", "[0]"));
  EXPECT_EQ(heads, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
  heads.clear();
  EXPECT_FALSE(m.Load("[A]", "[0]", "", "A", "[0]"));
  EXPECT_EQ(heads, (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

struct TRun {
  TTuringEnd end;
  std::string tape;
  int64_t head, steps;
  std::string state;
  std::vector<int64_t> reported;
};

TRun RunMachine(const std::string& states, const std::string& alphabet, const std::string& rules, const std::string& start,
         const std::string& tape) {
  TTuringMachine m;
  EXPECT_TRUE(m.Load(states, alphabet, rules, start, tape)) << m.ErrorStage << " at " << m.ErrorPosition;
  TRun run;
  m.OnStep = [&](std::string_view, int64_t, const std::string&, int64_t step) {
    run.reported.push_back(step);
    return true;
  };
  run.end = m.Step();
  run.tape = std::string(m.Tape.Text());
  run.head = m.Tape.Position;
  run.steps = m.StepNumber;
  run.state = m.StateName();
  EXPECT_TRUE(m.Table.empty());
  return run;
}

// Published busy beavers (blank = 0, written here as a space): the number of
// moves to the halt, the halting one included, and the ones left on the tape.
TEST(TuringMachine, BusyBeaversMatchTheirPublishedCounts) {
  const struct {
    const char *states, *rules;
    int64_t moves, ones;
  } beavers[] = {
      {"[A,B,H]", "[A, ]->[B,1,R] [A,1]->[B,1,L] [B, ]->[A,1,L] [B,1]->[H,1,H]", 6, 4},
      {"[A,B,C,H]",
       "[A, ]->[B,1,R] [A,1]->[H,1,H] [B, ]->[C, ,R] [B,1]->[B,1,R] [C, ]->[C,1,L] [C,1]->[A,1,L]", 14, 6},
      {"[A,B,C,D,H]",
       "[A, ]->[B,1,R] [A,1]->[B,1,L] [B, ]->[A,1,L] [B,1]->[C, ,L]\r\n"
       "[C, ]->[H,1,H] [C,1]->[D,1,L] [D, ]->[D,1,R] [D,1]->[A, ,R]",
       107, 13},
  };
  for (const auto& b : beavers) {
    const TRun run = RunMachine(b.states, "[ ,1]", b.rules, "A", "[ ]");
    EXPECT_EQ(run.end, TTuringEnd::Halted) << b.states;
    // The step number counts configurations; the halting move adds none.
    EXPECT_EQ(run.steps, b.moves) << b.states;
    EXPECT_EQ(static_cast<int64_t>(run.reported.size()), b.moves) << b.states;
    EXPECT_EQ(std::count(run.tape.begin(), run.tape.end(), '1'), b.ones) << b.states;
    EXPECT_EQ(run.state, "H");
  }
}

TEST(TuringMachine, UnaryAdder) {
  const std::string rules = "[A,1]->[A,1,R] [A,+]->[B,1,R] [B,1]->[B,1,R] [B, ]->[C, ,L] [C,1]->[D, ,H]";
  const TRun run = RunMachine("[A,B,C,D]", "[1,+, ]", rules, "A", "[1,1,1,+,1,1]");
  EXPECT_EQ(run.end, TTuringEnd::Halted);
  EXPECT_EQ(run.tape, "11111  ");
  EXPECT_EQ(run.head, 6);
  EXPECT_EQ(run.state, "D");
}

TEST(TuringMachine, RunsEndWithoutARule) {
  // No rule for the start: the start is reported once.
  TRun run = RunMachine("[A,B]", "[0,1]", "[B,0]->[A,0,R]", "A", "[0]");
  EXPECT_EQ(run.end, TTuringEnd::NoRule);
  EXPECT_EQ(run.reported, std::vector<int64_t>{1});
  // A tape symbol outside the alphabet (here the blank a move adds).
  run = RunMachine("[A]", "[0]", "[A,0]->[A,0,L]", "A", "[0]");
  EXPECT_EQ(run.end, TTuringEnd::NoRule);
  EXPECT_EQ(run.tape, " 0");
  EXPECT_EQ(run.head, 1);
  // The later of two rules for the same pair counts.
  run = RunMachine("[A,B]", "[0,1]", "[A,0]->[A,1,H] [A,0]->[B,0,R]", "a", "[0]");
  EXPECT_EQ(run.tape, "0 ");
  EXPECT_EQ(run.state, "B");
}

TEST(TuringMachine, ReportCanStopTheRun) {
  TTuringMachine m;
  ASSERT_TRUE(m.Load("[A]", "[ ]", "[A, ]->[A, ,R]", "A", "[ ]"));
  m.OnStep = [](std::string_view, int64_t, const std::string&, int64_t step) { return step < 1000; };
  EXPECT_EQ(m.Step(), TTuringEnd::Stopped);
  EXPECT_EQ(m.StepNumber, 1000);
  EXPECT_EQ(m.Tape.Length(), 1000);
}

// The limit's neighbours: a tape may grow to the limit itself and the
// machine halts there as usual; a tape already at the limit cannot grow.
TEST(TuringMachine, TapeGrowsUpToTheLimitAndNoFurther) {
  const auto ones = [](int64_t cells) {
    std::string tape = "[";
    for (int64_t i = 0; i < cells; ++i) tape += i == 0 ? "1" : ",1";
    return tape + "]";
  };
  const struct {
    int64_t cells;
    TTuringEnd end;
    int64_t length;
  } cases[] = {
      {TTuringMachine::kMaxTapeCells - 2, TTuringEnd::Halted, TTuringMachine::kMaxTapeCells - 1},
      {TTuringMachine::kMaxTapeCells - 1, TTuringEnd::Halted, TTuringMachine::kMaxTapeCells},
      {TTuringMachine::kMaxTapeCells, TTuringEnd::TapeFull, TTuringMachine::kMaxTapeCells},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    TTuringMachine m;
    // Right over the ones; on the first blank write a one and halt.
    ASSERT_TRUE(m.Load("[A]", "[ ,1]", "[A,1]->[A,1,R] [A, ]->[A,1,H]", "A", ones(c.cells)));
    EXPECT_EQ(m.Step(), c.end);
    EXPECT_EQ(m.Tape.Length(), c.length);
  }
}

TEST(TuringMachine, EndlessTapeGrowthEndsAtTheLimit) {
  for (const char* rules : {"[A, ]->[A,1,R] [A,1]->[A,1,R]", "[A, ]->[A,1,L] [A,1]->[A,1,L]"}) {
    TTuringMachine m;
    ASSERT_TRUE(m.Load("[A]", "[ ,1]", rules, "A", "[ ]"));
    EXPECT_EQ(m.Step(), TTuringEnd::TapeFull);
    EXPECT_EQ(m.Tape.Length(), TTuringMachine::kMaxTapeCells);
    EXPECT_EQ(m.StepNumber, TTuringMachine::kMaxTapeCells);
  }
}

}  // namespace
}  // namespace zelkor
