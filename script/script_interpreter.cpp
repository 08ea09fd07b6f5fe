#include "script/script_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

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

// How many instructions push the real constant at k: 1 (a real literal), 2
// (an integer literal and the float of the top), or 0.
uint32_t RealConstantAt(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  if (k < count && c[k].Op == OpLoadReal) return 1;
  if (k + 1 < count && c[k].Op == OpLiteral && c[k + 1].Op == OpFloat && c[k + 1].Operand == 0) return 2;
  return 0;
}

constexpr uint8_t FuseElementAddress = 4, FuseElementPlus = 2, FuseElementLoad = 1;

template <size_t N>
int32_t IndexOf(const int16_t (&ops)[N], int32_t op) {
  for (size_t k = 0; k < N; ++k)
    if (ops[k] == op) return static_cast<int32_t>(k);
  return -1;
}

template <class TInstruction>
uint8_t PlainOf(const TInstruction& in) {
  const int32_t op = in.Op & 0xFF;
  return op <= 185 ? static_cast<uint8_t>(op) : static_cast<uint8_t>(PlainDefault);
}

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

bool LevelOk(const TScriptInstruction& in) { return in.Level >= 0 && in.Level <= TScriptTables::MaxLevel; }

bool IsPlusLiteral(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  return k + 1 < count && c[k].Op == OpLiteral && (c[k + 1].Op == OpIntAdd || c[k + 1].Op == OpIntSub);
}

// The element handler for the instructions at k, or 0 when they are none.
uint8_t ElementAt(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  auto is = [&](uint32_t j, int32_t op) { return j < count && c[j].Op == op; };
  const uint32_t address = is(k, OpLoadAddress) && LevelOk(c[k]) ? 1 : 0;
  const uint32_t v = k + address;
  if (!is(v, OpLoadValue) || !LevelOk(c[v])) return 0;
  const uint32_t plus = IsPlusLiteral(c, v + 1, count) ? 2 : 0;
  const uint32_t index = v + 1 + plus;
  if (!is(index, OpIndex) && !is(index, OpIndex1)) return 0;
  return static_cast<uint8_t>(FuseElement + (address ? FuseElementAddress : 0) + (plus ? FuseElementPlus : 0) +
                              (is(index + 1, OpLoadThrough) ? FuseElementLoad : 0));
}

bool IsCompareJump(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  auto is = [&](uint32_t j, int32_t op) { return j < count && c[j].Op == op; };
  auto compare = [&](uint32_t j) { return j < count && c[j].Op >= OpIntEql && c[j].Op <= OpIntGeq; };
  return is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLiteral) && compare(k + 2) && is(k + 3, OpJumpIfFalse);
}

uint16_t Decode(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  auto is = [&](uint32_t j, int32_t op) { return j < count && c[j].Op == op; };
  if (IsCompareJump(c, k, count)) return FuseCompareJump;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && c[k + 1].Level == c[k].Level &&
      c[k + 1].Operand == c[k].Operand && is(k + 2, OpLiteral) && (is(k + 3, OpIntAdd) || is(k + 3, OpIntSub)) &&
      is(k + 4, OpStore))
    return is(k + 5, OpForUpNext) && c[k + 5].Operand == static_cast<int32_t>(k) ? FuseIncrementLoop : FuseIncrement;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1]) &&
      is(k + 2, OpLoadValue) && LevelOk(c[k + 2]) && (is(k + 3, OpIntAdd) || is(k + 3, OpIntSub)) &&
      is(k + 4, OpStore))
    return FuseAddVariable;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1]) && is(k + 2, OpIndex1)) {
    if (is(k + 3, OpLiteral) && is(k + 4, OpStore)) return FuseArrayStore;
    if (is(k + 3, OpLoadThrough) && is(k + 4, OpJumpIfFalse)) return FuseArrayTest;
  }
  if (const uint8_t element = ElementAt(c, k, count)) return element;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1]) && is(k + 2, OpStore))
    return FuseAssign;
  if (is(k, OpJump) && c[k].Operand >= 0 && static_cast<uint32_t>(c[k].Operand) < count &&
      IsCompareJump(c, static_cast<uint32_t>(c[k].Operand), count))
    return FuseJumpCompare;
  if (is(k, OpJump) && c[k].Operand >= 0 && static_cast<uint32_t>(c[k].Operand) < count &&
      (c[c[k].Operand].Op == OpExitFunction || c[c[k].Operand].Op == OpExitProcedure))
    return FuseJumpExit;
  auto callArith = [&](uint32_t j) {
    return is(j, OpMarkStack) && is(j + 1, OpLoadValue) && LevelOk(c[j + 1]) && is(j + 2, OpLiteral) &&
           (is(j + 3, OpIntAdd) || is(j + 3, OpIntSub)) && is(j + 4, OpCall);
  };
  if (callArith(k)) return FuseCallArith;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && callArith(k + 1)) return FuseAddressCall;
  if (is(k, OpIndex1) && is(k + 1, OpLiteral) && is(k + 2, OpStore)) return FuseIndexStore;
  if (c[k].Operand >= 0 && static_cast<uint32_t>(c[k].Operand) < count) {
    if (is(k, OpJump)) return KnownJump;
    if (is(k, OpForUpNext)) return KnownForUpNext;
    if (is(k, OpForDownNext)) return KnownForDownNext;
  }
  auto isIndex = [&](uint32_t j) { return is(j, OpIndex) || is(j, OpIndex1); };
  if (isIndex(k) && is(k + 1, OpLoadThrough)) return FuseIndexLoad;
  if (is(k, OpOffset) && is(k + 1, OpLoadThrough)) return FuseOffsetLoad;
  if (k + 1 < count && is(k, OpLiteral)) {
    const int32_t op = IndexOf(kIntOps, c[k + 1].Op);
    // A literal divisor of 0 or -1 runs as compiled, which reports or wraps.
    const bool divides = c[k + 1].Op == OpIntDiv || c[k + 1].Op == OpIntMod;
    if (op >= 0 && !(divides && (c[k].Operand == 0 || c[k].Operand == -1)))
      return static_cast<uint8_t>(FuseLiteralOp + op);
  }
  if (k + 1 < count && is(k, OpLoadValue) && LevelOk(c[k])) {
    const int32_t op = IndexOf(kIntOps, c[k + 1].Op);
    if (op >= 0) return static_cast<uint8_t>(FuseVariableOp + op);
    const int32_t real = IndexOf(kRealOps, c[k + 1].Op);
    if (real >= 0) return static_cast<uint8_t>(FuseVariableReal + real);
  }
  if (const uint32_t n = RealConstantAt(c, k, count)) {
    const int32_t op = k + n < count ? IndexOf(kRealConstantOps, c[k + n].Op) : -1;
    if (op >= 0) return static_cast<uint16_t>(FuseRealConstant + op);
    if (n == 2) return FuseRealPush;
  }
  if (k + 2 < count && is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1])) {
    const int32_t op = IndexOf(kIntOps, c[k + 2].Op);
    if (op >= 0) return static_cast<uint16_t>(FuseTwoVariables + op);
    const int32_t real = IndexOf(kRealOps, c[k + 2].Op);
    if (real >= 0) return static_cast<uint16_t>(FuseTwoReals + real);
  }
  if (k + 1 < count && is(k, OpFloat) && c[k].Operand == 0) {
    const int32_t real = IndexOf(kRealOps, c[k + 1].Op);
    if (real >= 0) return static_cast<uint8_t>(FuseFloatReal + real);
  }
  if (is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLiteral) && (is(k + 2, OpIntAdd) || is(k + 2, OpIntSub)))
    return FuseLoadArith;
  if (is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLiteral)) return FuseLoadLiteral;
  if (is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1])) return FuseLoadLoad;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1])) return FuseAddressLoad;
  return PlainOf(c[k]);
}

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
    throw TScriptRunError(RunFailure, "string outside the string table");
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
    const uint16_t h = control_.FuseInstructions ? Decode(code, k, count) : PlainOf(c);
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
      if (in + 1 == end) ZELKOR_STOP(RunFailure, "jump outside the code");                     \
      ZELKOR_STOP(RunStorageOverflow);                                                         \
    }                                                                                          \
    ++in;                                                                                      \
    ZELKOR_DISPATCH();                                                                         \
  } while (false)
  // A jump: the target is checked first.
#define ZELKOR_GOTO(target)                                                                    \
  do {                                                                                         \
    const int32_t target_ = (target);                                                          \
    if (static_cast<uint32_t>(target_) >= count) ZELKOR_STOP(RunFailure, "jump outside the code");  \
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
          ZELKOR_STOP(RunFailure, "jump outside the code");
      op_OpLoadAddress: {
          const int32_t d = display(in->Level);
          ZELKOR_PUSH();
          s[t].i = Wrap32(static_cast<int64_t>(d) + y);
          ZELKOR_NEXT();
        }
      op_OpLoadValue: {
          const TScriptStackCell v = at(static_cast<int64_t>(display(in->Level)) + y);
          ZELKOR_PUSH();
          s[t] = v;
          ZELKOR_NEXT();
        }
      op_OpLoadIndirect: {
          const TScriptStackCell v = at(at(static_cast<int64_t>(display(in->Level)) + y).i);
          ZELKOR_PUSH();
          s[t] = v;
          ZELKOR_NEXT();
        }
      op_OpUpdateDisplay: {
          int32_t h = y;
          int32_t c = b;
          do {
            display(h) = c;
            --h;
            c = at(static_cast<int64_t>(c) + 2).i;
          } while (h != in->Level && h >= 0);
          if (h < 0) ZELKOR_STOP(RunStorageOverflow);
          ZELKOR_NEXT();
        }
      op_OpOffset: s[t].i = WrapAdd(s[t].i, y); ZELKOR_NEXT();
      op_OpJump: ZELKOR_GOTO(y);
      op_OpJumpIfFalse:
          --t;
          if (s[t + 1].i == 0) ZELKOR_GOTO(y);
          ZELKOR_NEXT();
      op_OpForUpFirst: {
          const int32_t v = s[t - 1].i;
          if (v <= s[t].i) {
            at(s[t - 2].i).i = v;
          } else {
            t -= 3;
            ZELKOR_GOTO(y);
          }
          ZELKOR_NEXT();
        }
      op_OpForUpNext: {
          // Compared before stepping, so a loop up to the largest integer ends.
          TScriptStackCell& control = at(s[t - 2].i);
          if (control.i < s[t].i) {
            control.i = control.i + 1;
            ZELKOR_GOTO(y);
          }
          t -= 3;
          ZELKOR_NEXT();
        }
      op_OpForDownFirst: {
          const int32_t v = s[t - 1].i;
          if (v >= s[t].i) {
            at(s[t - 2].i).i = v;
          } else {
            t -= 3;
            ZELKOR_GOTO(y);
          }
          ZELKOR_NEXT();
        }
      op_OpForDownNext: {
          TScriptStackCell& control = at(s[t - 2].i);
          if (control.i > s[t].i) {
            control.i = control.i - 1;
            ZELKOR_GOTO(y);
          }
          t -= 3;
          ZELKOR_NEXT();
        }
      op_OpMarkStack: {
          const int32_t n = in->Aux;
          if (static_cast<int64_t>(t) + std::max(n, 5) > StackCells) ZELKOR_STOP(RunStorageOverflow);
          t += 5;
          s[t - 1].i = n - 1;
          s[t].i = y;
          ZELKOR_NEXT();
        }
      op_OpCall: {
          const int64_t h = static_cast<int64_t>(t) - y;
          if (h < 1 || h + 4 > t) ZELKOR_STOP(RunStorageOverflow);
          const int32_t base = static_cast<int32_t>(h);
          const TScriptIdent& callee = tables.Ident(s[base + 4].i);
          display(callee.lev + 1) = base;
          const int64_t e = h + s[base + 3].i;
          if (e < t || e > StackCells) ZELKOR_STOP(RunStorageOverflow);
          s[base + 1].i = static_cast<int32_t>(in - first) + 1;
          s[base + 2].i = display(callee.lev);
          s[base + 3].i = b;
          for (int32_t k = t + 1; k <= e; ++k) s[k].bits = undefined;
          b = base;
          t = static_cast<int32_t>(e);
          ZELKOR_GOTO(callee.adr);
        }
      op_OpIndex1:
      op_OpIndex: {
          const int32_t i = s[t].i;
          if (i < in->Low || i > in->High) ZELKOR_STOP(RunInvalidIndex);
          --t;
          s[t].i = Wrap32(s[t].i + (static_cast<int64_t>(i) - in->Low) * in->Aux);
          ZELKOR_NEXT();
        }
      op_OpLoadBlock: {
          const int32_t a = s[t].i;
          --t;
          const int64_t e = static_cast<int64_t>(t) + y;
          if (e > StackCells) ZELKOR_STOP(RunStorageOverflow);
          if (y < 0 || a < 1 || static_cast<int64_t>(a) + y - 1 > StackCells) ZELKOR_STOP(RunStorageOverflow);
          std::copy_n(s + a, y, s + t + 1);
          t = static_cast<int32_t>(e);
          ZELKOR_NEXT();
        }
      op_OpCopyBlock: {
          const int32_t d = s[t - 1].i;
          const int32_t a = s[t].i;
          if (y < 0 || a < 1 || d < 1 || static_cast<int64_t>(a) + y - 1 > StackCells ||
              static_cast<int64_t>(d) + y - 1 > StackCells)
            ZELKOR_STOP(RunStorageOverflow);
          std::copy_n(s + a, y, s + d);  // the compiler never copies between overlapping cells
          t -= 2;
          ZELKOR_NEXT();
        }
      op_OpLiteral:
          ZELKOR_PUSH();
          s[t].i = y;
          ZELKOR_NEXT();
      op_OpLoadReal:
          ZELKOR_PUSH();
          s[t].r = tables.Real(y);
          ZELKOR_NEXT();
      op_OpFloat: {
          TScriptStackCell& c = at(static_cast<int64_t>(t) - y);
          c.r = static_cast<double>(c.i);
          ZELKOR_NEXT();
        }
      op_OpRead:
          current_ = code[in - first];
          ZELKOR_SAVE();
          Read(current_.Index, y);
          t = t_;
          if (state_ != RunRunning) goto stop;
          ZELKOR_NEXT();
      op_OpWriteString: {
          const int32_t n = s[t].i;
          --t;
          Write(Literal(y, n));
          if (!Count(n)) goto stop;
          ZELKOR_NEXT();
        }
      op_OpWriteValue:
          if (!Count(DefaultWidth(y))) goto stop;
          WriteValue(s[t], y, 0);
          --t;
          ZELKOR_NEXT();
      op_OpWriteWidth: {
          const int32_t w = s[t].i;
          if (!Count(w)) goto stop;
          WriteValue(s[t - 1], y, w);
          t -= 2;
          ZELKOR_NEXT();
        }
      op_OpWriteReal: {
          const int32_t w = s[t - 1].i;
          if (!Count(w)) goto stop;
          ScriptWriteReal(output_, s[t - 2].r, w, s[t].i);
          t -= 3;
          ZELKOR_NEXT();
        }
      op_OpHalt: ZELKOR_STOP(RunFinished);
      op_OpExitProcedure:
      op_OpExitFunction: {
          const int32_t op = in->Op & 0xFF;
          if (b < 1 || b + 3 > StackCells) ZELKOR_STOP(RunStorageOverflow);
          t = op == OpExitProcedure ? b - 1 : b;
          const int32_t to = s[b + 1].i;
          b = s[b + 3].i;
          if (b < 0 || b > StackCells) ZELKOR_STOP(RunStorageOverflow);
          ZELKOR_GOTO(to);
        }
      op_OpLoadThrough: s[t] = at(s[t].i); ZELKOR_NEXT();
      op_OpNot: s[t].i = s[t].i == 0 ? 1 : 0; ZELKOR_NEXT();
      op_OpNegate: s[t].i = WrapSub(0, s[t].i); ZELKOR_NEXT();
      op_OpStore:
          at(s[t - 1].i) = s[t];
          t -= 2;
          ZELKOR_NEXT();
      op_OpRealEql: --t; s[t].i = s[t].r == s[t + 1].r; ZELKOR_NEXT();
      op_OpRealNeq: --t; s[t].i = s[t].r != s[t + 1].r; ZELKOR_NEXT();
      op_OpRealLss: --t; s[t].i = s[t].r < s[t + 1].r; ZELKOR_NEXT();
      op_OpRealLeq: --t; s[t].i = s[t].r <= s[t + 1].r; ZELKOR_NEXT();
      op_OpRealGtr: --t; s[t].i = s[t].r > s[t + 1].r; ZELKOR_NEXT();
      op_OpRealGeq: --t; s[t].i = s[t].r >= s[t + 1].r; ZELKOR_NEXT();
      op_OpIntEql: --t; s[t].i = s[t].i == s[t + 1].i; ZELKOR_NEXT();
      op_OpIntNeq: --t; s[t].i = s[t].i != s[t + 1].i; ZELKOR_NEXT();
      op_OpIntLss: --t; s[t].i = s[t].i < s[t + 1].i; ZELKOR_NEXT();
      op_OpIntLeq: --t; s[t].i = s[t].i <= s[t + 1].i; ZELKOR_NEXT();
      op_OpIntGtr: --t; s[t].i = s[t].i > s[t + 1].i; ZELKOR_NEXT();
      op_OpIntGeq: --t; s[t].i = s[t].i >= s[t + 1].i; ZELKOR_NEXT();
      op_OpOr: --t; s[t].i = (s[t].i != 0 || s[t + 1].i != 0) ? 1 : 0; ZELKOR_NEXT();
      op_OpAnd: --t; s[t].i = (s[t].i != 0 && s[t + 1].i != 0) ? 1 : 0; ZELKOR_NEXT();
      op_OpIntAdd: --t; s[t].i = WrapAdd(s[t].i, s[t + 1].i); ZELKOR_NEXT();
      op_OpIntSub: --t; s[t].i = WrapSub(s[t].i, s[t + 1].i); ZELKOR_NEXT();
      op_OpIntMul: --t; s[t].i = WrapMul(s[t].i, s[t + 1].i); ZELKOR_NEXT();
      // C++ raises nothing on a real overflow or an invalid operation: each
      // result is checked.
#define ZELKOR_REAL_OP(label, expr, ...)                                        \
  label : {                                                                     \
    --t;                                                                        \
    const double l = s[t].r;                                                    \
    const double r = s[t + 1].r;                                                \
    const double v = (expr);                                                    \
    if (!std::isfinite(v)) [[unlikely]] ZELKOR_STOP(__VA_ARGS__);               \
    s[t].r = v;                                                                 \
    ZELKOR_NEXT();                                                              \
  }
      op_OpIntDiv: {
          --t;
          const int32_t l = s[t].i;
          const int32_t r = s[t + 1].i;
          if (r == 0) ZELKOR_STOP(RunDivisionByZero);
          s[t].i = r == -1 ? WrapSub(0, l) : l / r;  // the smallest integer divided by -1 wraps
          ZELKOR_NEXT();
        }
      op_OpIntMod: {
          --t;
          const int32_t l = s[t].i;
          const int32_t r = s[t + 1].i;
          if (r == 0) ZELKOR_STOP(RunDivisionByZero);
          s[t].i = r == -1 ? 0 : l % r;
          ZELKOR_NEXT();
        }
      ZELKOR_REAL_OP(op_OpRealAdd, l + r, RunFailure, "floating point overflow")
      ZELKOR_REAL_OP(op_OpRealSub, l - r, RunFailure, "floating point overflow")
      ZELKOR_REAL_OP(op_OpRealMul, l * r, RunMulError)
      op_OpRealDiv:
          if (s[t].r == 0.0) {
            --t;
            ZELKOR_STOP(RunDivisionByZero);
          }
          goto real_divide;
      ZELKOR_REAL_OP(real_divide, l / r, RunFailure, "floating point overflow")
      ZELKOR_REAL_OP(op_OpRealPower, std::pow(l, r), RunFailure, "invalid floating point operation")
#undef ZELKOR_REAL_OP
      op_OpReadln: ZELKOR_NEXT();
      op_OpWriteln:
          Write("\r\n");
          columns_ = 0;
          if (++lines_ > MaxLines) ZELKOR_STOP(RunTooMuchOutput);
          ZELKOR_NEXT();
      op_OpWriteText: {
          const int32_t k = s[t].i;
          if (k < 0 || k >= static_cast<int32_t>(texts_.size())) ZELKOR_STOP(RunFailure, "no text value");
          std::string& text = texts_[static_cast<size_t>(k)];
          // Text values are not counted in columns; only this cap keeps a loop
          // of huge numerals or factorials from exhausting memory.
          if (output_.size() + text.size() > MaxOutputBytes) ZELKOR_STOP(RunFailure, "output too large");
          Write(text);
          std::string().swap(text);
          --t;
          ZELKOR_NEXT();
        }
      op_OpRealNegate: s[t].r = -s[t].r; ZELKOR_NEXT();
      fuse_compare_jump: {
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          if (a < 1 || a > StackCells || t + 2 > StackCells) goto *table[PlainOf(*in)];
          const int32_t l = s[a].i;
          const int32_t r = in[1].Operand;
          bool v = false;
          switch (in[2].Op) {
            case OpIntEql: v = l == r; break;
            case OpIntNeq: v = l != r; break;
            case OpIntLss: v = l < r; break;
            case OpIntLeq: v = l <= r; break;
            case OpIntGtr: v = l > r; break;
            default: v = l >= r; break;
          }
          left -= 3;
          in += 3;
          if (!v) ZELKOR_GOTO(in->Operand);
          ZELKOR_NEXT();
        }
      fuse_increment: {
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          if (a < 1 || a > StackCells || t + 3 > StackCells) goto *table[PlainOf(*in)];
          s[a].i = in[3].Op == OpIntAdd ? WrapAdd(s[a].i, in[2].Operand) : WrapSub(s[a].i, in[2].Operand);
          left -= 4;
          in += 4;
          ZELKOR_NEXT();
        }
      fuse_load_literal: {
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          if (a < 1 || a > StackCells || t + 2 > StackCells) goto *table[PlainOf(*in)];
          s[t + 1] = s[a];
          s[t + 2].i = in[1].Operand;
          t += 2;
          left -= 1;
          in += 1;
          ZELKOR_NEXT();
        }
      fuse_load_load: {
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          const int64_t a2 = static_cast<int64_t>(disp[static_cast<size_t>(in[1].Level)]) + in[1].Operand;
          if (a < 1 || a > StackCells || a2 < 1 || a2 > StackCells || t + 2 > StackCells)
            goto *table[PlainOf(*in)];
          s[t + 1] = s[a];
          s[t + 2] = s[a2];
          t += 2;
          left -= 1;
          in += 1;
          ZELKOR_NEXT();
        }
      fuse_address_load: {
          const int64_t a2 = static_cast<int64_t>(disp[static_cast<size_t>(in[1].Level)]) + in[1].Operand;
          if (a2 < 1 || a2 > StackCells || t + 2 > StackCells) goto *table[PlainOf(*in)];
          s[t + 1].i = Wrap32(static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand);
          s[t + 2] = s[a2];
          t += 2;
          left -= 1;
          in += 1;
          ZELKOR_NEXT();
        }
      fuse_add_variable: {
          // x := y + z: the stored cell is y's with the sum in its integer bytes.
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          const int64_t a1 = static_cast<int64_t>(disp[static_cast<size_t>(in[1].Level)]) + in[1].Operand;
          const int64_t a2 = static_cast<int64_t>(disp[static_cast<size_t>(in[2].Level)]) + in[2].Operand;
          if (a < 1 || a > StackCells || a1 < 1 || a1 > StackCells || a2 < 1 || a2 > StackCells ||
              t + 3 > StackCells)
            goto *table[PlainOf(*in)];
          TScriptStackCell v = s[a1];
          v.i = in[3].Op == OpIntAdd ? WrapAdd(v.i, s[a2].i) : WrapSub(v.i, s[a2].i);
          s[a] = v;
          left -= 4;
          in += 4;
          // The last statement of a WHILE body: the fused jump back to its
          // test follows at once (the top of stack is unchanged and valid).
          if (in[1].Handler == &&fuse_jump_compare) {
            --left;
            ++in;
            goto fuse_jump_compare;
          }
          ZELKOR_NEXT();
        }
      fuse_increment_loop: {
          // The increment, then the FOR step that jumps back to it. If the
          // step's control address is bad, the step runs alone and reports.
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          if (a < 1 || a > StackCells || t + 3 > StackCells) goto *table[PlainOf(*in)];
          s[a].i = in[3].Op == OpIntAdd ? WrapAdd(s[a].i, in[2].Operand) : WrapSub(s[a].i, in[2].Operand);
          left -= 4;
          in += 4;
          // Back to the increment: the decoder saw the step jump there.
          ZELKOR_FOR_UP_AFTER_BODY();
          ZELKOR_NEXT();
        }
      fuse_jump_compare: {
          const TScriptSlot* d = first + y;
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(d[0].Level)]) + d[0].Operand;
          if (a < 1 || a > StackCells || t + 2 > StackCells) goto op_OpJump;
          const int32_t l = s[a].i;
          const int32_t r = d[1].Operand;
          bool v = false;
          switch (d[2].Op) {
            case OpIntEql: v = l == r; break;
            case OpIntNeq: v = l != r; break;
            case OpIntLss: v = l < r; break;
            case OpIntLeq: v = l <= r; break;
            case OpIntGtr: v = l > r; break;
            default: v = l >= r; break;
          }
          left -= 4;
          in = d + 3;
          if (!v) ZELKOR_GOTO(in->Operand);
          ZELKOR_NEXT();
        }
      fuse_array_store:
      fuse_array_test: {
          // a[i] := literal, or a jump when a[i] is false. The address is
          // computed as the index instruction computes it.
          const int64_t a2 = static_cast<int64_t>(disp[static_cast<size_t>(in[1].Level)]) + in[1].Operand;
          if (a2 < 1 || a2 > StackCells || t + 2 > StackCells) goto *table[PlainOf(*in)];
          const int32_t low = in[0].Aux;
          const int32_t i = s[a2].i;
          if (i < low || i > in[1].Aux) goto *table[PlainOf(*in)];
          const int32_t base = Wrap32(static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand);
          const int32_t w = Wrap32(base + (static_cast<int64_t>(i) - low));
          if (w < 1 || w > StackCells) goto *table[PlainOf(*in)];
          left -= 4;
          if (in[3].Op == OpLiteral) {
            TScriptStackCell v = s[a2];
            v.i = in[3].Operand;
            s[w] = v;
            in += 4;
            // The whole body of a FOR ... TO loop: its step runs here, and
            // jumps straight back (the top of stack is unchanged and valid).
            if (in[1].Op == OpForUpNext && in[1].Operand == static_cast<int32_t>(in - first) - 4) {
              ZELKOR_FOR_UP_AFTER_BODY();
            }
            ZELKOR_NEXT();
          }
          in += 4;
          if (s[w].i == 0) ZELKOR_GOTO(in->Operand);
          ZELKOR_NEXT();
        }
      fuse_load_arith: {
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          if (a < 1 || a > StackCells || t + 2 > StackCells) goto *table[PlainOf(*in)];
          TScriptStackCell v = s[a];
          v.i = in[2].Op == OpIntAdd ? WrapAdd(v.i, in[1].Operand) : WrapSub(v.i, in[1].Operand);
          s[++t] = v;
          left -= 2;
          in += 2;
          ZELKOR_NEXT();
        }
      fuse_assign: {
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand;
          const int64_t a1 = static_cast<int64_t>(disp[static_cast<size_t>(in[1].Level)]) + in[1].Operand;
          if (a < 1 || a > StackCells || a1 < 1 || a1 > StackCells || t + 2 > StackCells)
            goto *table[PlainOf(*in)];
          s[a] = s[a1];
          left -= 2;
          in += 2;
          ZELKOR_NEXT();
        }
      fuse_call_arith: {
          // The frame header and the argument x + literal, then the call
          // itself, whose checks report at the call as they would alone.
          const int32_t n = in->Aux;
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[1].Level)]) + in[1].Operand;
          // Past max(n, 7) cells, the frame or a push would overflow.
          if (static_cast<int64_t>(t) + std::max(n, 7) > StackCells || a < 1 || a > StackCells)
            goto *table[PlainOf(*in)];
          TScriptStackCell v = s[a];
          v.i = in[3].Op == OpIntAdd ? WrapAdd(v.i, in[2].Operand) : WrapSub(v.i, in[2].Operand);
          s[t + 4].i = n - 1;
          s[t + 5].i = y;
          s[t + 6] = v;
          t += 6;
          left -= 4;
          in += 4;
          goto op_OpCall;
        }
      // Jumps to a target the decoder found inside the code, which leave the
      // top of stack as it was checked: no check is left to make.
      known_jump:
          in = first + y;
          ZELKOR_DISPATCH();
      known_for_up_next: {
          TScriptStackCell& control = at(s[t - 2].i);
          if (control.i < s[t].i) {
            control.i = control.i + 1;
            in = first + y;
            ZELKOR_DISPATCH();
          }
          t -= 3;
          ZELKOR_NEXT();
        }
      known_for_down_next: {
          TScriptStackCell& control = at(s[t - 2].i);
          if (control.i > s[t].i) {
            control.i = control.i - 1;
            in = first + y;
            ZELKOR_DISPATCH();
          }
          t -= 3;
          ZELKOR_NEXT();
        }
      fuse_address_call: {
          // The address pushed, then the fused call, when neither fails.
          const int32_t n = in[1].Aux;
          const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in[2].Level)]) + in[2].Operand;
          if (static_cast<int64_t>(t) + 1 + std::max(n, 7) > StackCells || a < 1 || a > StackCells)
            goto *table[PlainOf(*in)];
          ++t;
          s[t].i = Wrap32(static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand);
          --left;
          ++in;
          goto fuse_call_arith;
        }
      fuse_jump_exit:
          // The jump's target is the routine's exit: run it directly.
          --left;
          in = first + y;
          if (in->Op == OpExitFunction) goto op_OpExitFunction;
          goto op_OpExitProcedure;
      fuse_index_store: {
          // The stored cell is the literal over the index cell's upper bytes,
          // exactly as the three instructions leave it.
          const TScriptArray& arr = tables.Array(y);
          const int32_t i = s[t].i;
          if (i < arr.low || i > arr.high) goto *table[PlainOf(*in)];
          const int64_t a = static_cast<int64_t>(s[t - 1].i) + (static_cast<int64_t>(i) - arr.low);
          if (a < 1 || a > StackCells) goto *table[PlainOf(*in)];
          TScriptStackCell v = s[t];
          v.i = in[1].Operand;
          s[a] = v;
          t -= 2;
          left -= 2;
          in += 2;
          ZELKOR_NEXT();
        }
      // An operand and the operation that pops it at once: the top cell is
      // the left operand and receives the result, as the two would leave it.
      // Whenever either instruction would fail or wrap oddly, the first runs
      // alone, and the failure is reported where it happens.
#define ZELKOR_PLAIN() goto *table[PlainOf(*in)]
  // One operation on the left operand at s[t - depth] and a right operand
  // that is the top cell (depth 1), a literal, a variable, a real constant or
  // the floated top (depth 0), covering `length` instructions. `after` adds
  // the instruction that follows: 1 the store, whose target is the cell
  // below the left operand and receives the result over the left operand's
  // cell, as the two would leave it; 2 the jump if false, which pops the
  // result.
#define ZELKOR_OPERATE(label, type, depth, length, after, prelude, right, safe, expr)         \
  label : {                                                                                 \
    prelude;                                                                                \
    if (t < (depth) + 1 + ((after) == 1) || t >= StackCells) [[unlikely]] ZELKOR_PLAIN();   \
    const type l = CellValue<type>(s[t - (depth)]);                                         \
    [[maybe_unused]] const type r = (right);                                                \
    if (!(safe)) [[unlikely]] ZELKOR_PLAIN();                                               \
    const auto v = (expr);                                                                  \
    if constexpr (std::is_same_v<decltype(v), const double>)                                \
      if (!std::isfinite(v)) [[unlikely]] ZELKOR_PLAIN();                                   \
    if ((after) == 1) {                                                                     \
      const int32_t target_ = s[t - (depth) - 1].i;                                         \
      if (target_ < 1 || target_ > StackCells) [[unlikely]] ZELKOR_PLAIN();                 \
      TScriptStackCell cell_ = s[t - (depth)];                                              \
      SetCellValue(cell_, v);                                                               \
      s[target_] = cell_;                                                                   \
      t -= (depth) + 2;                                                                     \
    } else if ((after) == 2) {                                                              \
      t -= (depth) + 1;                                                                     \
      left -= (length);                                                                     \
      in += (length);                                                                       \
      if (!v) goto known_jump;                                                              \
      ++in;                                                                                 \
      ZELKOR_DISPATCH();                                                                    \
    } else {                                                                                \
      SetCellValue(s[t - (depth)], v);                                                      \
      t -= (depth);                                                                         \
    }                                                                                       \
    left -= (length) + ((after) != 0) - 1;                                                  \
    in += (length) + ((after) != 0) - 1;                                                    \
    ZELKOR_NEXT();                                                                          \
  }
  // An operation whose result may be stored, and a comparison whose result
  // may also decide a jump.
#define ZELKOR_OPERATION(label, type, depth, length, prelude, right, safe, expr)             \
  ZELKOR_OPERATE(label, type, depth, length, 0, prelude, right, safe, expr)                 \
  ZELKOR_OPERATE(label##_store, type, depth, length, 1, prelude, right, safe, expr)
#define ZELKOR_COMPARISON(label, type, depth, length, prelude, right, expr)                  \
  ZELKOR_OPERATION(label, type, depth, length, prelude, right, true, expr)                  \
  ZELKOR_OPERATE(label##_jump, type, depth, length, 2, prelude, right, true, expr)
#define ZELKOR_VARIABLE_ADDRESS()                                               \
  const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(in->Level)]) + y; \
  if (a < 1 || a > StackCells) [[unlikely]] ZELKOR_PLAIN()
  // Each kind of right operand, with the integer operations (arithmetic,
  // then comparisons) and the real ones.
#define ZELKOR_INTEGER_OPERATIONS(prefix, depth, length, prelude, right)                       \
  ZELKOR_OPERATION(prefix##add, int32_t, depth, length, prelude, right, true, WrapAdd(l, r))   \
  ZELKOR_OPERATION(prefix##sub, int32_t, depth, length, prelude, right, true, WrapSub(l, r))   \
  ZELKOR_OPERATION(prefix##mul, int32_t, depth, length, prelude, right, true, WrapMul(l, r))   \
  ZELKOR_COMPARISON(prefix##eql, int32_t, depth, length, prelude, right, l == r)               \
  ZELKOR_COMPARISON(prefix##neq, int32_t, depth, length, prelude, right, l != r)               \
  ZELKOR_COMPARISON(prefix##lss, int32_t, depth, length, prelude, right, l < r)                \
  ZELKOR_COMPARISON(prefix##leq, int32_t, depth, length, prelude, right, l <= r)               \
  ZELKOR_COMPARISON(prefix##gtr, int32_t, depth, length, prelude, right, l > r)                \
  ZELKOR_COMPARISON(prefix##geq, int32_t, depth, length, prelude, right, l >= r)               \
  ZELKOR_OPERATION(prefix##div, int32_t, depth, length, prelude, right, r != 0 && r != -1, l / r) \
  ZELKOR_OPERATION(prefix##mod, int32_t, depth, length, prelude, right, r != 0 && r != -1, l % r)
#define ZELKOR_REAL_OPERATIONS(prefix, depth, length, prelude, right)                          \
  ZELKOR_OPERATION(prefix##add, double, depth, length, prelude, right, true, l + r)            \
  ZELKOR_OPERATION(prefix##sub, double, depth, length, prelude, right, true, l - r)            \
  ZELKOR_OPERATION(prefix##mul, double, depth, length, prelude, right, true, l * r)            \
  ZELKOR_OPERATION(prefix##div, double, depth, length, prelude, right, r != 0.0, l / r)
#define ZELKOR_REAL_COMPARISONS(prefix, depth, length, prelude, right)                         \
  ZELKOR_COMPARISON(prefix##eql, double, depth, length, prelude, right, l == r)                \
  ZELKOR_COMPARISON(prefix##neq, double, depth, length, prelude, right, l != r)                \
  ZELKOR_COMPARISON(prefix##lss, double, depth, length, prelude, right, l < r)                 \
  ZELKOR_COMPARISON(prefix##leq, double, depth, length, prelude, right, l <= r)                \
  ZELKOR_COMPARISON(prefix##gtr, double, depth, length, prelude, right, l > r)                 \
  ZELKOR_COMPARISON(prefix##geq, double, depth, length, prelude, right, l >= r)
      // A literal (the decoder left out divisors 0 and -1), a variable.
      ZELKOR_INTEGER_OPERATIONS(literal_, 0, 2, (void)0, y)
      ZELKOR_INTEGER_OPERATIONS(variable_, 0, 2, ZELKOR_VARIABLE_ADDRESS(), s[a].i)
      ZELKOR_REAL_OPERATIONS(variable_real_, 0, 2, ZELKOR_VARIABLE_ADDRESS(), s[a].r)
      // An integer right operand made real by the float before the operation.
      ZELKOR_REAL_OPERATIONS(float_real_, 1, 2, (void)0, static_cast<double>(s[t].i))
      // A real constant pushed by Aux + 1 instructions.
      ZELKOR_REAL_OPERATIONS(constant_real_, 0, in->Aux + 2, (void)0, in->Real)
      ZELKOR_REAL_COMPARISONS(constant_real_, 0, in->Aux + 2, (void)0, in->Real)
      // The instructions that take both operands from the stack, with the
      // store or the jump after them; alone they run as compiled.
      ZELKOR_OPERATE(int_add_store, int32_t, 1, 1, 1, (void)0, s[t].i, true, WrapAdd(l, r))
      ZELKOR_OPERATE(int_sub_store, int32_t, 1, 1, 1, (void)0, s[t].i, true, WrapSub(l, r))
      ZELKOR_OPERATE(int_mul_store, int32_t, 1, 1, 1, (void)0, s[t].i, true, WrapMul(l, r))
      ZELKOR_OPERATE(real_add_store, double, 1, 1, 1, (void)0, s[t].r, true, l + r)
      ZELKOR_OPERATE(real_sub_store, double, 1, 1, 1, (void)0, s[t].r, true, l - r)
      ZELKOR_OPERATE(real_mul_store, double, 1, 1, 1, (void)0, s[t].r, true, l * r)
      ZELKOR_OPERATE(real_div_store, double, 1, 1, 1, (void)0, s[t].r, r != 0.0, l / r)
#define ZELKOR_STACK_JUMPS(prefix, type)                                                       \
  ZELKOR_OPERATE(prefix##eql_jump, type, 1, 1, 2, (void)0, CellValue<type>(s[t]), true, l == r) \
  ZELKOR_OPERATE(prefix##neq_jump, type, 1, 1, 2, (void)0, CellValue<type>(s[t]), true, l != r) \
  ZELKOR_OPERATE(prefix##lss_jump, type, 1, 1, 2, (void)0, CellValue<type>(s[t]), true, l < r)  \
  ZELKOR_OPERATE(prefix##leq_jump, type, 1, 1, 2, (void)0, CellValue<type>(s[t]), true, l <= r) \
  ZELKOR_OPERATE(prefix##gtr_jump, type, 1, 1, 2, (void)0, CellValue<type>(s[t]), true, l > r)  \
  ZELKOR_OPERATE(prefix##geq_jump, type, 1, 1, 2, (void)0, CellValue<type>(s[t]), true, l >= r)
      ZELKOR_STACK_JUMPS(int_, int32_t)
      ZELKOR_STACK_JUMPS(real_, double)
#undef ZELKOR_STACK_JUMPS
      ZELKOR_OPERATE(and_jump, int32_t, 1, 1, 2, (void)0, s[t].i, true, l != 0 && r != 0)
      ZELKOR_OPERATE(or_jump, int32_t, 1, 1, 2, (void)0, s[t].i, true, l != 0 || r != 0)
      ZELKOR_OPERATE(not_jump, int32_t, 0, 1, 2, (void)0, 0, true, l == 0)
      // A negation and the store after it.
      ZELKOR_OPERATE(negate_store, int32_t, 0, 1, 1, (void)0, 0, true, WrapSub(0, l))
      ZELKOR_OPERATE(real_negate_store, double, 0, 1, 1, (void)0, 0.0, true, -l)
      real_push:
          if (t + 1 > StackCells) [[unlikely]] ZELKOR_PLAIN();
          s[++t].r = in->Real;
          --left;
          ++in;
          ZELKOR_NEXT();
      // Two variables and the operation on them: the result over the first's
      // cell, pushed (or stored, or deciding the jump), as the instructions
      // leave it.
#define ZELKOR_TWO_AS(label, type, after, safe, expr)                                          \
  label : {                                                                                     \
    const int64_t a1 = static_cast<int64_t>(disp[static_cast<size_t>(in[0].Level)]) + in[0].Operand; \
    const int64_t a2 = static_cast<int64_t>(disp[static_cast<size_t>(in[1].Level)]) + in[1].Operand; \
    if (a1 < 1 || a1 > StackCells || a2 < 1 || a2 > StackCells || t < ((after) == 1) ||       \
        t + 2 > StackCells) [[unlikely]]                                                        \
      ZELKOR_PLAIN();                                                                           \
    const type l = CellValue<type>(s[a1]);                                                      \
    const type r = CellValue<type>(s[a2]);                                                      \
    if (!(safe)) [[unlikely]] ZELKOR_PLAIN();                                                   \
    const auto v = (expr);                                                                      \
    if constexpr (std::is_same_v<decltype(v), const double>)                                    \
      if (!std::isfinite(v)) [[unlikely]] ZELKOR_PLAIN();                                       \
    TScriptStackCell cell_ = s[a1];                                                             \
    SetCellValue(cell_, v);                                                                     \
    if ((after) == 1) {                                                                         \
      const int32_t target_ = s[t].i;                                                           \
      if (target_ < 1 || target_ > StackCells) [[unlikely]] ZELKOR_PLAIN();                     \
      s[target_] = cell_;                                                                       \
      --t;                                                                                      \
    } else if ((after) == 0) {                                                                  \
      s[++t] = cell_;                                                                           \
    }                                                                                           \
    left -= 2 + ((after) != 0);                                                                 \
    in += 2 + ((after) != 0);                                                                   \
    if ((after) == 2) {                                                                         \
      if (!v) goto known_jump;                                                                  \
      ++in;                                                                                     \
      ZELKOR_DISPATCH();                                                                        \
    }                                                                                           \
    ZELKOR_NEXT();                                                                              \
  }
#define ZELKOR_TWO(label, type, safe, expr)                                                     \
  ZELKOR_TWO_AS(label, type, 0, safe, expr)                                                     \
  ZELKOR_TWO_AS(label##_store, type, 1, safe, expr)
#define ZELKOR_TWO_COMPARISON(label, type, expr)                                                \
  ZELKOR_TWO(label, type, true, expr)                                                           \
  ZELKOR_TWO_AS(label##_jump, type, 2, true, expr)
      ZELKOR_TWO(two_add, int32_t, true, WrapAdd(l, r))
      ZELKOR_TWO(two_sub, int32_t, true, WrapSub(l, r))
      ZELKOR_TWO(two_mul, int32_t, true, WrapMul(l, r))
      ZELKOR_TWO_COMPARISON(two_eql, int32_t, l == r)
      ZELKOR_TWO_COMPARISON(two_neq, int32_t, l != r)
      ZELKOR_TWO_COMPARISON(two_lss, int32_t, l < r)
      ZELKOR_TWO_COMPARISON(two_leq, int32_t, l <= r)
      ZELKOR_TWO_COMPARISON(two_gtr, int32_t, l > r)
      ZELKOR_TWO_COMPARISON(two_geq, int32_t, l >= r)
      ZELKOR_TWO(two_div, int32_t, r != 0 && r != -1, l / r)
      ZELKOR_TWO(two_mod, int32_t, r != 0 && r != -1, l % r)
      ZELKOR_TWO(two_real_add, double, true, l + r)
      ZELKOR_TWO(two_real_sub, double, true, l - r)
      ZELKOR_TWO(two_real_mul, double, true, l * r)
      ZELKOR_TWO(two_real_div, double, r != 0.0, l / r)
#undef ZELKOR_TWO
#undef ZELKOR_TWO_COMPARISON
#undef ZELKOR_TWO_AS
#undef ZELKOR_INTEGER_OPERATIONS
#undef ZELKOR_REAL_OPERATIONS
#undef ZELKOR_REAL_COMPARISONS
#undef ZELKOR_OPERATION
#undef ZELKOR_COMPARISON
#undef ZELKOR_OPERATE
      // Element and field loads. An element by a variable (plus a literal):
      // its address, or the element itself, on top. The loaded cell must lie
      // below the top the instructions leave, where no cell they write can be.
#define ZELKOR_ELEMENT(label, address, plus, load, after)                                  \
  label : {                                                                                \
    const TScriptSlot& variable_ = in[address];                                            \
    const TScriptSlot& index_ = in[address + (plus ? 3 : 1)];                              \
    const int64_t a = static_cast<int64_t>(disp[static_cast<size_t>(variable_.Level)]) + variable_.Operand;\
    if (a < 1 || a > StackCells || t < 1 || t + address + 1 + plus > StackCells) [[unlikely]]\
      ZELKOR_PLAIN();                                                                      \
    const int32_t i = plus ? WrapAdd(s[a].i, variable_.Addend) : s[a].i;                   \
    if (i < index_.Low || i > index_.High) [[unlikely]] ZELKOR_PLAIN();                    \
    const int32_t base =                                                                   \
        address ? Wrap32(static_cast<int64_t>(disp[static_cast<size_t>(in->Level)]) + y) : s[t].i;\
    const int32_t w = Wrap32(base + (static_cast<int64_t>(i) - index_.Low) * index_.Aux);  \
    const int32_t top = t + address;                                                       \
    constexpr int32_t n_ = address + 1 + (plus ? 2 : 0) + 1 + load + ((after) != 0);       \
    if (load) {                                                                            \
      if (w < 1 || w >= top) [[unlikely]] ZELKOR_PLAIN();                                  \
    }                                                                                      \
    if ((after) == 1) {                                                                    \
      const int32_t target_ = s[top - 1].i;                                                \
      if (top < 2 || target_ < 1 || target_ > StackCells) [[unlikely]] ZELKOR_PLAIN();     \
      s[target_] = s[w];                                                                   \
      t = top - 2;                                                                         \
    } else if ((after) == 3) {                                                             \
      if (top < 2) [[unlikely]] ZELKOR_PLAIN();                                            \
      TScriptStackCell& into_ = s[top - 1];                                                \
      const TScriptStackCell element_ = s[w];                                              \
      const int32_t op_ = in[n_ - 1].Op;                                                   \
      if (op_ == OpIntAdd) into_.i = WrapAdd(into_.i, element_.i);                         \
      else if (op_ == OpIntSub) into_.i = WrapSub(into_.i, element_.i);                    \
      else if (op_ == OpIntMul) into_.i = WrapMul(into_.i, element_.i);                    \
      else {                                                                               \
        const double v_ = op_ == OpRealAdd   ? into_.r + element_.r                        \
                          : op_ == OpRealSub ? into_.r - element_.r                        \
                                             : into_.r * element_.r;                       \
        if (!std::isfinite(v_)) [[unlikely]] ZELKOR_PLAIN();                               \
        into_.r = v_;                                                                      \
      }                                                                                    \
      t = top - 1;                                                                         \
    } else {                                                                               \
      if (load) s[top] = s[w];                                                             \
      else s[top].i = w;                                                                   \
      t = top;                                                                             \
    }                                                                                      \
    left -= n_ - 1;                                                                        \
    in += n_ - 1;                                                                          \
    ZELKOR_NEXT();                                                                         \
  }
      ZELKOR_ELEMENT(element, 0, 0, 0, 0)
      ZELKOR_ELEMENT(element_load, 0, 0, 1, 0)
      ZELKOR_ELEMENT(element_plus, 0, 1, 0, 0)
      ZELKOR_ELEMENT(element_plus_load, 0, 1, 1, 0)
      ZELKOR_ELEMENT(element_address, 1, 0, 0, 0)
      ZELKOR_ELEMENT(element_address_load, 1, 0, 1, 0)
      ZELKOR_ELEMENT(element_address_plus, 1, 1, 0, 0)
      ZELKOR_ELEMENT(element_address_plus_load, 1, 1, 1, 0)
      // The element loaded, then stored: x := a[i].
      ZELKOR_ELEMENT(element_load_store, 0, 0, 1, 1)
      ZELKOR_ELEMENT(element_plus_load_store, 0, 1, 1, 1)
      ZELKOR_ELEMENT(element_address_load_store, 1, 0, 1, 1)
      ZELKOR_ELEMENT(element_address_plus_load_store, 1, 1, 1, 1)
      // The element loaded, then the right operand of the arithmetic after it.
      ZELKOR_ELEMENT(element_load_operate, 0, 0, 1, 3)
      ZELKOR_ELEMENT(element_plus_load_operate, 0, 1, 1, 3)
      ZELKOR_ELEMENT(element_address_load_operate, 1, 0, 1, 3)
      ZELKOR_ELEMENT(element_address_plus_load_operate, 1, 1, 1, 3)
#undef ZELKOR_ELEMENT
      fuse_index_load: {
          if (t < 2 || t > StackCells) ZELKOR_PLAIN();
          const int32_t i = s[t].i;
          if (i < in->Low || i > in->High) ZELKOR_PLAIN();
          const int32_t w = Wrap32(s[t - 1].i + (static_cast<int64_t>(i) - in->Low) * in->Aux);
          if (w < 1 || w >= t - 1) ZELKOR_PLAIN();
          --t;
          s[t] = s[w];
          --left;
          ++in;
          ZELKOR_NEXT();
        }
      fuse_offset_load: {
          if (t < 1 || t > StackCells) ZELKOR_PLAIN();
          const int32_t w = WrapAdd(s[t].i, y);
          if (w < 1 || w >= t) ZELKOR_PLAIN();
          s[t] = s[w];
          --left;
          ++in;
          ZELKOR_NEXT();
        }
#undef ZELKOR_VARIABLE_ADDRESS
#undef ZELKOR_PLAIN
      // The mathematical built-ins of one real argument, the result in its
      // cell. Anything but a finite result runs the built-in routine instead,
      // which reports it.
#define ZELKOR_MATH(label, expr)                                                \
  label : {                                                                     \
    if (t < 1) [[unlikely]] goto op_default;                                    \
    const double x = s[t].r;                                                    \
    const double v = (expr);                                                    \
    if (!std::isfinite(v)) [[unlikely]] goto op_default;                        \
    s[t].r = v;                                                                 \
    ZELKOR_NEXT();                                                              \
  }
      ZELKOR_MATH(math_cos, std::cos(x))
      ZELKOR_MATH(math_sin, std::sin(x))
      ZELKOR_MATH(math_arctan, std::atan(x))
      ZELKOR_MATH(math_sqrt, x < 0.0 ? std::nan("") : std::sqrt(x))
      ZELKOR_MATH(math_ln, x <= 0.0 ? std::nan("") : std::log(x))
      ZELKOR_MATH(math_exp, std::exp(x))
      ZELKOR_MATH(math_sqr, x * x)
      ZELKOR_MATH(math_abs, std::fabs(x))
#undef ZELKOR_MATH
      op_default: {
          const int32_t op = in->Op & 0xFF;
          if (op < 60) ZELKOR_STOP(RunFailure, "invalid instruction");
          current_ = code[in - first];
          ZELKOR_SAVE();
          const bool known = ScriptRunBuiltin(*this, op);
          t = t_;
          if (!known) ZELKOR_STOP(RunFailure, "invalid instruction");
          if (state_ != RunRunning) goto stop;
          // A large factorial takes up to about a second: answer a stop request at once.
          if (op == 99) {
            ZELKOR_SAVE();
            if (PollStop()) return;
          }
          ZELKOR_NEXT();
        }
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
      Fail(RunFailure, "unknown error");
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
