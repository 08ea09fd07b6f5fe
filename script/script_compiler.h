// The one-pass recursive-descent compiler: script source to p-code.
//
// ScriptParse compiles a script into a TScriptProgram (tables and code store,
// which the interpreter reads) and, when no error was counted, hands the
// program to the run hook. Errors are reported through the error hook and
// compiling goes on (see script_errors.h).
//
// Untrusted sources cannot hurt the compiler: every table access is checked,
// sizes are computed in 64 bits, and nesting deeper than MaxNesting is a
// compile error instead of a C++ stack overflow. The compile runs on a thread
// with a large stack of its own (script_compile_thread.h): the error hook,
// the built-in compilers and the coordinate reader are called there while
// the caller waits, so they must not touch windows; the run hook is called
// on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "script/script_code.h"
#include "script/script_errors.h"
#include "script/script_scanner.h"
#include "script/script_tables.h"

namespace zelkor {

// One compiled script: what the interpreter reads.
struct TScriptProgram {
  TScriptTables Tables;
  TScriptCodeStore Code;
  std::string ProgramName;  // the heading's name, upper case, at most 10 characters
  int32_t ErrorCount = 0;
};

class TScriptCompiler;

// The compile side of the built-in routines plugs in here. Each routine is
// called with the built-in's keyword as the current symbol and must consume it.
class TScriptBuiltinCompiler {
 public:
  virtual ~TScriptBuiltinCompiler() = default;
  // Statement built-ins (symbols 32..103).
  virtual void CompileStatement(TScriptCompiler& c, int symbol) = 0;
  // Function built-ins (109..151, 157, 158): x receives the result type.
  virtual void CompileFunction(TScriptCompiler& c, int symbol, TScriptItem& x) = 0;
  // Text built-ins (152..156), as WRITE arguments: x receives StringType.
  virtual void CompileText(TScriptCompiler& c, int symbol, TScriptItem& x) = 0;
};

// Reads a string literal in an expression (quotes included) as degrees.
using TScriptCoordinateReader = std::function<bool(const std::string& text, double& degrees)>;

struct TScriptCompileOptions {
  TScriptErrorHook ErrorHook;
  // Without a reader of its own the compiler uses ParseCoordinate.
  TScriptCoordinateReader ReadCoordinate;
  // Without built-ins every built-in name is a syntax error.
  TScriptBuiltinCompiler* Builtins = nullptr;
  // Compile-and-run: called with the program when the compile counted no error.
  std::function<void(TScriptProgram&)> Run;
};

// Compiles source (the host appends CR LF, see script_scanner.h) into program,
// starting from empty tables; runs it when error-free. Returns the number of
// errors counted.
int32_t ScriptParse(const std::string& source, TScriptProgram& program, const TScriptCompileOptions& options);

class TScriptCompiler {
 public:
  // Statements, expressions, types and blocks nested deeper than this are
  // error 1165: far beyond what scripts write (an ELSE-IF chain does not
  // nest), small enough for the compile thread's stack.
  static constexpr int32_t MaxNesting = 5000;
  // The limit when the compile has to run on the caller's stack.
  static constexpr int32_t MaxNestingOnCallerStack = 200;

  TScriptCompiler(TScriptProgram& program, TScriptScanner& scanner, const TScriptCompileOptions& options);

  // ScriptCompile: the whole program, from the first symbol on; nesting
  // deeper than maxNesting is error 1165. Does not run the program.
  void Compile(int32_t maxNesting = MaxNesting);

  // --- The services that built-in compilers use. ---
  int Sym() const { return sym_; }
  int32_t Level() const { return level_; }
  TScriptTables& Tables() { return program_.Tables; }
  TScriptCodeStore& Code() { return program_.Code; }
  TScriptScanner& Scanner() { return scanner_; }
  TScriptErrorReporter& Errors() { return errors_; }

  void NextSymbol();
  void Expect(int symbol);
  // ScriptGetIdent: expects an identifier; its first 10 characters, upper case.
  std::string GetIdent();
  void Error(int32_t number) { errors_.Error(number); }
  void SyntaxError(int32_t number) { errors_.SyntaxError(number); }

  void Expression(TScriptItem& x, bool address = false);
  // ScriptVarAddress: a plain variable's address; its identifier index.
  int32_t VarAddress(const std::string& name, TScriptItem& x);
  // ScriptStringLiteral: expects a string literal; its raw text with quotes
  // (at most 255 characters).
  std::string StringLiteral();

 private:
  // Counts one level of nesting; past MaxNesting the compile is abandoned.
  class TNesting {
   public:
    explicit TNesting(TScriptCompiler& c);
    ~TNesting() { --c_.depth_; }
    bool Ok() const { return ok_; }

   private:
    TScriptCompiler& c_;
    bool ok_;
  };

  // Declarations and blocks.
  void Block(int32_t owner, bool isFunction);
  void ProcDecl();
  void ParamList(int32_t& dataCounter);
  void ParamItem(int32_t& dataCounter);
  void VarDecl(int32_t& dataCounter);
  void TypeDecl();
  void ConstDecl();
  TScriptTypeDesc TypeName(const std::string& name);
  TScriptTypeDesc TypeSpec();
  TScriptTypeDesc ArrayTypeSpec();
  struct TConstant {
    int32_t typ = NoType;
    int32_t i = 0;
    double r = 0.0;
  };
  TConstant Constant();
  int32_t IntValue();
  double RealValue();
  int32_t LiteralIntValue();
  double LiteralRealValue();
  int32_t CharValue();

  // Statements.
  void Statement();
  void AssignOrCall();
  void Compound();
  void IfStatement();
  void RepeatStatement();
  void WhileStatement();
  void ForStatement();
  void StandardProc();
  void ReadItem();
  void WriteItem();
  void WriteValue();
  void Store(const TScriptItem& x, const TScriptItem& y);
  void ActualParams(int32_t callee);
  void ValueParam(int32_t parameter, const TScriptItem& x);
  void EmitCall(int32_t callee);
  void CheckNoParameters(int32_t callee);

  // Expressions.
  void SimpleExpression(TScriptItem& x, bool address);
  void Term(TScriptItem& x, bool address);
  void Factor(TScriptItem& x, bool address);
  int32_t LoadValue(const std::string& name, TScriptItem& x);
  void Selector(TScriptItem& x);
  void Index(TScriptItem& x, const TScriptItem& y);
  void Arith(int32_t op, TScriptItem& x, TScriptItem& y);

  void Abandon();

  TScriptProgram& program_;
  TScriptScanner& scanner_;
  const TScriptCompileOptions& options_;
  TScriptErrorReporter errors_;
  int sym_ = SymEOF;
  int32_t level_ = 1;
  int32_t depth_ = 0;
  int32_t maxNesting_ = MaxNesting;
  bool abandoned_ = false;
};

}  // namespace zelkor
