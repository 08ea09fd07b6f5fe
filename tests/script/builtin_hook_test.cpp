// The compile side of the built-ins plugs into the statement, factor and
// WRITE parsers through TScriptBuiltinCompiler; a stand-in shows the hook
// carries what a built-in compiler needs.
#include <gtest/gtest.h>

#include <vector>

#include "script_test_support.h"

namespace zelkor {
namespace {

using test_support::CompileScript;

// SQRT(v) -> real, WPTSCLEAR (no arguments), WGS84(v, v) -> text.
class TStandInBuiltins : public TScriptBuiltinCompiler {
 public:
  // Symbols handed to the hook, in call order; an empty list proves that the hook was never
  // reached.
  std::vector<int> seen;

  void CompileStatement(TScriptCompiler& c, int symbol) override {
    seen.push_back(symbol);
    // The hook is called with the built-in's own symbol still current, so each method here
    // consumes it before it reads any argument.
    c.Expect(symbol);
    c.Code().Emit(81);
  }
  void CompileFunction(TScriptCompiler& c, int symbol, TScriptItem& x) override {
    seen.push_back(symbol);
    c.Expect(symbol);
    c.Expect(SymLParen);
    RealValue(c);
    c.Expect(SymRParen);
    // The caller takes the result type from x, so R := SQRT(2) passes the assignment check only
    // because this says real.
    x = TScriptItem{RealType, 0};
    c.Code().Emit(109);
  }
  void CompileText(TScriptCompiler& c, int symbol, TScriptItem& x) override {
    seen.push_back(symbol);
    c.Expect(symbol);
    c.Expect(SymLParen);
    RealValue(c);
    c.Expect(SymComma);
    RealValue(c);
    c.Expect(SymRParen);
    x = TScriptItem{StringType, 0};
    c.Code().Emit(77);
  }

 private:
  static void RealValue(TScriptCompiler& c) {
    TScriptItem v;
    c.Expression(v);
    // An integer argument is converted on the spot: the 2 in SQRT(2) emits 19 and then 21. A real
    // such as R in WGS84(R, 8) needs no conversion.
    if (v.typ == IntType) c.Code().Emit1(OpFloat, 0);
    else if (v.typ != RealType) c.Error(ErrRealRequired);
  }
};

TEST(BuiltinHook, StatementFunctionAndTextBuiltins) {
  TStandInBuiltins builtins;
  const auto r = CompileScript(
      "PROGRAM X; VAR R: REAL; BEGIN R := SQRT(2); WPTSCLEAR; WRITE(WGS84(R, 8)); END.", &builtins);
  EXPECT_EQ(r.errorCount, 0);
  EXPECT_EQ(builtins.seen, (std::vector<int>{138, 91, 152}));
  std::vector<int> ops;
  for (int32_t k = 0; k < r.program->Code.Count; ++k) ops.push_back(r.program->Code.Code[k].Op);
  // R := SQRT(2): address, 19 2, 21 0, 109, store; WRITE(WGS84(...)): the values, 77 and 78.
  EXPECT_EQ(ops, (std::vector<int>{0, 19, 21, 109, 33, 81, 1, 19, 21, 77, 78, 26}));
  // Instruction 10 is the 78 after the text built-in; its operand is the type that CompileText
  // left in x.
  EXPECT_EQ(r.program->Code.Code[10].Operand, StringType);
}

TEST(BuiltinHook, TextBuiltinIsNoFactor) {
  TStandInBuiltins builtins;
  const auto r = CompileScript("PROGRAM X; VAR R: REAL; BEGIN R := WGS84(1, 2); END.", &builtins);
  // The expression parser refuses a text built-in by itself, even with a built-in compiler
  // present, so seen stays empty.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].number, ErrFactor);
  EXPECT_TRUE(builtins.seen.empty());
}

TEST(BuiltinHook, ArgumentErrorsComeFromTheBuiltin) {
  TStandInBuiltins builtins;
  const auto r = CompileScript("PROGRAM X; VAR R: REAL; BEGIN R := SQRT(TRUE); END.", &builtins);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].number, ErrRealRequired);
  EXPECT_FALSE(r.ran);
}

}  // namespace
}  // namespace zelkor
