// The spacing and case rules: the blanks around a token and its letter case,
// decided from its kind and the token before it.
#include "script/source_format_kinds.h"
#include "script/source_format_parser.h"

namespace zelkor {

// Works in passes whose order matters: the letter case, then blanks switched on by kind, then
// corrections that depend on the predecessor p. Without a predecessor the corrections are left
// out. The last one can change p as well, so p must not have been written out yet.
void TDelforParser::SetSpacing(TPascalWord token, TPascalWord p, int index) {
  const TDelforSettings& s = settings;
  const TReservedKind k = token->GetReservedType();
  const TWordKind w = token->GetWordType();
  if (k == rkLineBreak) return;

  // Letter case.
  if (IsOneOf<rkVisibility, rkForward, rkDefault, rkDirective, rkAbsolute>(k)) {
    token->SetCase(static_cast<TCaseStyle>(s.DirectiveCase));
  } else if (IsOneOf<rkNone, rkColon, rkOpenParen, rkCloseParen, rkComma, rkComment, rkIfDef, rkElseDef, rkEndIfDef>(k)) {
    token->SetCase(csUnchanged);
  } else {
    token->SetCase(static_cast<TCaseStyle>(s.ReservedCase));
  }
  // Has to follow the choice above, which has just given the token its general case style.
  if (s.UpperNumbers && (w == wkNumber || w == wkHexNumber)) token->SetCase(csUpper);

  // Blanks by kind; these only switch blanks on.
  auto space = [&token](int value) { token->SetSpace(static_cast<TSpaceSide>(value & 3), true); };
  if (IsOneOf<rkWordOperator, rkMulOperator, rkMinus, rkPlus, rkCompare, rkEquals>(k)) space(s.SpaceOperators);
  if (IsOneOf<rkIf, rkLoop, rkCase, rkUntil, rkRecord>(k)) space(spAfter);
  if (IsOneOf<rkDo, rkAsm, rkOf, rkThen, rkElse>(k)) space(spBoth);
  if (IsOneOf<rkEnd, rkDirective>(k)) space(spBefore);
  const char symbol = SymbolChar(token);
  const char before = SymbolChar(p);
  // The letter 'A' is only a marker that sends a two-character assignment to its own setting
  // within the same switch.
  const bool assign = symbol == '=' && token->GetExpression().size() == 2;
  switch (assign ? 'A' : symbol) {
    case ':': space(s.SpaceColon); break;
    case ';': space(s.SpaceSemicolon); break;
    case ',': space(s.SpaceComma); break;
    // Between "((" only the blank after is kept: a setting of 3 becomes 3 & 2 = 2.
    case '(': space(before == '(' ? s.SpaceOpenParen & spAfter : s.SpaceOpenParen); break;
    case ')': space(s.SpaceCloseParen); break;
    case '[': space(before == '[' ? s.SpaceOpenBracket & spAfter : s.SpaceOpenBracket); break;
    case ']': space(s.SpaceCloseBracket); break;
    case 'A': space(s.SpaceAssign); break;
    default: break;
  }

  if (p == nullptr) return;
  const TReservedKind pk = p->GetReservedType();
  const TWordKind pw = p->GetWordType();
  if (s.SpaceOperators >= 1 && s.SpaceOperators <= 3 &&
      (w == wkOpenBraceComment || w == wkOpenParenComment || w == wkComment || w == wkString) && pk != rkLineBreak &&
      pk != rkRange)
    token->SetSpace(spBefore, true);
  // The nearest token to the left, past line breaks and comments, tells a sign from an operator.
  // In "a := -1" it is the assignment, so the blank after the minus goes; in "a - 1" it is a name
  // and the blank stays.
  if (symbol == '-' || symbol == '+') {
    // A sign binds to its operand.
    for (int j = index - 1; j >= 0; --j) {
      const TReservedKind e = KindOf(TokenAt(j));
      if (e == rkLineBreak || e == rkComment) continue;
      if (IsOneOf<rkWordOperator, rkOf, rkSemicolon, rkOpenParen, rkOpenBracket, rkMulOperator, rkAssign, rkMinus, rkPlus, rkCompare, rkEquals, rkDefault, rkComma>(e))
        token->SetSpace(spAfter, false);
      break;
    }
  }
  // Relies on the order of TReservedKind: kinds above rkKeyword get a blank before the bracket,
  // whatever SpaceOpenBracket says.
  if (symbol == '[' && pk > rkKeyword && before != ')' && before != ']') token->SetSpace(spBefore, true);
  // At the start of a line the indentation already gives the distance, and an opening bracket
  // keeps its contents close.
  if (token->HasSpace(spBefore) && (pk == rkLineBreak || before == '(' || before == '['))
    token->SetSpace(spBefore, false);
  // Comes after the switching off, because two words without a blank would merge into one.
  if (IsWordOrNumber(w) && (pw == wkString || IsWordOrNumber(pw))) token->SetSpace(spBefore, true);
  if (IsWordOrNumber(w) && pk == rkComment) token->SetSpace(spBefore, true);
  // One blank is enough where both sides ask for it. In "a := -1" the assignment gives up its
  // blank after and the minus keeps its blank before.
  if (token->HasSpace(spBefore) && p->HasSpace(spAfter)) p->SetSpace(spAfter, false);
}

}  // namespace zelkor
