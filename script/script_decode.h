// Which instructions run as one step: the loop's handler numbers and the
// decoder that chooses, for each instruction, its plain handler or a fused
// one covering the run of instructions that starts there.
//
// Handler numbers 0..185 are the opcodes themselves; the fused forms take the
// numbers the machine leaves free (186..254) and those past the opcodes' byte.
// A new fused form: a number here, its pattern in DecodeHandler
// (script_decode.cpp), its handler in one of the script_fused_*.inc files and
// its row in the table of script_interpreter.cpp.
#pragma once

#include <cstdint>

#include "script/script_code.h"

namespace zelkor {

// Fused sequences: one handler runs a common run of instructions at once
// when its checks pass, else the first instruction runs alone. A jump into the
// middle of a sequence runs the plain instructions there, so the code and its
// indexes stay as compiled.
enum : uint8_t {
  // An array element by a variable, or a variable plus or minus a literal:
  // [load address,] load value, [literal, add or subtract,] index[, load
  // through]. Eight handlers, by FuseElementAddress, FuseElementPlus and
  // FuseElementLoad added to FuseElement.
  FuseElement = 186,
  FuseFloatReal = 194,      // float the top, real operation (4, by kRealOps): an integer right operand
  FuseCompareJump = 200,  // load value, literal, integer comparison, jump if false
  FuseIncrement = 201,    // x := x + literal (or - literal)
  FuseLoadLiteral = 202,  // load value, literal
  FuseLoadLoad = 203,     // load value, load value
  FuseAddressLoad = 204,  // load address, load value
  FuseAddVariable = 205,  // x := x + y (or - y)
  FuseIndexStore = 206,   // index (element size 1), literal, store: a[i] := literal
  FuseIncrementLoop = 207,  // x := x + literal as the whole body of a FOR ... TO loop, with its step
  FuseJumpCompare = 208,    // jump back to a fused compare and jump (the test of a WHILE loop)
  FuseArrayStore = 209,     // load address, load value, index (size 1), literal, store: a[i] := literal
  FuseArrayTest = 210,      // load address, load value, index (size 1), load through, jump if false
  FuseLoadArith = 211,      // load value, literal, add or subtract: push x + literal
  FuseAssign = 212,         // load address, load value, store: x := y
  FuseCallArith = 213,      // mark stack, load value, literal, add or subtract, call: f(x + literal)
  FuseJumpExit = 214,       // jump to the end of a routine
  FuseAddressCall = 216,    // load address, then a fused call f(x + literal): x := f(y + literal)
  KnownJump = 217,          // a jump whose target is inside the code
  KnownForUpNext = 218,     // a FOR ... TO step whose target is inside the code
  KnownForDownNext = 219,   // a FOR ... DOWNTO step whose target is inside the code
  // An operand pushed and used at once by the next instruction:
  FuseLiteralOp = 220,      // literal, integer operation (11 handlers, by kIntOps)
  FuseVariableOp = 231,     // load value, integer operation (11)
  FuseVariableReal = 242,   // load value, real operation (4, by kRealOps)
  FuseIndexLoad = 248,      // index, load through: the element
  FuseOffsetLoad = 249,     // offset, load through: the record field
  PlainDefault = 255,     // no instruction of the machine
};

// Handlers past the opcodes' byte.
enum : uint16_t {
  // A real constant (a real literal, or an integer literal floated) and the
  // real operation or comparison using it (10, by kRealConstantOps).
  FuseRealConstant = 256,
  FuseRealPush = 266,       // integer literal, float: the real pushed
  // load value, load value, operation: the result pushed
  FuseTwoVariables = 267,   // integer operation (11, by kIntOps)
  FuseTwoReals = 278,       // real operation (4, by kRealOps)
  HandlerCount = 282,
};

// The operations a pushed operand fuses with, in handler order.
constexpr int16_t kIntOps[] = {OpIntAdd, OpIntSub, OpIntMul, OpIntEql, OpIntNeq, OpIntLss,
                               OpIntLeq, OpIntGtr, OpIntGeq, OpIntDiv, OpIntMod};
constexpr int16_t kRealOps[] = {OpRealAdd, OpRealSub, OpRealMul, OpRealDiv};
constexpr int16_t kRealConstantOps[] = {OpRealAdd, OpRealSub, OpRealMul, OpRealDiv, OpRealEql,
                                        OpRealNeq, OpRealLss, OpRealLeq, OpRealGtr, OpRealGeq};

constexpr uint8_t FuseElementAddress = 4, FuseElementPlus = 2, FuseElementLoad = 1;

// The handler of an instruction run alone, as compiled: its opcode (a
// built-in routine's opcode reaches the loop's default handler).
template <class TInstruction>
uint8_t PlainOf(const TInstruction& in) {
  const int32_t op = in.Op & 0xFF;
  return op <= 185 ? static_cast<uint8_t>(op) : static_cast<uint8_t>(PlainDefault);
}

// A literal and the addition or subtraction that uses it, at k.
inline bool IsPlusLiteral(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  return k + 1 < count && c[k].Op == OpLiteral && (c[k + 1].Op == OpIntAdd || c[k + 1].Op == OpIntSub);
}

// The handler for the instruction at k: a fused one when the instructions
// from k match its run, else the instruction's own.
uint16_t DecodeHandler(const TScriptInstruction* c, uint32_t k, uint32_t count);

}  // namespace zelkor
