// Small questions the formatter's layout asks of tokens and kinds.
#pragma once

#include <cstdint>
#include <string>

#include "script/source_format_token_store.h"

namespace zelkor {

// Whether `k` is one of the kinds given: IsOneOf<rkDo, rkThen>(k). Every
// reserved kind is below 64, so the set is one constant word.
template <TReservedKind... Kinds>
inline bool IsOneOf(TReservedKind k) {
  constexpr uint64_t set = ((uint64_t{1} << Kinds) | ...);
  return (set >> k) & 1;
}

inline TReservedKind KindOf(const TPascalWord& token) { return token ? token->GetReservedType() : rkNone; }

inline bool IsLineStart(const TPascalWord& token) { return token && token->GetReservedType() == rkLineBreak; }

inline bool TextIs(const TPascalWord& token, const char* text) {
  return token && token->GetExpression() == text;
}

// The one character of a one-character token ("(", ";"), "=" for ":=", else 0:
// the spacing rules ask for these often.
inline char SymbolChar(const TPascalWord& token) {
  if (!token || token->GetWordType() != wkSymbol) return 0;
  const std::string_view text = token->GetExpression();
  if (text.size() == 1) return text[0];
  return text.size() == 2 && text[0] == ':' && text[1] == '=' ? '=' : 0;
}

inline bool IsWordOrNumber(TWordKind w) { return w == wkWord || w == wkNumber || w == wkHexNumber; }

}  // namespace zelkor
