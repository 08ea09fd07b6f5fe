// P-code: the instruction format and the code store.
//
//   TScriptInstruction
//   +--------+-------+-----------+-----------+
//   | Op     | Level | Operand   | Index     |
//   | 16 bit | 8 bit | 32 bit    | 32 bit    |
//   | opcode | level | see below | see below |
//   +--------+-------+-----------+-----------+
//
// Op is 0..185. Level is a static level (display index) for the load
// instructions, read as signed 8 bits. Operand is an address offset, jump
// target, literal, table index, length or type code, by opcode. Index carries
// a table index that may not fit Level's 8 bits: the identifier index of READ
// and the first string index of BASISTODEZIMAL; Level keeps its low 8 bits,
// which is what the listing shows. The interpreter reads Index.
//
// The store holds at most 2000 instructions; the compiler patches jump
// operands in place through Code, using Count as the next instruction's index.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zelkor {

struct TScriptTables;

// Opcodes the compiler emits (the built-in routines use 60..185 besides).
enum TScriptOpcode : int16_t {
  OpLoadAddress = 0,      // Level x, Operand y: push display[x] + y
  OpLoadValue = 1,        // push s[display[x] + y]
  OpLoadIndirect = 2,     // push s[s[display[x] + y]]
  OpUpdateDisplay = 3,    // rebuild display levels y down to x + 1 from static links
  OpOffset = 5,           // s[t] += y (record field)
  OpJump = 6,             // pc := y
  OpJumpIfFalse = 7,      // if not s[t]: pc := y; pop
  OpForUpFirst = 9,       // FOR ... TO: first test, exit to y
  OpForUpNext = 10,       // FOR ... TO: next step, loop to y
  OpForDownFirst = 11,    // FOR ... DOWNTO: first test
  OpForDownNext = 12,     // FOR ... DOWNTO: next step
  OpMarkStack = 13,       // y = identifier of the called block: reserve its frame header
  OpCall = 14,            // y = psze - 1 of the callee
  OpIndex1 = 15,          // y = ArrayTable index, element size 1
  OpIndex = 16,           // y = ArrayTable index
  OpLoadBlock = 17,       // y cells from the address on top
  OpCopyBlock = 18,       // y cells from s[t] to s[t-1]
  OpLiteral = 19,         // push the integer y
  OpLoadReal = 20,        // push RealTable[y]
  OpFloat = 21,           // convert the integer at depth y to real
  OpRead = 22,            // Index = identifier, Operand = type code
  OpWriteString = 23,     // y = StringTable index, s[t] = length
  OpWriteValue = 24,      // y = type code
  OpWriteWidth = 25,      // y = type code, s[t] = width
  OpHalt = 26,
  OpExitProcedure = 27,
  OpExitFunction = 28,
  OpLoadThrough = 29,     // s[t] := s[s[t]]
  OpNot = 30,
  OpNegate = 31,
  OpWriteReal = 32,       // value, width, decimals
  OpStore = 33,           // s[s[t-1]] := s[t]; pop 2
  OpRealEql = 34, OpRealNeq = 35, OpRealLss = 36, OpRealLeq = 37, OpRealGtr = 38, OpRealGeq = 39,
  OpIntEql = 40, OpIntNeq = 41, OpIntLss = 42, OpIntLeq = 43, OpIntGtr = 44, OpIntGeq = 45,
  OpOr = 46, OpIntAdd = 47, OpIntSub = 48, OpRealAdd = 49, OpRealSub = 50, OpAnd = 51,
  OpIntMul = 52, OpIntDiv = 53, OpIntMod = 54, OpRealMul = 55, OpRealDiv = 56,
  OpReadln = 57,
  OpWriteln = 58,
  OpRealPower = 59,
  OpWriteText = 78,       // write a text value made by a text built-in
  OpRealNegate = 133,
};

struct TScriptInstruction {
  int16_t Op = 0;
  int8_t Level = 0;
  int32_t Operand = 0;
  int32_t Index = 0;
};

struct TScriptCodeStore {
  static constexpr int32_t Capacity = 2000;

  std::array<TScriptInstruction, Capacity + 1> Code{};
  int32_t Count = 0;
  // Where a full store is reported (ScriptFatal 6); may be null.
  TScriptTables* Tables = nullptr;

  // NewCodeStore: empty and zero-filled.
  void Clear();

  // ScriptEmit, ScriptEmit1, ScriptEmit2: append one instruction; the level
  // is stored as its low 8 bits. A full store reports and stores nothing.
  void Emit(int32_t op) { Append(op, 0, 0, 0); }
  void Emit1(int32_t op, int32_t operand) { Append(op, 0, operand, 0); }
  void Emit2(int32_t op, int32_t level, int32_t operand) { Append(op, level, operand, 0); }
  // An instruction carrying a table index wider than Level.
  void EmitIndexed(int32_t op, int32_t index, int32_t operand) { Append(op, index, operand, index); }

  // Sets the operand of an emitted jump to the next instruction's index.
  void PatchToHere(int32_t at) {
    if (at >= 0 && at < Count) Code[at].Operand = Count;
  }

  // ListScriptCode: five instructions a line, each line led by its first index.
  void List(std::string& out) const;

 private:
  void Append(int32_t op, int32_t level, int32_t operand, int32_t index);
};

}  // namespace zelkor
