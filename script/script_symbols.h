// Symbol numbers of the script language: the scanner's output and the
// compiler's vocabulary. The numbering is fixed: error numbers 0 to 180 mean
// "symbol n expected", so the syntax check's messages depend on it.
#pragma once

#include <string_view>

namespace zelkor {

enum TScriptSymbol : int {
  SymEOF = 0, SymIdent = 1, SymIntNum = 2, SymRealNum1 = 3, SymRealNum2 = 4,
  SymString = 5, SymChar = 6,
  SymProgram = 7, SymLParen = 8, SymComma = 9, SymRParen = 10,
  SymPeriod = 11, SymColon = 12, SymSemicolon = 13,
  SymBegin = 14, SymEnd = 15, SymBecomes = 16,
  SymIf = 17, SymThen = 18, SymElse = 19, SymRepeat = 20, SymUntil = 21,
  SymWhile = 22, SymDo = 23, SymFor = 24, SymTo = 25, SymDownto = 26,
  SymRead = 27, SymReadln = 28, SymWrite = 29, SymWriteln = 30, SymHalt = 31,
  SymFirstStatementBuiltin = 32, SymLastStatementBuiltin = 103,
  SymLBracket = 104, SymRBracket = 105, SymPlus = 106, SymMinus = 107, SymNot = 108,
  SymFirstFunctionBuiltin = 109, SymLastFunctionBuiltin = 151,
  SymFirstTextBuiltin = 152, SymLastTextBuiltin = 156,
  SymIsPocketPC = 157, SymIsWindowsPC = 158,
  SymEql = 159, SymNeq = 160, SymLss = 161, SymLeq = 162, SymGtr = 163, SymGeq = 164,
  SymOr = 165, SymDiv = 166, SymMod = 167, SymAnd = 168,
  SymSlash = 169, SymTimes = 170, SymPower = 171,
  SymProcedure = 172, SymFunction = 173, SymVar = 174,
  SymDotDot = 175, SymOf = 176, SymArray = 177, SymRecord = 178, SymConst = 179, SymType = 180,
  SymInvalid = 181,
};

constexpr int ScriptSymbolCount = 182;

// The reserved word spelled by an upper-case identifier text, or SymIdent.
int ScriptKeywordSymbol(std::string_view upperText);

// The spelling of a symbol: the keyword or punctuation, or the name of a
// symbol class ("EOF", "ident", "IntNum", ...); "" for 181.
std::string_view ScriptSymbolName(int symbol);

// Symbols that start a statement built-in, a function built-in (a factor) or
// a text built-in (allowed only as a WRITE argument).
constexpr bool IsStatementBuiltin(int s) { return s >= SymFirstStatementBuiltin && s <= SymLastStatementBuiltin; }
constexpr bool IsFunctionBuiltin(int s) {
  return (s >= SymFirstFunctionBuiltin && s <= SymLastFunctionBuiltin) || s == SymIsPocketPC || s == SymIsWindowsPC;
}
constexpr bool IsTextBuiltin(int s) { return s >= SymFirstTextBuiltin && s <= SymLastTextBuiltin; }

}  // namespace zelkor
