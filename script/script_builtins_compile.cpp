/*
 * Compiles calls of the built-ins from one table instead of a function for each. Compile finds the
 * row by symbol, reads the arguments in the order of the row's letters while their code is
 * emitted, and emits the built-in's own instruction last, when its operands are on the stack.
 * String literals take a second path: their table indexes are collected and go into the
 * instruction itself. ScriptBuiltinName uses the same table backwards, from opcode to name, for
 * run-time reports.
 */
#include "script/script_builtins_compile.h"

#include "script/script_symbols.h"

#include <array>
#include <string_view>
#include <vector>

namespace zelkor {

namespace {

// Argument kinds, one letter each:
//   v real value, i integer value, c char value, s string literal,
//   r real variable, n integer variable, h char variable, a simple variable.
struct TBuiltinRow {
  // Symbol and opcode are separate number ranges that overlap: symbol 61 has opcode 179, while
  // opcode 61 belongs to symbol 32.
  int symbol;
  int opcode;
  std::string_view args;
  int32_t result;  // NoType for statements
};

constexpr std::string_view k6v2r = "vvvvvvrr";
constexpr std::string_view k6v3r = "vvvvvvrrr";
constexpr std::string_view k6v6r = "vvvvvvrrrrrr";
constexpr std::string_view k6v9r = "vvvvvvrrrrrrrrr";

// Rows may stand in any order, since FindRow indexes them by symbol. Each symbol must lie from 0
// to below ScriptSymbolCount, as the index is filled without a check, and must appear once, or the
// later row would replace the earlier. The letters fix the order in which operands reach the
// stack, so changing them means changing the instruction that takes them.
constexpr TBuiltinRow kRows[] = {
    // Statements.
    {32, 61, k6v2r, NoType},  {33, 158, k6v2r, NoType}, {34, 159, k6v2r, NoType}, {35, 160, k6v2r, NoType},
    {36, 161, k6v2r, NoType}, {37, 162, k6v2r, NoType}, {38, 165, k6v2r, NoType}, {39, 166, k6v2r, NoType},
    {40, 167, k6v2r, NoType}, {41, 168, k6v2r, NoType}, {42, 169, k6v2r, NoType}, {43, 152, k6v2r, NoType},
    {44, 153, k6v2r, NoType}, {45, 154, k6v2r, NoType}, {46, 155, k6v2r, NoType}, {47, 156, k6v2r, NoType},
    {48, 157, k6v2r, NoType}, {54, 163, k6v2r, NoType}, {55, 164, k6v2r, NoType}, {72, 90, k6v2r, NoType},
    {73, 96, k6v2r, NoType},
    {49, 170, k6v3r, NoType}, {50, 171, k6v3r, NoType}, {51, 172, k6v3r, NoType}, {56, 174, k6v3r, NoType},
    {57, 175, k6v3r, NoType}, {58, 176, k6v3r, NoType},
    {52, 173, k6v9r, NoType}, {53, 177, k6v9r, NoType},
    {59, 178, k6v6r, NoType}, {60, 180, k6v6r, NoType}, {61, 179, k6v6r, NoType}, {62, 181, k6v6r, NoType},
    {63, 182, k6v6r, NoType}, {64, 184, k6v6r, NoType}, {65, 183, k6v6r, NoType}, {66, 185, k6v6r, NoType},
    {69, 66, k6v6r, NoType},  {70, 95, k6v6r, NoType},
    {67, 64, "vvvvrr", NoType},
    {68, 65, "vvvvvrr", NoType},
    {71, 134, "vvvvvvvvrrrrn", NoType},
    {74, 136, "", NoType}, {78, 138, "", NoType}, {91, 81, "", NoType}, {99, 84, "", NoType},
    {75, 135, "i", NoType}, {79, 137, "i", NoType},
    {76, 67, "vvnhrr", NoType},
    {77, 68, "icvvrr", NoType},
    {80, 70, "vvrr", NoType}, {81, 71, "vvrr", NoType}, {82, 88, "vvrr", NoType}, {83, 89, "vvrr", NoType},
    {84, 151, "vvrr", NoType}, {85, 150, "vvrr", NoType},
    {86, 131, "vvvrrr", NoType}, {87, 132, "vvvrrr", NoType}, {88, 141, "vvvrrr", NoType},
    {89, 142, "vvvrrr", NoType},
    {90, 80, "vv", NoType},
    {92, 82, "vv", NoType},  // WPTSADD: the optional name and number are parsed on their own
    {93, 127, "vvs", NoType},
    {94, 122, "rrr", NoType}, {95, 123, "rrr", NoType},
    {96, 83, "s", NoType}, {97, 115, "s", NoType}, {98, 87, "s", NoType}, {100, 116, "s", NoType},
    {101, 117, "s", NoType}, {102, 118, "s", NoType}, {103, 128, "s", NoType},
    // Functions.
    {111, 60, "vvvvvvaaaa", BoolType}, {112, 98, "vvvvvvaaaa", BoolType}, {113, 143, "vvvvvvaaaa", BoolType},
    {114, 144, "vvvvvvaaaa", BoolType},
    {115, 63, "vvvvaa", BoolType},
    {109, 139, "vvvvvvvvrr", BoolType}, {110, 140, "vvvvvvvvrr", BoolType},
    {116, 62, "vvvv", RealType}, {117, 97, "vvvv", RealType},
    {118, 79, "vvvvv", RealType},
    {119, 69, "v", IntType}, {128, 92, "v", IntType}, {129, 93, "v", IntType}, {147, 74, "v", IntType},
    {125, 72, "v", RealType}, {126, 73, "v", RealType}, {127, 91, "v", RealType}, {130, 94, "v", RealType},
    {131, 113, "v", RealType}, {132, 112, "v", RealType}, {133, 103, "v", RealType}, {134, 102, "v", RealType},
    {135, 104, "v", RealType}, {136, 111, "v", RealType}, {137, 110, "v", RealType}, {138, 109, "v", RealType},
    {140, 107, "v", RealType}, {141, 105, "v", RealType}, {142, 106, "v", RealType},
    {139, 114, "vv", RealType}, {143, 108, "vv", RealType},
    {120, 130, "s", IntType},
    {121, 148, "ss", RealType},
    {122, 145, "s", RealType}, {123, 146, "s", RealType}, {124, 147, "s", RealType},
    {144, 120, "i", RealType}, {145, 121, "i", RealType},
    {146, 119, "", IntType},
    {148, 75, "i", IntType}, {149, 76, "i", IntType}, {150, 100, "i", IntType}, {151, 101, "i", IntType},
    {157, 85, "", BoolType}, {158, 86, "", BoolType},
    // Texts (WRITE arguments only).
    {152, 77, "vv", StringType}, {153, 124, "i", StringType}, {154, 129, "i", StringType},
    {155, 99, "i", StringType}, {156, 149, "sv", StringType},
};

const TBuiltinRow* FindRow(int symbol) {
  // Built once, at the first call. Symbols without a row stay null, which Compile reports as a
  // syntax error.
  static const std::array<const TBuiltinRow*, ScriptSymbolCount> bySymbol = [] {
    std::array<const TBuiltinRow*, ScriptSymbolCount> t{};
    for (const TBuiltinRow& row : kRows) t[static_cast<size_t>(row.symbol)] = &row;
    return t;
  }();
  return (symbol >= 0 && symbol < ScriptSymbolCount) ? bySymbol[static_cast<size_t>(symbol)] : nullptr;
}

void ValueArgument(TScriptCompiler& c, int32_t type, int32_t error) {
  TScriptItem x;
  c.Expression(x);
  // An integer expression is accepted where a real is wanted and converted by an instruction
  // emitted right behind it, before the next argument is compiled. The other way round is an
  // error: a real is not cut to an integer. An expression of NoType passes without an error from
  // here.
  if (type == RealType && x.typ == IntType) {
    c.Code().Emit1(OpFloat, 0);
  } else if (x.typ != type && x.typ != NoType) {
    c.Error(error);
  }
}

void VariableArgument(TScriptCompiler& c, int32_t type, int32_t error) {
  TScriptItem x;
  c.VarAddress(c.GetIdent(), x);
  if (x.typ == NoType) return;
  // Unlike a value, a variable is not converted: an integer variable for "r" is an error. NoType
  // as the wanted type stands for any standard type, the letter "a".
  if (type == NoType ? !IsStandardType(x.typ) : x.typ != type) c.Error(error);
}

// A string literal: its length is pushed, its StringTable index returned.
int32_t LiteralArgument(TScriptCompiler& c) {
  const std::string literal = c.StringLiteral();
  // The literal's text comes with two characters that do not count, so a text of 5 characters
  // pushes the length 3. With fewer than two, nothing is entered in the table, and length 0 with
  // index 0 let compiling go on.
  const int32_t length = literal.size() >= 2 ? static_cast<int32_t>(literal.size()) - 2 : 0;
  c.Code().Emit1(OpLiteral, length);
  return literal.size() >= 2 ? c.Tables().EnterString(literal) : 0;
}

void Argument(TScriptCompiler& c, char kind, std::vector<int32_t>& literals) {
  switch (kind) {
    case 'v': ValueArgument(c, RealType, ErrRealRequired); break;
    case 'i': ValueArgument(c, IntType, ErrIntegerRequired); break;
    case 'c': ValueArgument(c, CharType, ErrCharRequired); break;
    case 's': literals.push_back(LiteralArgument(c)); break;
    case 'r': VariableArgument(c, RealType, ErrRealRequired); break;
    case 'n': VariableArgument(c, IntType, ErrIntegerRequired); break;
    case 'h': VariableArgument(c, CharType, ErrCharRequired); break;
    // Any letter not listed above is treated as "a".
    default: VariableArgument(c, NoType, ErrWriteType); break;
  }
}

// WPTSADD(lat, lon [, 'name' [, number]]): the form picks the instruction.
int WaypointAddArguments(TScriptCompiler& c, std::vector<int32_t>& literals) {
  // Called when latitude and longitude are compiled and before the closing parenthesis is read.
  // Two arguments keep opcode 82, a name makes it 125, a name and a number 126. The name's index
  // goes into literals, while the number stays on the stack. A further comma is reported as a
  // wrong argument count.
  int opcode = 82;
  if (c.Sym() == SymComma) {
    c.NextSymbol();
    literals.push_back(LiteralArgument(c));
    opcode = 125;
    if (c.Sym() == SymComma) {
      c.NextSymbol();
      ValueArgument(c, IntType, ErrIntegerRequired);
      opcode = 126;
      if (c.Sym() == SymComma) c.Error(ErrArgumentCount);
    }
  }
  return opcode;
}

void Compile(TScriptCompiler& c, int symbol, TScriptItem* x) {
  const TBuiltinRow* row = FindRow(symbol);
  // Moves past the built-in's name before the row is tested, so the parser has advanced even when
  // there is no row.
  c.Expect(symbol);
  if (!row) {
    c.SyntaxError(ErrStandardProc);
    return;
  }
  int opcode = row->opcode;
  std::vector<int32_t> literals;
  // A built-in without arguments is written without parentheses; none are read for it, not even
  // empty ones.
  if (!row->args.empty()) {
    c.Expect(SymLParen);
    for (size_t k = 0; k < row->args.size(); ++k) {
      if (k > 0) c.Expect(SymComma);
      Argument(c, row->args[k], literals);
    }
    if (symbol == 92) opcode = WaypointAddArguments(c, literals);
    c.Expect(SymRParen);
  }
  // Statements pass no item. For functions and texts the type comes from the row, whatever the
  // arguments were.
  if (x) *x = TScriptItem{row->result, 0};
  TScriptCodeStore& code = c.Code();
  // The number of literals picks the instruction's form. None needs no operand and one puts its
  // index in the single operand; two, as for the "ss" row of opcode 148, need the indexed form
  // that carries both.
  if (literals.empty()) code.Emit(opcode);
  else if (literals.size() == 1) code.Emit1(opcode, literals[0]);
  else code.EmitIndexed(opcode, literals[0], literals[1]);  // the first index whole in Index
}

}  // namespace

// The three entries differ only in whether a result item is filled; whether a symbol is allowed at
// that place is not tested here.
void TScriptBuiltins::CompileStatement(TScriptCompiler& c, int symbol) { Compile(c, symbol, nullptr); }
void TScriptBuiltins::CompileFunction(TScriptCompiler& c, int symbol, TScriptItem& x) { Compile(c, symbol, &x); }
void TScriptBuiltins::CompileText(TScriptCompiler& c, int symbol, TScriptItem& x) { Compile(c, symbol, &x); }

std::string_view ScriptBuiltinName(int32_t opcode) {
  if (opcode == 125 || opcode == 126) opcode = 82;  // the named and numbered forms of WPTSADD
  // Searches row by row and gives the first match; an opcode without a row gives an empty name.
  for (const TBuiltinRow& row : kRows)
    if (row.opcode == opcode) return ScriptSymbolName(row.symbol);
  return {};
}

TScriptBuiltinCompiler& ScriptBuiltins() {
  // One object serves all callers; it is made at the first call and lives until the program ends,
  // so callers must not delete it.
  static TScriptBuiltins builtins;
  return builtins;
}

}  // namespace zelkor
