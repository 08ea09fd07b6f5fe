// The source formatter: re-indents and re-spaces a script. SetText turns the
// text into tokens (source_format_tokenizer.cpp), Parse walks them once with a
// stack of open blocks (source_format_layout.cpp) and applies each kind's rule
// (source_format_rules.cpp) and the spacing and case rules
// (source_format_spacing.cpp); GetText writes them out (source_format_text.cpp).
//
// Use: create, fill `settings`, SetText, Parse, GetText. Parse answers false
// (and clears the tokens) when the text nests too deep or anything fails.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/source_format_collections.h"
#include "script/source_format_token_store.h"

namespace zelkor {

// Spacing values: 0 none, 1 a blank before, 2 a blank after, 3 both.
// Case values: 0 lower, 1 upper, 2 first letter upper, 3 unchanged.
struct TDelforSettings {
  uint8_t SpaceOperators = 3;     // word operators, * /, - +, comparisons, =; 1..3 also a blank before comments and strings
  uint8_t SpaceColon = 2;
  uint8_t SpaceSemicolon = 0;
  uint8_t SpaceComma = 2;
  uint8_t SpaceOpenParen = 0;
  uint8_t SpaceCloseParen = 0;
  uint8_t SpaceOpenBracket = 1;
  uint8_t SpaceCloseBracket = 2;
  uint8_t SpaceAssign = 3;
  bool UpperDirectives = true;    // upper-case a directive's name
  bool UpperNumbers = true;       // numbers and hexadecimal numbers in upper case
  uint8_t ReservedCase = 3;
  uint8_t DirectiveCase = 3;      // visibility, forward, default, directives, absolute
  bool ChangeIndent = true;       // run the layout rules at all
  bool ElseIfChain = false;       // an if under an else branch also continues the chain
  bool IndentBegin = false;       // begin after then, do or else gets its own level
  bool IndentTry = false;
  bool IndentTryElse = false;
  bool IndentCaseElse = false;
  bool IndentComments = false;    // comments starting a line take the code's indentation
  bool IndentDirectives = false;  // directives starting a line keep the code's indentation
  bool BlankLineBeforeRoutine = false;
  bool BlankLineBeforeNested = true;
  bool RemoveDoubleBlank = true;  // several empty lines become one
  int32_t SpacesPerLevel = 3;
  uint8_t BeginStyle = 1;         // 0 leave; 1 join after do, a case label, then, else; 2 own line
  bool EndOnNewLine = true;
  bool BreakAfterKeywords = false;
  bool JoinEmptyStatement = false;
  bool BreakAfterDeclSection = true;
  bool BreakAfterUsesComma = false;
  bool JoinThenDo = true;         // then and do starting a line move to the line before
  bool ElseIfOnNewLine = false;
  uint8_t KeywordCaseSource = 0;  // never used by the editor; the keyword collection stays empty
  bool BreakAfterSemicolon = true;
  std::string FormatOffStart = "{(*";  // a region from here to FormatOffEnd stays as written
  std::string FormatOffEnd = "*)}";
  bool RoutineComment = false;    // "{ procedure }" before every outer routine
  bool WrapLines = false;
  uint8_t WrapMargin = 80;
  uint8_t CommentAlignColumn = 1;
  bool AlignComments = false;
  uint8_t DeclAlignColumn = 1;
  bool AlignDeclarations = false;
};

// LF alone and CR alone become CR LF (SetText reads them so), so no line
// end is lost or read as a blank.
std::string NormaliseLineEnds(const std::string& text);

class TDelforParser {
 public:
  TDelforParser();

  TDelforSettings settings;
  // When set: looked at every few thousand lines and tokens; once it is
  // true, SetText and ViewText end early and Parse answers false.
  const std::atomic<bool>* stop = nullptr;

  // Appends the tokens of `text` to the token list; its lines end with CR
  // LF, LF or CR. SetText keeps a copy of the text; ViewText keeps a view
  // of it when the parser holds no text yet (the caller keeps the text alive
  // and unchanged until the parser is cleared or gone), which saves a copy
  // of a large script.
  void SetText(const std::string& text);
  void ViewText(std::string_view text);
  // The tokens of one line (without its line end).
  void Tokenize(std::string_view line);
  // The layout rules over the token list; false (tokens cleared) on failure.
  bool Parse();
  // The formatted text, every line ending with CR LF, in room of its size
  // and two characters more.
  std::string GetText() const;
  // Forgets all tokens and the tokenizer's state.
  void Clear();

  int TokenCount() const { return tokens_.Count(); }
  TPascalWord TokenAt(int index) const;

 private:
  struct TStackEntry {
    TReservedKind kind;
    int base;
  };
  static constexpr int kMaxStack = 151;
  struct TSavedState {
    std::array<TStackEntry, kMaxStack> stack;
    int stackPointer;
    int procLevel;
    int nIndent;
  };
  enum class TAsmComment : uint8_t { None, Brace, Paren };

  bool Stopping() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }

  // Tokenizer (source_format_tokenizer.cpp). TokenizeText cuts the lines
  // of the piece of the store's text from `offset`; a line is a piece of it
  // too, which the tokens view.
  void TokenizeText(std::size_t offset, std::size_t size);
  void TokenizeLine(std::size_t offset, std::size_t length);
  std::size_t ReadLexeme(std::string_view line, std::size_t pos, TWordKind& kind) const;
  std::size_t ReadStringTail(std::string_view line, std::size_t pos) const;
  std::size_t ContinueOpen(std::string_view line, std::size_t pos, TWordKind& kind);
  std::size_t ReadAsm(std::string_view line, std::size_t pos);
  // A token of the piece `text` of the current line.
  void AddToken(TWordKind kind, std::string_view text);

  // The layout's edits of the token list; they keep the tokens the layout
  // holds (previous_, the line starts) pointing at the same tokens.
  TPascalWord InsertToken(int index, const TTokenRecord& record);
  void DeleteToken(int index);

  // Layout (source_format_layout.cpp).
  void HandleToken();
  void HandleKind(TReservedKind k, TPascalWord token);
  void CloseToken(TPascalWord token, TReservedKind k, TWordKind w);
  void HandleAsm();
  void HandleRoutine();
  void HandleLineBreak();
  void Push(TReservedKind kind, int base, int extra);
  TReservedKind Pop();
  TReservedKind Top() const { return stackPointer_ < 0 ? rkNone : stack_[stackPointer_].kind; }
  bool Has(TReservedKind kind) const;
  void SetLineIndent();
  void DecLineIndent();
  void IndentFromTop();
  TPascalWord BreakAfter(int i);
  TPascalWord InsertLineStarts(int p, int n);
  void JoinUp();
  bool CanJoinUp() const;
  void BlankLineBefore();
  bool ThenDoElse(TReservedKind k) const;
  void PopUntilThen();
  void EmptyStatementJoin();
  void SetSpacing(TPascalWord token, TPascalWord predecessor, int index);
  void ReplaceByAlign(int index, int column);
  bool StartsLine(int index) const;
  TPascalWord NextSignificant(int index) const;
  int NextSignificantIndex(int index) const;
  TPascalWord LineStartAt(int index) const;

  // Text (source_format_text.cpp).
  void WrapLongLines();
  template <class Sink>
  void WriteText(Sink& sink) const;

  // The tokens, and the texts they view. Handles to tokens change them in
  // place, also from a const parser.
  mutable TTokenStore tokens_;
  TKeywordColl keywords_;

  // Tokenizer state kept from line to line.
  TPascalWord currentLineStart_;
  TWordKind lastWordKind_ = wkNothing;
  bool asmFlag_ = false;
  TAsmComment asmComment_ = TAsmComment::None;

  // Layout state of one Parse run.
  int nIndent_ = 0;
  int procLevel_ = 0;
  TPascalWord previous_;
  bool alignFlag_ = false;
  int i_ = 0;
  std::array<TStackEntry, kMaxStack> stack_{};
  int stackPointer_ = -1;
  bool continueLine_ = true;
  int continueIndent_ = 0;
  bool interfaceSection_ = false;
  int commentColumn_ = -1;
  TPascalWord lastLineStart_;
  bool savedContinue_ = false;
  int ifDefLevel_ = -1;
  std::array<TSavedState, 3> ifDefCopies_{};
};

}  // namespace zelkor
