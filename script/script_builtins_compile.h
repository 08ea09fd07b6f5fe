// The compile side of the built-in routines: one table row per routine with
// its keyword symbol, opcode, argument kinds and result type, and one parser
// that compiles every row into its arguments and exactly one instruction.
#pragma once

#include "script/script_compiler.h"

namespace zelkor {

class TScriptBuiltins : public TScriptBuiltinCompiler {
 public:
  void CompileStatement(TScriptCompiler& c, int symbol) override;
  void CompileFunction(TScriptCompiler& c, int symbol, TScriptItem& x) override;
  void CompileText(TScriptCompiler& c, int symbol, TScriptItem& x) override;
};

// The built-in compilers of the script language, shared by every compile.
TScriptBuiltinCompiler& ScriptBuiltins();

// The keyword of the built-in an opcode runs ("WGS84TOUTM"); empty for an
// opcode that is no built-in.
std::string_view ScriptBuiltinName(int32_t opcode);

}  // namespace zelkor
