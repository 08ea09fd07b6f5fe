// The layout rule of each reserved kind: what a token opens or closes on the
// block stack, where line breaks go in or come out, how its line is indented.
#include "script/source_format_kinds.h"
#include "script/source_format_parser.h"

namespace zelkor {

// Applies the rule for kind k to the token at i_. The context comes from Top(), the innermost open
// entry, and from previous_; the result is left in the stack, nIndent_ and continueLine_. Where a
// rule puts a break in front of the token, it also moves currentLineStart_ and previous_ to the
// new line start, because the steps after it and later rules look at those two.
void TDelforParser::HandleKind(TReservedKind k, TPascalWord token) {
  const TDelforSettings& s = settings;
  switch (k) {
    case rkIf: {
      // An else under a then leaves rkElseIf on top, so an if that starts the line right after it
      // is moved up to give "else if" on one line.
      if (s.BreakAfterKeywords && !s.ElseIfOnNewLine && Top() == rkElseIf && TokenAt(i_ - 1) == currentLineStart_) {
        JoinUp();
      } else if (s.ElseIfOnNewLine && !StartsLine(i_)) {
        if (TPascalWord lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
        previous_ = currentLineStart_;
      }
      // In "if a then x else if b then y" the else left rkThen with rkElseIf above it. Both go and
      // one rkElseIf comes back, so each further link of the chain replaces the last one instead
      // of nesting a level deeper.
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
      // A do counts only directly on top of a loop or an on entry; elsewhere it changes nothing.
      const TReservedKind loop = Top();
      if (loop != rkLoop && loop != rkOn) break;
      Push(rkDo, nIndent_, 1);
      continueLine_ = false;
      if (s.JoinThenDo && TokenAt(i_ - 1) == currentLineStart_) JoinUp();
      // The operands run from left to right: the break is made whenever BreakAfterKeywords is set,
      // and the tests after it only decide on the joining, which is for the do of an on handler.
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
      // Inside parentheses or brackets, const and var mark parameters, as in "procedure P(const a:
      // T)", and open no section.
      if (IsOneOf<rkOpenParen, rkOpenBracket>(Top())) break;
      continueLine_ = false;
      // The keyword's own line is moved a level to the left below, so the section's contents need
      // at least level 1.
      if (nIndent_ < 1) nIndent_ = 1;
      // A new section replaces the one before it, so var after const stays on the same level.
      if (IsOneOf<rkDeclSection, rkType>(Top())) Pop();
      Push(k, nIndent_, 0);
      // After an equals sign, as in "T = type Integer", the word belongs to the declaration, so
      // the line keeps its indentation and is not broken.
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
      // A begin ends the declarations before it and then the heading whose body it starts. The
      // order matters, as the section entry lies above the routine's.
      if (IsOneOf<rkDeclSection, rkType>(Top())) Pop();
      if (IsOneOf<rkRoutine, rkModule>(Top())) Pop();
      if (stackPointer_ < 0) nIndent_ = 0;
      // The then, do or else has already added a level. Taking it off here keeps the body one
      // level in from the if and not two; rkEnd makes the same test and puts the level back.
      if (ThenDoElse(k)) --nIndent_;
      if (s.BeginStyle == 1) {
        if (IsOneOf<rkDo, rkColon, rkThen, rkElse, rkElseIf>(Top()) && TokenAt(i_ - 1) == currentLineStart_) JoinUp();
        BreakAfter(i_);
      } else if (s.BeginStyle == 2) {
        if (!IsLineStart(TokenAt(i_ - 1))) {
          if (TPascalWord lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
          previous_ = currentLineStart_;
        }
        BreakAfter(i_);
      }
      Push(k, nIndent_, 1);
      // The push comes first, so the line gets the level of the body and is then moved one back,
      // which leaves the keyword outside what it encloses.
      if (StartsLine(i_)) {
        SetLineIndent();
        DecLineIndent();
      }
      continueLine_ = false;
      break;
    }
    case rkHandler:
      while (stackPointer_ >= 0 && Top() != rkTry) Pop();
      // The pops above stop at the try entry and leave it on the stack, since the end that closes
      // the block still has to find it.
      IndentFromTop();
      ++nIndent_;
      continueLine_ = false;
      break;
    case rkEnd: {
      continueLine_ = false;
      // Unfinished statements such as then or do are dropped on the way to the nearest entry that
      // an end closes. That entry is popped too; without one the stack runs empty and the
      // indentation restarts at 0.
      while (stackPointer_ >= 0) {
        if (IsOneOf<rkAsm, rkTry, rkBegin, rkCase, rkClass, rkClassBody, rkRecord>(Pop())) break;
      }
      if (stackPointer_ < 0) nIndent_ = 0;
      if (s.EndOnNewLine && !IsLineStart(TokenAt(i_ - 1))) {
        if (TPascalWord lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
        previous_ = currentLineStart_;
      }
      if (StartsLine(i_)) SetLineIndent();
      if (ThenDoElse(k)) ++nIndent_;
      break;
    }
    case rkCase:
      // The variant part of a record has no end of its own. It gets a kind that rkEnd does not
      // stop at, so the record's end pops through it.
      if (IsOneOf<rkRecord, rkOpenParen>(Top())) {
        continueLine_ = false;
        Push(rkVariantCase, nIndent_, 1);
      } else {
        Push(rkCase, nIndent_, 0);
      }
      break;
    case rkOf:
      // The of entry lies above the case entry and carries the level of the labels. The end pops
      // both, because it stops only at rkCase.
      if (Top() == rkCase) {
        Push(rkOf, nIndent_, 1);
        if (s.BreakAfterKeywords) BreakAfter(i_);
        continueLine_ = false;
      } else if (Top() == rkRecord) {
        continueLine_ = false;
      }
      break;
    case rkLineBreak:
      HandleLineBreak();
      break;
    case rkColon:
      // Directly under of, a colon ends a case label. Its entry indents the statement and is
      // popped by the next semicolon.
      if (Top() == rkOf) {
        Push(rkColon, nIndent_, 1);
        if (s.BreakAfterKeywords && KindOf(NextSignificant(i_)) == rkBegin && BreakAfter(i_) != nullptr &&
            s.JoinEmptyStatement)
          EmptyStatementJoin();
        continueLine_ = false;
      } else if (Top() == rkClassBody) {
        // A semicolon pops rkClassBody but not rkClass. "T = class;" is therefore closed at once,
        // while the colon of a first field turns the entry into rkClass and keeps the body open
        // for the members that follow.
        Pop();
        Push(rkClass, nIndent_, 1);
      } else if (s.AlignDeclarations && Top() == rkDeclSection) {
        ReplaceByAlign(i_, s.DeclAlignColumn);
      } else if (!IsOneOf<rkRoutine, rkHeading>(Top())) {
        continueLine_ = false;
      }
      break;
    case rkSemicolon: {
      // Here the semicolon separates parameters, so no statement ends and no line is broken.
      if (IsOneOf<rkOpenParen, rkOpenBracket>(Top())) break;
      while (IsOneOf<rkDo, rkLoop, rkColon, rkThen, rkClassBody, rkModule, rkUses, rkHeading, rkElseIf>(Top())) Pop();
      continueLine_ = false;
      // Line starts are skipped in the search, so a directive is found even when it stands on the
      // next line.
      TPascalWord t = nullptr;
      for (int j = i_ + 1; j < tokens_.Count() && t == nullptr; ++j)
        if (!IsLineStart(TokenAt(j))) t = TokenAt(j);
      if (t == nullptr) break;
      const TReservedKind tk = t->GetReservedType();
      // In "procedure P; stdcall;" the directive still belongs to the heading: the line goes on as
      // a continuation and no break is put in.
      if (tk == rkAbsolute ||
          (IsOneOf<rkRoutine, rkClass, rkHeading>(Top()) && IsOneOf<rkForward, rkDirective>(tk) && procLevel_ == 0)) {
        continueLine_ = true;
      } else if (s.BreakAfterSemicolon && !IsOneOf<rkForward, rkDefault, rkDirective>(tk)) {
        BreakAfter(i_);
      }
      break;
    }
    case rkThen: {
      if (!IsOneOf<rkIf, rkElseIf>(Top())) break;
      continueLine_ = false;
      // The kind is kept because only a plain if, not a link of an else-if chain, may have its
      // empty statement joined below.
      const TReservedKind popped = Pop();
      if (s.JoinThenDo && TokenAt(i_ - 1) == currentLineStart_) JoinUp();
      if (s.BreakAfterKeywords && BreakAfter(i_) != nullptr && popped == rkIf && s.JoinEmptyStatement)
        EmptyStatementJoin();
      Push(rkThen, nIndent_, 1);
      break;
    }
    case rkClass:
      // In "class procedure" or "class of" the word is only a prefix, so no body is opened that
      // would then wait for an end.
      if (IsOneOf<rkRoutine, rkOf, rkHeading>(KindOf(NextSignificant(i_)))) {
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
      // Within a routine, class or heading the word is an ordinary name. Clearing its kind makes
      // later lookups treat it as one.
      if (k == rkUses && IsOneOf<rkRoutine, rkClass, rkHeading>(Top())) {
        token->SetReservedType(rkNone);
        break;
      }
      DecLineIndent();
      // A keyword at unit level drops whatever is still open, so an unclosed block does not shift
      // the sections after it.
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
      // Pop in the condition removes the repeat entry as well, so the line is indented as the
      // repeat was, not as its body.
      while (stackPointer_ >= 0 && Pop() != rkRepeat) {
      }
      SetLineIndent();
      break;
    case rkVisibility:
      if (IsOneOf<rkClass, rkClassBody>(Top())) {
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
      while (stackPointer_ >= 0 && !IsOneOf<rkTry, rkOf, rkThen>(Top())) lastPopped = Pop();
      // The then now on top has already had its else, so this one belongs further out. In "if a
      // then if b then x else y else z" the second else pops the inner rkElseIf and must go on to
      // the then of a.
      if (lastPopped == rkElseIf) PopUntilThen();
      if (s.BreakAfterKeywords) {
        if (!IsLineStart(TokenAt(i_ - 1))) {
          if (TPascalWord lf = BreakAfter(i_ - 1)) currentLineStart_ = lf;
          previous_ = currentLineStart_;
        }
        // An if that follows stays on the line, so that rkIf can continue the chain.
        if (KindOf(NextSignificant(i_)) != rkIf) BreakAfter(i_);
      }
      // The base is the level the entry was opened at, so the else lines up with its if, try or
      // case labels rather than with the branch before it.
      if (stackPointer_ >= 0) nIndent_ = stack_[stackPointer_].base;
      if (StartsLine(i_)) SetLineIndent();
      if ((s.IndentTryElse && Top() == rkTry) || (s.IndentCaseElse && Top() == rkOf)) {
        ++nIndent_;
        SetLineIndent();
      }
      // The two kinds differ at a semicolon: rkElseIf is popped there, as the branch is a single
      // statement, while the else of a case or try may hold several and stays until the end.
      Push(Top() == rkThen ? rkElseIf : rkElse, nIndent_, 1);
      continueLine_ = false;
      break;
    }
    case rkInterface:
      // "IName = interface" opens a type body; without the equals sign the word starts the unit's
      // interface section.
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
      // A parenthesis directly inside another adds no level and must not overwrite savedContinue_,
      // which has room for one value and is restored when the outer one closes.
      if (Top() == rkOpenParen) {
        Push(rkOpenParen, nIndent_, 0);
        break;
      }
      savedContinue_ = continueLine_;
      // Walking back over plain words and dots from the parenthesis in "procedure TList.Add("
      // reaches the routine keyword, so this is its parameter list and gets no extra level. Any
      // other token on the way stops the walk and leaves extra at 1.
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
      // A bracket directly in a class body, such as an interface's GUID, is complete without a
      // semicolon, so the next line is no continuation.
      if (Top() == rkClassBody) continueLine_ = false;
      break;
    case rkEquals:
      if (s.AlignDeclarations && Top() == rkDeclSection) ReplaceByAlign(i_, s.DeclAlignColumn);
      break;
    case rkForward:
      // A forward routine has no body here, so its entry goes at once; otherwise the next
      // declarations would count as its own.
      if (IsOneOf<rkRoutine, rkHeading>(Top())) Pop();
      else token->SetReservedType(rkNone);
      break;
    case rkDefault:
    case rkDirective:
      // Directive words are not reserved in Pascal and can name things. A colon after the word, a
      // routine keyword or dot before it, or a place outside declarations shows such a name.
      if (KindOf(NextSignificant(i_)) == rkColon || !IsOneOf<rkRoutine, rkClass, rkHeading>(Top()) ||
          IsOneOf<rkRoutine, rkHeading, rkDot>(KindOf(previous_)))
        token->SetReservedType(rkNone);
      break;
    case rkComma:
      if (s.BreakAfterUsesComma && Top() == rkUses && !IsLineStart(NextSignificant(i_))) BreakAfter(i_);
      break;
    case rkAbsolute:
      if (IsOneOf<rkDeclSection, rkType>(Top())) {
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
      if (TPascalWord next = TokenAt(i_ + 1)) SetSpacing(next, token, i_ + 1);
      if (StartsLine(i_)) {
        // Comments that switch formatting off or on keep their source column even with
        // IndentComments set.
        if (!s.IndentComments || w == wkOpenFormatOff || w == wkFormatOff) {
          currentLineStart_->SetIndentSpaces(currentLineStart_->SourceSpaces());
        } else if (commentColumn_ < 0) {
          commentColumn_ = currentLineStart_->SourceSpaces();
        } else {
          // Comments keep their offsets from the first one, whose source column is in
          // commentColumn_. With that at 4, a comment at source column 6 on a line indented by 3
          // gets 3 + 6 - 4 = 5.
          currentLineStart_->SetIndentSpaces(currentLineStart_->IndentSpaces() + currentLineStart_->SourceSpaces() -
                                             commentColumn_);
        }
      } else if (s.AlignComments && w == wkComment && IsLineStart(TokenAt(i_ + 1))) {
        ReplaceByAlign(i_, s.CommentAlignColumn);
      }
      break;
    }
    case rkIfDef:
      // The level counts on past 2 though only three states are kept, so that each end directive
      // still matches its opening one; deeper alternatives go on from the current state.
      ++ifDefLevel_;
      if (ifDefLevel_ >= 0 && ifDefLevel_ <= 2) ifDefCopies_[ifDefLevel_] = {stack_, stackPointer_, procLevel_, nIndent_};
      break;
    case rkElseDef:
      if (ifDefLevel_ >= 0 && ifDefLevel_ <= 2) {
        // Both alternatives start from the blocks open at the opening directive. If each contains
        // one begin, a single begin stays open afterwards, matching the one end that follows.
        const TSavedState& saved = ifDefCopies_[ifDefLevel_];
        stack_ = saved.stack;
        stackPointer_ = saved.stackPointer;
        procLevel_ = saved.procLevel;
        nIndent_ = saved.nIndent;
      }
      break;
    case rkEndIfDef:
      // A stray end directive cannot take the level below -1, the value for no open conditional.
      if (ifDefLevel_ >= 0) --ifDefLevel_;
      break;
    default:
      break;
  }
}

}  // namespace zelkor
