// Tokens of the source formatter: one piece of script text each, with the kind
// of lexeme the tokenizer found (word kind), what it means to the layout rules
// (reserved kind), its blanks and its letter case. A TLineFeed starts every
// output line and carries that line's indentation. Each token writes itself.
//
// Texts are 8-bit (Windows-1252) and of any length. A token made by the
// tokenizer only views its piece of the parser's text; a token keeps a copy of
// its own only when it is made from a std::string or its text is changed.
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

class TPascalWord {
 public:
  virtual ~TPascalWord() = default;

  virtual void SetCase(TCaseStyle) {}
  virtual TCaseStyle GetCase() const { return csUnchanged; }
  virtual void SetExpression(std::string) {}
  virtual std::string_view GetExpression() const { return {}; }
  virtual TWordKind GetWordType() const { return wkLineBreak; }
  // Adds what the token takes on its line to a running line length.
  virtual void AddLength(int&) {}
  virtual bool HasSpace(TSpaceSide) const { return false; }
  virtual TReservedKind GetReservedType() const { return rkNone; }
  virtual void SetSpace(TSpaceSide, bool) {}
  virtual void SetReservedType(TReservedKind) {}
  // Writes the token at the end of `line`.
  virtual void AppendText(std::string& line) const = 0;
};

// A view of text that outlives the token viewing it (the parser's own copy
// of the script).
struct TBorrowedText {
  std::string_view text;
};

// A token with text: its word kind, blanks, case style and reserved kind.
class TExpression : public TPascalWord {
 public:
  // No blanks, case unchanged; the reserved kind comes from the text.
  TExpression(TWordKind kind, std::string text);
  TExpression(TWordKind kind, TBorrowedText text);
  TExpression(const TExpression& other);
  TExpression& operator=(const TExpression&) = delete;
  ~TExpression() override;

  void SetCase(TCaseStyle style) override;
  TCaseStyle GetCase() const override;
  void SetExpression(std::string text) override;
  std::string_view GetExpression() const override { return {text_, length_}; }
  TWordKind GetWordType() const override { return wordKind_; }
  void AddLength(int& length) override;
  bool HasSpace(TSpaceSide side) const override;
  TReservedKind GetReservedType() const override { return reservedKind_; }
  void SetSpace(TSpaceSide side, bool on) override;
  void SetReservedType(TReservedKind kind) override { reservedKind_ = kind; }
  void AppendText(std::string& line) const override;

 protected:
  // A script has a token for every few characters, so a token is kept small:
  // its text as pointer and length, owned (new[]) only when ownsText_.
  void Own(std::string_view text);

  const char* text_ = "";
  uint32_t length_ = 0;
  TWordKind wordKind_;
  uint8_t flags_ = 0;  // bit 0 blank before, bit 1 blank after, bits 2..4 case style
  TReservedKind reservedKind_ = rkNone;
  bool ownsText_ = false;
};

// A copy of a token padded with blanks to a column of its line.
class TAlignExpression : public TExpression {
 public:
  TAlignExpression(const TExpression& token, int column);

  void AddLength(int& length) override;
  void AppendText(std::string& line) const override;

 private:
  int alignColumn_;
  int padSpaces_ = 0;
};

// The start of an output line: the blanks before its first token.
class TLineFeed : public TPascalWord {
 public:
  // `spacesPerLevel` is the indentation unit of SetIndent and IncIndent.
  TLineFeed(int indent, int spacesPerLevel)
      : indentSpaces(indent), sourceSpaces(indent), spacesPerLevel_(spacesPerLevel) {}

  void AddLength(int& length) override { length = indentSpaces < 0 ? 0 : indentSpaces; }
  TReservedKind GetReservedType() const override { return rkLineBreak; }
  void AppendText(std::string& line) const override;

  void SetIndent(int levels) { indentSpaces = levels * spacesPerLevel_; }
  void IncIndent(int levels) { indentSpaces += levels * spacesPerLevel_; }

  int indentSpaces;   // blanks written before the line's first token
  int sourceSpaces;   // the indentation the line had in the source
  bool wrapped = false;  // continues a line that was too long

 private:
  int spacesPerLevel_;
};

// Lets code follow a line comment on its line: "// x" becomes "{// x}". False
// (and the token unchanged) when the text holds a brace; see ConvertLineComment.
bool ConvertToBraceComment(TPascalWord& token);

// Like ConvertToBraceComment, but also tries "(* ... *)" when the text holds a
// brace and no "*)"; false when neither form keeps the comment one comment.
bool ConvertLineComment(TPascalWord& token);

}  // namespace zelkor
