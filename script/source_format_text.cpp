// Writing the formatter's tokens out as text, and the optional pass that pads
// aligned tokens and breaks long lines.
#include "script/source_format_parser.h"

namespace zelkor {

namespace {

bool IsAlphaNumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether two tokens written without a blank between them would read as one
// symbol (or open a comment) when the script is scanned again.
bool WouldGlue(char last, char first) {
  switch (last) {
    case ':': return first == '=';                 // :=
    case '<': return first == '=' || first == '>';  // <= <>
    case '>': return first == '=';                 // >=
    case '.': return first == '.';                 // ..
    case '(': return first == '*';                 // (*
    case '/': return first == '/';                 // //
    case '\'': return first == '\'';               // ''
    case '"': return first == '"';                 // ""
    default: break;
  }
  if (IsAlphaNumeric(last) && IsAlphaNumeric(first)) return true;
  return last >= '0' && last <= '9' && first == '.';
}

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// Writes the text: each line without its trailing blanks and ending with
// CR LF, and a blank between two tokens that would otherwise read as one.
class TTextWriter {
 public:
  explicit TTextWriter(std::string& output) : output_(output) {}

  void Piece(const TPascalWord& token) {
    const std::size_t pieceStart = output_.size();
    token.AppendText(output_);
    if (output_.size() > pieceStart && pieceStart > lineStart_ &&
        WouldGlue(output_[pieceStart - 1], output_[pieceStart]))
      output_.insert(pieceStart, 1, ' ');
  }
  void EndLine() {
    while (output_.size() > lineStart_ && IsBlankChar(output_.back())) output_.pop_back();
    output_ += "\r\n";
    lineStart_ = output_.size();
  }

 private:
  std::string& output_;
  std::size_t lineStart_ = 0;
};

// Counts what TTextWriter writes, so that the text is made in room of its
// exact size: a large script's text then never moves while it grows.
class TTextCounter {
 public:
  std::size_t Size() const { return size_; }

  void Piece(const TPascalWord& token) {
    const TPascalWord::TShape piece = token.Shape();
    if (piece.size == 0) return;
    if (size_ > lineStart_ && WouldGlue(last_, piece.first)) ++size_;
    size_ += piece.size;
    trailingBlanks_ = piece.trailingBlanks == piece.size ? trailingBlanks_ + piece.trailingBlanks : piece.trailingBlanks;
    last_ = piece.last;
  }
  void EndLine() {
    size_ -= trailingBlanks_;
    size_ += 2;
    lineStart_ = size_;
    trailingBlanks_ = 0;
  }

 private:
  std::size_t size_ = 0;
  std::size_t lineStart_ = 0;
  std::size_t trailingBlanks_ = 0;  // at the end of the current line
  char last_ = 0;
};

}  // namespace

template <class Sink>
void TDelforParser::WriteText(Sink& sink) const {
  for (int i = 0; i < tokens_.Count(); ++i) {
    const TPascalWord token = tokens_.At(i);
    if (token->GetReservedType() == rkLineBreak && i > 0) sink.EndLine();
    sink.Piece(token);
  }
  sink.EndLine();
}

std::string TDelforParser::GetText() const {
  std::size_t size;
  {
    TTextCounter counter;
    WriteText(counter);
    size = counter.Size();
  }
  std::string output;
  // With room for one line end more, which the symbol check adds.
  output.reserve(size + 2);
  TTextWriter writer(output);
  WriteText(writer);
  return output;
}

void TDelforParser::WrapLongLines() {
  int length = 0;
  int lineStart = 0;
  for (int i = 0; i <= tokens_.Count(); ++i) {
    TPascalWord token = i < tokens_.Count() ? tokens_.At(i) : nullptr;
    const bool lineEnds = token == nullptr || token->GetReservedType() == rkLineBreak;
    if (lineEnds && i > 0 && settings.WrapLines && length > settings.WrapMargin && i - lineStart > 4) {
      // Break after the line's last then, do or else (not else if), else
      // before the last token with a blank before it.
      int breakAt = -1;
      for (int j = i - 1; j > lineStart + 1 && breakAt < 0; --j) {
        const TReservedKind k = tokens_.At(j)->GetReservedType();
        const bool elseIf = k == rkElse && j + 1 < i && tokens_.At(j + 1)->GetReservedType() == rkIf;
        if ((k == rkThen || k == rkDo || k == rkElse) && !elseIf && j + 1 < i) breakAt = j + 1;
      }
      for (int j = i - 1; j > lineStart + 1 && breakAt < 0; --j)
        if (tokens_.At(j)->HasSpace(spBefore)) breakAt = j;
      if (breakAt > 0) {
        const TPascalWord current = tokens_.At(lineStart);
        tokens_.At(breakAt)->SetSpace(spBefore, false);
        InsertToken(breakAt, TTokenStore::LineStart(current->IndentSpaces()))->SetWrapped(true);
        // Measure the new line from its start.
        length = 0;
        i = breakAt - 1;
        continue;
      }
    }
    if (token == nullptr) break;
    if (token->GetReservedType() == rkLineBreak) lineStart = i;
    token->AddLength(length);
  }
}

}  // namespace zelkor
