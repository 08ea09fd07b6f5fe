#include "codes/brainfuck.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zelkor {
namespace {

enum class TOp : uint8_t { Add, Move, Output, Input, Open, Close, Clear, UnmatchedOpen, UnmatchedClose };

struct TInstruction {
  TOp op;
  int32_t arg;  // Add: amount; Move: signed distance; Open/Close: the partner's index; Unmatched*: byte position
};

bool IsCommand(char c) {
  switch (c) {
    case '+': case '-': case '<': case '>': case '.': case ',': case '[': case ']': return true;
    default: return false;
  }
}

// Turns the program into operations. Brackets pair up as a stack pairs them;
// a "]" with no open "[" and a "[" still open at the end are kept as
// operations that report themselves when executed, the way a forward scan for
// the partner of each "[" would find them.
std::vector<TInstruction> Compile(const std::string& program) {
  std::vector<TInstruction> code;
  std::vector<size_t> open;
  const size_t n = program.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = program[i];
    switch (c) {
      case '+': case '-': {
        int32_t sum = 0;
        size_t j = i;
        for (; j < n; ++j) {
          if (program[j] == '+') sum = (sum + 1) & 0xFF;
          else if (program[j] == '-') sum = (sum + 255) & 0xFF;
          else if (IsCommand(program[j])) break;
        }
        i = j - 1;
        code.push_back({TOp::Add, sum});
        break;
      }
      case '<': case '>': {
        // Only moves in one direction fold: the pointer stops at the tape's
        // ends, so "<>" at cell 0 is not "no move".
        int32_t distance = 0;
        size_t j = i;
        for (; j < n; ++j) {
          // Beyond the tape's length every further step stops at its end.
          if (program[j] == c) distance = c == '>' ? std::min(distance + 1, TBrainFuck::kTapeSize - 1)
                                                   : std::max(distance - 1, 1 - TBrainFuck::kTapeSize);
          else if (IsCommand(program[j])) break;
        }
        i = j - 1;
        code.push_back({TOp::Move, distance});
        break;
      }
      case '.': code.push_back({TOp::Output, 0}); break;
      case ',': code.push_back({TOp::Input, 0}); break;
      case '[':
        open.push_back(code.size());
        code.push_back({TOp::Open, static_cast<int32_t>(i + 1)});
        break;
      case ']':
        if (open.empty()) {
          code.push_back({TOp::UnmatchedClose, static_cast<int32_t>(i + 1)});
        } else {
          const size_t start = open.back();
          open.pop_back();
          if (code.size() == start + 2 && code[start + 1].op == TOp::Add && (code[start + 1].arg & 1)) {
            // "[-]", "[+]" and any odd step reach 0 on byte cells: one clear.
            code.resize(start);
            code.push_back({TOp::Clear, 0});
          } else {
            code[start].arg = static_cast<int32_t>(code.size());
            code.push_back({TOp::Close, static_cast<int32_t>(start)});
          }
        }
        break;
      default: break;
    }
  }
  for (size_t index : open) code[index].op = TOp::UnmatchedOpen;  // arg still holds its byte position
  return code;
}

std::string UnmatchedText(char bracket, int64_t byte) {
  char text[64];
  std::snprintf(text, sizeof text, "Unmatched '%c' character (byte %lld).\\n", bracket, static_cast<long long>(byte));
  return text;
}

struct TOokPair {
  char command;
  const char* marks;
};
constexpr std::array<TOokPair, 8> kOok{{{'>', ".?"},
                                        {'<', "?."},
                                        {'+', ".."},
                                        {'-', "!!"},
                                        {',', ".!"},
                                        {'.', "!."},
                                        {'[', "!?"},
                                        {']', "?!"}}};

}  // namespace

uint8_t TBrainFuck::ReadInput() {
  if (InputPos >= InputText.size()) return 0;
  return static_cast<uint8_t>(InputText[InputPos++]);
}

TBrainFuckEnd TBrainFuck::Execute(const std::string& program, const std::string& input,
                                  const std::atomic<bool>* stop) {
  InputText = input;
  InputPos = 0;
  std::fill(Tape.begin(), Tape.end(), 0);
  DataPointer = 0;
  OutputText.clear();
  ErrorText.clear();
  ErrorBracket = 0;
  ErrorByte = 0;

  const std::vector<TInstruction> code = Compile(program);
  uint8_t* const tape = Tape.data();
  int32_t p = 0;
  size_t sinceCheck = 0;
  TBrainFuckEnd end = TBrainFuckEnd::Finished;
  const size_t count = code.size();
  for (size_t ip = 0; ip < count; ++ip) {
    const TInstruction& in = code[ip];
    switch (in.op) {
      case TOp::Add: tape[p] = static_cast<uint8_t>(tape[p] + in.arg); break;
      case TOp::Move: p = std::clamp(p + in.arg, 0, kTapeSize - 1); break;
      case TOp::Clear: tape[p] = 0; break;
      case TOp::Output:
        if (OutputText.size() >= kMaxOutput) {
          end = TBrainFuckEnd::OutputFull;
          ip = count;
          break;
        }
        OutputText += static_cast<char>(tape[p]);
        break;
      case TOp::Input: tape[p] = ReadInput(); break;
      case TOp::Open:
        if (tape[p] == 0) ip = static_cast<size_t>(in.arg);
        break;
      case TOp::Close:
        if (tape[p] != 0) {
          // Every loop pass passes here: the only place a run can go on for
          // ever. A pass runs at most its loop's length of instructions
          // (inner loops' passes count at their own end), so the stop is
          // looked at after a bounded number of instructions, however long
          // the loop; counting passes instead would let a loop of a million
          // instructions run a few thousand passes, seconds, after a stop.
          sinceCheck += ip - static_cast<size_t>(in.arg);
          ip = static_cast<size_t>(in.arg);
          if (sinceCheck >= kStopCheckInstructions) {
            sinceCheck = 0;
            if (stop && stop->load(std::memory_order_relaxed)) {
              end = TBrainFuckEnd::Stopped;
              ip = count;
            }
          }
        }
        break;
      case TOp::UnmatchedOpen:
      case TOp::UnmatchedClose:
        ErrorBracket = in.op == TOp::UnmatchedOpen ? '[' : ']';
        ErrorByte = in.arg;
        ErrorText = UnmatchedText(ErrorBracket, ErrorByte);
        break;
    }
  }
  DataPointer = p;
  return end;
}

std::string BrainFuckExecute(TBrainFuck& machine, const std::string& program, const std::string& input) {
  machine.Execute(program, input);
  return machine.OutputText;
}

std::string TextToBrainFuck(const std::string& text) {
  // Cell k (from 1) serves the k-th tens group in order of first use.
  std::vector<int> groupOfCell;
  std::array<int, 26> cellOfGroup{};
  for (unsigned char c : text) {
    const int group = c / 10;
    if (cellOfGroup[group] == 0) {
      groupOfCell.push_back(group);
      cellOfGroup[group] = static_cast<int>(groupOfCell.size());
    }
  }
  std::string program = "++++++++++[";
  for (int group : groupOfCell) program += '>' + std::string(group, '+');
  program += std::string(groupOfCell.size(), '<') + "-]";

  std::vector<int> value(groupOfCell.size() + 1, 0);
  for (size_t k = 1; k < value.size(); ++k) value[k] = 10 * groupOfCell[k - 1];
  int at = 0;
  for (unsigned char c : text) {
    const int cell = cellOfGroup[c / 10];
    program += cell > at ? std::string(cell - at, '>') : std::string(at - cell, '<');
    at = cell;
    const int change = c - value[cell];
    program += change > 0 ? std::string(change, '+') : std::string(-change, '-');
    value[cell] = c;
    program += '.';
  }
  return program;
}

std::string BrainFuckToOok(const std::string& program) {
  std::string ook;
  for (char c : program) {
    for (const TOokPair& pair : kOok) {
      if (pair.command == c) ook += pair.marks;
    }
  }
  return ook;
}

std::string OokToBrainFuck(const std::string& ook) {
  std::string marks;
  for (char c : ook) {
    if (c == '.' || c == '!' || c == '?') marks += c;
  }
  std::string program;
  for (size_t i = 0; i + 1 < marks.size(); i += 2) {
    for (const TOokPair& pair : kOok) {
      if (pair.marks[0] == marks[i] && pair.marks[1] == marks[i + 1]) program += pair.command;
    }
  }
  return program;
}

}  // namespace zelkor
