// The formatter's layout: one walk over the tokens with a stack of open
// blocks. Each token's reserved kind decides what it opens or closes, where
// line breaks go in or come out, and how deep its line is indented; then the
// spacing and case rules give it its blanks.
#include <initializer_list>

#include "script/source_format_parser.h"

namespace zelkor {

namespace {

bool IsOneOf(TReservedKind k, std::initializer_list<TReservedKind> kinds) {
  for (TReservedKind x : kinds)
    if (k == x) return true;
  return false;
}

TReservedKind KindOf(const TPascalWord* token) { return token == nullptr ? rkNone : token->GetReservedType(); }

bool IsLineStart(const TPascalWord* token) { return token != nullptr && token->GetReservedType() == rkLineBreak; }

bool TextIs(const TPascalWord* token, const char* text) {
  return token != nullptr && token->GetExpression() == text;
}

bool IsWordOrNumber(TWordKind w) { return w == wkWord || w == wkNumber || w == wkHexNumber; }

}  // namespace

TDelforParser::TDelforParser() { Clear(); }

void TDelforParser::Clear() {
  tokens_.FreeAll();
  alignFlag_ = false;
  bracketDepth_ = 0;
  nIndent_ = 0;
  asmFlag_ = false;
  asmComment_ = TAsmComment::None;
  previous_ = nullptr;
  currentLineStart_ = nullptr;
  lastLineStart_ = nullptr;
  lastWordKind_ = wkNothing;
}

TPascalWord* TDelforParser::TokenAt(int index) const {
  return index >= 0 && index < tokens_.Count() ? tokens_.At(index) : nullptr;
}

TLineFeed* TDelforParser::LineStartAt(int index) const {
  TPascalWord* token = TokenAt(index);
  return IsLineStart(token) ? static_cast<TLineFeed*>(token) : nullptr;
}

int TDelforParser::NextSignificantIndex(int index) const {
  for (int j = index + 1; j < tokens_.Count(); ++j)
    if (tokens_.At(j)->GetReservedType() != rkComment) return j;
  return -1;
}

TPascalWord* TDelforParser::NextSignificant(int index) const { return TokenAt(NextSignificantIndex(index)); }

// A token starts a line when nothing but comments stands between it and the
// current line start.
bool TDelforParser::StartsLine(int) const { return previous_ != nullptr && previous_ == currentLineStart_; }

bool TDelforParser::Has(TReservedKind kind) const {
  for (int s = 0; s <= stackPointer_; ++s)
    if (stack_[s].kind == kind) return true;
  return false;
}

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

TLineFeed* TDelforParser::InsertLineStarts(int p, int n) {
  TLineFeed* inserted = nullptr;
  for (int k = 0; k < n; ++k) {
    auto lineStart = std::make_unique<TLineFeed>(0, settings.SpacesPerLevel);
    lineStart->SetIndent(nIndent_);
    inserted = static_cast<TLineFeed*>(tokens_.Insert(p, std::move(lineStart)));
    if (TPascalWord* follower = TokenAt(p + 1)) {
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
TLineFeed* TDelforParser::BreakAfter(int i) {
  const int j = NextSignificantIndex(i);
  if (j < 0 || IsLineStart(TokenAt(j))) return nullptr;
  return InsertLineStarts(j, 1);
}

// JoinUp takes away the line break before the current token. A line comment
// at the end of the line above would then swallow the token, so it becomes
// a brace comment; where it cannot, the line break stays.
bool TDelforParser::CanJoinUp() const {
  if (i_ < 2 || TokenAt(i_ - 1) != currentLineStart_) return false;
  const TPascalWord* before = TokenAt(i_ - 2);
  if (before->GetReservedType() != rkComment || before->GetExpression().empty() || before->GetExpression()[0] != '/')
    return true;
  const std::string& text = before->GetExpression();
  return text.find_first_of("{}") == std::string::npos || text.find("*)") == std::string::npos;
}

void TDelforParser::JoinUp() {
  if (!CanJoinUp()) return;
  tokens_.AtFree(i_ - 1);
  --i_;
  previous_ = TokenAt(i_ - 1);
  if (previous_->GetReservedType() == rkComment && !previous_->GetExpression().empty() &&
      previous_->GetExpression()[0] == '/')
    ConvertLineComment(*previous_);
  currentLineStart_ = lastLineStart_;
}

void TDelforParser::BlankLineBefore() {
  if (previous_ == nullptr) return;
  const bool classMethod = previous_->GetReservedType() == rkClass;
  const int n = classMethod ? 2 : 1;
  TPascalWord* t = classMethod ? TokenAt(i_ - 2) : previous_;
  TLineFeed* inserted = nullptr;
  if (t == nullptr || IsLineStart(t)) {
    TPascalWord* above = TokenAt(i_ - n - 1);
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
  return IsOneOf(Top(), {rkDo, rkThen, rkElseIf});
}

void TDelforParser::PopUntilThen() {
  while (stackPointer_ >= 0 && Pop() != rkThen) {
  }
  SetLineIndent();
}

void TDelforParser::EmptyStatementJoin() {
  if (!IsLineStart(TokenAt(i_ + 1))) return;
  for (int j = i_ + 2; j < tokens_.Count(); ++j) {
    const TReservedKind k = KindOf(TokenAt(j));
    if (k == rkLineBreak) return;
    if (IsOneOf(k, {rkDo, rkLoop, rkOn, rkBegin, rkCase, rkSemicolon, rkThen, rkElse})) {
      if (k == rkSemicolon) tokens_.AtFree(i_ + 1);
      return;
    }
  }
}

void TDelforParser::ReplaceByAlign(int index, int column) {
  auto* token = static_cast<TExpression*>(TokenAt(index));
  tokens_.Replace(index, std::make_unique<TAlignExpression>(*token, column));
  alignFlag_ = true;
}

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
      for (i_ = 0; i_ < tokens_.Count(); ++i_) HandleToken();
    }
    for (int j = tokens_.Count() - 1; j > 0 && IsLineStart(tokens_.At(j)); --j) tokens_.AtFree(j);
    if (settings.WrapLines || alignFlag_) WrapLongLines();
    return true;
  } catch (...) {
    Clear();
    return false;
  }
}

void TDelforParser::HandleToken() {
  TPascalWord* token = tokens_.At(i_);
  TReservedKind k = token->GetReservedType();
  const TWordKind w = token->GetWordType();
  // A member named like a keyword (x.begin) is a plain name.
  if (IsOneOf(k, {rkIf, rkLoop, rkDeclSection, rkType, rkTry, rkEnd, rkBegin, rkThen, rkModule, rkRepeat,
                  rkVisibility, rkElse, rkForward, rkDefault, rkUses, rkDirective, rkAbsolute}) &&
      KindOf(previous_) == rkDot) {
    token->SetReservedType(rkNone);
    k = rkNone;
  }
  if (k == rkAsm) {
    HandleAsm();
    return;
  }
  if (k != rkNone) HandleKind(k, token);
  CloseToken(tokens_.At(i_), k, w);
}

void TDelforParser::CloseToken(TPascalWord* token, TReservedKind k, TWordKind w) {
  SetSpacing(token, previous_, i_);
  if (k != rkLineBreak && k != rkComment) commentColumn_ = -1;
  if (w == wkDirective) {
    continueLine_ = false;
    if (!settings.IndentDirectives && StartsLine(i_)) {
      continueIndent_ = -nIndent_;
      SetLineIndent();
    }
    if (settings.UpperDirectives) {
      std::string text = token->GetExpression();
      for (std::size_t c = 1; c < text.size() && text[c] != ' ' && text[c] != '\t'; ++c)
        if (text[c] >= 'a' && text[c] <= 'z') text[c] = static_cast<char>(text[c] - 32);
      token->SetExpression(text);
    }
  }
  if (token->GetReservedType() != rkComment) previous_ = token;
}

void TDelforParser::HandleAsm() {
  while (IsOneOf(Top(), {rkDeclSection, rkType})) Pop();
  if (Top() == rkRoutine) {
    Pop();
    DecLineIndent();
  }
  Push(rkAsm, nIndent_, 0);
  int j = i_;
  for (; j < tokens_.Count() - 1 && KindOf(TokenAt(j)) != rkEnd; ++j) {
    TPascalWord* token = TokenAt(j);
    if (TLineFeed* lineStart = LineStartAt(j)) {
      currentLineStart_ = lineStart;
      lineStart->indentSpaces = lineStart->sourceSpaces;
    }
    SetSpacing(token, previous_, j);
    previous_ = token;
  }
  SetLineIndent();
  if (j > i_) i_ = j - 1;
}

void TDelforParser::HandleRoutine() {
  if (Top() == rkClassBody) {
    Pop();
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
      TPascalWord* before = TokenAt(i_ - 2);
      if (KindOf(before) == rkComment) {
        before->SetExpression("{ procedure }");
      } else {
        tokens_.Insert(i_, std::make_unique<TExpression>(wkComment, "{ procedure }"));
        auto lineStart = std::make_unique<TLineFeed>(0, settings.SpacesPerLevel);
        lineStart->SetIndent(nIndent_);
        tokens_.Insert(i_ + 1, std::move(lineStart));
        i_ += 2;
      }
    }
  } else {
    if (settings.BlankLineBeforeNested && !isForward) BlankLineBefore();
    ++procLevel_;
    if (nIndent_ == 0) {
      SetLineIndent();
      nIndent_ = 1;
    }
  }
  Push(rkRoutine, nIndent_, 0);
}

void TDelforParser::HandleLineBreak(TPascalWord* token) {
  if (stackPointer_ < 0) continueLine_ = false;
  // Two empty lines in a row: the first goes.
  if (settings.RemoveDoubleBlank && i_ > 1 && previous_ == currentLineStart_ && lastLineStart_ != nullptr &&
      TokenAt(i_ - 2) == lastLineStart_ && lastLineStart_ != currentLineStart_) {
    tokens_.AtFree(i_ - 2);
    --i_;
  }
  if (TPascalWord* t = NextSignificant(i_)) {
    if (IsOneOf(t->GetReservedType(), {rkHandler, rkEnd, rkBegin, rkUntil, rkElse, rkElseIf})) continueLine_ = false;
    continueIndent_ = continueLine_ ? 1 : 0;
    continueLine_ = !(IsLineStart(t) || IsOneOf(Top(), {rkOpenParen, rkUses}));
  }
  lastLineStart_ = currentLineStart_;
  currentLineStart_ = static_cast<TLineFeed*>(token);
  SetLineIndent();
}

void TDelforParser::HandleKind(TReservedKind k, TPascalWord* token) {
  const TDelforSettings& s = settings;
  switch (k) {
    case rkIf: {
      if (s.BreakAfterKeywords && !s.ElseIfOnNewLine && Top() == rkElseIf && TokenAt(i_ - 1) == currentLineStart_) {
        JoinUp();
      } else if (s.ElseIfOnNewLine && !StartsLine(i_)) {
        if (TLineFeed* lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
        previous_ = currentLineStart_;
      }
      if (KindOf(previous_) == rkElse || (s.ElseIfChain && Top() == rkElseIf)) {
        Pop();
        if (Top() == rkThen) Pop();
        continueLine_ = true;
        Push(rkElseIf, nIndent_, 0);
      } else {
        Push(rkIf, nIndent_, 0);
      }
      break;
    }
    case rkDo: {
      const TReservedKind loop = Top();
      if (loop != rkLoop && loop != rkOn) break;
      Push(rkDo, nIndent_, 1);
      continueLine_ = false;
      if (s.JoinThenDo && TokenAt(i_ - 1) == currentLineStart_) JoinUp();
      if (s.BreakAfterKeywords && BreakAfter(i_) != nullptr && loop == rkOn && s.JoinEmptyStatement)
        EmptyStatementJoin();
      break;
    }
    case rkLoop:
    case rkOn:
    case rkOpenBracket:
      Push(k, nIndent_, 0);
      break;
    case rkDeclSection:
    case rkType:
      if (IsOneOf(Top(), {rkOpenParen, rkOpenBracket})) break;
      continueLine_ = false;
      if (nIndent_ < 1) nIndent_ = 1;
      if (IsOneOf(Top(), {rkDeclSection, rkType})) Pop();
      Push(k, nIndent_, 0);
      if (KindOf(previous_) != rkEquals) {
        DecLineIndent();
        if (s.BreakAfterDeclSection) BreakAfter(i_);
      }
      break;
    case rkRoutine:
      HandleRoutine();
      break;
    case rkTry:
    case rkBegin: {
      if (IsOneOf(Top(), {rkDeclSection, rkType})) Pop();
      if (IsOneOf(Top(), {rkRoutine, rkModule})) Pop();
      if (stackPointer_ < 0) nIndent_ = 0;
      if (ThenDoElse(k)) --nIndent_;
      if (s.BeginStyle == 1) {
        if (IsOneOf(Top(), {rkDo, rkColon, rkThen, rkElse, rkElseIf}) && TokenAt(i_ - 1) == currentLineStart_) JoinUp();
        BreakAfter(i_);
      } else if (s.BeginStyle == 2) {
        if (!IsLineStart(TokenAt(i_ - 1))) {
          if (TLineFeed* lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
          previous_ = currentLineStart_;
        }
        BreakAfter(i_);
      }
      Push(k, nIndent_, 1);
      if (StartsLine(i_)) {
        SetLineIndent();
        DecLineIndent();
      }
      continueLine_ = false;
      break;
    }
    case rkHandler:
      while (stackPointer_ >= 0 && Top() != rkTry) Pop();
      IndentFromTop();
      ++nIndent_;
      continueLine_ = false;
      break;
    case rkEnd: {
      continueLine_ = false;
      while (stackPointer_ >= 0) {
        if (IsOneOf(Pop(), {rkAsm, rkTry, rkBegin, rkCase, rkClass, rkClassBody, rkRecord})) break;
      }
      if (stackPointer_ < 0) nIndent_ = 0;
      if (s.EndOnNewLine && !IsLineStart(TokenAt(i_ - 1))) {
        if (TLineFeed* lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
        previous_ = currentLineStart_;
      }
      if (StartsLine(i_)) SetLineIndent();
      if (ThenDoElse(k)) ++nIndent_;
      break;
    }
    case rkCase:
      if (IsOneOf(Top(), {rkRecord, rkOpenParen})) {
        continueLine_ = false;
        Push(rkVariantCase, nIndent_, 1);
      } else {
        Push(rkCase, nIndent_, 0);
      }
      break;
    case rkOf:
      if (Top() == rkCase) {
        Push(rkOf, nIndent_, 1);
        if (s.BreakAfterKeywords) BreakAfter(i_);
        continueLine_ = false;
      } else if (Top() == rkRecord) {
        continueLine_ = false;
      }
      break;
    case rkLineBreak:
      HandleLineBreak(token);
      break;
    case rkColon:
      if (Top() == rkOf) {
        Push(rkColon, nIndent_, 1);
        if (s.BreakAfterKeywords && KindOf(NextSignificant(i_)) == rkBegin && BreakAfter(i_) != nullptr &&
            s.JoinEmptyStatement)
          EmptyStatementJoin();
        continueLine_ = false;
      } else if (Top() == rkClassBody) {
        Pop();
        Push(rkClass, nIndent_, 1);
      } else if (s.AlignDeclarations && Top() == rkDeclSection) {
        ReplaceByAlign(i_, s.DeclAlignColumn);
      } else if (!IsOneOf(Top(), {rkRoutine, rkHeading})) {
        continueLine_ = false;
      }
      break;
    case rkSemicolon: {
      if (IsOneOf(Top(), {rkOpenParen, rkOpenBracket})) break;
      while (IsOneOf(Top(), {rkDo, rkLoop, rkColon, rkThen, rkClassBody, rkModule, rkUses, rkHeading, rkElseIf})) Pop();
      continueLine_ = false;
      TPascalWord* t = nullptr;
      for (int j = i_ + 1; j < tokens_.Count() && t == nullptr; ++j)
        if (!IsLineStart(TokenAt(j))) t = TokenAt(j);
      if (t == nullptr) break;
      const TReservedKind tk = t->GetReservedType();
      if (tk == rkAbsolute ||
          (IsOneOf(Top(), {rkRoutine, rkClass, rkHeading}) && IsOneOf(tk, {rkForward, rkDirective}) && procLevel_ == 0)) {
        continueLine_ = true;
      } else if (s.BreakAfterSemicolon && !IsOneOf(tk, {rkForward, rkDefault, rkDirective})) {
        BreakAfter(i_);
      }
      break;
    }
    case rkThen: {
      if (!IsOneOf(Top(), {rkIf, rkElseIf})) break;
      continueLine_ = false;
      const TReservedKind popped = Pop();
      if (s.JoinThenDo && TokenAt(i_ - 1) == currentLineStart_) JoinUp();
      if (s.BreakAfterKeywords && BreakAfter(i_) != nullptr && popped == rkIf && s.JoinEmptyStatement)
        EmptyStatementJoin();
      Push(rkThen, nIndent_, 1);
      break;
    }
    case rkClass:
      if (IsOneOf(KindOf(NextSignificant(i_)), {rkRoutine, rkOf, rkHeading})) {
        token->SetSpace(spAfter, true);
      } else {
        continueLine_ = false;
        Push(rkClassBody, nIndent_, 1);
      }
      break;
    case rkModule:
    case rkUnitSection:
    case rkUses:
      if (Top() == rkOpenParen) break;
      if (k == rkUses && IsOneOf(Top(), {rkRoutine, rkClass, rkHeading})) {
        token->SetReservedType(rkNone);
        break;
      }
      DecLineIndent();
      stackPointer_ = -1;
      nIndent_ = 0;
      Push(k, 0, 1);
      continueLine_ = false;
      break;
    case rkRepeat:
    case rkRecord:
      Push(k, nIndent_, 1);
      continueLine_ = false;
      break;
    case rkUntil:
      while (stackPointer_ >= 0 && Pop() != rkRepeat) {
      }
      SetLineIndent();
      break;
    case rkVisibility:
      if (IsOneOf(Top(), {rkClass, rkClassBody})) {
        if (StartsLine(i_)) {
          DecLineIndent();
          continueLine_ = false;
        }
      } else {
        token->SetReservedType(rkNone);
      }
      break;
    case rkElse: {
      TReservedKind lastPopped = rkNone;
      while (stackPointer_ >= 0 && !IsOneOf(Top(), {rkTry, rkOf, rkThen})) lastPopped = Pop();
      if (lastPopped == rkElseIf) PopUntilThen();
      if (s.BreakAfterKeywords) {
        if (!IsLineStart(TokenAt(i_ - 1))) {
          if (TLineFeed* lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
          previous_ = currentLineStart_;
        }
        if (KindOf(NextSignificant(i_)) != rkIf) BreakAfter(i_);
      }
      if (stackPointer_ >= 0) nIndent_ = stack_[stackPointer_].base;
      if (StartsLine(i_)) SetLineIndent();
      if ((s.IndentTryElse && Top() == rkTry) || (s.IndentCaseElse && Top() == rkOf)) {
        ++nIndent_;
        SetLineIndent();
      }
      Push(Top() == rkThen ? rkElseIf : rkElse, nIndent_, 1);
      continueLine_ = false;
      break;
    }
    case rkInterface:
      if (KindOf(previous_) == rkEquals) {
        Push(rkClassBody, nIndent_, 1);
      } else {
        interfaceSection_ = true;
        DecLineIndent();
      }
      continueLine_ = false;
      break;
    case rkImplementation:
      stackPointer_ = -1;
      nIndent_ = 0;
      interfaceSection_ = false;
      continueLine_ = false;
      SetLineIndent();
      break;
    case rkOpenParen: {
      if (Top() == rkOpenParen) {
        Push(rkOpenParen, nIndent_, 0);
        break;
      }
      savedContinue_ = continueLine_;
      int extra = 1;
      if (procLevel_ > 0 && Top() == rkRoutine) {
        int j = i_ - 1;
        while (j >= 0 && ((KindOf(TokenAt(j)) == rkNone && TokenAt(j)->GetWordType() == wkWord) ||
                          KindOf(TokenAt(j)) == rkDot))
          --j;
        if (KindOf(TokenAt(j)) == rkRoutine) extra = 0;
      }
      Push(rkOpenParen, nIndent_, extra);
      continueLine_ = false;
      break;
    }
    case rkCloseParen:
      while (stackPointer_ >= 0 && Pop() != rkOpenParen) {
      }
      if (Top() != rkOpenParen) continueLine_ = savedContinue_;
      break;
    case rkCloseBracket:
      while (stackPointer_ >= 0 && Pop() != rkOpenBracket) {
      }
      if (Top() == rkClassBody) continueLine_ = false;
      break;
    case rkEquals:
      if (s.AlignDeclarations && Top() == rkDeclSection) ReplaceByAlign(i_, s.DeclAlignColumn);
      break;
    case rkForward:
      if (IsOneOf(Top(), {rkRoutine, rkHeading})) Pop();
      else token->SetReservedType(rkNone);
      break;
    case rkDefault:
    case rkDirective:
      if (KindOf(NextSignificant(i_)) == rkColon || !IsOneOf(Top(), {rkRoutine, rkClass, rkHeading}) ||
          IsOneOf(KindOf(previous_), {rkRoutine, rkHeading, rkDot}))
        token->SetReservedType(rkNone);
      break;
    case rkComma:
      if (s.BreakAfterUsesComma && Top() == rkUses && !IsLineStart(NextSignificant(i_))) BreakAfter(i_);
      break;
    case rkAbsolute:
      if (IsOneOf(Top(), {rkDeclSection, rkType})) {
        if (KindOf(NextSignificant(i_)) == rkColon) {
          DecLineIndent();
          token->SetReservedType(rkNone);
        }
      } else {
        token->SetReservedType(rkNone);
      }
      break;
    case rkComment: {
      const TWordKind w = token->GetWordType();
      if (s.IndentComments) continueLine_ = false;
      if (stackPointer_ < 0 && nIndent_ > 0) {
        nIndent_ = 0;
        SetLineIndent();
      }
      if (TPascalWord* next = TokenAt(i_ + 1)) SetSpacing(next, token, i_ + 1);
      if (StartsLine(i_)) {
        if (!s.IndentComments || w == wkOpenFormatOff || w == wkFormatOff) {
          currentLineStart_->indentSpaces = currentLineStart_->sourceSpaces;
        } else if (commentColumn_ < 0) {
          commentColumn_ = currentLineStart_->sourceSpaces;
        } else {
          currentLineStart_->indentSpaces += currentLineStart_->sourceSpaces - commentColumn_;
        }
      } else if (s.AlignComments && w == wkComment && IsLineStart(TokenAt(i_ + 1))) {
        ReplaceByAlign(i_, s.CommentAlignColumn);
      }
      break;
    }
    case rkIfDef:
      ++ifDefLevel_;
      if (ifDefLevel_ >= 0 && ifDefLevel_ <= 2) ifDefCopies_[ifDefLevel_] = {stack_, stackPointer_, procLevel_, nIndent_};
      break;
    case rkElseDef:
      if (ifDefLevel_ >= 0 && ifDefLevel_ <= 2) {
        const TSavedState& saved = ifDefCopies_[ifDefLevel_];
        stack_ = saved.stack;
        stackPointer_ = saved.stackPointer;
        procLevel_ = saved.procLevel;
        nIndent_ = saved.nIndent;
      }
      break;
    case rkEndIfDef:
      if (ifDefLevel_ >= 0) --ifDefLevel_;
      break;
    default:
      break;
  }
}

void TDelforParser::SetSpacing(TPascalWord* token, TPascalWord* p, int index) {
  const TDelforSettings& s = settings;
  const TReservedKind k = token->GetReservedType();
  const TWordKind w = token->GetWordType();
  if (k == rkLineBreak) return;

  // Letter case.
  if (IsOneOf(k, {rkVisibility, rkForward, rkDefault, rkDirective, rkAbsolute})) {
    token->SetCase(static_cast<TCaseStyle>(s.DirectiveCase));
  } else if (IsOneOf(k, {rkNone, rkColon, rkOpenParen, rkCloseParen, rkComma, rkComment, rkIfDef, rkElseDef,
                         rkEndIfDef})) {
    token->SetCase(csUnchanged);
  } else {
    token->SetCase(static_cast<TCaseStyle>(s.ReservedCase));
  }
  if (s.UpperNumbers && (w == wkNumber || w == wkHexNumber)) token->SetCase(csUpper);

  // Blanks by kind; these only switch blanks on.
  auto space = [token](int value) { token->SetSpace(static_cast<TSpaceSide>(value & 3), true); };
  if (IsOneOf(k, {rkWordOperator, rkMulOperator, rkMinus, rkPlus, rkCompare, rkEquals})) space(s.SpaceOperators);
  if (IsOneOf(k, {rkIf, rkLoop, rkCase, rkUntil, rkRecord})) space(spAfter);
  if (IsOneOf(k, {rkDo, rkAsm, rkOf, rkThen, rkElse})) space(spBoth);
  if (IsOneOf(k, {rkEnd, rkDirective})) space(spBefore);
  if (TextIs(token, ":")) space(s.SpaceColon);
  if (TextIs(token, ";")) space(s.SpaceSemicolon);
  if (TextIs(token, ",")) space(s.SpaceComma);
  if (TextIs(token, "(")) space(TextIs(p, "(") ? s.SpaceOpenParen & spAfter : s.SpaceOpenParen);
  if (TextIs(token, ")")) space(s.SpaceCloseParen);
  if (TextIs(token, "[")) space(TextIs(p, "[") ? s.SpaceOpenBracket & spAfter : s.SpaceOpenBracket);
  if (TextIs(token, "]")) space(s.SpaceCloseBracket);
  if (TextIs(token, ":=")) space(s.SpaceAssign);

  if (p == nullptr) return;
  const TReservedKind pk = p->GetReservedType();
  const TWordKind pw = p->GetWordType();
  if (s.SpaceOperators >= 1 && s.SpaceOperators <= 3 &&
      (w == wkOpenBraceComment || w == wkOpenParenComment || w == wkComment || w == wkString) && pk != rkLineBreak &&
      pk != rkRange)
    token->SetSpace(spBefore, true);
  if (TextIs(token, "-") || TextIs(token, "+")) {
    // A sign binds to its operand.
    for (int j = index - 1; j >= 0; --j) {
      const TReservedKind e = KindOf(TokenAt(j));
      if (e == rkLineBreak || e == rkComment) continue;
      if (IsOneOf(e, {rkWordOperator, rkOf, rkSemicolon, rkOpenParen, rkOpenBracket, rkMulOperator, rkAssign, rkMinus,
                      rkPlus, rkCompare, rkEquals, rkDefault, rkComma}))
        token->SetSpace(spAfter, false);
      break;
    }
  }
  if (TextIs(token, "[") && pk > rkKeyword && !TextIs(p, ")") && !TextIs(p, "]")) token->SetSpace(spBefore, true);
  if (token->HasSpace(spBefore) && (pk == rkLineBreak || TextIs(p, "(") || TextIs(p, "[")))
    token->SetSpace(spBefore, false);
  if (IsWordOrNumber(w) && (pw == wkString || IsWordOrNumber(pw))) token->SetSpace(spBefore, true);
  if (IsWordOrNumber(w) && pk == rkComment) token->SetSpace(spBefore, true);
  if (token->HasSpace(spBefore) && p->HasSpace(spAfter)) p->SetSpace(spAfter, false);
}

}  // namespace zelkor
