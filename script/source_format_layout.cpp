// The formatter's layout: one walk over the tokens with a stack of open
// blocks. Each token's reserved kind decides what it opens or closes, where
// line breaks go in or come out, and how deep its line is indented; then the
// spacing and case rules give it its blanks.
#include "script/source_format_kinds.h"
#include "script/source_format_parser.h"

namespace zelkor {

TDelforParser::TDelforParser() { Clear(); }

void TDelforParser::Clear() {
  tokens_.Clear();
  alignFlag_ = false;
  nIndent_ = 0;
  asmFlag_ = false;
  asmComment_ = TAsmComment::None;
  previous_ = nullptr;
  currentLineStart_ = nullptr;
  lastLineStart_ = nullptr;
  lastWordKind_ = wkNothing;
}

TPascalWord TDelforParser::TokenAt(int index) const {
  return index >= 0 && index < tokens_.Count() ? tokens_.At(index) : nullptr;
}

// The three held tokens are told of the shift before the list changes. A token kept in a local
// variable is not, so fetch it again after an insertion.
TPascalWord TDelforParser::InsertToken(int index, const TTokenRecord& record) {
  for (TPascalWord* held : {&previous_, &currentLineStart_, &lastLineStart_}) held->Inserted(index);
  return tokens_.Insert(index, record);
}

void TDelforParser::DeleteToken(int index) {
  for (TPascalWord* held : {&previous_, &currentLineStart_, &lastLineStart_}) held->Removed(index);
  tokens_.Delete(index);
}

TPascalWord TDelforParser::LineStartAt(int index) const {
  TPascalWord token = TokenAt(index);
  return IsLineStart(token) ? token : nullptr;
}

int TDelforParser::NextSignificantIndex(int index) const {
  for (int j = index + 1; j < tokens_.Count(); ++j)
    if (tokens_.At(j)->GetReservedType() != rkComment) return j;
  return -1;
}

TPascalWord TDelforParser::NextSignificant(int index) const { return TokenAt(NextSignificantIndex(index)); }

// A token starts a line when nothing but comments stands between it and the
// current line start.
bool TDelforParser::StartsLine(int) const { return previous_ != nullptr && previous_ == currentLineStart_; }

bool TDelforParser::Has(TReservedKind kind) const {
  for (int s = 0; s <= stackPointer_; ++s)
    if (stack_[s].kind == kind) return true;
  return false;
}

// The base is what Pop restores, while extra deepens only the inside of the block: base 1 with
// extra 1 indents the contents by 2, and Pop returns to 1. A full stack throws, which makes Parse
// fail.
void TDelforParser::Push(TReservedKind kind, int base, int extra) {
  if (stackPointer_ + 1 >= kMaxStack) throw EFormatException("Stack overflow");
  stack_[++stackPointer_] = {kind, base};
  nIndent_ = base + extra;
}

TReservedKind TDelforParser::Pop() {
  if (stackPointer_ < 0) {
    nIndent_ = 0;
    procLevel_ = 0;
    return rkNone;
  }
  const TStackEntry entry = stack_[stackPointer_--];
  nIndent_ = entry.base;
  if (entry.kind == rkRoutine && procLevel_ > 0) --procLevel_;
  return entry.kind;
}

void TDelforParser::SetLineIndent() {
  if (currentLineStart_ != nullptr) currentLineStart_->SetIndent(nIndent_ + continueIndent_ + procLevel_);
}

void TDelforParser::DecLineIndent() {
  if (currentLineStart_ != nullptr) currentLineStart_->IncIndent(-1);
}

void TDelforParser::IndentFromTop() {
  if (stackPointer_ < 0) return;
  nIndent_ = stack_[stackPointer_].base;
  SetLineIndent();
}

// Returns the last line start inserted, which stands at p. The token behind each new one loses its
// leading blank and is spaced anew, because it now follows a line start.
TPascalWord TDelforParser::InsertLineStarts(int p, int n) {
  TPascalWord inserted = nullptr;
  for (int k = 0; k < n; ++k) {
    inserted = InsertToken(p, TTokenStore::LineStart(0));
    inserted->SetIndent(nIndent_);
    if (TPascalWord follower = TokenAt(p + 1)) {
      follower->SetSpace(spBefore, false);
      SetSpacing(follower, inserted, p + 1);
    }
  }
  if (p <= i_) i_ += n;
  return inserted;
}

// A line start before the next significant token after `i`, unless one is
// there already; comments right after `i` stay on its line. The new line
// start, or nullptr when none was needed.
TPascalWord TDelforParser::BreakAfter(int i) {
  const int j = NextSignificantIndex(i);
  if (j < 0 || IsLineStart(TokenAt(j))) return nullptr;
  return InsertLineStarts(j, 1);
}

// JoinUp takes away the line break before the current token. A line comment
// at the end of the line above would then swallow the token, so it becomes
// a brace comment; where it cannot, the line break stays.
bool TDelforParser::CanJoinUp() const {
  if (i_ < 2 || TokenAt(i_ - 1) != currentLineStart_) return false;
  TPascalWord before = TokenAt(i_ - 2);
  if (before->GetReservedType() != rkComment || before->GetExpression().empty() || before->GetExpression()[0] != '/')
    return true;
  // Joining is refused only when the line comment holds both a brace and "*)", as its text would
  // then break either pair of comment delimiters.
  const std::string_view text = before->GetExpression();
  return text.find_first_of("{}") == std::string_view::npos || text.find("*)") == std::string_view::npos;
}

void TDelforParser::JoinUp() {
  if (!CanJoinUp()) return;
  DeleteToken(i_ - 1);
  // The deleted entry stood before i_, so the index steps back to stay on the same token; below,
  // the line above becomes the current one again.
  --i_;
  previous_ = TokenAt(i_ - 1);
  if (previous_->GetReservedType() == rkComment && !previous_->GetExpression().empty() &&
      previous_->GetExpression()[0] == '/')
    ConvertLineComment(previous_);
  currentLineStart_ = lastLineStart_;
}

void TDelforParser::BlankLineBefore() {
  if (previous_ == nullptr) return;
  // For a class method the heading begins one word before the current token, so the empty line has
  // to go in front of that word.
  const bool classMethod = previous_->GetReservedType() == rkClass;
  const int n = classMethod ? 2 : 1;
  TPascalWord t = classMethod ? TokenAt(i_ - 2) : previous_;
  TPascalWord inserted = nullptr;
  if (t == nullptr || IsLineStart(t)) {
    // A line start is added only if the line above has text. With ";", line start, "procedure" it
    // goes in at index 1 and i_ moves from 2 to 3; an empty line already there is enough.
    TPascalWord above = TokenAt(i_ - n - 1);
    if (above != nullptr && !IsLineStart(above)) inserted = InsertLineStarts(i_ - n, 1);
  } else {
    inserted = InsertLineStarts(i_ - n, 2);
  }
  if (inserted == nullptr) return;
  // The heading's own line start stays the current one, so that the heading's
  // indentation lands on its line, not on the empty line put before it.
  int j = i_ - 1;
  while (j > 0 && !IsLineStart(TokenAt(j))) --j;
  currentLineStart_ = LineStartAt(j);
  previous_ = currentLineStart_;
}

bool TDelforParser::ThenDoElse(TReservedKind k) const {
  if (k == rkBegin && settings.IndentBegin) return false;
  if (k == rkTry && settings.IndentTry) return false;
  return IsOneOf<rkDo, rkThen, rkElseIf>(Top());
}

// The rkThen entry is popped too, so the line gets the base stored with it. Without such an entry
// the whole stack is emptied.
void TDelforParser::PopUntilThen() {
  while (stackPointer_ >= 0 && Pop() != rkThen) {
  }
  SetLineIndent();
}

// Removes the line break after the current token when a semicolon is the first of the listed kinds
// on the next line; a second line break ends the search. The deletion is behind i_, so the index
// stays valid.
void TDelforParser::EmptyStatementJoin() {
  if (!IsLineStart(TokenAt(i_ + 1))) return;
  for (int j = i_ + 2; j < tokens_.Count(); ++j) {
    const TReservedKind k = KindOf(TokenAt(j));
    if (k == rkLineBreak) return;
    if (IsOneOf<rkDo, rkLoop, rkOn, rkBegin, rkCase, rkSemicolon, rkThen, rkElse>(k)) {
      if (k == rkSemicolon) DeleteToken(i_ + 1);
      return;
    }
  }
}

void TDelforParser::ReplaceByAlign(int index, int column) {
  tokens_.Align(index, column);
  alignFlag_ = true;
}

// All or nothing: an exception, be it a stop request, a full block stack or a failed allocation,
// leaves an empty token list and returns false.
bool TDelforParser::Parse() {
  try {
    if (settings.ChangeIndent) {
      continueLine_ = true;
      interfaceSection_ = false;
      nIndent_ = procLevel_ = continueIndent_ = 0;
      commentColumn_ = -1;
      stackPointer_ = -1;
      ifDefLevel_ = -1;
      lastLineStart_ = nullptr;
      previous_ = nullptr;
      tokens_.spacesPerLevel = settings.SpacesPerLevel;
      // The walk inserts line starts; every slot the gap passes is written,
      // so the room is kept near what the list needs.
      tokens_.FitTo(static_cast<std::size_t>(tokens_.Count()) / 16 + 64);
      // Handlers insert and delete around i_ and move it themselves, so the index is a member and
      // the count is read again on each pass.
      for (i_ = 0; i_ < tokens_.Count(); ++i_) {
        if (i_ % 4096 == 0 && Stopping()) throw EFormatException("Stopped");
        HandleToken();
      }
    }
    // Trailing line breaks go whether or not the walk ran; the entry at index 0 stays even if it
    // is one.
    for (int j = tokens_.Count() - 1; j > 0 && IsLineStart(tokens_.At(j)); --j) DeleteToken(j);
    if (settings.WrapLines || alignFlag_) WrapLongLines();
    return true;
  } catch (...) {
    Clear();
    return false;
  }
}

void TDelforParser::HandleToken() {
  TPascalWord token = tokens_.At(i_);
  TReservedKind k = token->GetReservedType();
  const TWordKind w = token->GetWordType();
  // A member named like a keyword (x.begin) is a plain name.
  if (IsOneOf<rkIf, rkLoop, rkDeclSection, rkType, rkTry, rkEnd, rkBegin, rkThen, rkModule, rkRepeat, rkVisibility, rkElse, rkForward, rkDefault, rkUses, rkDirective, rkAbsolute>(k) &&
      KindOf(previous_) == rkDot) {
    token->SetReservedType(rkNone);
    k = rkNone;
  }
  if (k == rkAsm) {
    HandleAsm();
    return;
  }
  if (k != rkNone) HandleKind(k, token);
  // The token is fetched again because a handler may have shifted the list and i_; k and w still
  // describe it as it was on arrival.
  CloseToken(tokens_.At(i_), k, w);
}

void TDelforParser::CloseToken(TPascalWord token, TReservedKind k, TWordKind w) {
  SetSpacing(token, previous_, i_);
  if (k != rkLineBreak && k != rkComment) commentColumn_ = -1;
  if (w == wkDirective) {
    continueLine_ = false;
    if (!settings.IndentDirectives && StartsLine(i_)) {
      // Cancels nIndent_ in the sum made by SetLineIndent, so the directive's line is left with
      // procLevel_ only.
      continueIndent_ = -nIndent_;
      SetLineIndent();
    }
    if (settings.UpperDirectives) {
      std::string text(token->GetExpression());
      // Only the directive's name is raised, up to the first blank: {$ifdef Debug} becomes {$IFDEF
      // Debug}.
      for (std::size_t c = 1; c < text.size() && text[c] != ' ' && text[c] != '\t'; ++c)
        if (text[c] >= 'a' && text[c] <= 'z') text[c] = static_cast<char>(text[c] - 32);
      token->SetExpression(std::move(text));
    }
  }
  if (token->GetReservedType() != rkComment) previous_ = token;
}

void TDelforParser::HandleAsm() {
  while (IsOneOf<rkDeclSection, rkType>(Top())) Pop();
  if (Top() == rkRoutine) {
    Pop();
    DecLineIndent();
  }
  Push(rkAsm, nIndent_, 0);
  int j = i_;
  for (; j < tokens_.Count() - 1 && KindOf(TokenAt(j)) != rkEnd; ++j) {
    TPascalWord token = TokenAt(j);
    if (TPascalWord lineStart = LineStartAt(j)) {
      currentLineStart_ = lineStart;
      lineStart->SetIndentSpaces(lineStart->SourceSpaces());
    }
    SetSpacing(token, previous_, j);
    previous_ = token;
  }
  SetLineIndent();
  // Parse adds one to i_ after this, so it lands on the closing end, or on the last token when no
  // end was found, and handles that one in the usual way.
  if (j > i_) i_ = j - 1;
}

void TDelforParser::HandleRoutine() {
  if (Top() == rkClassBody) {
    Pop();
    // The entry is replaced at the same base with its contents one level deeper; as rkClass it
    // makes this routine and those after it headings without a body.
    Push(rkClass, nIndent_, 1);
  }
  bool isType = false;
  for (int j = i_ - 1; j >= 0; --j) {
    const TReservedKind k = KindOf(TokenAt(j));
    if (k == rkLineBreak || k == rkComment) continue;
    isType = k == rkColon || k == rkEquals;
    break;
  }
  bool isForward = false;
  if (!isType) {
    // Finds the semicolon that ends the heading. Those inside parentheses separate parameters and
    // are skipped, so in procedure P(a: Char; b: Char); forward; the second one counts and the
    // word after it decides.
    int j = i_ + 1;
    for (; j < tokens_.Count(); ++j) {
      if (TextIs(TokenAt(j), "(")) {
        while (j < tokens_.Count() && !TextIs(TokenAt(j), ")")) ++j;
        continue;
      }
      if (KindOf(TokenAt(j)) == rkSemicolon) break;
    }
    for (++j; j < tokens_.Count(); ++j) {
      const TReservedKind k = KindOf(TokenAt(j));
      if (k == rkLineBreak || k == rkComment) continue;
      isForward = k == rkForward;
      break;
    }
  }
  if (isType || interfaceSection_ || Top() == rkClass) {
    if (!isType && Top() != rkClass) {
      nIndent_ = 0;
      SetLineIndent();
    }
    Push(rkHeading, nIndent_, 0);
    return;
  }
  if (!Has(rkRoutine)) {
    if (nIndent_ > 0) {
      nIndent_ = 0;
      SetLineIndent();
    }
    procLevel_ = 0;
    if (settings.BlankLineBeforeRoutine && !isForward) BlankLineBefore();
    if (settings.RoutineComment) {
      TPascalWord before = TokenAt(i_ - 2);
      if (KindOf(before) == rkComment) {
        before->SetExpression("{ procedure }");
      } else {
        InsertToken(i_, tokens_.OwnText(wkComment, "{ procedure }"));
        InsertToken(i_ + 1, TTokenStore::LineStart(0))->SetIndent(nIndent_);
        // The comment and its line start went in before the current token, which now stands two
        // places further on.
        i_ += 2;
      }
    }
  } else {
    if (settings.BlankLineBeforeNested && !isForward) BlankLineBefore();
    ++procLevel_;
    // With nIndent_ 0 and procLevel_ 1 the heading's line is set at level 1 first; then nIndent_
    // becomes 1, which puts the lines after it at level 2, continuation aside.
    if (nIndent_ == 0) {
      SetLineIndent();
      nIndent_ = 1;
    }
  }
  Push(rkRoutine, nIndent_, 0);
}

void TDelforParser::HandleLineBreak() {
  if (stackPointer_ < 0) continueLine_ = false;
  // Two empty lines in a row: the first goes.
  if (settings.RemoveDoubleBlank && i_ > 1 && previous_ == currentLineStart_ && lastLineStart_ != nullptr &&
      TokenAt(i_ - 2) == lastLineStart_ && lastLineStart_ != currentLineStart_) {
    // Three line starts stand in a row here, the current one included. Removing the first leaves
    // one empty line and moves the current one back by one.
    DeleteToken(i_ - 2);
    --i_;
  }
  if (TPascalWord t = NextSignificant(i_)) {
    if (IsOneOf<rkHandler, rkEnd, rkBegin, rkUntil, rkElse, rkElseIf>(t->GetReservedType())) continueLine_ = false;
    // The flag left by the line above decides this line's extra level, and only then is it set
    // anew for the next line. With nIndent_ 2, a continued statement gets 2 + 1 levels plus
    // procLevel_.
    continueIndent_ = continueLine_ ? 1 : 0;
    continueLine_ = !(IsLineStart(t) || IsOneOf<rkOpenParen, rkUses>(Top()));
  }
  lastLineStart_ = currentLineStart_;
  currentLineStart_ = TokenAt(i_);
  SetLineIndent();
}

}  // namespace zelkor
