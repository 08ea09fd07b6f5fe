// The compile driver, blocks and declarations.
#include "script/script_compiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "script/script_compile_thread.h"

namespace zelkor {

namespace {

// Roughly the decimal exponent of a real literal's value ("12.5E3" -> 5,
// "0.001" -> -2): positive when an out-of-range value is too large.
int64_t DecimalMagnitude(const std::string& text) {
  size_t k = 0;
  int64_t magnitude = 0;
  while (k < text.size() && text[k] == '0') ++k;
  bool nonZero = false;
  while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
    ++magnitude;
    nonZero = true;
    ++k;
  }
  if (k < text.size() && text[k] == '.') {
    ++k;
    // Zeros after the point count only when the whole part was zero: "0.001" has two, giving -2,
    // while in "12.5" the magnitude stays 2.
    while (!nonZero && k < text.size() && text[k] == '0') {
      --magnitude;
      ++k;
    }
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
  }
  if (k < text.size() && text[k] == 'E') {
    ++k;
    const bool negative = k < text.size() && text[k] == '-';
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    int64_t exponent = 0;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
      // The cap of 2^40 keeps an exponent of many digits from overflowing 64 bits; its sign still
      // decides the result.
      exponent = std::min<int64_t>(exponent * 10 + (text[k] - '0'), int64_t{1} << 40);
      ++k;
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

int32_t ScriptParse(const std::string& source, TScriptProgram& program, const TScriptCompileOptions& options) {
  TScriptScanner scanner(source);
  program.Tables.Init();
  program.ProgramName.clear();
  TScriptCompiler compiler(program, scanner, options);
  // Deep nesting wants the large stack; without a thread for it, the
  // caller's stack with the smaller limit.
  if (!RunOnLargeStack(CompileStackBytes, [&] { compiler.Compile(TScriptCompiler::MaxNesting); })) {
    // A false return means the work has not run, so the program is compiled once on either path.
    compiler.Compile(TScriptCompiler::MaxNestingOnCallerStack);
  }
  // The program runs on the caller's thread: its host hooks may reach windows.
  if (program.ErrorCount == 0 && options.Run) options.Run(program);
  return program.ErrorCount;
}

TScriptCompiler::TScriptCompiler(TScriptProgram& program, TScriptScanner& scanner, const TScriptCompileOptions& options)
    : program_(program), scanner_(scanner), options_(options), errors_(scanner, options.ErrorHook) {}

// The depth goes up even when the guard refuses, because the destructor lowers it in both cases.
// With a limit of 200 the 201st guard fails and the count is back at 200 when it ends. Once the
// compile is abandoned, later guards fail without a second report.
TScriptCompiler::TNesting::TNesting(TScriptCompiler& c) : c_(c), ok_(++c.depth_ <= c.maxNesting_ && !c.abandoned_) {
  if (!ok_ && !c_.abandoned_) c_.Abandon();
}

// Too deep: report, then skip the rest of the text without recursing, so
// every open routine sees the end of the text and returns.
void TScriptCompiler::Abandon() {
  // Reported before the skip, while the scanner still stands at the place where the nesting went
  // too deep.
  errors_.SyntaxError(ErrNestingTooDeep);
  abandoned_ = true;
  while (sym_ != SymEOF) sym_ = scanner_.Insymbol();
}

void TScriptCompiler::NextSymbol() {
  sym_ = scanner_.Insymbol();
  errors_.SymbolRead();
}

void TScriptCompiler::Expect(int symbol) {
  // On a mismatch the symbol stays current, so the caller goes on with it: with a missing
  // semicolon before BEGIN, BEGIN is still there to be matched next. The number of the expected
  // symbol serves as the error number.
  if (sym_ == symbol) NextSymbol();
  else errors_.SyntaxError(symbol);
}

std::string TScriptCompiler::GetIdent() {
  Expect(SymIdent);
  // Expect has moved on by now, so the name is that of the symbol just passed. Names that agree in
  // their first ten characters are the same name.
  return scanner_.LastSymbolText(10);
}

// program = "PROGRAM" ident [ "(" ident { "," ident } ")" ] ";" block "." .
void TScriptCompiler::Compile(int32_t maxNesting) {
  maxNesting_ = maxNesting;
  TScriptTables& t = program_.Tables;
  // Both links are set before anything is entered or emitted, so that a full table or store can be
  // reported. The tables must already be initialised, which ScriptParse does.
  t.Errors = &errors_;
  program_.Code.Tables = &t;
  program_.Code.Clear();
  scanner_.Reset();
  errors_.StartCompile();
  depth_ = 0;
  abandoned_ = false;
  level_ = 1;
  NextSymbol();

  Expect(SymProgram);
  program_.ProgramName = GetIdent();
  if (sym_ == SymLParen) {
    // The names in the heading's parentheses are checked for syntax and then dropped; nothing is
    // entered for them.
    NextSymbol();
    Expect(SymIdent);
    while (sym_ == SymComma) {
      NextSymbol();
      Expect(SymIdent);
    }
    Expect(SymRParen);
  }
  // Block also reads the semicolon that ends the heading, so none is expected here.
  Block(TScriptTables::MainProgramIdent, false);
  while (sym_ != SymEOF && sym_ != SymPeriod) {
    errors_.SyntaxError(ErrProgramSkip);
    NextSymbol();
  }
  Expect(SymPeriod);
  program_.Code.Emit(OpHalt);
  // Can be tested only after Block, which sets vsze once all variables of the main program are
  // laid out.
  if (t.Block(TScriptTables::MainBlock).vsze > TScriptTables::StackCells) errors_.Error(ErrMainTooLarge);
  // A program named TEST0 also gets its tables dumped and its p-code listed into CompilerText,
  // even when it has errors.
  if (program_.ProgramName == "TEST0") {
    t.DumpTables();
    program_.Code.List(t.CompilerText);
  }
  program_.ErrorCount = errors_.Count();
  // The reporter belongs to the compiler object, which the program can outlive, so the links are
  // cut before the program is handed on.
  t.Errors = nullptr;
  program_.Code.Tables = nullptr;
}

// block = [ "(" params { ";" params } ")" ] [ ":" ident ] ";"
//         { const | type | var | procedure } "BEGIN" { statement ";" } "END" .
void TScriptCompiler::Block(int32_t owner, bool isFunction) {
  TNesting nesting(*this);
  if (!nesting.Ok()) return;
  TScriptTables& t = program_.Tables;
  int32_t dataCounter = 5;  // five frame header cells
  if (level_ > TScriptTables::MaxLevel) t.Fatal(TScriptTables::FatalLevels);
  const int32_t b = t.EnterBlock();
  t.OpenBlock(owner, b, level_);
  if (sym_ == SymLParen) {
    NextSymbol();
    ParamList(dataCounter);
    Expect(SymRParen);
  }
  TScriptBlock& block = t.Block(b);
  // Must be set before the body is read, since a recursive call needs the callee's psze. lpar
  // marks the last identifier entered so far, which closes the parameter list. Two one-cell
  // parameters take psze from 5 to 7; three one-cell variables after them make vsze 10.
  block.lpar = t.IdentCount;
  block.psze = dataCounter;
  if (sym_ == SymColon) {
    NextSymbol();
    const std::string typeName = GetIdent();
    if (isFunction) t.SetFunctionType(owner, t.Locate(typeName, level_));
  } else if (isFunction) {
    // A function without a result type would leave its call's cells on the stack.
    errors_.SyntaxError(SymColon);
  }
  Expect(SymSemicolon);
  for (;;) {
    if (sym_ == SymConst) ConstDecl();
    else if (sym_ == SymType) TypeDecl();
    else if (sym_ == SymVar) VarDecl(dataCounter);
    else if (sym_ == SymProcedure || sym_ == SymFunction) ProcDecl();
    else break;
  }
  t.Block(b).vsze = dataCounter;
  while (sym_ != SymEOF && sym_ != SymBegin) {
    errors_.SyntaxError(ErrBlockSkip);
    NextSymbol();
  }
  Expect(SymBegin);
  // Nested routines have emitted their code by now, so this is the first instruction of the
  // owner's own body. If they fill 0 to 39, adr becomes 40.
  t.Ident(owner).adr = program_.Code.Count;
  while (sym_ == SymIdent || sym_ == SymBegin || sym_ == SymIf || sym_ == SymRepeat || sym_ == SymWhile ||
         sym_ == SymFor || (sym_ >= SymRead && sym_ <= SymHalt) || IsStatementBuiltin(sym_)) {
    Statement();
    // The semicolon ends a statement instead of separating two, so the last one before END needs
    // it as well.
    Expect(SymSemicolon);
  }
  Expect(SymEnd);
}

// procedure = ( "PROCEDURE" | "FUNCTION" ) ident block ";" .
void TScriptCompiler::ProcDecl() {
  const bool isFunction = sym_ == SymFunction;
  NextSymbol();
  const std::string name = GetIdent();
  // Entered at the enclosing level, before the level goes up, so that the surrounding block can
  // call the routine; its parameters and locals belong to the next level.
  const int32_t owner = program_.Tables.Enter(name, isFunction ? FuncObj : ProcObj, level_);
  ++level_;
  Block(owner, isFunction);
  --level_;
  Expect(SymSemicolon);
  // The body runs straight into this instruction. It is emitted here and not in Block because the
  // main program shares Block and ends with OpHalt.
  program_.Code.Emit(isFunction ? OpExitFunction : OpExitProcedure);
}

// params = param-group { ";" param-group } .
void TScriptCompiler::ParamList(int32_t& dataCounter) {
  ParamItem(dataCounter);
  while (sym_ == SymSemicolon) {
    NextSymbol();
    ParamItem(dataCounter);
  }
}

// param-group = [ "VAR" ] ident { "," ident } ":" type-name .
void TScriptCompiler::ParamItem(int32_t& dataCounter) {
  TScriptTables& t = program_.Tables;
  bool nrm = true;
  if (sym_ == SymVar) {
    nrm = false;
    NextSymbol();
  } else if (sym_ != SymIdent) {
    errors_.SyntaxError(ErrParameterItem);
  }
  const int32_t first = t.Enter(GetIdent(), VarObj, level_);
  int32_t last = first;
  while (sym_ == SymComma) {
    NextSymbol();
    last = t.Enter(GetIdent(), VarObj, level_);
  }
  Expect(SymColon);
  TScriptTypeDesc type = TypeName(GetIdent());
  // A VAR parameter holds an address, so it takes one cell whatever its type: an array of 100
  // cells counts as 1.
  if (!nrm) type.size = 1;
  t.SetVariables(first, last, type, nrm, dataCounter);
}

// ScriptTypeName: a declared type name; the descriptor stays empty when the
// name is unknown.
TScriptTypeDesc TScriptCompiler::TypeName(const std::string& name) {
  TScriptTables& t = program_.Tables;
  TScriptTypeDesc type;
  const int32_t i = t.Locate(name, level_);
  if (i == 0) return type;
  const TScriptIdent& e = t.Ident(i);
  if (e.obj != TypeObj) {
    errors_.Error(ErrNotTypeName);
    return type;
  }
  // For a type identifier adr holds the size in cells, as TypeDecl stores it.
  type = TScriptTypeDesc{e.typ, e.ref, e.adr};
  // Reached, for example, when a type is named inside its own declaration: TypeDecl enters the
  // name first and fills in the type only after TypeSpec returns.
  if (type.typ == NoType) errors_.Error(ErrUndefinedType);
  return type;
}

// var-section = "VAR" { ident { "," ident } ":" type ";" } .
void TScriptCompiler::VarDecl(int32_t& dataCounter) {
  TScriptTables& t = program_.Tables;
  Expect(SymVar);
  while (sym_ == SymIdent) {
    const int32_t first = t.Enter(GetIdent(), VarObj, level_);
    int32_t last = first;
    while (sym_ == SymComma) {
      NextSymbol();
      last = t.Enter(GetIdent(), VarObj, level_);
    }
    Expect(SymColon);
    // first and last are settled before this call, because a record type enters its field names
    // into the same identifier table.
    const TScriptTypeDesc type = TypeSpec();
    t.SetVariables(first, last, type, true, dataCounter);
    Expect(SymSemicolon);
  }
}

// type-section = "TYPE" { ident "=" type ";" } .
void TScriptCompiler::TypeDecl() {
  TScriptTables& t = program_.Tables;
  Expect(SymType);
  while (sym_ == SymIdent) {
    const int32_t i = t.Enter(GetIdent(), TypeObj, level_);
    Expect(SymEql);
    const TScriptTypeDesc type = TypeSpec();
    TScriptIdent& e = t.Ident(i);
    e.typ = type.typ;
    e.ref = type.ref;
    e.adr = type.size;
    Expect(SymSemicolon);
  }
}

// const-section = "CONST" { ident "=" constant ";" } .
void TScriptCompiler::ConstDecl() {
  TScriptTables& t = program_.Tables;
  Expect(SymConst);
  while (sym_ == SymIdent) {
    const int32_t i = t.Enter(GetIdent(), ConstObj, level_);
    Expect(SymEql);
    const TConstant c = Constant();
    // A real does not fit adr, so it goes into the real table and adr keeps its index; for other
    // types adr is the value itself. Constant reads both forms back.
    const int32_t adr = c.typ == RealType ? t.EnterReal(c.r) : c.i;
    TScriptIdent& e = t.Ident(i);
    e.typ = c.typ;
    e.ref = 0;
    e.adr = adr;
    Expect(SymSemicolon);
  }
}

// type = type-name | "ARRAY" "[" bounds { "," bounds } "]" "OF" type
//      | "RECORD" { ident { "," ident } ":" type ";" } "END" .
TScriptTypeDesc TScriptCompiler::TypeSpec() {
  TNesting nesting(*this);
  TScriptTypeDesc type;
  if (!nesting.Ok()) return type;
  TScriptTables& t = program_.Tables;
  if (sym_ == SymIdent) {
    type = TypeName(GetIdent());
  } else if (sym_ == SymArray) {
    NextSymbol();
    Expect(SymLBracket);
    type = ArrayTypeSpec();
  } else if (sym_ == SymRecord) {
    NextSymbol();
    // A record gets a block and a level of its own, so its field names are kept apart from those
    // of the surrounding scope.
    const int32_t r = t.EnterBlock();
    type.typ = RecordType;
    type.ref = r;
    // Tested with >= because the level is raised just below; Block tests with > since ProcDecl has
    // raised it already.
    if (level_ >= TScriptTables::MaxLevel) t.Fatal(TScriptTables::FatalLevels);
    ++level_;
    t.Display(level_) = r;
    // Field offsets start at 0, as a record has no frame header: two one-cell fields lie at 0 and
    // 1 and make a size of 2.
    int32_t offset = 0;
    while (sym_ == SymIdent) {
      const int32_t first = t.Enter(GetIdent(), VarObj, level_);
      int32_t last = first;
      while (sym_ == SymComma) {
        NextSymbol();
        last = t.Enter(GetIdent(), VarObj, level_);
      }
      Expect(SymColon);
      const TScriptTypeDesc field = TypeSpec();
      t.SetVariables(first, last, field, true, offset);
      Expect(SymSemicolon);
    }
    Expect(SymEnd);
    TScriptBlock& block = t.Block(r);
    if (offset > TScriptTables::StackCells) errors_.Error(ErrTypeTooLarge);
    // The size is clamped after the error is reported, so that compiling can go on with a bounded
    // size for enclosing types and variables.
    block.vsze = TScriptTables::ClampSize(offset);
    block.psze = 0;
    type.size = block.vsze;
    --level_;
  } else {
    errors_.SyntaxError(ErrTypeSpec);
  }
  return type;
}

// bounds = constant ".." constant; after "[", up to the element type.
TScriptTypeDesc TScriptCompiler::ArrayTypeSpec() {
  TNesting nesting(*this);
  TScriptTypeDesc type;
  if (!nesting.Ok()) return type;
  TScriptTables& t = program_.Tables;
  type.typ = ArrayType;
  auto bound = [&] {
    TConstant c = Constant();
    // A real bound is reported and replaced by integer 0, so the array entry can still be made and
    // parsing continues.
    if (c.typ == RealType) {
      errors_.Error(ErrBounds);
      c = TConstant{IntType, 0, 0.0};
    }
    return c;
  };
  const TConstant low = bound();
  Expect(SymDotDot);
  const TConstant high = bound();
  type.ref = t.EnterArray(low.typ, low.i, high.i);
  TScriptTypeDesc element;
  if (sym_ == SymComma) {
    NextSymbol();
    // Each further pair of bounds becomes an array nested as the element: [1..3, 1..4] is an array
    // 1..3 of arrays 1..4. The innermost call consumes the closing bracket, OF and the element
    // type, so the outer ones must not expect them.
    element = ArrayTypeSpec();
  } else if (sym_ == SymRBracket) {
    NextSymbol();
    Expect(SymOf);
    element = TypeSpec();
  } else {
    errors_.SyntaxError(ErrArrayBounds);
  }
  // The array entry was made before its element was parsed, so the element type can be joined to
  // it only now.
  t.SetElementType(type, element);
  return type;
}

// constant = char | [ "+" | "-" ] ( constant-name | integer | real ) .
TScriptCompiler::TConstant TScriptCompiler::Constant() {
  TScriptTables& t = program_.Tables;
  TConstant c;
  if (sym_ == SymChar) {
    c.typ = CharType;
    c.i = CharValue();
    return c;
  }
  if (sym_ != SymIdent && sym_ != SymIntNum && sym_ != SymRealNum1 && sym_ != SymRealNum2 && sym_ != SymPlus &&
      sym_ != SymMinus) {
    errors_.SyntaxError(ErrConstant);
    return c;
  }
  // Held in 64 bits so that negating a named constant cannot overflow, even for the lowest 32-bit
  // value.
  int64_t sign = 1;
  if (sym_ == SymPlus || sym_ == SymMinus) {
    if (sym_ == SymMinus) sign = -1;
    NextSymbol();
  }
  if (sym_ == SymIdent) {
    const int32_t i = t.Locate(GetIdent(), level_);
    if (i != 0) {
      const TScriptIdent& e = t.Ident(i);
      // A name that is no constant leaves c with NoType, as does an unknown one.
      if (e.obj != ConstObj) {
        errors_.Error(ErrNotConstant);
      } else {
        c.typ = e.typ;
        if (c.typ == RealType) c.r = static_cast<double>(sign) * t.Real(e.adr);
        else c.i = static_cast<int32_t>(static_cast<uint32_t>(sign * e.adr));
      }
    }
  } else if (sym_ == SymIntNum) {
    c.typ = IntType;
    // IntValue returns 0 to 2147483647, so the signed product fits. The lowest value that can be
    // written as a literal is therefore -2147483647.
    c.i = static_cast<int32_t>(sign * IntValue());
  } else if (sym_ == SymRealNum1 || sym_ == SymRealNum2) {
    c.typ = RealType;
    c.r = static_cast<double>(sign) * RealValue();
  } else {
    // Reached only after a sign, since the test above lets nothing else through that the branches
    // do not handle.
    errors_.SyntaxError(ErrSignedConstant);
  }
  return c;
}

// ScriptIntValue: expects an integer literal; its value.
int32_t TScriptCompiler::IntValue() {
  if (sym_ != SymIntNum) {
    errors_.SyntaxError(SymIntNum);
    return 0;
  }
  // The advance comes first because the value is read from the scanner's previous symbol.
  NextSymbol();
  return LiteralIntValue();
}

// ScriptRealValue: expects a real literal; its value.
double TScriptCompiler::RealValue() {
  if (sym_ != SymRealNum1 && sym_ != SymRealNum2) {
    errors_.SyntaxError(ErrRealValue);
    return 0.0;
  }
  NextSymbol();
  return LiteralRealValue();
}

// The value of the integer literal just passed; beyond 32 bits it is error 1164.
int32_t TScriptCompiler::LiteralIntValue() {
  const TScriptSymbolPos& p = scanner_.Previous();
  int64_t value = 0;
  for (int32_t k = 0; k < p.length; ++k) {
    value = value * 10 + (scanner_.ReadRaw(p.position + k) - '0');
    // Tested after each digit, so value stays small enough for the next step in 64 bits however
    // long the literal is. 2147483648 is refused and yields 0.
    if (value > INT32_MAX) {
      errors_.Error(ErrNumberRange);
      return 0;
    }
  }
  return static_cast<int32_t>(value);
}

// The value of the real literal just passed, read with "." whatever the
// locale; a value beyond the double range is error 1164.
double TScriptCompiler::LiteralRealValue() {
  const TScriptSymbolPos& p = scanner_.Previous();
  const std::string text = scanner_.TextAt(p.position, p.length, p.length);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conversion gives the same code for both directions, so the magnitude tells them apart:
  // 1E400 gives 401 and is an error, 1E-400 gives -399 and quietly becomes 0.
  if (ec == std::errc::result_out_of_range) {
    // Too small a value reads as 0; too large a one is refused.
    if (DecimalMagnitude(text) > 0) errors_.Error(ErrNumberRange);
    return 0.0;
  }
  if (ec != std::errc() || !std::isfinite(value)) {
    errors_.Error(ErrNumberRange);
    return 0.0;
  }
  return value;
}

// ScriptCharValue: consumes a character literal; the code of its character,
// read raw (0..255).
int32_t TScriptCompiler::CharValue() {
  NextSymbol();
  // The previous symbol starts at its opening quote, so the character is one position further on.
  return scanner_.ReadRaw(static_cast<int64_t>(scanner_.Previous().position) + 1);
}

}  // namespace zelkor
