// Compile errors: numbers, positions and the suppression of follow-on errors.
//
// The compiler never stops at an error: it reports it and goes on as if the
// expected thing had been there. An error is reported only when at least two
// symbols were read since the previous one (reported or not), so a burst of
// faults around one spot yields one message. The counter starts at 2, so the
// first error of every compile is reported, and a compile with an error is
// never run.
//
// Numbers: 0..180 "symbol n expected", 182..204 other syntax errors (at the
// symbol the compiler is looking at), 1100 and above semantic errors (at the
// symbol just passed). The numbers from 1164 up are this compiler's own: the
// checks that keep untrusted scripts from producing code that cannot run safely.
#pragma once

#include <cstdint>
#include <functional>

#include "script/script_scanner.h"

namespace zelkor {

enum TScriptErrorNumber : int32_t {
  ErrParameterItem = 182,      // a parameter group starts with neither VAR nor an identifier
  ErrSignedConstant = 183,     // after a sign, neither a constant name nor a number
  ErrConstant = 184,           // a constant starts with a symbol that cannot start one
  ErrArrayBounds = 185,        // bound list followed by neither "," nor "]"
  ErrTypeSpec = 186,           // a type is neither a name nor ARRAY nor RECORD
  ErrRealValue = 187,          // a real was asked for a symbol that is no real number
  ErrMulOp = 188,
  ErrFactorFollow = 189,       // an identifier in an expression followed by an unexpected symbol
  ErrFactor = 190,             // a factor starts with a symbol that cannot start one
  ErrAddOp = 191,
  ErrRelOp = 192,
  ErrWriteWidth = 193,         // after a WRITE value and its width, neither "," nor ")"
  ErrWriteValue = 194,         // after a WRITE value, neither ":", "," nor ")"
  ErrWriteItem = 195,          // a WRITE argument starts with a symbol that cannot start one
  ErrSelector = 196,
  ErrStandardProc = 197,       // a built-in statement this build cannot compile
  ErrForDirection = 198,       // FOR without TO or DOWNTO
  ErrIfFollow = 199,           // IF without ELSE followed by none of ; END ELSE UNTIL
  ErrCallFollow = 200,         // identifier statement followed by none of ( ; END ELSE UNTIL
  ErrStatement = 201,          // a symbol that cannot start a statement
  ErrProcDecl = 202,
  ErrBlockSkip = 203,          // a symbol between a block's declarations and its BEGIN
  ErrProgramSkip = 204,        // a symbol between the program's last END and "."

  ErrNotDeclared = 1100,
  ErrDuplicate = 1101,
  ErrFunctionType = 1115,
  ErrConditionType = 1117,
  ErrForVariableType = 1118,
  ErrForValueType = 1119,
  ErrNotConstant = 1125,
  ErrIndexType = 1126,
  ErrBounds = 1127,
  ErrNotArray = 1128,
  ErrNotTypeName = 1129,
  ErrUndefinedType = 1130,
  ErrNotRecord = 1131,
  ErrNotBoolean = 1132,
  ErrNotNumber = 1133,
  ErrNotInteger = 1134,
  ErrCompare = 1135,
  ErrArgumentType = 1136,
  ErrNotVariable = 1137,
  ErrArgumentCount = 1139,
  ErrReadType = 1140,
  ErrWriteType = 1141,
  ErrDecimalsNotReal = 1142,
  ErrWidthNotInteger = 1143,
  ErrNotValue = 1144,
  ErrNotAssignable = 1145,
  ErrAssignType = 1146,
  ErrMainTooLarge = 1149,
  ErrRealRequired = 1159,
  ErrIntegerRequired = 1160,
  ErrCharRequired = 1161,
  ErrCoordinate = 1162,
  ErrTextRequired = 1163,

  // This compiler's own numbers.
  ErrNumberRange = 1164,       // an integer literal beyond 32 bits, or a real beyond the double range
  ErrNestingTooDeep = 1165,    // statements, expressions, types or blocks nested too deeply
  ErrTypeTooLarge = 1166,      // a type larger than the whole data stack
  ErrTableOverflowBase = 1170, // + n: compiler table n is full (1 identifiers ... 7 strings)
};

// Called for every reported error with its number and the symbol's line,
// column and position.
using TScriptErrorHook = std::function<void(int32_t number, int32_t line, int32_t column, int32_t position)>;

class TScriptErrorReporter {
 public:
  TScriptErrorReporter(const TScriptScanner& scanner, TScriptErrorHook hook) : scanner_(scanner), hook_(std::move(hook)) {}

  void StartCompile() {
    suppression_ = 2;
    count_ = 0;
  }
  // One more symbol read.
  void SymbolRead() {
    if (suppression_ < 2) ++suppression_;
  }
  // ScriptError: at the symbol just passed.
  void Error(int32_t number) { Report(number, scanner_.Previous()); }
  // ScriptSyntaxError: at the symbol the compiler is looking at.
  void SyntaxError(int32_t number) { Report(number, scanner_.Current()); }

  // Errors reported in this compile. The compiler counts them itself, so a
  // host hook that forgets to count cannot make a faulty script run.
  int32_t Count() const { return count_; }

 private:
  void Report(int32_t number, const TScriptSymbolPos& at) {
    if (suppression_ >= 2) {
      ++count_;
      if (hook_) hook_(number, at.line, at.column, at.position);
    }
    suppression_ = 0;
  }

  const TScriptScanner& scanner_;
  TScriptErrorHook hook_;
  int32_t suppression_ = 2;
  int32_t count_ = 0;
};

}  // namespace zelkor
