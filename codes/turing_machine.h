#pragma once
// TTuringMachine: a one-tape Turing machine described by five texts, as the
// user writes them: the state list "[A,B,...]", the alphabet "[x,y,...]", the
// rules "[S,a]->[T,b,R]" (H halt, L left, R right), the start state and the
// initial tape "[x,y,...]". Loading reads them and names the first syntax
// error by the text (its stage) and the position where reading stopped; a run
// then goes step by step, handing each configuration to OnStep, which decides
// whether to go on.
//
// The blank is the space character; the tape grows by one blank when the head
// leaves it, up to kMaxTapeCells cells, where the run ends (TTuringEnd::TapeFull).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// State names, compared ignoring case. Reads "[NAME,NAME,...]": names are
// runs of capital letters and digits; anything but ",", digits, capitals and
// the brackets is skipped.
class TStates {
 public:
  // 0 when read completely, else the position (from 1, line breaks not
  // counted) where reading stopped.
  int32_t LoadFromString(const std::string& text);
  int32_t IndexOf(std::string_view name) const;  // -1 when absent
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

// A list of one-character elements "[a,b,...]" with a position (from 1): the
// alphabet, and the tape with its head. The tape grows at the front in
// amortised constant time.
class TCharacters {
 public:
  // 0 when read completely, else the position (from 1) where reading stopped.
  int32_t LoadFromString(const std::string& text);
  std::string_view Text() const { return std::string_view(buffer_).substr(begin_); }
  int64_t Length() const { return static_cast<int64_t>(buffer_.size() - begin_); }
  int64_t Position = 1;
  char Current() const { return buffer_[begin_ + Position - 1]; }
  void Write(char c) { buffer_[begin_ + Position - 1] = c; }
  int32_t IndexOf(char c) const;  // from 0; -1 when absent
  // At the first cell a blank is put in front and the head stays on it.
  void MoveLeft();
  // At the last cell a blank is appended; the head always moves on.
  void MoveRight();

 private:
  std::string buffer_;
  size_t begin_ = 0;  // free room in front of the text
};

struct TMove {
  int32_t NextState = 0;
  char Symbol = 0;
  char Move = 0;  // 'H', 'L' or 'R'; anything else: no rule
};

enum class TTuringEnd { Halted, NoRule, Stopped, TapeFull };

// Which text failed to load.
enum TTuringStage : int32_t { tsNone = 0, tsStates = 1, tsAlphabet = 2, tsRules = 4, tsStart = 5, tsTape = 6 };

class TTuringMachine {
 public:
  static constexpr int64_t kMaxTapeCells = 1'000'000;

  // (tape, head position from 1, state name, step number) -> go on.
  using TStepReport = std::function<bool(std::string_view tape, int64_t head, const std::string& state, int64_t step)>;

  bool Load(const std::string& states, const std::string& alphabet, const std::string& rules,
            const std::string& start, const std::string& tape);
  // Runs the loaded machine until it ends; the rule table is released then.
  TTuringEnd Step();
  int32_t LoadRules(const std::string& text);

  const std::string& StateName() const { return States.Names()[static_cast<size_t>(State)]; }

  TStepReport OnStep;
  // The tape text the loading reports show (stages 1 to 7 as head and step).
  std::string LoadingText;
  int32_t Width = 0;
  int32_t State = 0;
  int32_t ErrorPosition = 0;
  int32_t ErrorStage = tsNone;
  TStates States;
  std::vector<TMove> Table;
  TCharacters Alphabet;
  TCharacters Tape;
  // Configurations so far: 1 is the start, n the one after n - 1 moves.
  int64_t StepNumber = 0;

 private:
  void ReportLoad(int32_t stage);
  bool Report();
};

}  // namespace zelkor
