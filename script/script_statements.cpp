// Statements, calls of the script's own routines, READ and WRITE.
#include "script/script_compiler.h"

#include <vector>

namespace zelkor {

namespace {

bool EndsStatement(int s) { return s == SymSemicolon || s == SymEnd || s == SymElse || s == SymUntil; }

bool StartsExpression(int s) {
  return s == SymIdent || s == SymIntNum || s == SymRealNum1 || s == SymRealNum2 || s == SymChar ||
         s == SymLParen || s == SymPlus || s == SymMinus || s == SymNot || IsFunctionBuiltin(s);
}

}  // namespace

// statement = assignment-or-call | compound | if | repeat | while | for
//           | standard-procedure | statement-built-in .
void TScriptCompiler::Statement() {
  TNesting nesting(*this);
  if (!nesting.Ok()) return;
  switch (sym_) {
    case SymIdent: AssignOrCall(); break;
    case SymBegin: Compound(); break;
    case SymIf: IfStatement(); break;
    case SymRepeat: RepeatStatement(); break;
    case SymWhile: WhileStatement(); break;
    case SymFor: ForStatement(); break;
    default:
      if (sym_ >= SymRead && sym_ <= SymHalt) {
        StandardProc();
      } else if (IsStatementBuiltin(sym_)) {
        if (options_.Builtins) {
          options_.Builtins->CompileStatement(*this, sym_);
        } else {
          errors_.SyntaxError(ErrStandardProc);
          NextSymbol();
        }
      } else {
        errors_.SyntaxError(ErrStatement);
      }
      break;
  }
}

// assignment = variable { selector } ":=" expression ;  call = ident [ "(" args ")" ] .
void TScriptCompiler::AssignOrCall() {
  TScriptTables& t = program_.Tables;
  TScriptCodeStore& code = program_.Code;
  const int32_t i = t.Locate(GetIdent(), level_);
  const TScriptIdent& e = t.Ident(i);
  TScriptItem x{e.typ, e.ref};
  const bool ownResult = e.obj == FuncObj && e.ref == t.Display(level_);
  if (e.obj == VarObj) {
    code.Emit2(e.nrm ? OpLoadAddress : OpLoadValue, e.lev, e.adr);
  } else if (ownResult) {
    code.Emit2(e.nrm ? OpLoadAddress : OpLoadValue, e.lev + 1, 0);
  } else if (e.obj == ConstObj || e.obj == TypeObj) {
    errors_.Error(ErrNotAssignable);
  }
  while (sym_ == SymPeriod || sym_ == SymLBracket) Selector(x);
  if (sym_ == SymBecomes) {
    // Only variables and the result of the function being compiled take a
    // value; a procedure name here would compile to an unbalanced stack.
    if ((e.obj == FuncObj && !ownResult) || (e.obj == ProcObj && i != 0)) errors_.Error(ErrNotAssignable);
    NextSymbol();
    TScriptItem y;
    Expression(y);
    Store(x, y);
    return;
  }
  if (sym_ != SymLParen && !EndsStatement(sym_)) {
    errors_.SyntaxError(ErrCallFollow);
    return;
  }
  // Only procedures and functions can be called; a variable named alone is no statement.
  if (i != 0 && e.obj != ProcObj && e.obj != FuncObj) errors_.Error(ErrNotAssignable);
  code.Emit1(OpMarkStack, i);
  if (sym_ == SymLParen) ActualParams(i);
  else CheckNoParameters(i);
  EmitCall(i);
}

// A routine with parameters called without an argument list would build its
// frame from cells that were never pushed.
void TScriptCompiler::CheckNoParameters(int32_t callee) {
  TScriptTables& t = program_.Tables;
  const TScriptIdent& e = t.Ident(callee);
  if ((e.obj == ProcObj || e.obj == FuncObj) && t.Block(e.ref).lpar > callee) errors_.Error(ErrArgumentCount);
}

// The call of a routine whose mark stack is emitted, with the display update
// when it is declared further out than the caller.
void TScriptCompiler::EmitCall(int32_t callee) {
  TScriptTables& t = program_.Tables;
  const TScriptIdent& e = t.Ident(callee);
  program_.Code.Emit1(OpCall, t.Block(e.ref).psze - 1);
  if (e.lev < level_) program_.Code.Emit2(OpUpdateDisplay, e.lev, level_);
}

// compound = "BEGIN" statement { ";" statement } "END" .
void TScriptCompiler::Compound() {
  Expect(SymBegin);
  Statement();
  while (sym_ == SymSemicolon) {
    NextSymbol();
    Statement();
  }
  Expect(SymEnd);
}

// if = "IF" expression "THEN" statement [ "ELSE" statement ] .
// An ELSE followed by IF continues the chain in this loop rather than
// nesting a statement: chains of hundreds of arms are how scripts choose.
// Every arm's exit jump goes to the end of the whole chain.
void TScriptCompiler::IfStatement() {
  TScriptCodeStore& code = program_.Code;
  std::vector<int32_t> exits;
  while (true) {
    Expect(SymIf);
    TScriptItem x;
    Expression(x);
    if (x.typ != BoolType && x.typ != NoType) errors_.Error(ErrConditionType);
    const int32_t j1 = code.Count;
    code.Emit1(OpJumpIfFalse, 0);
    Expect(SymThen);
    Statement();
    if (sym_ == SymElse) {
      NextSymbol();
      exits.push_back(code.Count);
      code.Emit1(OpJump, 0);
      code.PatchToHere(j1);
      if (sym_ == SymIf && !abandoned_) continue;
      Statement();
    } else if (EndsStatement(sym_)) {
      code.PatchToHere(j1);
    } else {
      errors_.SyntaxError(ErrIfFollow);
    }
    break;
  }
  for (const int32_t exit : exits) code.PatchToHere(exit);
}

// repeat = "REPEAT" statement { ";" statement } "UNTIL" expression .
void TScriptCompiler::RepeatStatement() {
  TScriptCodeStore& code = program_.Code;
  Expect(SymRepeat);
  const int32_t loop = code.Count;
  Statement();
  while (sym_ == SymSemicolon) {
    NextSymbol();
    Statement();
  }
  Expect(SymUntil);
  TScriptItem x;
  Expression(x);
  if (x.typ != BoolType && x.typ != NoType) errors_.Error(ErrConditionType);
  code.Emit1(OpJumpIfFalse, loop);
}

// while = "WHILE" expression "DO" statement .
void TScriptCompiler::WhileStatement() {
  TScriptCodeStore& code = program_.Code;
  Expect(SymWhile);
  const int32_t loop = code.Count;
  TScriptItem x;
  Expression(x);
  if (x.typ != BoolType && x.typ != NoType) errors_.Error(ErrConditionType);
  const int32_t exit = code.Count;
  code.Emit1(OpJumpIfFalse, 0);
  Expect(SymDo);
  Statement();
  code.Emit1(OpJump, loop);
  code.PatchToHere(exit);
}

// for = "FOR" ident ":=" expression ( "TO" | "DOWNTO" ) expression "DO" statement .
// Start and end are evaluated once, before the loop.
void TScriptCompiler::ForStatement() {
  TScriptTables& t = program_.Tables;
  TScriptCodeStore& code = program_.Code;
  Expect(SymFor);
  const int32_t i = t.Locate(GetIdent(), level_);
  int32_t control = IntType;
  if (i != 0) {
    const TScriptIdent& e = t.Ident(i);
    if (e.obj != VarObj) {
      errors_.Error(ErrNotVariable);
    } else {
      control = e.typ;
      if (!e.nrm) errors_.Error(ErrNotVariable);
      else code.Emit2(OpLoadAddress, e.lev, e.adr);
      if (control != NoType && control != IntType && control != BoolType && control != CharType)
        errors_.Error(ErrForVariableType);
    }
  }
  auto checkValue = [&](const TScriptItem& x) {
    if (x.typ != control && x.typ != NoType && control != NoType) errors_.Error(ErrForValueType);
  };
  Expect(SymBecomes);
  TScriptItem x;
  Expression(x);
  checkValue(x);
  int32_t first = OpForUpFirst;
  if (sym_ == SymTo) {
    NextSymbol();
  } else if (sym_ == SymDownto) {
    NextSymbol();
    first = OpForDownFirst;
  } else {
    errors_.SyntaxError(ErrForDirection);
  }
  TScriptItem y;
  Expression(y);
  checkValue(y);
  const int32_t exit = code.Count;
  code.Emit1(first, 0);
  Expect(SymDo);
  const int32_t loop = code.Count;
  Statement();
  code.Emit1(first + 1, loop);
  code.PatchToHere(exit);
}

// READ "(" item { "," item } ")" | READLN "(" ... ")" | WRITE "(" item { "," item } ")"
// | WRITELN [ "(" item { "," item } ")" ] | HALT .
void TScriptCompiler::StandardProc() {
  TScriptCodeStore& code = program_.Code;
  const int which = sym_;
  NextSymbol();
  switch (which) {
    case SymRead:
    case SymReadln:
      Expect(SymLParen);
      ReadItem();
      while (sym_ == SymComma) {
        NextSymbol();
        ReadItem();
      }
      Expect(SymRParen);
      if (which == SymReadln) code.Emit(OpReadln);
      break;
    case SymWrite:
    case SymWriteln:
      if (which == SymWrite || sym_ == SymLParen) {
        Expect(SymLParen);
        WriteItem();
        while (sym_ == SymComma) {
          NextSymbol();
          WriteItem();
        }
        Expect(SymRParen);
      }
      if (which == SymWriteln) code.Emit(OpWriteln);
      break;
    default:  // HALT
      code.Emit(OpHalt);
      break;
  }
}

// read-item = ident { selector } .
void TScriptCompiler::ReadItem() {
  TScriptItem x;
  const int32_t i = VarAddress(GetIdent(), x);
  while (sym_ == SymPeriod || sym_ == SymLBracket) Selector(x);
  if (x.typ == NoType || x.typ == IntType || x.typ == RealType || x.typ == CharType) {
    // The identifier names the variable in the input box; Index carries it whole.
    program_.Code.EmitIndexed(OpRead, i, x.typ);
  } else {
    errors_.Error(ErrReadType);
  }
}

// write-item = string | text-built-in | write-value .
void TScriptCompiler::WriteItem() {
  TScriptCodeStore& code = program_.Code;
  if (sym_ == SymString) {
    const std::string literal = StringLiteral();
    code.Emit1(OpLiteral, static_cast<int32_t>(literal.size()) - 2);
    code.Emit1(OpWriteString, program_.Tables.EnterString(literal));
  } else if (IsTextBuiltin(sym_)) {
    TScriptItem x;
    if (options_.Builtins) {
      options_.Builtins->CompileText(*this, sym_, x);
    } else {
      errors_.SyntaxError(ErrWriteItem);
      NextSymbol();
      return;
    }
    if (x.typ != StringType) errors_.Error(ErrTextRequired);
    code.Emit1(OpWriteText, StringType);
  } else if (StartsExpression(sym_)) {
    WriteValue();
  } else {
    errors_.SyntaxError(ErrWriteItem);
  }
}

// write-value = expression [ ":" expression [ ":" expression ] ] .
void TScriptCompiler::WriteValue() {
  TScriptCodeStore& code = program_.Code;
  TScriptItem x;
  Expression(x);
  if (!IsStandardType(x.typ)) errors_.Error(ErrWriteType);
  if (sym_ != SymColon) {
    if (sym_ != SymComma && sym_ != SymRParen) errors_.SyntaxError(ErrWriteValue);
    code.Emit1(OpWriteValue, x.typ);
    return;
  }
  NextSymbol();
  TScriptItem width;
  Expression(width);
  if (width.typ != IntType && width.typ != NoType) errors_.Error(ErrWidthNotInteger);
  if (sym_ == SymColon) {
    NextSymbol();
    if (x.typ != RealType && x.typ != NoType) errors_.Error(ErrDecimalsNotReal);
    TScriptItem decimals;
    Expression(decimals);
    if (decimals.typ != IntType && decimals.typ != NoType) errors_.Error(ErrWidthNotInteger);
    code.Emit(OpWriteReal);
    return;
  }
  if (sym_ != SymComma && sym_ != SymRParen) errors_.SyntaxError(ErrWriteWidth);
  code.Emit1(OpWriteWidth, x.typ);
}

std::string TScriptCompiler::StringLiteral() {
  Expect(SymString);
  return scanner_.LastSymbolRawText();
}

// ScriptStore: the value on top into the address below it.
void TScriptCompiler::Store(const TScriptItem& x, const TScriptItem& y) {
  TScriptTables& t = program_.Tables;
  TScriptCodeStore& code = program_.Code;
  if (x.typ == NoType || y.typ == NoType) return;
  if (x.typ == y.typ) {
    if (IsStandardType(x.typ)) {
      code.Emit(OpStore);
    } else if (x.ref != y.ref) {
      errors_.Error(ErrAssignType);
    } else if (x.typ == ArrayType) {
      code.Emit1(OpCopyBlock, t.Array(x.ref).size);
    } else if (x.typ == RecordType) {
      code.Emit1(OpCopyBlock, t.Block(x.ref).vsze);
    } else {
      errors_.Error(ErrAssignType);
    }
  } else if (x.typ == RealType && y.typ == IntType) {
    code.Emit1(OpFloat, 0);
    code.Emit(OpStore);
  } else {
    errors_.Error(ErrAssignType);
  }
}

// args = "(" argument { "," argument } ")"; the k-th argument belongs to the
// parameter at identifier index callee + k.
void TScriptCompiler::ActualParams(int32_t callee) {
  TScriptTables& t = program_.Tables;
  const int32_t lastParam = t.Block(t.Ident(callee).ref).lpar;
  Expect(SymLParen);
  int32_t parameter = callee;
  for (;;) {
    ++parameter;
    TScriptItem x;
    if (parameter > lastParam) {
      errors_.Error(ErrArgumentCount);
      Expression(x);
    } else if (t.Ident(parameter).nrm) {
      Expression(x);
      ValueParam(parameter, x);
    } else {
      Expression(x, true);
      const TScriptIdent& p = t.Ident(parameter);
      if (x.typ != p.typ || x.ref != p.ref) errors_.Error(ErrArgumentType);
    }
    if (sym_ != SymComma) break;
    NextSymbol();
  }
  Expect(SymRParen);
  if (parameter < lastParam) errors_.Error(ErrArgumentCount);
}

// ScriptValueParam: a value argument, copied whole when structured.
void TScriptCompiler::ValueParam(int32_t parameter, const TScriptItem& x) {
  TScriptTables& t = program_.Tables;
  const TScriptIdent& p = t.Ident(parameter);
  if (x.typ == p.typ) {
    if (x.ref != p.ref) errors_.Error(ErrArgumentType);
    else if (x.typ == ArrayType) program_.Code.Emit1(OpLoadBlock, t.Array(x.ref).size);
    else if (x.typ == RecordType) program_.Code.Emit1(OpLoadBlock, t.Block(x.ref).vsze);
  } else if (p.typ == RealType && x.typ == IntType) {
    program_.Code.Emit1(OpFloat, 0);
  } else if (x.typ != NoType) {
    errors_.Error(ErrArgumentType);
  }
}

}  // namespace zelkor
