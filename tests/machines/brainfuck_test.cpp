// The Brainfuck machine and its Ook! form: the language's own examples, the
// machine's edges (byte cells, tape ends, end of input, unmatched brackets),
// nesting far deeper than any stack, a stop from another thread and the
// output cap.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "codes/brainfuck.h"

namespace zelkor {
namespace {

std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

TEST(BrainFuck, RunsPrograms) {
  const struct {
    std::string program, input, output;
  } cases[] = {
      {"++++++++[>++++++++<-]>+.", "", "A"},
      {"-.", "", Bytes({255})},
      {"-[>+<-]>.", "", Bytes({255})},  // a cell below 0 is 255 and enters a loop
      {std::string(256, '+') + ".", "", Bytes({0})},
      {std::string(256, '+') + "+[>+<-]>.", "", Bytes({1})},  // bytes wrap
      {"<<<.", "", Bytes({0})},
      {",.,.,.", "ab", "ab" + Bytes({0})},
      {"", "", ""},
      {"[.]+.", "", Bytes({1})},  // a loop on a zero cell is skipped
      {"x+y+z.", "", Bytes({2})},  // other characters are no commands
      // Wikipedia's "Hello World!", which needs no wrap.
      {"++++++++[>++++[>++>+++>+++>+<<<<-]>+>+>->>+[<]<-]>>.>---.+++++++..+++.>>.<-.<.+++.------.--------.>>+.>++.",
       "", "Hello World!\n"},
      // A loop that counts a cell down by two from 254, past no wrap, to 0.
      {"--[--]+.", "", Bytes({1})},
  };
  TBrainFuck machine;
  for (const auto& c : cases) {
    EXPECT_EQ(BrainFuckExecute(machine, c.program, c.input), c.output) << c.program.substr(0, 40);
    EXPECT_EQ(machine.ErrorText, "") << c.program.substr(0, 40);
  }
}

TEST(BrainFuck, PointerStopsAtTheTapeEnds) {
  TBrainFuck machine;
  machine.Execute(std::string(70000, '>') + "+", "");
  EXPECT_EQ(machine.DataPointer, 65535);
  EXPECT_EQ(machine.Tape[65535], 1);
  machine.Execute(std::string(70000, '>') + "<+", "");
  EXPECT_EQ(machine.DataPointer, 65534);
  machine.Execute("<>+", "");  // stopped at 0 by "<", then one to the right
  EXPECT_EQ(machine.DataPointer, 1);
  EXPECT_EQ(machine.Tape[1], 1);
}

TEST(BrainFuck, EachRunStartsFresh) {
  TBrainFuck machine;
  EXPECT_EQ(BrainFuckExecute(machine, ">+.", ""), Bytes({1}));
  EXPECT_EQ(BrainFuckExecute(machine, ">+.", ""), Bytes({1}));
  EXPECT_EQ(BrainFuckExecute(machine, ",.", "x"), "x");
  EXPECT_EQ(BrainFuckExecute(machine, ",.", ""), Bytes({0}));
}

TEST(BrainFuck, UnmatchedBracketsAreReportedAndTheRunGoesOn) {
  const struct {
    std::string program, output, error;
    char bracket;
    int64_t byte;
  } cases[] = {
      {"[", "", "Unmatched '[' character (byte 1).\\n", '[', 1},
      {"+]", "", "Unmatched ']' character (byte 2).\\n", ']', 2},
      {"+]+.", Bytes({2}), "Unmatched ']' character (byte 2).\\n", ']', 2},
      {"+[[-].", Bytes({0}), "Unmatched '[' character (byte 2).\\n", '[', 2},
      // The later error replaces the earlier one.
      {"]+[", "", "Unmatched '[' character (byte 3).\\n", '[', 3},
  };
  TBrainFuck machine;
  for (const auto& c : cases) {
    EXPECT_EQ(BrainFuckExecute(machine, c.program, ""), c.output) << c.program;
    EXPECT_EQ(machine.ErrorText, c.error) << c.program;
    EXPECT_EQ(machine.ErrorBracket, c.bracket) << c.program;
    EXPECT_EQ(machine.ErrorByte, c.byte) << c.program;
  }
}

TEST(BrainFuck, DeepNestingRunsWithoutRecursion) {
  const int depth = 1'000'000;
  const std::string program = "+" + std::string(depth, '[') + "-." + std::string(depth, ']') + "+.";
  TBrainFuck machine;
  EXPECT_EQ(BrainFuckExecute(machine, program, ""), Bytes({0, 1}));
  EXPECT_EQ(machine.ErrorText, "");
}

TEST(BrainFuck, AnEndlessRunStopsWhenAsked) {
  TBrainFuck machine;
  std::atomic<bool> stop{false};
  std::thread stopper([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  EXPECT_EQ(machine.Execute("+[>+<]", "", &stop), TBrainFuckEnd::Stopped);
  stopper.join();
  EXPECT_EQ(machine.Execute("+[]", "", &stop), TBrainFuckEnd::Stopped);  // already asked: stops at once
}

// A stop already asked for is seen within a bounded number of instructions,
// however long the loop: every pass prints one byte, so the output counts
// the passes run, and passes times the loop's length stays within the
// check's instructions and one pass more (a loop of 400,000 instructions
// used to run thousands of passes, seconds, before it looked).
TEST(BrainFuck, AStopIsSeenWithinBoundedInstructionsWhateverTheLoopLength) {
  TBrainFuck machine;
  const std::atomic<bool> stop{true};
  for (const size_t repeats : {size_t{1}, size_t{1000}, size_t{100000}}) {
    SCOPED_TRACE(repeats);
    std::string program = "+[.";
    for (size_t i = 0; i < repeats; ++i) program += ">+<";  // three instructions each, none folds
    program += "]";
    EXPECT_EQ(machine.Execute(program, "", &stop), TBrainFuckEnd::Stopped);
    const size_t pass = 3 * repeats + 2;
    EXPECT_GE(machine.OutputText.size(), 1u);
    EXPECT_LE(machine.OutputText.size() * pass, TBrainFuck::kStopCheckInstructions + 2 * pass);
  }
}

// The cap and its neighbours: a program that prints exactly the cap's number
// of bytes finishes as usual; one byte more ends the run at the cap.
TEST(BrainFuck, OutputIsCapped) {
  // 100 * 100 * 100 bytes of value 1, from three nested counters.
  const std::string hundred(100, '+');
  const std::string million = ">>>+<<<" + hundred + "[>" + hundred + "[>" + hundred + "[>.<-]<-]<-]";
  static_assert(TBrainFuck::kMaxOutput == 1'000'000);
  const struct {
    std::string program;
    TBrainFuckEnd end;
  } cases[] = {
      {"+[.]", TBrainFuckEnd::OutputFull},
      {million, TBrainFuckEnd::Finished},
      {million + ">>>.", TBrainFuckEnd::OutputFull},
      {million + ">>>.+.", TBrainFuckEnd::OutputFull},
  };
  TBrainFuck machine;
  for (const auto& c : cases) {
    EXPECT_EQ(machine.Execute(c.program, ""), c.end) << c.program.substr(0, 20);
    EXPECT_EQ(machine.OutputText, std::string(TBrainFuck::kMaxOutput, '\x01')) << c.program.substr(0, 20);
  }
}

TEST(BrainFuck, WritesProgramsThatPrintTheText) {
  EXPECT_EQ(TextToBrainFuck(""), "++++++++++[-]");
  EXPECT_EQ(TextToBrainFuck("A"), "++++++++++[>++++++<-]>+++++.");
  EXPECT_EQ(TextToBrainFuck("Hi"), "++++++++++[>+++++++>++++++++++<<-]>++.>+++++.");
  // Every byte but 0: all 26 tens groups, more than 25 cells.
  std::string all;
  for (int c = 255; c >= 1; --c) all += static_cast<char>(c);
  const std::string texts[] = {"", "A", "Hi", "Geocaching N 52° 31.123 E 013° 24.456!", "zzzaaa\r\n\t~", all};
  TBrainFuck machine;
  for (const std::string& text : texts) {
    const std::string program = TextToBrainFuck(text);
    EXPECT_EQ(BrainFuckExecute(machine, program, ""), text);
    EXPECT_EQ(BrainFuckExecute(machine, OokToBrainFuck(BrainFuckToOok(program)), ""), text);
  }
}

TEST(BrainFuck, TranslatesOok) {
  EXPECT_EQ(BrainFuckToOok("+[-]."), "..!?!!?!!.");
  EXPECT_EQ(BrainFuckToOok("><+-.,[] and text"), ".?" "?." ".." "!!" "!." ".!" "!?" "?!");
  EXPECT_EQ(OokToBrainFuck("Ook. Ook. Ook! Ook?"), "+[");
  EXPECT_EQ(OokToBrainFuck("Ook. Ook? Ook? Ook. Ook? Ook? Ook."), "><");  // "??" gives nothing, a last mark is dropped
  EXPECT_EQ(OokToBrainFuck(""), "");
}

}  // namespace
}  // namespace zelkor
