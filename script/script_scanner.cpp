/*
 * Splits the script source into symbols with a finite automaton. Reset loads the first character;
 * each Insymbol call then skips blanks and comments, takes a start state from the current
 * character and reads on until a state delivers a symbol. Between calls ch_ holds the first
 * character not yet used, and position_ is its 1-based place. Letters are folded to upper case as
 * they are read, so the states and the reserved words deal with capitals only.
 */
#include "script/script_scanner.h"

#include <array>

namespace zelkor {

namespace {

constexpr unsigned char CR = 13;
constexpr unsigned char LF = 10;

// States of the automaton; the start states come from kCharTable.
enum : uint8_t {
  StIdent = 1, StIntDotDot = 2, StExpStart = 3, StExpSign = 4, StExpDigits = 5,
  StString = 6, StCharOpen = 7, StCharBody = 8, StCharClosed = 9, StInteger = 10,
  StStringQuote = 11, StCharTwoQuotes = 12, StIntDot = 13, StFraction = 14,
  StLParen = 15, StComma = 16, StRParen = 17, StPeriod = 18, StColon = 19, StSemicolon = 20,
  StBecomes = 21, StLBracket = 22, StRBracket = 23, StPlus = 24, StMinus = 25, StEql = 26,
  StLss = 27, StNeq = 28, StLeq = 29, StGtr = 30, StGeq = 31, StSlash = 32, StTimes = 33,
  StPower = 34, StDotDot = 35, StEnd = 36, StIllegal = 37,
};

// ScriptCharTable: character code -> start state.
constexpr std::array<uint8_t, 256> MakeCharTable() {
  std::array<uint8_t, 256> t{};
  // Whatever is not set below stays illegal. Lower-case letters need no entry, as ReadUpper has
  // folded them before the table is used.
  for (auto& s : t) s = StIllegal;
  t[0] = StEnd;
  t['"'] = StCharOpen;
  t['\''] = StString;
  t['('] = StLParen;
  t[')'] = StRParen;
  t['*'] = StTimes;
  t['+'] = StPlus;
  t[','] = StComma;
  t['-'] = StMinus;
  t['.'] = StPeriod;
  t['/'] = StSlash;
  for (int c = '0'; c <= '9'; ++c) t[c] = StInteger;
  t[':'] = StColon;
  t[';'] = StSemicolon;
  t['<'] = StLss;
  t['='] = StEql;
  t['>'] = StGtr;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = StIdent;
  t['['] = StLBracket;
  t[']'] = StRBracket;
  t['^'] = StPower;
  return t;
}
constexpr std::array<uint8_t, 256> kCharTable = MakeCharTable();

constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

unsigned char TScriptScanner::ReadRaw(int64_t position) const {
  if (position < 1 || position >= static_cast<int64_t>(source_.size())) return 0;
  auto c = static_cast<unsigned char>(source_[static_cast<size_t>(position - 1)]);
  // Character 26 reads as 0, the scanner's mark for the end of the text.
  return c == 26 ? 0 : c;
}

unsigned char TScriptScanner::ReadUpper(int64_t position) const {
  unsigned char c = ReadRaw(position);
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

std::string TScriptScanner::TextAt(int64_t position, int64_t length, int64_t maxLength) const {
  std::string text;
  for (int64_t i = 0; i < length && i < maxLength; ++i) text.push_back(static_cast<char>(ReadUpper(position + i)));
  return text;
}

// Keeps the case of the letters, unlike TextAt, and stops at MaxRawText characters.
std::string TScriptScanner::RawTextAt(int64_t position, int64_t length) const {
  std::string text;
  for (int64_t i = 0; i < length && i < MaxRawText; ++i) text.push_back(static_cast<char>(ReadRaw(position + i)));
  return text;
}

void TScriptScanner::Reset() {
  line_ = 1;
  // Gives the first character, at position 1, the column 1 - (-2) = 3.
  lineStart_ = -2;
  dotCount_ = 0;
  // NextChar copies this blank to prevCh_, so a LF at the very start counts as a line break.
  ch_ = ' ';
  position_ = 0;
  current_ = previous_ = TScriptSymbolPos{};
  NextChar();
}

void TScriptScanner::NextChar() {
  // Saved before moving, so that StepBack can undo a line break that this step counts.
  savedLine_ = line_;
  savedLineStart_ = lineStart_;
  prevCh_ = ch_;
  ++position_;
  ch_ = ReadUpper(position_);
  // CR LF counts once, at the CR; a LF counts only when no CR came before it.
  if (ch_ == CR || (ch_ == LF && prevCh_ != CR)) {
    ++line_;
    lineStart_ = position_;
  }
}

// Undoes exactly one NextChar, as only one line state is saved. The caller supplies the character
// to return to.
void TScriptScanner::StepBack(unsigned char restored) {
  line_ = savedLine_;
  lineStart_ = savedLineStart_;
  --position_;
  ch_ = restored;
}

// Called at "{", "(" or "/"; true when a whole comment was skipped. A comment
// left open at the end of the text leaves the current character 0.
bool TScriptScanner::SkipComment() {
  if (ch_ == '{') {
    do NextChar();
    while (ch_ != '}' && ch_ != 0);
    // Returning false with ch_ at 0 makes Insymbol go on to deliver SymEOF.
    if (ch_ == 0) return false;
    NextChar();
    return true;
  }
  const unsigned char opener = ch_;
  NextChar();
  if (opener == '(' && ch_ == '*') {
    for (;;) {
      // Moves past the opening star first, so "(*)" does not close itself.
      NextChar();
      // Loops over a run of stars, so that "**)" also ends the comment.
      while (ch_ == '*') {
        NextChar();
        if (ch_ == ')') {
          NextChar();
          return true;
        }
      }
      if (ch_ == 0) return false;
    }
  }
  if (opener == '/' && ch_ == '/') {
    // A line comment also ends at a bare LF, so files with LF line ends work.
    do NextChar();
    while (ch_ != CR && ch_ != LF && ch_ != 0);
    if (ch_ == 0) return false;
    NextChar();
    return true;
  }
  // No comment after all: the opener becomes current again and is scanned as a symbol.
  StepBack(opener);
  return false;
}

int TScriptScanner::Insymbol() {
  for (;;) {
    while (ch_ != 0 && ch_ <= ' ') NextChar();
    // Starts over after a comment, since blanks or another comment may follow.
    if ((ch_ == '{' || ch_ == '(' || ch_ == '/') && SkipComment()) continue;
    break;
  }
  previous_ = current_;
  // The length is 0 for now and filled in once the symbol has been read.
  current_ = TScriptSymbolPos{line_, static_cast<int32_t>(position_ - lineStart_), static_cast<int32_t>(position_), 0};
  dotCount_ = 0;
  const int64_t start = position_;
  int64_t length = 0;
  int state = kCharTable[ch_];
  int symbol = SymInvalid;
  for (bool done = false; !done;) {
    // Each round reads one character ahead before the state decides. On delivery that character is
    // not part of the symbol, and length does not count it.
    NextChar();
    ++length;
    const unsigned char c = ch_;
    auto deliver = [&](int s) {
      symbol = s;
      done = true;
    };
    switch (state) {
      case StIdent:
        if (!IsDigit(c) && !IsUpper(c)) deliver(SymIdent);
        break;
      case StInteger:
        if (c == '.') {
          ++dotCount_;
          state = StIntDot;
        } else if (!IsDigit(c)) {
          deliver(SymIntNum);
        }
        break;
      case StIntDot:
        if (IsDigit(c)) {
          dotCount_ = 0;
          state = StFraction;
        } else if (c == '.') {
          ++dotCount_;
          state = StIntDotDot;
        } else {
          deliver(SymInvalid);
        }
        break;
      case StIntDotDot:
        // "3..": deliver the integer and scan ".." again. The look-ahead may
        // have passed a line break; undo its line count too.
        line_ = savedLine_;
        lineStart_ = savedLineStart_;
        // For "3..5" with the 3 at p, the look-ahead stands at p + 3 and dotCount_ is 2. The
        // position returns to p, the length drops from 3 to 1, and NextChar lands on the first
        // dot.
        position_ = position_ - dotCount_ - 1;
        length -= dotCount_;
        NextChar();
        deliver(SymIntNum);
        break;
      case StFraction:
        // An exponent is accepted only after a fraction: "3.0E5" is one real, while "3E5" ends as
        // an integer at the E.
        if (c == 'E') state = StExpStart;
        else if (!IsDigit(c)) deliver(SymRealNum1);
        break;
      case StExpStart:
        if (IsDigit(c)) state = StExpDigits;
        else if (c == '+' || c == '-') state = StExpSign;
        else deliver(SymInvalid);
        break;
      case StExpSign:
        if (IsDigit(c)) state = StExpDigits;
        else deliver(SymInvalid);
        break;
      case StExpDigits:
        if (!IsDigit(c)) deliver(SymRealNum2);
        break;
      case StString:
        if (c == '\'') state = StStringQuote;
        else if (c == CR || c == 0) deliver(SymInvalid);
        break;
      case StStringQuote:
        // A doubled quote continues the string, so 'IT''S' is a single symbol.
        if (c == '\'') state = StString;
        else deliver(SymString);
        break;
      case StCharOpen:
        if (c == '"') state = StCharTwoQuotes;
        else if (c == CR) deliver(SymInvalid);
        else state = StCharBody;
        break;
      case StCharBody:
        if (c == '"') state = StCharClosed;
        else deliver(SymInvalid);
        break;
      case StCharClosed: deliver(SymChar); break;
      case StCharTwoQuotes:
        // A third quote is taken as the character itself and still needs a closing one, so four
        // quotes in a row stand for the quote character. Two quotes alone also deliver SymChar.
        if (c == '"') state = StCharBody;
        else deliver(SymChar);
        break;
      case StLParen: deliver(SymLParen); break;
      case StComma: deliver(SymComma); break;
      case StRParen: deliver(SymRParen); break;
      case StPeriod:
        if (c == '.') state = StDotDot;
        else deliver(SymPeriod);
        break;
      case StDotDot: deliver(SymDotDot); break;
      case StColon:
        if (c == '=') state = StBecomes;
        else deliver(SymColon);
        break;
      case StBecomes: deliver(SymBecomes); break;
      case StSemicolon: deliver(SymSemicolon); break;
      case StLBracket: deliver(SymLBracket); break;
      case StRBracket: deliver(SymRBracket); break;
      case StPlus: deliver(SymPlus); break;
      case StMinus: deliver(SymMinus); break;
      case StEql: deliver(SymEql); break;
      case StLss:
        if (c == '>') state = StNeq;
        else if (c == '=') state = StLeq;
        else deliver(SymLss);
        break;
      case StNeq: deliver(SymNeq); break;
      case StLeq: deliver(SymLeq); break;
      case StGtr:
        if (c == '=') state = StGeq;
        else deliver(SymGtr);
        break;
      case StGeq: deliver(SymGeq); break;
      case StSlash: deliver(SymSlash); break;
      case StTimes: deliver(SymTimes); break;
      case StPower: deliver(SymPower); break;
      case StEnd:
        ch_ = 0;
        // Takes back the step made above, so that further calls stay at the end and deliver SymEOF
        // again.
        --position_;
        deliver(SymEOF);
        break;
      // Only StIllegal gets here. The character has been consumed, so the next call goes on behind
      // it.
      default: deliver(SymInvalid); break;
    }
  }
  current_.length = static_cast<int32_t>(length);
  // Reserved words are matched on their full length; the longest has 20 letters.
  if (symbol == SymIdent && keywords_ && length <= 20) symbol = ScriptKeywordSymbol(TextAt(start, length, length));
  return symbol;
}

}  // namespace zelkor
