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
  static const char* const kPairs[] = {":=", "<=", "<>", ">=", "..", "(*", "//", "''", "\"\""};
  for (const char* pair : kPairs)
    if (last == pair[0] && first == pair[1]) return true;
  if (IsAlphaNumeric(last) && IsAlphaNumeric(first)) return true;
  return last >= '0' && last <= '9' && first == '.';
}

}  // namespace

std::string TDelforParser::GetText() const {
  std::string output;
  // The layout mostly adds indentation: room for a third more than the tokens.
  std::size_t textLength = 0;
  for (const std::string& text : texts_) textLength += text.size();
  output.reserve(textLength + textLength / 3 + 64);
  std::size_t lineStart = 0;
  auto endLine = [&] {
    while (output.size() > lineStart && (output.back() == ' ' || output.back() == '\t')) output.pop_back();
    output += "\r\n";
    lineStart = output.size();
  };
  for (int i = 0; i < tokens_.Count(); ++i) {
    const TPascalWord* token = tokens_.At(i);
    if (token->GetReservedType() == rkLineBreak && i > 0) endLine();
    const std::size_t pieceStart = output.size();
    token->AppendText(output);
    if (output.size() > pieceStart && pieceStart > lineStart && WouldGlue(output[pieceStart - 1], output[pieceStart]))
      output.insert(pieceStart, 1, ' ');
  }
  endLine();
  return output;
}

void TDelforParser::WrapLongLines() {
  int length = 0;
  int lineStart = 0;
  for (int i = 0; i <= tokens_.Count(); ++i) {
    TPascalWord* token = i < tokens_.Count() ? tokens_.At(i) : nullptr;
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
        const auto* current = static_cast<const TLineFeed*>(tokens_.At(lineStart));
        auto wrapped = NewToken<TLineFeed>(current->indentSpaces, settings.SpacesPerLevel);
        wrapped->wrapped = true;
        tokens_.At(breakAt)->SetSpace(spBefore, false);
        tokens_.Insert(breakAt, std::move(wrapped));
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
