// The scanner: turns script source text (8-bit, Windows-1252) into numbered
// symbols with line and column. A table-driven automaton: a 256-entry table
// gives the start state for a symbol's first character, and each state
// decides from the next character whether to go on or deliver a symbol.
//
// No symbol text is built while scanning; the compiler asks for the text of
// the symbol just passed (the scanner is then already one symbol further).
//
// Positions count from 1. The character at or beyond the text's length reads
// as 0 (end of text), so the last character is never read: the host appends
// CR LF to the source. Columns are position minus the position of the last
// line break (-2 before the first), so line 1 starts at column 3 and every
// later line at column 2 with CR LF line ends.
#pragma once

#include <cstdint>
#include <string>

#include "script/script_symbols.h"

namespace zelkor {

struct TScriptSymbolPos {
  int32_t line = 0;
  int32_t column = 0;
  int32_t position = 0;
  int32_t length = 0;
};

class TScriptScanner {
 public:
  // Raw literal texts are cut to this many characters, quotes included.
  static constexpr int MaxRawText = 255;

  explicit TScriptScanner(std::string source = {}) : source_(std::move(source)) {}

  const std::string& Source() const { return source_; }
  void SetSource(std::string source) { source_ = std::move(source); }
  // Hands the text back to the caller; the scanner is left without one.
  std::string TakeSource() { return std::move(source_); }

  // Off: every word is delivered as SymIdent, reserved or not. For comparing
  // two texts symbol by symbol, where a word's text decides anyway; the
  // lookup is nearly half of the scanning work.
  void SetKeywords(bool on) { keywords_ = on; }

  // ScriptResetScanner: back to the start of the text.
  void Reset();
  // ScriptInsymbol: the next symbol's number; current and previous symbol
  // records follow it. At the end of the text every call delivers SymEOF.
  int Insymbol();

  const TScriptSymbolPos& Current() const { return current_; }
  const TScriptSymbolPos& Previous() const { return previous_; }

  // ScriptReadRaw / ScriptReadUpper: the character at a position; 0 at or
  // beyond the text's length, before position 1, and for a stored chr(26).
  unsigned char ReadRaw(int64_t position) const;
  unsigned char ReadUpper(int64_t position) const;

  // ScriptTextAt (upper-cased) and ScriptRawTextAt (as written, at most
  // MaxRawText characters); maxLength caps what the caller needs.
  std::string TextAt(int64_t position, int64_t length, int64_t maxLength) const;
  std::string RawTextAt(int64_t position, int64_t length) const;

  // The previous symbol's text, which is the one the compiler just passed.
  std::string LastSymbolText(int64_t maxLength) const { return TextAt(previous_.position, previous_.length, maxLength); }
  std::string LastSymbolRawText() const { return RawTextAt(previous_.position, previous_.length); }

 private:
  void NextChar();
  // Undoes the last NextChar (used after one character of look-ahead).
  void StepBack(unsigned char restored);
  bool SkipComment();

  std::string source_;
  unsigned char ch_ = ' ';
  unsigned char prevCh_ = ' ';
  int64_t position_ = 0;
  int32_t line_ = 1;
  int64_t lineStart_ = -2;
  // Line state before the last NextChar, so a look-ahead can be undone.
  int32_t savedLine_ = 1;
  int64_t savedLineStart_ = -2;
  int32_t dotCount_ = 0;
  bool keywords_ = true;
  TScriptSymbolPos current_;
  TScriptSymbolPos previous_;
};

}  // namespace zelkor
