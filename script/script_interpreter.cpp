// The interpreter: the machine's helpers, its loop with the dispatch table and
// the macros every handler uses, and the run around it. The handlers' bodies
// live in the files the loop includes, by family:
// script_ops_*.inc the instructions as compiled, script_fused_*.inc the fused
// forms chosen by the decoder (script_decode.cpp).
//
// A new instruction: its opcode in script_code.h, the compiler emitting it,
// its handler in the family file it belongs to, and its row in the table
// below. A new fused form: its handler number in script_decode.h, its pattern
// in DecodeHandler, its handler in a script_fused_*.inc file and its row in
// the table below (with its store and jump twins in `variants` where it has
// them).
//
// The machine's helpers stay in this file with the loop: where the compiler
// sees their bodies it keeps more of the loop's state in registers, and the
// benchmark of the script programs measured the loop slower with them apart.
#include "script/script_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "script/script_decode.h"
#include "script/script_machine.h"
#include "script/script_output.h"

namespace zelkor {

namespace {

constexpr int32_t kDefaultWidths[] = {0, 10, 22, 10, 1};

int32_t DefaultWidth(int32_t type) { return (type >= 0 && type <= CharType) ? kDefaultWidths[type] : 0; }

// 32-bit two's-complement arithmetic without undefined behaviour.
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// A cell's value as the operations read it, and a result written as the
// instructions write it (integers and truth values into the low four bytes).
template <class T>
T CellValue(const TScriptStackCell& cell) {
  if constexpr (std::is_same_v<T, double>) return cell.r;
  else return cell.i;
}
inline void SetCellValue(TScriptStackCell& cell, double v) { cell.r = v; }
inline void SetCellValue(TScriptStackCell& cell, int32_t v) { cell.i = v; }
inline void SetCellValue(TScriptStackCell& cell, bool v) { cell.i = v ? 1 : 0; }

// An instruction as the loop runs it: its handler chosen before the run, and
// what it needs from the instruction, looked up once: Aux is the frame size
// of a MarkStack and the element size of an index, Low and High an index's
// bounds, Addend what a load value followed by a literal and an addition or
// subtraction adds. The slot past the last instruction reports a run off the
// end of the code.
struct TScriptSlot {
  const void* Handler;
  int32_t Operand;
  int32_t Aux;
  int32_t Low;
  int32_t High;
  int32_t Addend;
  int16_t Op;
  int8_t Level;
  double Real;  // a real constant operand
};

}  // namespace

TScriptMachine::TScriptMachine(const TScriptProgram& program, const TScriptHooks& hooks, std::string& output,
                               const TScriptRunControl& control)
    : program_(program), hooks_(hooks), output_(output), control_(control),
      stack_(static_cast<size_t>(StackCells + 1 + 2 * Margin)) {}

TScriptStackCell& TScriptMachine::At(int64_t address) {
  if (address < 1 || address > StackCells) throw TScriptRunError(RunStorageOverflow, "");
  return S(static_cast<int32_t>(address));
}

int32_t& TScriptMachine::Display(int32_t level) {
  if (level < 0 || level > TScriptTables::MaxLevel) throw TScriptRunError(RunStorageOverflow, "");
  return display_[static_cast<size_t>(level)];
}

std::string TScriptMachine::Literal(int32_t index, int32_t length) const {
  const auto& table = program_.Tables.StringTable;
  if (index < 0 || length < 0 || static_cast<int64_t>(index) + length > static_cast<int64_t>(table.size()))
    throw TScriptRunError(RunFailure, ScriptFailureText(TScriptFailure::StringOutsideTable));
  return std::string(table.data() + index, static_cast<size_t>(length));
}

int32_t TScriptMachine::NewText(std::string text) {
  texts_.push_back(std::move(text));
  return static_cast<int32_t>(texts_.size() - 1);
}

void TScriptMachine::Fail(int32_t state, std::string text) {
  state_ = state;
  failureText_ = std::move(text);
}

void TScriptMachine::Fail(int32_t state, TScriptFailure failure) { Fail(state, ScriptFailureText(failure)); }

bool TScriptMachine::Count(int64_t columns) {
  columns_ += columns;
  if (columns_ > MaxColumns) {
    Fail(RunLineTooLong);
    return false;
  }
  return true;
}

bool TScriptMachine::PollStop() {
  if ((control_.StopRequest && control_.StopRequest->load(std::memory_order_relaxed)) ||
      (control_.Poll && control_.Poll()) || (control_.StepLimit != 0 && steps_ >= control_.StepLimit))
    Fail(RunStoppedByUser);
  return state_ != RunRunning;
}

void TScriptMachine::Start() {
  const TScriptTables& tables = program_.Tables;
  S(1).i = 0;
  S(2).i = 0;
  S(3).i = -1;
  S(4).i = tables.Block(1).last;
  b_ = 0;
  display_.fill(0);
  t_ = tables.Block(TScriptTables::MainBlock).vsze - 1;
  pc_ = tables.Ident(S(4).i).adr;
  if (t_ < 4 || t_ > StackCells) {
    Fail(RunStorageOverflow);
    t_ = 4;
    return;
  }
  const uint64_t undefined = ScriptUndefinedBits();
  for (int32_t k = 5; k <= t_; ++k) S(k).bits = undefined;
}

void TScriptMachine::WriteValue(const TScriptStackCell& cell, int32_t type, int32_t width) {
  if (cell.bits == ScriptUndefinedBits()) {
    Write("undefined");
    return;
  }
  switch (type) {
    case IntType: ScriptWriteInt(output_, cell.i, width); break;
    case RealType: ScriptWriteReal(output_, cell.r, std::max(width, 0), 0); break;
    case BoolType: ScriptWriteBool(output_, cell.i != 0, width); break;
    case CharType: ScriptWriteText(output_, std::string(1, static_cast<char>(cell.i & 0xFF)), width); break;
    default: break;
  }
}

void TScriptMachine::Read(int32_t ident, int32_t type) {
  TScriptStackCell& target = At(S(t_).i);
  const std::string name = program_.Tables.Ident(ident).name;
  if (!hooks_.GetInputValue || !hooks_.AskInput) throw std::runtime_error("READ: no input host");
  std::string text;
  hooks_.GetInputValue(name, text);
  if (!hooks_.AskInput(name, text)) {
    Fail(RunFinished);
    return;
  }
  try {
    switch (type) {
      case IntType: {
        int32_t v = 0;
        if (!ScriptReadInteger(text, v)) throw std::invalid_argument("integer");
        target.i = v;
        break;
      }
      case RealType: {
        double v = 0.0;
        if (!ScriptReadValue(text, v)) throw std::invalid_argument("real");
        target.r = v;
        break;
      }
      case BoolType: {
        bool v = false;
        if (!ScriptReadBoolean(text, v)) throw std::invalid_argument("boolean");
        target.i = v ? 1 : 0;
        break;
      }
      case CharType:
        if (text.empty()) throw std::invalid_argument("char");
        target.i = static_cast<unsigned char>(text[0]);
        break;
      default:
        throw std::invalid_argument("type");
    }
    if (!hooks_.SetInputValue) throw std::runtime_error("no input host");
    hooks_.SetInputValue(name, text);
  } catch (...) {
    Fail(RunInvalidData);
    return;
  }
  --t_;
}

// The machine registers (top, base, instruction, step count) live in
// locals while the loop runs: stores into stack cells could otherwise alias
// the members and force a reload on every instruction. They are written back
// before anything that reads them (READ, built-ins, the poll, a failure).
void TScriptMachine::Loop() {
  const TScriptTables& tables = program_.Tables;
  const TScriptInstruction* const code = program_.Code.Code.data();
  const uint32_t count = static_cast<uint32_t>(std::clamp(program_.Code.Count, 0, TScriptCodeStore::Capacity));
  TScriptStackCell* const s = &S(0);
  const uint64_t undefined = ScriptUndefinedBits();
  // The top as wide as a pointer: it indexes the stack with no widening in
  // every instruction, and the compiler keeps it in a register more often.
  int64_t t = t_;
  int32_t b = b_;
  // Steps are counted down to the next poll: steps = nextPoll - left.
  uint64_t nextPoll = (steps_ / ScriptPollInterval + 1) * ScriptPollInterval;
  int64_t left = static_cast<int64_t>(nextPoll - steps_);
  const TScriptSlot* in = nullptr;  // the instruction executing
  const TScriptSlot* first = nullptr;
  // A local copy of the display: no stack store can alias it.
  std::array<int32_t, TScriptTables::MaxLevel + 1> disp;
  std::copy_n(display_.begin(), disp.size(), disp.begin());
  auto display = [&disp](int32_t level) -> int32_t& {
    if (static_cast<uint32_t>(level) > static_cast<uint32_t>(TScriptTables::MaxLevel))
      throw TScriptRunError(RunStorageOverflow, "");
    return disp[static_cast<size_t>(level)];
  };
  // A macro, not a lambda: a lambda capturing the registers by reference
  // would make them addressable and keep them in memory.
#define ZELKOR_SAVE()                                                         \
  do {                                                                        \
    std::copy_n(disp.begin(), disp.size(), display_.begin());                 \
    t_ = t;                                                                   \
    b_ = b;                                                                   \
    if (in) pc_ = static_cast<int32_t>(in - first) + 1;                       \
    steps_ = nextPoll - static_cast<uint64_t>(left);                          \
    /* The instruction being executed, for the report. */                    \
    currentIndex_ = in ? static_cast<int32_t>(in - first) : pc_;              \
  } while (false)
  // A script-supplied cell address, checked.
  auto at = [s](int64_t address) -> TScriptStackCell& {
    if (address < 1 || address > StackCells) throw TScriptRunError(RunStorageOverflow, "");
    return s[address];
  };
#define ZELKOR_STOP(...)  \
  do {                    \
    Fail(__VA_ARGS__);    \
    goto stop;            \
  } while (false)
#define ZELKOR_PUSH()                                                   \
  do {                                                                  \
    if (++t > StackCells) ZELKOR_STOP(RunStorageOverflow);              \
  } while (false)
  // Threaded dispatch: every instruction ends with its own jump to the next
  // one's handler, which branch prediction follows far better than one switch.
  const void* table[HandlerCount];
  for (const void*& entry : table) entry = &&op_default;
  table[OpLoadAddress] = &&op_OpLoadAddress;
  table[OpLoadValue] = &&op_OpLoadValue;
  table[OpLoadIndirect] = &&op_OpLoadIndirect;
  table[OpUpdateDisplay] = &&op_OpUpdateDisplay;
  table[OpOffset] = &&op_OpOffset;
  table[OpJump] = &&op_OpJump;
  table[OpJumpIfFalse] = &&op_OpJumpIfFalse;
  table[OpForUpFirst] = &&op_OpForUpFirst;
  table[OpForUpNext] = &&op_OpForUpNext;
  table[OpForDownFirst] = &&op_OpForDownFirst;
  table[OpForDownNext] = &&op_OpForDownNext;
  table[OpMarkStack] = &&op_OpMarkStack;
  table[OpCall] = &&op_OpCall;
  table[OpIndex1] = &&op_OpIndex1;
  table[OpIndex] = &&op_OpIndex;
  table[OpLoadBlock] = &&op_OpLoadBlock;
  table[OpCopyBlock] = &&op_OpCopyBlock;
  table[OpLiteral] = &&op_OpLiteral;
  table[OpLoadReal] = &&op_OpLoadReal;
  table[OpFloat] = &&op_OpFloat;
  table[OpRead] = &&op_OpRead;
  table[OpWriteString] = &&op_OpWriteString;
  table[OpWriteValue] = &&op_OpWriteValue;
  table[OpWriteWidth] = &&op_OpWriteWidth;
  table[OpWriteReal] = &&op_OpWriteReal;
  table[OpHalt] = &&op_OpHalt;
  table[OpExitProcedure] = &&op_OpExitProcedure;
  table[OpExitFunction] = &&op_OpExitFunction;
  table[OpLoadThrough] = &&op_OpLoadThrough;
  table[OpNot] = &&op_OpNot;
  table[OpNegate] = &&op_OpNegate;
  table[OpStore] = &&op_OpStore;
  table[OpRealEql] = &&op_OpRealEql;
  table[OpRealNeq] = &&op_OpRealNeq;
  table[OpRealLss] = &&op_OpRealLss;
  table[OpRealLeq] = &&op_OpRealLeq;
  table[OpRealGtr] = &&op_OpRealGtr;
  table[OpRealGeq] = &&op_OpRealGeq;
  table[OpIntEql] = &&op_OpIntEql;
  table[OpIntNeq] = &&op_OpIntNeq;
  table[OpIntLss] = &&op_OpIntLss;
  table[OpIntLeq] = &&op_OpIntLeq;
  table[OpIntGtr] = &&op_OpIntGtr;
  table[OpIntGeq] = &&op_OpIntGeq;
  table[OpOr] = &&op_OpOr;
  table[OpAnd] = &&op_OpAnd;
  table[OpIntAdd] = &&op_OpIntAdd;
  table[OpIntSub] = &&op_OpIntSub;
  table[OpIntMul] = &&op_OpIntMul;
  table[OpIntDiv] = &&op_OpIntDiv;
  table[OpIntMod] = &&op_OpIntMod;
  table[OpRealAdd] = &&op_OpRealAdd;
  table[OpRealSub] = &&op_OpRealSub;
  table[OpRealMul] = &&op_OpRealMul;
  table[OpRealDiv] = &&op_OpRealDiv;
  table[OpRealPower] = &&op_OpRealPower;
  table[OpReadln] = &&op_OpReadln;
  table[OpWriteln] = &&op_OpWriteln;
  table[OpWriteText] = &&op_OpWriteText;
  table[OpRealNegate] = &&op_OpRealNegate;
  // Built-in routines run in the loop (their opcodes).
  table[102] = &&math_cos;
  table[103] = &&math_sin;
  table[107] = &&math_arctan;
  table[109] = &&math_sqrt;
  table[110] = &&math_ln;
  table[111] = &&math_exp;
  table[112] = &&math_sqr;
  table[113] = &&math_abs;
  table[FuseCompareJump] = &&fuse_compare_jump;
  table[FuseIncrement] = &&fuse_increment;
  table[FuseLoadLiteral] = &&fuse_load_literal;
  table[FuseLoadLoad] = &&fuse_load_load;
  table[FuseAddressLoad] = &&fuse_address_load;
  table[FuseAddVariable] = &&fuse_add_variable;
  table[FuseIndexStore] = &&fuse_index_store;
  table[FuseIncrementLoop] = &&fuse_increment_loop;
  table[FuseJumpCompare] = &&fuse_jump_compare;
  table[FuseArrayStore] = &&fuse_array_store;
  table[FuseArrayTest] = &&fuse_array_test;
  table[FuseLoadArith] = &&fuse_load_arith;
  table[FuseAssign] = &&fuse_assign;
  table[FuseCallArith] = &&fuse_call_arith;
  table[FuseJumpExit] = &&fuse_jump_exit;
  table[FuseAddressCall] = &&fuse_address_call;
  table[KnownJump] = &&known_jump;
  table[KnownForUpNext] = &&known_for_up_next;
  table[KnownForDownNext] = &&known_for_down_next;
  // Handlers that compute a value, each with its twins that also run the
  // store, or the jump if false, right after the instructions it covers.
  struct TVariants {
    const void* alone;
    const void* store;  // or null
    const void* jump;   // or null
    uint32_t length;    // instructions covered alone; 0: a real constant's Aux + 2
    const void* operate = nullptr;  // the arithmetic after, on its right operand; or null
  };
#define ZELKOR_STORE_AFTER(label, length) {&&label, &&label##_store, nullptr, length}
#define ZELKOR_STORE_OR_JUMP_AFTER(label, length) {&&label, &&label##_store, &&label##_jump, length}
#define ZELKOR_INTEGER_VARIANTS(prefix, length)                                                  \
  {ZELKOR_STORE_AFTER(prefix##add, length),         ZELKOR_STORE_AFTER(prefix##sub, length),         \
   ZELKOR_STORE_AFTER(prefix##mul, length),         ZELKOR_STORE_OR_JUMP_AFTER(prefix##eql, length), \
   ZELKOR_STORE_OR_JUMP_AFTER(prefix##neq, length), ZELKOR_STORE_OR_JUMP_AFTER(prefix##lss, length), \
   ZELKOR_STORE_OR_JUMP_AFTER(prefix##leq, length), ZELKOR_STORE_OR_JUMP_AFTER(prefix##gtr, length), \
   ZELKOR_STORE_OR_JUMP_AFTER(prefix##geq, length), ZELKOR_STORE_AFTER(prefix##div, length),         \
   ZELKOR_STORE_AFTER(prefix##mod, length)}
#define ZELKOR_REAL_VARIANTS(prefix, length)                                                     \
  {ZELKOR_STORE_AFTER(prefix##add, length), ZELKOR_STORE_AFTER(prefix##sub, length),              \
   ZELKOR_STORE_AFTER(prefix##mul, length), ZELKOR_STORE_AFTER(prefix##div, length)}
  std::vector<TVariants> variants = {
      {&&op_OpIntAdd, &&int_add_store, nullptr, 1},
      {&&op_OpIntSub, &&int_sub_store, nullptr, 1},
      {&&op_OpIntMul, &&int_mul_store, nullptr, 1},
      {&&op_OpRealAdd, &&real_add_store, nullptr, 1},
      {&&op_OpRealSub, &&real_sub_store, nullptr, 1},
      {&&op_OpRealMul, &&real_mul_store, nullptr, 1},
      {&&op_OpRealDiv, &&real_div_store, nullptr, 1},
      {&&op_OpNegate, &&negate_store, nullptr, 1},
      {&&op_OpRealNegate, &&real_negate_store, nullptr, 1},
      {&&op_OpIntEql, nullptr, &&int_eql_jump, 1},
      {&&op_OpIntNeq, nullptr, &&int_neq_jump, 1},
      {&&op_OpIntLss, nullptr, &&int_lss_jump, 1},
      {&&op_OpIntLeq, nullptr, &&int_leq_jump, 1},
      {&&op_OpIntGtr, nullptr, &&int_gtr_jump, 1},
      {&&op_OpIntGeq, nullptr, &&int_geq_jump, 1},
      {&&op_OpRealEql, nullptr, &&real_eql_jump, 1},
      {&&op_OpRealNeq, nullptr, &&real_neq_jump, 1},
      {&&op_OpRealLss, nullptr, &&real_lss_jump, 1},
      {&&op_OpRealLeq, nullptr, &&real_leq_jump, 1},
      {&&op_OpRealGtr, nullptr, &&real_gtr_jump, 1},
      {&&op_OpRealGeq, nullptr, &&real_geq_jump, 1},
      {&&op_OpAnd, nullptr, &&and_jump, 1},
      {&&op_OpOr, nullptr, &&or_jump, 1},
      {&&op_OpNot, nullptr, &&not_jump, 1},
      {&&element_load, &&element_load_store, nullptr, 3, &&element_load_operate},
      {&&element_plus_load, &&element_plus_load_store, nullptr, 5, &&element_plus_load_operate},
      {&&element_address_load, &&element_address_load_store, nullptr, 4, &&element_address_load_operate},
      {&&element_address_plus_load, &&element_address_plus_load_store, nullptr, 6,
       &&element_address_plus_load_operate},
  };
  // A family's handlers in table order from `at`, and their variants.
  auto family = [&](uint16_t at, std::initializer_list<TVariants> members) {
    for (const TVariants& m : members) {
      table[at++] = m.alone;
      variants.push_back(m);
    }
  };
  family(FuseLiteralOp, ZELKOR_INTEGER_VARIANTS(literal_, 2));
  family(FuseVariableOp, ZELKOR_INTEGER_VARIANTS(variable_, 2));
  family(FuseVariableReal, ZELKOR_REAL_VARIANTS(variable_real_, 2));
  family(FuseFloatReal, ZELKOR_REAL_VARIANTS(float_real_, 2));
  family(FuseRealConstant, ZELKOR_REAL_VARIANTS(constant_real_, 0));
  family(FuseRealConstant + 4,
         {ZELKOR_STORE_OR_JUMP_AFTER(constant_real_eql, 0), ZELKOR_STORE_OR_JUMP_AFTER(constant_real_neq, 0),
          ZELKOR_STORE_OR_JUMP_AFTER(constant_real_lss, 0), ZELKOR_STORE_OR_JUMP_AFTER(constant_real_leq, 0),
          ZELKOR_STORE_OR_JUMP_AFTER(constant_real_gtr, 0), ZELKOR_STORE_OR_JUMP_AFTER(constant_real_geq, 0)});
  family(FuseTwoVariables, ZELKOR_INTEGER_VARIANTS(two_, 3));
  family(FuseTwoReals, ZELKOR_REAL_VARIANTS(two_real_, 3));
  table[FuseRealPush] = &&real_push;
#undef ZELKOR_STORE_AFTER
#undef ZELKOR_STORE_OR_JUMP_AFTER
#undef ZELKOR_INTEGER_VARIANTS
#undef ZELKOR_REAL_VARIANTS
  {
    const void* const elements[] = {&&element,      &&element_load,      &&element_plus,      &&element_plus_load,
                                    &&element_address, &&element_address_load, &&element_address_plus,
                                    &&element_address_plus_load};
    for (size_t k = 0; k < std::size(elements); ++k) table[FuseElement + k] = elements[k];
  }
  table[FuseIndexLoad] = &&fuse_index_load;
  table[FuseOffsetLoad] = &&fuse_offset_load;
  // Each instruction's handler, chosen once, with the operands it reads.
  std::vector<TScriptSlot> slots(count + 1);
  for (uint32_t k = 0; k < count; ++k) {
    const TScriptInstruction& c = code[k];
    const uint16_t h = control_.FuseInstructions ? DecodeHandler(code, k, count) : PlainOf(c);
    slots[k] = {table[h], c.Operand, 0, 0, 0, 0, c.Op, c.Level, 0.0};
    if ((h >= FuseRealConstant && h < FuseRealPush + 1)) {
      // The constant, and the instructions pushing it less one.
      slots[k].Real = c.Op == OpLoadReal ? tables.Real(c.Operand) : static_cast<double>(c.Operand);
      slots[k].Aux = c.Op == OpLoadReal ? 0 : 1;
    }
    if (c.Op == OpLoadValue && IsPlusLiteral(code, k + 1, count))
      slots[k].Addend = code[k + 2].Op == OpIntAdd ? code[k + 1].Operand : WrapSub(0, code[k + 1].Operand);
    if (c.Op == OpMarkStack) slots[k].Aux = tables.Block(tables.Ident(c.Operand).ref).vsze;
    if (c.Op == OpIndex || c.Op == OpIndex1) {
      const TScriptArray& arr = tables.Array(c.Operand);
      slots[k].Aux = c.Op == OpIndex1 ? 1 : arr.elsz;
      slots[k].Low = arr.low;
      slots[k].High = arr.high;
    }
  }
  if (control_.FuseInstructions) {
    for (uint32_t k = 0; k < count; ++k) {
      for (const TVariants& e : variants) {
        if (slots[k].Handler != e.alone) continue;
        const uint32_t length = e.length != 0 ? e.length : static_cast<uint32_t>(slots[k].Aux) + 2;
        if (k + length >= count) break;
        if (code[k + length].Op == OpStore && e.store) slots[k].Handler = e.store;
        const int16_t next = code[k + length].Op;
        if (e.operate && (next == OpIntAdd || next == OpIntSub || next == OpIntMul || next == OpRealAdd ||
                          next == OpRealSub || next == OpRealMul))
          slots[k].Handler = e.operate;
        // The jump's target checked here, and the top of stack only falls.
        if (code[k + length].Op == OpJumpIfFalse && e.jump && code[k + length].Operand >= 0 &&
            static_cast<uint32_t>(code[k + length].Operand) < count)
          slots[k].Handler = e.jump;
        break;
      }
    }
  }
  // A fused a[i] keeps its array's bounds in the Aux of its first two
  // instructions (a load address and a load value, which have no Aux).
  for (uint32_t k = 0; k < count; ++k) {
    if (slots[k].Handler != &&fuse_array_store && slots[k].Handler != &&fuse_array_test) continue;
    const TScriptArray& arr = tables.Array(code[k + 2].Operand);
    slots[k].Aux = arr.low;
    slots[k + 1].Aux = arr.high;
  }
  slots[count] = {&&past_end, 0, 0, 0, 0, 0, -1, 0, 0.0};
  first = slots.data();
  const TScriptSlot* const end = first + count;
  // The next instruction in sequence; the slot past the end reports a run
  // off the code (before a storage check, as a jump outside the code would).
#define ZELKOR_NEXT()                                                                          \
  do {                                                                                         \
    if (static_cast<uint32_t>(t) > static_cast<uint32_t>(StackCells)) [[unlikely]] {           \
      if (in + 1 == end) ZELKOR_STOP(RunFailure, TScriptFailure::JumpOutsideCode);             \
      ZELKOR_STOP(RunStorageOverflow);                                                         \
    }                                                                                          \
    ++in;                                                                                      \
    ZELKOR_DISPATCH();                                                                         \
  } while (false)
  // A jump: the target is checked first.
#define ZELKOR_GOTO(target)                                                                    \
  do {                                                                                         \
    const int32_t target_ = (target);                                                          \
    if (static_cast<uint32_t>(target_) >= count) ZELKOR_STOP(RunFailure, TScriptFailure::JumpOutsideCode); \
    if (static_cast<uint32_t>(t) > static_cast<uint32_t>(StackCells)) ZELKOR_STOP(RunStorageOverflow); \
    in = first + target_;                                                                      \
    ZELKOR_DISPATCH();                                                                         \
  } while (false)
  // The FOR ... TO step right after a fused loop body of five instructions,
  // with `in` on the body's last: counts up and goes straight back to the
  // body (the top of stack is unchanged since the body checked it), or leaves
  // the loop. A bad control address lets the step run alone and report.
#define ZELKOR_FOR_UP_AFTER_BODY()                                                             \
  do {                                                                                         \
    const int32_t ca_ = s[t - 2].i;                                                            \
    if (ca_ < 1 || ca_ > StackCells) [[unlikely]] ZELKOR_NEXT();                               \
    --left;                                                                                    \
    ++in;                                                                                      \
    TScriptStackCell& control_ = s[ca_];                                                       \
    if (control_.i < s[t].i) {                                                                 \
      control_.i = control_.i + 1;                                                             \
      in -= 5;                                                                                 \
      ZELKOR_DISPATCH();                                                                       \
    }                                                                                          \
    t -= 3;                                                                                    \
  } while (false)
#define ZELKOR_DISPATCH()                                                                      \
  do {                                                                                         \
    if (--left <= 0) [[unlikely]] {                                                            \
      if (in == end) goto past_end;                                                            \
      const uint64_t steps = nextPoll - static_cast<uint64_t>(left);                           \
      nextPoll = steps - steps % ScriptPollInterval + ScriptPollInterval;                      \
      left = static_cast<int64_t>(nextPoll - steps);                                           \
      ZELKOR_SAVE();                                                                           \
      if (PollStop()) return;                                                                  \
    }                                                                                          \
    goto *in->Handler;                                                                         \
  } while (false)
#define y (in->Operand)
  try {
    {
      ZELKOR_GOTO(pc_);
      past_end:
          // Reached only in sequence from the last instruction, which is
          // the one reported; the step is not counted, as no instruction runs.
          ++left;
          in = count > 0 ? end - 1 : nullptr;
          ZELKOR_STOP(RunFailure, TScriptFailure::JumpOutsideCode);
  // The instruction run alone, as compiled: where a fused handler's checks
  // fail, the failure is reported by the instruction that meets it.
#define ZELKOR_PLAIN() goto *table[PlainOf(*in)]
#include "script/script_ops_memory.inc"
#include "script/script_ops_control.inc"
#include "script/script_ops_arithmetic.inc"
#include "script/script_ops_io.inc"
#include "script/script_fused_sequences.inc"
#include "script/script_fused_operations.inc"
#include "script/script_fused_elements.inc"
#undef ZELKOR_PLAIN
    }
  } catch (...) {
    ZELKOR_SAVE();
    throw;
  }
stop:
  ZELKOR_SAVE();
#undef ZELKOR_PUSH
#undef ZELKOR_NEXT
#undef ZELKOR_STOP
#undef ZELKOR_SAVE
#undef ZELKOR_GOTO
#undef ZELKOR_DISPATCH
#undef ZELKOR_FOR_UP_AFTER_BODY
#undef y
}

TScriptRunResult TScriptMachine::Run() {
  Start();
  while (state_ == RunRunning) {
    try {
      Loop();
    } catch (const TScriptRunError& e) {
      Fail(e.State(), e.what());
    } catch (const std::exception& e) {
      Fail(RunFailure, e.what());
    } catch (...) {
      Fail(RunFailure, TScriptFailure::UnknownError);
    }
  }
  texts_.clear();
  if (state_ != RunFinished) {
    try {
      Report();
    } catch (...) {
      // Only memory can run out here; the run has ended either way.
    }
  }
  TScriptRunResult result;
  result.RunState = state_;
  result.StopIndex = currentIndex_;
  result.FailureText = failureText_;
  result.Steps = steps_;
  return result;
}

TScriptRunResult RunScript(const TScriptProgram& program, const TScriptHooks& hooks, std::string& output,
                           const TScriptRunControl& control) {
  TScriptMachine machine(program, hooks, output, control);
  return machine.Run();
}

}  // namespace zelkor
