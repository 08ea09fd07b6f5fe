// The post-mortem report after a run that did not end normally: where it
// stopped, why, and the simple variables of the active frames.
#include "script/script_machine.h"
#include "script/script_output.h"

namespace zelkor {
namespace {

// The user's word where there is one, else the built-in one.
std::string_view Word(const std::string& own, std::string_view builtIn) {
  return own.empty() ? builtIn : std::string_view(own);
}

}  // namespace

void TScriptMachine::Report() {
  static const TScriptReportWords kBuiltIn;
  const TScriptReportWords& words = control_.ReportWords ? *control_.ReportWords : kBuiltIn;
  Write("\r\n");
  Write(Word(words.HaltAt, "halt at"));
  Write(" ");
  ScriptWriteInt(output_, currentIndex_, 0);
  Write(" ");
  Write(Word(words.BecauseOf, "because of"));
  Write(" ");
  if (state_ == RunFailure) {
    Write(failureText_);
  } else {
    const bool known = state_ >= 0 && state_ < static_cast<int32_t>(words.States.size());
    Write(known ? Word(words.States[static_cast<size_t>(state_)], ScriptRunStateText(state_)) : std::string_view());
    // A routine that refused gives its reason after the fixed text.
    if (!failureText_.empty()) {
      Write(": ");
      Write(failureText_);
    }
  }
  Write("\r\n");

  // The nine innermost frames, then the main program's frame. Every address
  // is checked and the walk is capped, whatever the stack holds.
  const TScriptTables& tables = program_.Tables;
  const uint64_t undefined = ScriptUndefinedBits();
  int32_t h = b_;
  int32_t k = 10;
  for (int32_t frames = 0; frames < 11; ++frames) {
    if (--k == 0) h = 0;
    if (h < 0 || h + 4 > StackCells) break;
    const TScriptIdent& block = tables.Ident(S(h + 4).i);
    Write("\r\n");
    if (h != 0) {
      Write(" ");
      Write(block.name);
      Write(" ");
      Write(Word(words.CalledAt, "called at"));
      Write(" ");
    }
    ScriptWriteInt(output_, Wrap32(static_cast<int64_t>(S(h + 1).i) - 1), 0);
    Write("\r\n");
    int32_t ident = tables.Block(block.ref).last;
    for (int32_t n = 0; ident != 0 && n <= TScriptTables::IdentCapacity; ++n) {
      const TScriptIdent& v = tables.Ident(ident);
      if (v.obj == VarObj && IsStandardType(v.typ)) {
        Write("    ");
        Write(v.name);
        Write(" = ");
        int64_t address = static_cast<int64_t>(h) + v.adr;
        if (!v.nrm) address = (address >= 1 && address <= StackCells) ? S(static_cast<int32_t>(address)).i : 0;
        if (v.typ != NoType && address >= 1 && address <= StackCells) {
          const TScriptStackCell& cell = S(static_cast<int32_t>(address));
          if (cell.bits == undefined) {
            Write(Word(words.Undefined, "undefined"));
          } else {
            switch (v.typ) {
              case IntType: ScriptWriteInt(output_, cell.i, 0); break;
              case RealType: ScriptWriteReal(output_, cell.r, 0, 0); break;
              case BoolType: ScriptWriteBool(output_, cell.i != 0, 0); break;
              default: output_ += static_cast<char>(cell.i & 0xFF); break;
            }
          }
        }
        Write("\r\n");
      }
      ident = v.link;
    }
    h = S(h + 3).i;
    if (h < 0) break;
  }
}

}  // namespace zelkor
