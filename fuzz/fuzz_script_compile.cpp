// Compiles arbitrary bytes as a script: no crash, no sanitizer report, and
// every failure a counted compile error (a compile that reports nothing must
// leave a complete, runnable program).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "script/script_compiler.h"

using namespace zelkor;

namespace {

void CheckCompile(const std::string& source) {
  static auto program = std::make_unique<TScriptProgram>();
  int32_t reported = 0;
  bool ran = false;
  TScriptCompileOptions options;
  options.ErrorHook = [&](int32_t number, int32_t line, int32_t column, int32_t position) {
    ++reported;
    if (line < 1 || position < 0) std::abort();
  };
  options.Run = [&](TScriptProgram&) { ran = true; };
  const int32_t errors = ScriptParse(source + "\r\n", *program, options);

  if (errors != reported || errors != program->ErrorCount) std::abort();
  if (ran != (errors == 0)) std::abort();
  const TScriptCodeStore& code = program->Code;
  const TScriptTables& t = program->Tables;
  if (code.Count < 0 || code.Count > TScriptCodeStore::Capacity) std::abort();
  if (errors == 0) {
    // A program that may run: every table index it carries is in range.
    if (code.Count == 0 || code.Code[code.Count - 1].Op != OpHalt) std::abort();
    if (t.BlockTable[TScriptTables::MainBlock].vsze > TScriptTables::StackCells) std::abort();
    for (int32_t k = 0; k < code.Count; ++k) {
      const TScriptInstruction& i = code.Code[k];
      switch (i.Op) {
        case OpJump: case OpJumpIfFalse: case OpForUpFirst: case OpForUpNext: case OpForDownFirst:
        case OpForDownNext:
          if (i.Operand < 0 || i.Operand > code.Count) std::abort();
          break;
        case OpIndex1: case OpIndex:
          if (i.Operand < 1 || i.Operand > t.ArrayCount) std::abort();
          break;
        case OpMarkStack: {
          // Only procedures and functions are called, each with its own block.
          if (i.Operand < 1 || i.Operand > t.IdentCount) std::abort();
          const TScriptIdent& callee = t.IdentTable[i.Operand];
          if (callee.obj != ProcObj && callee.obj != FuncObj) std::abort();
          if (callee.ref < 3 || callee.ref > t.BlockCount) std::abort();
          if (callee.adr < 0 || callee.adr >= code.Count) std::abort();
          break;
        }
        case OpCall:
          if (i.Operand < 4) std::abort();
          break;
        case OpLoadBlock: case OpCopyBlock:
          if (i.Operand < 0 || i.Operand > TScriptTables::StackCells) std::abort();
          break;
        case OpRead:
          if (i.Index < 1 || i.Index > t.IdentCount) std::abort();
          break;
        case OpLoadReal:
          if (i.Operand < 1 || i.Operand > t.RealCount) std::abort();
          break;
        case OpWriteString:
          if (i.Operand < 0 || i.Operand > t.StringCount) std::abort();
          break;
        case OpLoadAddress: case OpLoadValue: case OpLoadIndirect: case OpUpdateDisplay:
          if (i.Level < 0 || i.Level > TScriptTables::MaxLevel) std::abort();
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckCompile(bytes);
  // The same bytes after a program heading reach the declarations and
  // statements without the fuzzer having to find the heading first.
  CheckCompile("PROGRAM F;\r\n" + bytes);
  return 0;
}
