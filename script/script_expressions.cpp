// Expressions: operators with their type rules, variable access, selectors.
#include "script/script_compiler.h"

#include "framework/coord_text.h"

namespace zelkor {

namespace {

// Operator indexes of the type rules.
enum : int32_t {
  // The values are also array positions: 0 to 2 index the tables in Arith, and 8 to 13, less 8,
  // index the relation tables below. Renumbering one without the tables would emit the wrong
  // instruction.
  OpIdxAdd = 0, OpIdxSub = 1, OpIdxMul = 2, OpIdxDiv = 3, OpIdxSlash = 4, OpIdxMod = 5, OpIdxAnd = 6,
  OpIdxOr = 7, OpIdxEql = 8, OpIdxNeq = 9, OpIdxGtr = 10, OpIdxGeq = 11, OpIdxLss = 12, OpIdxLeq = 13,
  OpIdxPower = 14,
};

// The -1 for any other symbol ends the loop in Expression; MulOpIndex does the same for Term.
int32_t RelOpIndex(int s) {
  switch (s) {
    case SymEql: return OpIdxEql;
    case SymNeq: return OpIdxNeq;
    case SymGtr: return OpIdxGtr;
    case SymGeq: return OpIdxGeq;
    case SymLss: return OpIdxLss;
    case SymLeq: return OpIdxLeq;
    default: return -1;
  }
}

int32_t MulOpIndex(int s) {
  switch (s) {
    case SymTimes: return OpIdxMul;
    case SymSlash: return OpIdxSlash;
    case SymDiv: return OpIdxDiv;
    case SymMod: return OpIdxMod;
    case SymAnd: return OpIdxAnd;
    case SymPower: return OpIdxPower;
    default: return -1;
  }
}

// Integer and real instruction of each relation, by operator index - 8.
constexpr int16_t kIntRelation[] = {OpIntEql, OpIntNeq, OpIntGtr, OpIntGeq, OpIntLss, OpIntLeq};
// Must keep the order of kIntRelation, since one index serves both: OpIdxGeq gives 11 - 8 = 3 and
// so OpRealGeq.
constexpr int16_t kRealRelation[] = {OpRealEql, OpRealNeq, OpRealGtr, OpRealGeq, OpRealLss, OpRealLeq};

// The symbols that may follow an identifier in an expression.
bool FollowsFactor(int s) {
  switch (s) {
    case SymComma: case SymRParen: case SymColon: case SymSemicolon: case SymRBracket: case SymEnd:
    case SymThen: case SymElse: case SymUntil: case SymDo: case SymTo: case SymDownto:
    case SymPlus: case SymMinus: case SymTimes: case SymSlash: case SymPower: case SymDiv: case SymMod:
    case SymAnd: case SymOr: case SymEql: case SymNeq: case SymLss: case SymLeq: case SymGtr: case SymGeq:
      return true;
    default:
      return false;
  }
}

}  // namespace

// expression = simple-expression { relation simple-expression } .
// Relations chain from the left.
void TScriptCompiler::Expression(TScriptItem& x, bool address) {
  // Each operand's code is emitted before its operator, so the left value lies below the right one
  // on the stack. In 1 < 2 < 3 the first relation leaves a boolean, and comparing that with an
  // integer reports ErrCompare.
  SimpleExpression(x, address);
  for (int32_t op = RelOpIndex(sym_); op >= 0; op = RelOpIndex(sym_)) {
    NextSymbol();
    TScriptItem y;
    SimpleExpression(y, address);
    Arith(op, x, y);
  }
}

// simple-expression = [ "+" | "-" ] term { ( "+" | "-" | "OR" ) term } .
// The sign applies to the whole first term: -A*B is -(A*B).
void TScriptCompiler::SimpleExpression(TScriptItem& x, bool address) {
  // The sign is remembered because Term moves sym_ on; the negation can only be emitted once the
  // term's value is on the stack. A plus emits nothing and checks no type.
  const int sign = sym_;
  if (sign == SymPlus || sign == SymMinus) NextSymbol();
  Term(x, address);
  if (sign == SymMinus) {
    if (x.typ == RealType) program_.Code.Emit(OpRealNegate);
    else if (x.typ == IntType) program_.Code.Emit(OpNegate);
    else if (x.typ != NoType) errors_.Error(ErrNotNumber);
  }
  while (sym_ == SymPlus || sym_ == SymMinus || sym_ == SymOr) {
    const int32_t op = sym_ == SymPlus ? OpIdxAdd : sym_ == SymMinus ? OpIdxSub : OpIdxOr;
    NextSymbol();
    TScriptItem y;
    Term(y, address);
    Arith(op, x, y);
  }
}

// term = factor { ( "*" | "/" | "DIV" | "MOD" | "AND" | "^" ) factor } .
// "^" has the precedence of "*" and groups from the left.
void TScriptCompiler::Term(TScriptItem& x, bool address) {
  Factor(x, address);
  // 2^3^2 is compiled as (2^3)^2, which is 64 and not 512.
  for (int32_t op = MulOpIndex(sym_); op >= 0; op = MulOpIndex(sym_)) {
    NextSymbol();
    TScriptItem y;
    Factor(y, address);
    Arith(op, x, y);
  }
}

// factor = variable { selector } | function-call | number | string | char
//        | "(" expression ")" | "NOT" factor | function-built-in .
// A string literal here is a coordinate: its value in degrees.
void TScriptCompiler::Factor(TScriptItem& x, bool address) {
  // Parentheses and NOT recurse through here, so this guard bounds their depth. When it refuses,
  // no symbol is read and x is already reset, so the caller gets a defined item.
  TNesting nesting(*this);
  x = TScriptItem{};
  if (!nesting.Ok()) return;
  TScriptTables& t = program_.Tables;
  TScriptCodeStore& code = program_.Code;
  switch (sym_) {
    case SymIdent: {
      const std::string name = GetIdent();
      const int32_t i = address ? VarAddress(name, x) : LoadValue(name, x);
      const TScriptIdent& e = t.Ident(i);
      if (sym_ == SymPeriod || sym_ == SymLBracket) {
        // Each round handles one selector. For A[I].X with record elements, the index leaves the
        // record's address, the field adds its offset, and only then is a simple X loaded.
        do {
          Selector(x);
          // A simple element of a variable replaces its address by its value.
          if (!address && e.obj == VarObj && IsStandardType(x.typ)) code.Emit(OpLoadThrough);
        } while (sym_ == SymPeriod || sym_ == SymLBracket);
      } else if (sym_ == SymLParen) {
        // For a function, LoadValue has already emitted the mark stack, so the order is mark,
        // arguments, call.
        ActualParams(i);
        EmitCall(i);
      } else {
        // A function named without parentheses still needs its call, or the mark stack from
        // LoadValue would be left without one.
        if (e.obj == FuncObj) {
          CheckNoParameters(i);
          EmitCall(i);
        }
        if (!FollowsFactor(sym_)) errors_.SyntaxError(ErrFactorFollow);
      }
      break;
    }
    case SymIntNum:
      NextSymbol();
      code.Emit1(OpLiteral, LiteralIntValue());
      x.typ = IntType;
      break;
    case SymRealNum1:
    case SymRealNum2:
      NextSymbol();
      // The instruction carries the number's index in the table of reals, not the number itself.
      code.Emit1(OpLoadReal, t.EnterReal(LiteralRealValue()));
      x.typ = RealType;
      break;
    case SymString: {
      const std::string literal = StringLiteral();
      double degrees = 0.0;
      // A reader supplied by the host replaces the built-in parser completely; there is no second
      // attempt with the other.
      const bool read = options_.ReadCoordinate ? options_.ReadCoordinate(literal, degrees)
                                                : ParseCoordinate(literal, degrees);
      // After the error a zero is still loaded as a real, so the surrounding expression is checked
      // with the type it expects.
      if (!read) {
        errors_.Error(ErrCoordinate);
        degrees = 0.0;
      }
      code.Emit1(OpLoadReal, t.EnterReal(degrees));
      x.typ = RealType;
      break;
    }
    case SymChar:
      code.Emit1(OpLiteral, CharValue());
      x.typ = CharType;
      break;
    case SymLParen:
      NextSymbol();
      Expression(x, address);
      Expect(SymRParen);
      break;
    case SymNot:
      NextSymbol();
      // NOT takes a single factor, so NOT A = B means (NOT A) = B, and an integer comparison has
      // to be put in parentheses.
      Factor(x, address);
      if (x.typ == BoolType) code.Emit(OpNot);
      else if (x.typ != NoType) errors_.Error(ErrNotBoolean);
      break;
    default:
      // The built-in's compiler receives this compiler to read and emit with, and x for the result
      // type. Without one, the symbol counts as no factor.
      if (IsFunctionBuiltin(sym_) && options_.Builtins) {
        options_.Builtins->CompileFunction(*this, sym_, x);
      } else {
        errors_.SyntaxError(ErrFactor);
      }
      break;
  }
}

// ScriptLoadValue: constants and simple variables by value, structured
// variables by address, functions by their mark stack.
int32_t TScriptCompiler::LoadValue(const std::string& name, TScriptItem& x) {
  TScriptTables& t = program_.Tables;
  TScriptCodeStore& code = program_.Code;
  const int32_t i = t.Locate(name, level_);
  const TScriptIdent& e = t.Ident(i);
  x = TScriptItem{};
  switch (e.obj) {
    case ConstObj:
      // For a real constant adr is an index into the table of reals; for the other types it is the
      // value.
      code.Emit1(e.typ == RealType ? OpLoadReal : OpLiteral, e.adr);
      x.typ = e.typ;
      break;
    case VarObj:
      // When nrm is false the variable's slot holds an address. A simple variable then needs
      // OpLoadIndirect to reach its value, while for a structured one loading the slot already
      // yields the address wanted.
      if (IsStandardType(e.typ)) code.Emit2(e.nrm ? OpLoadValue : OpLoadIndirect, e.lev, e.adr);
      else code.Emit2(e.nrm ? OpLoadAddress : OpLoadValue, e.lev, e.adr);
      x = TScriptItem{e.typ, e.ref};
      break;
    case FuncObj:
      // Only begins the call; the caller must add the arguments and the call itself, as Factor
      // does.
      code.Emit1(OpMarkStack, i);
      x.typ = e.typ;
      break;
    default:
      errors_.Error(ErrNotValue);
      break;
  }
  return i;
}

int32_t TScriptCompiler::VarAddress(const std::string& name, TScriptItem& x) {
  TScriptTables& t = program_.Tables;
  const int32_t i = t.Locate(name, level_);
  x = TScriptItem{};
  // Index 0 stands for no entry, so no code is emitted and x stays empty.
  if (i == 0) return i;
  const TScriptIdent& e = t.Ident(i);
  if (e.obj != VarObj) {
    errors_.Error(ErrNotVariable);
    return i;
  }
  // Unlike LoadValue, simple variables are left as addresses too.
  program_.Code.Emit2(e.nrm ? OpLoadAddress : OpLoadValue, e.lev, e.adr);
  x = TScriptItem{e.typ, e.ref};
  return i;
}

// selector = "." ident | "[" expression { "," expression } "]" .
// A[I, J] and A[I][J] compile alike.
void TScriptCompiler::Selector(TScriptItem& x) {
  if (sym_ == SymPeriod) {
    NextSymbol();
    const int32_t offset = program_.Tables.FieldOffset(x, GetIdent());
    // A field at offset 0 has the same address as its record, so no instruction is needed.
    if (offset != 0) program_.Code.Emit1(OpOffset, offset);
  } else if (sym_ == SymLBracket) {
    NextSymbol();
    // Index narrows x to the element type in each round, so the second index of A[I, J] applies to
    // the row selected by the first.
    for (;;) {
      TScriptItem y;
      Expression(y);
      Index(x, y);
      if (sym_ != SymComma) break;
      NextSymbol();
    }
    Expect(SymRBracket);
  } else {
    errors_.SyntaxError(ErrSelector);
  }
}

// ScriptIndex: the element of array x at index y.
void TScriptCompiler::Index(TScriptItem& x, const TScriptItem& y) {
  // An item without a type is passed over silently, as its fault lies earlier; x stays unchanged
  // in both cases.
  if (x.typ != ArrayType) {
    if (x.typ != NoType) errors_.Error(ErrNotArray);
    return;
  }
  const TScriptArray& a = program_.Tables.Array(x.ref);
  // A wrong index type does not stop here: x still becomes the element, so later selectors are
  // checked against the right type.
  if (y.typ != a.xtyp && y.typ != NoType) errors_.Error(ErrIndexType);
  // Must come before x is overwritten, since x.ref is the array's table index that the instruction
  // carries.
  program_.Code.Emit1(a.elsz == 1 ? OpIndex1 : OpIndex, x.ref);
  x = TScriptItem{a.etyp, a.eref};
}

// ScriptArith: the instruction of a binary operator; x receives the result type.
void TScriptCompiler::Arith(int32_t op, TScriptItem& x, TScriptItem& y) {
  // Both operands' code has been emitted by now, so only conversions and the operation are added.
  // An operand with NoType generally makes the result NoType.
  TScriptCodeStore& code = program_.Code;
  switch (op) {
    case OpIdxAdd:
    case OpIdxSub:
    case OpIdxMul: {
      static constexpr int16_t intOp[] = {OpIntAdd, OpIntSub, OpIntMul};
      static constexpr int16_t realOp[] = {OpRealAdd, OpRealSub, OpRealMul};
      // Relies on the type numbering: every type above RealType is no number, and NoType must not
      // be above it.
      if (x.typ > RealType || y.typ > RealType) {
        errors_.Error(ErrNotNumber);
        x.typ = NoType;
      } else if (x.typ == NoType || y.typ == NoType) {
        x.typ = NoType;
      } else if (x.typ == IntType && y.typ == IntType) {
        code.Emit(intOp[op]);
      } else {
        // Operand 1 floats the left value below the top, 0 the right value on top. So 2 + 1.5
        // gives OpFloat 1, OpRealAdd, and 1.5 + 2 gives OpFloat 0, OpRealAdd.
        if (x.typ == IntType) code.Emit1(OpFloat, 1);
        if (y.typ == IntType) code.Emit1(OpFloat, 0);
        x.typ = RealType;
        code.Emit(realOp[op]);
      }
      break;
    }
    case OpIdxDiv:
    case OpIdxMod:
      // Reals are never converted for these two: 7.0 DIV 2 reports ErrNotInteger.
      if (x.typ == IntType && y.typ == IntType) {
        code.Emit(op == OpIdxDiv ? OpIntDiv : OpIntMod);
      } else {
        if (x.typ != NoType && y.typ != NoType) errors_.Error(ErrNotInteger);
        x.typ = NoType;
      }
      break;
    case OpIdxSlash:
    case OpIdxPower:
      // Integers are floated on both sides, so 7 / 2 is 3.5 and the result is real even for two
      // integers.
      if (x.typ == IntType) {
        code.Emit1(OpFloat, 1);
        x.typ = RealType;
      }
      if (y.typ == IntType) {
        code.Emit1(OpFloat, 0);
        y.typ = RealType;
      }
      if (x.typ == RealType && y.typ == RealType) {
        code.Emit(op == OpIdxSlash ? OpRealDiv : OpRealPower);
      } else if (op == OpIdxPower) {
        errors_.Error(ErrNotNumber);
      } else {
        if (x.typ != NoType && y.typ != NoType) errors_.Error(ErrNotNumber);
        x.typ = NoType;
      }
      break;
    case OpIdxAnd:
    case OpIdxOr:
      if (x.typ == BoolType && y.typ == BoolType) {
        code.Emit(op == OpIdxAnd ? OpAnd : OpOr);
      } else {
        if (x.typ != NoType && y.typ != NoType) errors_.Error(ErrNotBoolean);
        x.typ = NoType;
      }
      break;
    default: {  // relations
      const int32_t r = op - OpIdxEql;
      // Characters and booleans are compared with the integer instructions too.
      if (x.typ == y.typ && IsStandardType(x.typ) && x.typ != RealType) {
        code.Emit(kIntRelation[r]);
      } else {
        // For 3 < 2.5 the left value is floated, then index 12 - 8 = 4 selects OpRealLss.
        if (x.typ == IntType && y.typ == RealType) {
          code.Emit1(OpFloat, 1);
          x.typ = RealType;
        } else if (y.typ == IntType && x.typ == RealType) {
          code.Emit1(OpFloat, 0);
          y.typ = RealType;
        }
        if (x.typ == RealType && y.typ == RealType) code.Emit(kRealRelation[r]);
        else if (x.typ != NoType && y.typ != NoType) errors_.Error(ErrCompare);
      }
      // Set even after an error, so a condition built on this relation does not fail its own type
      // check as well.
      x.typ = BoolType;
      break;
    }
  }
}

}  // namespace zelkor
