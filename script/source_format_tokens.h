// What the source formatter's tokens are: the kind of lexeme the tokenizer
// found (word kind), what a token means to the layout rules (reserved kind),
// its blanks and its letter case; the reserved-word table that classifies
// words, and the case conversion. The tokens themselves are kept in a
// TTokenStore (source_format_token_store.h).
//
// Texts are 8-bit (Windows-1252) and of any length.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelkor {

// The kind of lexeme the tokenizer read; a token keeps it.
enum TWordKind : uint8_t {
  wkLineBreak = 0,           // the start of a line (every TLineFeed)
  wkBlanks = 1,              // blanks and tabs (never a token)
  wkOpenBraceComment = 2,    // a { comment that goes on past this line
  wkOpenParenComment = 3,    // a (* comment that goes on past this line
  wkOpenFormatOff = 4,       // a formatting-off region that goes on past this line
  wkComment = 5,             // a whole comment, or the last piece of one
  wkFormatOff = 6,           // the last piece of a formatting-off region
  wkString = 7,              // a string or character literal
  wkOpenString = 8,          // a string literal the line ends inside
  wkSymbol = 9,              // an operator or punctuation
  wkWord = 10,               // an identifier or reserved word
  wkNumber = 11,             // a decimal number or a character code
  wkHexNumber = 12,          // a hexadecimal number
  wkNothing = 13,            // not produced
  wkAsmText = 14,            // text inside an asm block, taken unchanged
  wkDirective = 15,          // a compiler directive in braces
};

// What a token means to the layout rules. rkClassBody, rkElseIf, rkHeading
// and rkVariantCase are only pushed on the layout's block stack.
enum TReservedKind : uint8_t {
  rkNone, rkKeyword, rkWordOperator, rkInline, rkIf, rkDo, rkLoop, rkOn, rkDeclSection, rkType,
  rkRoutine, rkAsm, rkTry, rkHandler, rkEnd, rkBegin, rkCase, rkOf, rkLineBreak, rkColon,
  rkSemicolon, rkThen, rkClass, rkClassBody, rkModule, rkRepeat, rkUntil, rkRecord, rkVisibility,
  rkElse, rkElseIf, rkInterface, rkImplementation, rkOpenParen, rkCloseParen, rkOpenBracket,
  rkCloseBracket, rkMulOperator, rkAssign, rkMinus, rkPlus, rkCompare, rkEquals, rkForward,
  rkDefault, rkUnitSection, rkComma, rkUses, rkHeading, rkDirective, rkAbsolute, rkComment,
  rkVariantCase, rkDot, rkIfDef, rkRange, rkElseDef, rkEndIfDef,
};

// Letter case styles of ChangeCase and of a token.
enum TCaseStyle : uint8_t { csLower = 0, csUpper = 1, csFirstUpper = 2, csUnchanged = 3 };

// Which blanks SetSpace and HasSpace mean.
enum TSpaceSide : uint8_t { spNone = 0, spBefore = 1, spAfter = 2, spBoth = 3 };

// The formatter's own error; formatting catches it and leaves the text as it was.
class EFormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts `text` in place: lower, upper, first non-blank letter upper and the
// rest lower, or unchanged. Only A..Z and a..z change.
void ChangeCase(std::string& text, TCaseStyle style);
inline void ChangeCase(std::string& text, int style) { ChangeCase(text, static_cast<TCaseStyle>(style)); }
void ChangeCase(char* begin, char* end, TCaseStyle style);

// The reserved kind of a word (any letter case); rkNone for other words.
TReservedKind ReservedWordKind(std::string_view word);
// Number of entries of the reserved-word table, and entry i (sorted byte-wise).
int ReservedWordCount();
const char* ReservedWordAt(int index, TReservedKind* kind);

// The reserved kind a token of word kind `kind` and text `text` starts with.
TReservedKind ClassifyToken(TWordKind kind, std::string_view text);

}  // namespace zelkor
