// The formatter's tokenizer: one line start at the start of every line and one
// token per lexeme. Comments and formatting-off regions that are still
// open at a line's end and an asm block carry over to the next line. Symbols
// and numbers are cut where the script scanner cuts them (it knows no "(."
// brackets and no exponent without a fraction), so that the written tokens
// scan back to the same symbols. Blanks make no token; a line's leading blanks are kept as
// its source indentation.
#include <array>
#include <cstring>

#include "script/source_format_parser.h"

namespace zelkor {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSourceDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsSourceDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr std::array<bool, 256> MakeSymbolChars() {
  std::array<bool, 256> table{};
  for (const char* c = "+-*/=<>[].,():;{}@^"; *c != 0; ++c) table[static_cast<unsigned char>(*c)] = true;
  return table;
}
constexpr std::array<bool, 256> kSymbolChars = MakeSymbolChars();
bool IsSymbolChar(char c) { return kSymbolChars[static_cast<unsigned char>(c)]; }

// Control characters that read as blanks; tab and 15, 20, 21 stay.
bool IsBlankedControl(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return c < 32 && c != 9 && c != 15 && c != 20 && c != 21;
}

bool MatchesNoCase(std::string_view text, std::size_t pos, std::string_view what) {
  if (what.empty() || pos + what.size() > text.size()) return false;
  if (IsLetter(what[0]) != IsLetter(text[pos]) || (!IsLetter(what[0]) && what[0] != text[pos])) return false;
  for (std::size_t i = 0; i < what.size(); ++i) {
    char a = text[pos + i], b = what[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
    if (a != b) return false;
  }
  return true;
}

std::size_t FindNoCase(std::string_view text, std::size_t from, std::string_view what) {
  for (std::size_t p = from; p + what.size() <= text.size(); ++p)
    if (MatchesNoCase(text, p, what)) return p;
  return std::string_view::npos;
}


// The end of a run of "#", "$", digits and hexadecimal letters ("^" too), or
// of "#", "$", digits, letters and "^" when `anyLetter`.
std::size_t SkipCodeRun(std::string_view line, std::size_t pos, bool anyLetter) {
  while (pos < line.size()) {
    const char c = line[pos];
    const bool ok = c == '#' || c == '$' || c == '^' || IsSourceDigit(c) || (anyLetter ? IsLetter(c) : IsHexDigit(c));
    if (!ok) break;
    ++pos;
  }
  return pos;
}

// The line of `text` that starts at `start`: its length, and where the next
// line starts (npos after the last line). A line ends at CR LF, LF or CR.
struct TLineCut {
  std::size_t length;
  std::size_t next;
};

TLineCut CutLine(std::string_view text, std::size_t start) {
  std::size_t at = start;
  while (at != text.size() && text[at] != '\r' && text[at] != '\n') ++at;
  if (at == text.size()) return {at - start, std::string_view::npos};
  std::size_t next = at + 1;
  if (text[at] == '\r' && next != text.size() && text[next] == '\n') ++next;
  return {at - start, next};
}

}  // namespace

std::string NormaliseLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (std::size_t start = 0;;) {
    const TLineCut line = CutLine(text, start);
    out.append(text, start, line.length);
    if (line.next == std::string_view::npos) return out;
    out += "\r\n";
    start = line.next;
  }
}

void TDelforParser::SetText(const std::string& text) { TokenizeText(tokens_.CopyText(text), text.size()); }

void TDelforParser::ViewText(std::string_view text) { TokenizeText(tokens_.ViewText(text), text.size()); }

void TDelforParser::Tokenize(std::string_view line) { TokenizeLine(tokens_.CopyText(line), line.size()); }

void TDelforParser::TokenizeText(std::size_t offset, std::size_t size) {
  // About one token for every three characters of a script, and the line
  // starts the layout adds; room reserved and not used takes no memory.
  tokens_.Reserve(static_cast<std::size_t>(tokens_.Count()) + size / 3 + size / 16 + 16);
  tokens_.spacesPerLevel = settings.SpacesPerLevel;
  const std::string_view text = tokens_.Text().substr(offset, size);
  for (std::size_t start = 0, lines = 1;; ++lines) {
    const TLineCut line = CutLine(text, start);
    TokenizeLine(offset + start, line.length);
    if (line.next == std::string_view::npos) return;
    if (lines % 4096 == 0 && Stopping()) return;
    start = line.next;
  }
}

void TDelforParser::AddToken(TWordKind kind, std::string_view text) {
  tokens_.Add(tokens_.Piece(kind, static_cast<std::size_t>(text.data() - tokens_.Text().data()), text.size()));
}

void TDelforParser::TokenizeLine(std::size_t offset, std::size_t length) {
  const std::string_view line = tokens_.Text().substr(offset, length);
  currentLineStart_ = tokens_.Add(TTokenStore::LineStart(0));
  std::size_t pos = 0;
  if (asmFlag_) pos = ReadAsm(line, pos);
  // An empty line inside an open comment or region stays a piece of it, so the
  // region keeps its empty lines.
  if (line.empty() && (lastWordKind_ == wkOpenBraceComment || lastWordKind_ == wkOpenParenComment ||
                       lastWordKind_ == wkOpenFormatOff)) {
    AddToken(lastWordKind_, line);
    return;
  }
  while (pos < line.size()) {
    TWordKind kind;
    std::size_t end;
    if (lastWordKind_ == wkOpenBraceComment || lastWordKind_ == wkOpenParenComment ||
        lastWordKind_ == wkOpenFormatOff) {
      end = ContinueOpen(line, pos, kind);
      lastWordKind_ = kind;
      pos = end;
      continue;
    }
    end = ReadLexeme(line, pos, kind);
    lastWordKind_ = kind;
    if (kind == wkBlanks) {
      if (currentLineStart_->IndentSpaces() == 0) {
        currentLineStart_->SetIndentSpaces(static_cast<int>(end - pos));
        currentLineStart_->SetSourceSpaces(static_cast<int>(end - pos));
      }
      pos = end;
      continue;
    }
    const std::string_view text = line.substr(pos, end - pos);
    const bool startsAsm = kind == wkWord && text.size() == 3 && MatchesNoCase(text, 0, "asm");
    AddToken(kind, text);
    pos = end;
    if (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (startsAsm) {
      asmFlag_ = true;
      asmComment_ = TAsmComment::None;
      if (pos < line.size()) pos = ReadAsm(line, pos);
    }
  }
}

std::size_t TDelforParser::ContinueOpen(std::string_view line, std::size_t pos, TWordKind& kind) {
  std::size_t start = pos;
  while (start < line.size() && IsBlank(line[start])) ++start;
  if (pos == 0) {
    currentLineStart_->SetIndentSpaces(static_cast<int>(start));
    currentLineStart_->SetSourceSpaces(static_cast<int>(start));
  }
  std::size_t close = std::string_view::npos;
  std::size_t closeLength = 0;
  if (lastWordKind_ == wkOpenBraceComment) {
    close = line.find('}', start);
    closeLength = 1;
  } else if (lastWordKind_ == wkOpenParenComment) {
    close = line.find("*)", start);
    closeLength = 2;
  } else {
    close = FindNoCase(line, start, settings.FormatOffEnd);
    closeLength = settings.FormatOffEnd.size();
  }
  std::size_t end;
  if (close == std::string_view::npos) {
    kind = lastWordKind_;
    end = line.size();
  } else {
    kind = lastWordKind_ == wkOpenFormatOff ? wkFormatOff : wkComment;
    end = close + closeLength;
  }
  AddToken(kind, line.substr(start, end - start));
  if (end < line.size() && IsBlank(line[end])) ++end;
  return end;
}

std::size_t TDelforParser::ReadStringTail(std::string_view line, std::size_t pos) const {
  // At an opening quote: quoted parts, "" inside them, joined by #nn and ^X runs.
  for (;;) {
    ++pos;  // the opening quote
    for (;;) {
      if (pos >= line.size()) return std::string_view::npos;  // open at the line's end
      if (line[pos] == '\'') {
        if (pos + 1 < line.size() && line[pos + 1] == '\'') {
          pos += 2;
          continue;
        }
        ++pos;
        break;
      }
      ++pos;
    }
    if (pos < line.size() && (line[pos] == '#' || line[pos] == '^')) {
      const std::size_t runEnd = SkipCodeRun(line, pos, line[pos] == '^');
      if (runEnd < line.size() && line[runEnd] == '\'') {
        pos = runEnd;
        continue;
      }
      return runEnd;
    }
    return pos;
  }
}

std::size_t TDelforParser::ReadLexeme(std::string_view line, std::size_t pos, TWordKind& kind) const {
  const char c = line[pos];
  const char next = pos + 1 < line.size() ? line[pos + 1] : 0;
  if (IsBlank(c) || IsBlankedControl(c)) {
    // Control characters where a lexeme would start read as blanks, and so
    // do the blanks right after them.
    std::size_t end = pos;
    while (end < line.size() && IsBlankedControl(line[end])) ++end;
    while (end < line.size() && IsBlank(line[end])) ++end;
    kind = wkBlanks;
    return end;
  }
  if (!settings.FormatOffStart.empty() && !settings.FormatOffEnd.empty() &&
      MatchesNoCase(line, pos, settings.FormatOffStart)) {
    const std::size_t close = FindNoCase(line, pos + settings.FormatOffStart.size(), settings.FormatOffEnd);
    if (close == std::string_view::npos) {
      kind = wkOpenFormatOff;
      return line.size();
    }
    kind = wkFormatOff;
    return close + settings.FormatOffEnd.size();
  }
  if (c == '{') {
    const std::size_t close = line.find('}', pos + 1);
    if (close == std::string_view::npos) {
      kind = wkOpenBraceComment;
      return line.size();
    }
    kind = next == '$' ? wkDirective : wkComment;
    return close + 1;
  }
  if (c == '(' && next == '*') {
    const std::size_t close = line.find("*)", pos + 2);
    if (close == std::string_view::npos) {
      kind = wkOpenParenComment;
      return line.size();
    }
    kind = wkComment;
    return close + 2;
  }
  if (c == '/' && next == '/') {
    kind = wkComment;
    return line.size();
  }
  if (c == '\'') {
    const std::size_t end = ReadStringTail(line, pos);
    kind = end == std::string_view::npos ? wkOpenString : wkString;
    return end == std::string_view::npos ? line.size() : end;
  }
  if (c == '"') {
    // A character literal of the script language: "x", or """" for the quote
    // itself; read as the script's scanner reads it, so that ";" or "{" inside
    // never counts as code or a comment.
    kind = wkString;
    std::size_t end = pos + 1;
    if (end < line.size() && line[end] == '"') {
      ++end;
      if (end + 1 < line.size() && line[end] == '"' && line[end + 1] == '"') end += 2;
      return end;
    }
    if (end < line.size()) ++end;
    if (end < line.size() && line[end] == '"') ++end;
    return end;
  }
  if (c == '^' && IsLetter(next) && pos + 2 < line.size() &&
      (line[pos + 2] == '#' || line[pos + 2] == '\'' || line[pos + 2] == '^')) {
    const std::size_t runEnd = SkipCodeRun(line, pos, true);
    kind = wkString;
    if (runEnd < line.size() && line[runEnd] == '\'') {
      const std::size_t end = ReadStringTail(line, runEnd);
      if (end == std::string_view::npos) {
        kind = wkOpenString;
        return line.size();
      }
      return end;
    }
    return runEnd;
  }
  if (IsSymbolChar(c)) {
    kind = wkSymbol;
    static const char* const kPairs[] = {"<=", ">=", "<>", ":=", ".."};
    for (const char* pair : kPairs)
      if (c == pair[0] && next == pair[1]) return pos + 2;
    return pos + 1;
  }
  if (c == '$') {
    std::size_t end = pos + 1;
    while (end < line.size() && IsHexDigit(line[end])) ++end;
    kind = wkHexNumber;
    return end;
  }
  if (c == '#') {
    const std::size_t runEnd = SkipCodeRun(line, pos, false);
    if (runEnd < line.size() && line[runEnd] == '\'') {
      const std::size_t end = ReadStringTail(line, runEnd);
      kind = end == std::string_view::npos ? wkOpenString : wkString;
      return end == std::string_view::npos ? line.size() : end;
    }
    kind = wkNumber;
    return runEnd;
  }
  if (!IsSourceDigit(c)) {
    // A control character ends a word: the script scanner reads it as a blank.
    std::size_t end = pos + 1;
    while (end < line.size() && !IsSymbolChar(line[end]) && static_cast<unsigned char>(line[end]) > ' ' &&
           line[end] != '\'' && line[end] != '"')
      ++end;
    kind = wkWord;
    return end;
  }
  std::size_t end = pos;
  bool fraction = false;
  while (end < line.size() && (IsSourceDigit(line[end]) || line[end] == '.')) {
    if (line[end] == '.') {
      const char after = end + 1 < line.size() ? line[end + 1] : 0;
      if (after == '.') break;
      fraction = fraction || IsSourceDigit(after);
    }
    ++end;
  }
  // As the script scanner reads numbers, only a fraction takes an exponent:
  // "7E7" is the number 7 and the name E7.
  if (fraction && IsSourceDigit(line[end - 1]) && end + 1 < line.size() && (line[end] == 'e' || line[end] == 'E') &&
      (line[end + 1] == '+' || line[end + 1] == '-' || IsSourceDigit(line[end + 1]))) {
    end += 2;
    while (end < line.size() && IsSourceDigit(line[end])) ++end;
  }
  kind = wkNumber;
  return end;
}

std::size_t TDelforParser::ReadAsm(std::string_view line, std::size_t pos) {
  // Finds the word end that closes the block, skipping comments (also ones
  // open from an earlier line).
  std::size_t p = pos;
  std::size_t endAt = std::string_view::npos;
  while (p < line.size()) {
    if (asmComment_ == TAsmComment::Brace) {
      const std::size_t close = line.find('}', p);
      if (close == std::string_view::npos) break;
      asmComment_ = TAsmComment::None;
      p = close + 1;
      continue;
    }
    if (asmComment_ == TAsmComment::Paren) {
      const std::size_t close = line.find("*)", p);
      if (close == std::string_view::npos) break;
      asmComment_ = TAsmComment::None;
      p = close + 2;
      continue;
    }
    const char c = line[p];
    if (c == '{') {
      asmComment_ = TAsmComment::Brace;
      ++p;
      continue;
    }
    if (c == '(' && p + 1 < line.size() && line[p + 1] == '*') {
      asmComment_ = TAsmComment::Paren;
      p += 2;
      continue;
    }
    if (c == '/' && p + 1 < line.size() && line[p + 1] == '/') break;
    const bool wordStart = p == pos || IsBlank(line[p - 1]);
    if (wordStart && MatchesNoCase(line, p, "end")) {
      const char after = p + 3 < line.size() ? line[p + 3] : 0;
      if (after == 0 || IsBlank(after) || after == ';') {
        endAt = p;
        break;
      }
    }
    ++p;
  }
  if (endAt == std::string_view::npos) {
    if (pos < line.size()) AddToken(wkAsmText, line.substr(pos));
    return line.size();
  }
  asmFlag_ = false;
  std::size_t first = pos;
  while (first < endAt && IsBlank(line[first])) ++first;
  std::size_t last = endAt;
  while (last > first && IsBlank(line[last - 1])) --last;
  if (last > first) AddToken(wkAsmText, line.substr(first, last - first));
  return endAt;
}

}  // namespace zelkor
