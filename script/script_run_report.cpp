// The post-mortem report after a run that did not end normally: where it
// stopped, why, and the simple variables of the active frames.
#include "script/script_machine.h"
#include "script/script_output.h"

namespace zelkor {

void TScriptMachine::Report() {
  Write("\r\nhalt at ");
  ScriptWriteInt(output_, currentIndex_, 0);
  Write(" because of ");
  Write(state_ == RunFailure ? std::string_view(failureText_) : ScriptRunStateText(state_));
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
      Write(" called at ");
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
            Write("undefined");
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
