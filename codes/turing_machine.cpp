#include "codes/turing_machine.h"

#include <algorithm>

namespace zelkor {
namespace {

constexpr int kEnd = -1;

// Reads a text one character at a time. It starts before the first
// character; Next moves on and Pos is the position of the character reached
// (from 1), one past the last at the end, where Ch is kEnd.
class TReader {
 public:
  explicit TReader(std::string_view text) : text_(text) {}
  int Next() {
    ++pos_;
    ch_ = pos_ <= static_cast<int32_t>(text_.size()) ? static_cast<unsigned char>(text_[pos_ - 1]) : kEnd;
    return ch_;
  }
  int Ch() const { return ch_; }
  int32_t Pos() const { return pos_; }

 private:
  std::string_view text_;
  int32_t pos_ = 0;
  int ch_ = kEnd;
};

bool IsNameChar(int c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsStateToken(int c) { return c == ',' || c == '[' || c == ']' || IsNameChar(c); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string WithoutCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

// Everything up to the next "," (or the end), from the character after the
// one reached.
std::string ReadUpToComma(TReader& in) {
  std::string name;
  while (in.Next() != ',' && in.Ch() != kEnd) name += static_cast<char>(in.Ch());
  return name;
}

}  // namespace

// "[" NAME { any-token NAME } "]": after each name the reader skips to the
// next token character, which ends the list when it is "]"; otherwise it is
// passed over (normally the ",") before the next name.
int32_t TStates::LoadFromString(const std::string& raw) {
  names_.clear();
  const std::string text = WithoutCrLf(raw);
  TReader in(text);
  const auto skip = [&in] {
    while (in.Ch() != kEnd && !IsStateToken(in.Ch())) in.Next();
  };
  in.Next();
  skip();
  if (in.Ch() != '[') return in.Pos();
  for (;;) {
    in.Next();
    skip();
    std::string name;
    while (IsNameChar(in.Ch())) {
      name += static_cast<char>(in.Ch());
      in.Next();
    }
    if (in.Ch() == kEnd) return in.Pos();
    names_.push_back(name);
    skip();
    if (in.Ch() == kEnd || in.Ch() == ']') return 0;
  }
}

int32_t TStates::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (SameIgnoringCase(names_[i], name)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Anything up to "[", then ELEMENT { "," ELEMENT } "]" where each element is
// exactly one character, whatever it is.
int32_t TCharacters::LoadFromString(const std::string& text) {
  buffer_.clear();
  begin_ = 0;
  TReader in(text);
  while (in.Next() != '[') {
    if (in.Ch() == kEnd) return in.Pos();
  }
  for (;;) {
    if (in.Next() == kEnd) return in.Pos();
    buffer_ += static_cast<char>(in.Ch());
    in.Next();
    if (in.Ch() == ']') {
      Position = 1;
      return 0;
    }
    if (in.Ch() != ',') return in.Pos();
  }
}

int32_t TCharacters::IndexOf(char c) const {
  const size_t at = Text().find(c);
  return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

void TCharacters::MoveLeft() {
  if (Position > 1) {
    --Position;
    return;
  }
  if (begin_ == 0) {
    // Room in front as large as the tape: growing to the left costs the same
    // as growing to the right.
    const size_t room = std::max<size_t>(16, buffer_.size());
    buffer_.insert(0, room, ' ');
    begin_ = room;
  }
  buffer_[--begin_] = ' ';
}

void TCharacters::MoveRight() {
  if (Position >= Length()) buffer_ += ' ';
  ++Position;
}

// Rules: anything up to "[", then each rule "[" FROM "," a "]->[" TO "," b ","
// MOVE any-character, followed by free text up to the next "[".
int32_t TTuringMachine::LoadRules(const std::string& text) {
  Width = static_cast<int32_t>(Alphabet.Length());
  Table.assign(States.Names().size() * static_cast<size_t>(Width), TMove{});
  TReader in(text);
  while (in.Next() != '[') {
    if (in.Ch() == kEnd) return in.Pos();
  }
  for (;;) {
    const int32_t from = States.IndexOf(ReadUpToComma(in));
    if (in.Ch() == kEnd || from < 0) return in.Pos();
    if (in.Next() == kEnd) return in.Pos();
    const int32_t column = Alphabet.IndexOf(static_cast<char>(in.Ch()));
    if (column < 0) return in.Pos();
    for (char expected : {']', '-', '>', '['}) {
      if (in.Next() != expected) return in.Pos();
    }
    const int32_t to = States.IndexOf(ReadUpToComma(in));
    if (in.Ch() == kEnd || to < 0) return in.Pos();
    if (in.Next() == kEnd || Alphabet.IndexOf(static_cast<char>(in.Ch())) < 0) return in.Pos();
    const char symbol = static_cast<char>(in.Ch());
    if (in.Next() != ',') return in.Pos();
    const int move = in.Next();
    if (move != 'H' && move != 'L' && move != 'R') return in.Pos();
    if (in.Next() == kEnd) return in.Pos();
    Table[static_cast<size_t>(from) * Width + column] = TMove{to, symbol, static_cast<char>(move)};
    while (in.Next() != '[') {
      if (in.Ch() == kEnd) return 0;
    }
  }
}

void TTuringMachine::ReportLoad(int32_t stage) {
  if (OnStep) OnStep(LoadingText, stage, std::string(), stage);
}

bool TTuringMachine::Load(const std::string& states, const std::string& alphabet, const std::string& rules,
                          const std::string& start, const std::string& tape) {
  const auto fail = [this](int32_t stage, int32_t position) {
    ErrorStage = stage;
    ErrorPosition = position;
    return false;
  };
  ErrorStage = tsNone;
  ErrorPosition = 0;
  ReportLoad(1);
  if (const int32_t at = States.LoadFromString(states)) return fail(tsStates, at);
  ReportLoad(2);
  if (const int32_t at = Alphabet.LoadFromString(alphabet)) return fail(tsAlphabet, at);
  ReportLoad(3);
  ReportLoad(4);
  if (const int32_t at = Tape.LoadFromString(tape)) return fail(tsTape, at);
  ReportLoad(5);
  if (const int32_t at = LoadRules(rules)) return fail(tsRules, at);
  ReportLoad(6);
  State = States.IndexOf(start);
  if (State < 0) {
    State = 0;
    return fail(tsStart, 0);
  }
  ErrorStage = tsNone;
  ReportLoad(7);
  return true;
}

bool TTuringMachine::Report() {
  return !OnStep || OnStep(Tape.Text(), Tape.Position, StateName(), StepNumber);
}

TTuringEnd TTuringMachine::Step() {
  // A symbol's column in the alphabet, looked up once.
  int32_t column[256];
  std::fill(std::begin(column), std::end(column), -1);
  for (int32_t i = Width - 1; i >= 0; --i) column[static_cast<unsigned char>(Alphabet.Text()[i])] = i;

  TTuringEnd end = TTuringEnd::Stopped;
  StepNumber = 1;
  if (Report()) {
    for (;;) {
      const int32_t c = column[static_cast<unsigned char>(Tape.Current())];
      if (c < 0 || Table.empty()) {
        end = TTuringEnd::NoRule;
        break;
      }
      const TMove& move = Table[static_cast<size_t>(State) * Width + c];
      if (move.Move != 'H' && move.Move != 'L' && move.Move != 'R') {
        end = TTuringEnd::NoRule;
        break;
      }
      State = move.NextState;
      Tape.Write(move.Symbol);
      if (move.Move == 'H') {
        end = TTuringEnd::Halted;
        break;
      }
      const bool grows = move.Move == 'L' ? Tape.Position == 1 : Tape.Position == Tape.Length();
      if (grows && Tape.Length() >= kMaxTapeCells) {
        end = TTuringEnd::TapeFull;
        break;
      }
      if (move.Move == 'L') Tape.MoveLeft();
      else Tape.MoveRight();
      ++StepNumber;
      if (!Report()) {
        end = TTuringEnd::Stopped;
        break;
      }
    }
  }
  Table.clear();
  return end;
}

}  // namespace zelkor
