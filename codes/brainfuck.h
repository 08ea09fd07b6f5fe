#pragma once
// TBrainFuck: runs Brainfuck programs on a tape of 65,536 byte cells and writes
// a program that prints a given text; two routines translate between
// Brainfuck and Ook! (the same eight commands written as pairs of ".", "!"
// and "?").
//
// A run first turns the program into a list of operations with a jump table
// (runs of "+"/"-" and of one-way moves folded, "[-]" as one clear), then
// executes that list in one loop: no recursion, so nesting depth cannot
// overflow the stack. Cells wrap as unsigned bytes; the data pointer stops at
// both ends of the tape. A run can be stopped from another thread, and its
// output is capped.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace zelkor {

enum class TBrainFuckEnd { Finished, Stopped, OutputFull };

class TBrainFuck {
 public:
  static constexpr int32_t kTapeSize = 65536;
  // Output beyond this many bytes ends the run (TBrainFuckEnd::OutputFull).
  static constexpr size_t kMaxOutput = 1'000'000;
  // A stop is seen within about this many instructions of the run, plus one
  // pass of the loop it is in.
  static constexpr size_t kStopCheckInstructions = size_t{1} << 20;

  TBrainFuck() : Tape(kTapeSize) {}

  // Runs the program on a fresh machine (every cell 0, pointer on cell 0,
  // input from its start). Stops soon after *stop turns true.
  TBrainFuckEnd Execute(const std::string& program, const std::string& input,
                        const std::atomic<bool>* stop = nullptr);

  std::vector<uint8_t> Tape;
  int32_t DataPointer = 0;
  std::string InputText;
  size_t InputPos = 0;  // next input character, from 0
  std::string OutputText;
  // The last unmatched bracket the run executed: the message, the bracket and
  // its position in the program (from 1); empty, 0 and 0 when none.
  std::string ErrorText;
  char ErrorBracket = 0;
  int64_t ErrorByte = 0;

 private:
  uint8_t ReadInput();
};

// Runs the program and gives what it printed.
std::string BrainFuckExecute(TBrainFuck& machine, const std::string& program, const std::string& input);
// A program that prints the text: a counter cell of 10 sets one cell per tens
// group of character codes, then each character is reached from its group.
std::string TextToBrainFuck(const std::string& text);
std::string BrainFuckToOok(const std::string& program);
std::string OokToBrainFuck(const std::string& ook);

}  // namespace zelkor
