// The decoder: which instructions run as one step (see script_decode.h).
//
// A new fused form: its pattern below, checked before any shorter form it
// starts with; the order of the tests is the order of preference.
#include "script/script_decode.h"

#include <cstddef>

#include "script/script_tables.h"

namespace zelkor {

namespace {

// How many instructions push the real constant at k: 1 (a real literal), 2
// (an integer literal and the float of the top), or 0.
uint32_t RealConstantAt(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  // An OpFloat operand of 0 converts the top of the stack. Any other operand leaves the literal
  // just pushed an integer, so that pair is no real constant.
  if (k < count && c[k].Op == OpLoadReal) return 1;
  if (k + 1 < count && c[k].Op == OpLiteral && c[k + 1].Op == OpFloat && c[k + 1].Operand == 0) return 2;
  return 0;
}

// The position found is added to a base handler number, so the tables in the header must keep the
// order of their handlers. OpIntMul is at 2, so a literal and a multiplication give FuseLiteralOp
// + 2 = 222.
template <size_t N>
int32_t IndexOf(const int16_t (&ops)[N], int32_t op) {
  for (size_t k = 0; k < N; ++k)
    if (ops[k] == op) return static_cast<int32_t>(k);
  return -1;
}

// Each pattern below that loads a variable's value or address requires this, so an instruction
// with a level out of range is never part of a fused run.
bool LevelOk(const TScriptInstruction& in) { return in.Level >= 0 && in.Level <= TScriptTables::MaxLevel; }

// The element handler for the instructions at k, or 0 when they are none.
uint8_t ElementAt(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  auto is = [&](uint32_t j, int32_t op) { return j < count && c[j].Op == op; };
  // An address load with a bad level counts as absent; the next test then finds no OpLoadValue at
  // k and the result is 0.
  const uint32_t address = is(k, OpLoadAddress) && LevelOk(c[k]) ? 1 : 0;
  const uint32_t v = k + address;
  if (!is(v, OpLoadValue) || !LevelOk(c[v])) return 0;
  const uint32_t plus = IsPlusLiteral(c, v + 1, count) ? 2 : 0;
  const uint32_t index = v + 1 + plus;
  if (!is(index, OpIndex) && !is(index, OpIndex1)) return 0;
  // The three flags are separate bits, so the sums fill 186 to 193. With address, literal and load
  // through all present it is 186 + 4 + 2 + 1 = 193, just below FuseFloatReal.
  return static_cast<uint8_t>(FuseElement + (address ? FuseElementAddress : 0) + (plus ? FuseElementPlus : 0) +
                              (is(index + 1, OpLoadThrough) ? FuseElementLoad : 0));
}

bool IsCompareJump(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  auto is = [&](uint32_t j, int32_t op) { return j < count && c[j].Op == op; };
  // The range test holds only while the integer comparisons are numbered without a gap from
  // OpIntEql to OpIntGeq.
  auto compare = [&](uint32_t j) { return j < count && c[j].Op >= OpIntEql && c[j].Op <= OpIntGeq; };
  return is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLiteral) && compare(k + 2) && is(k + 3, OpJumpIfFalse);
}

}  // namespace

// The first matching pattern wins and only reads the code, so each instruction can be decoded
// independently. k must be below count, because c[k] is read unchecked further down.
uint16_t DecodeHandler(const TScriptInstruction* c, uint32_t k, uint32_t count) {
  auto is = [&](uint32_t j, int32_t op) { return j < count && c[j].Op == op; };
  if (IsCompareJump(c, k, count)) return FuseCompareJump;
  // Address and value must name the same variable. If the FOR step right after the store jumps
  // back to k, this statement is the whole loop body: a run at 20 with a step at 25 whose target
  // is 20 gives FuseIncrementLoop.
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && c[k + 1].Level == c[k].Level &&
      c[k + 1].Operand == c[k].Operand && is(k + 2, OpLiteral) && (is(k + 3, OpIntAdd) || is(k + 3, OpIntSub)) &&
      is(k + 4, OpStore))
    return is(k + 5, OpForUpNext) && c[k + 5].Operand == static_cast<int32_t>(k) ? FuseIncrementLoop : FuseIncrement;
  // The target and the two operands may be three different variables; nothing here compares them.
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1]) &&
      is(k + 2, OpLoadValue) && LevelOk(c[k + 2]) && (is(k + 3, OpIntAdd) || is(k + 3, OpIntSub)) &&
      is(k + 4, OpStore))
    return FuseAddVariable;
  // Must stay before ElementAt, which would accept the same first three instructions as an element
  // address. Larger elements use OpIndex and go on to that test.
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1]) && is(k + 2, OpIndex1)) {
    if (is(k + 3, OpLiteral) && is(k + 4, OpStore)) return FuseArrayStore;
    if (is(k + 3, OpLoadThrough) && is(k + 4, OpJumpIfFalse)) return FuseArrayTest;
  }
  if (const uint8_t element = ElementAt(c, k, count)) return element;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1]) && is(k + 2, OpStore))
    return FuseAssign;
  // The target is checked against both ends of the code before it is used as an index, here and in
  // the next test.
  if (is(k, OpJump) && c[k].Operand >= 0 && static_cast<uint32_t>(c[k].Operand) < count &&
      IsCompareJump(c, static_cast<uint32_t>(c[k].Operand), count))
    return FuseJumpCompare;
  if (is(k, OpJump) && c[k].Operand >= 0 && static_cast<uint32_t>(c[k].Operand) < count &&
      (c[c[k].Operand].Op == OpExitFunction || c[c[k].Operand].Op == OpExitProcedure))
    return FuseJumpExit;
  // Takes its position as a parameter so the same run can be tried at k and, after the address of
  // an assignment's target, at k + 1.
  auto callArith = [&](uint32_t j) {
    return is(j, OpMarkStack) && is(j + 1, OpLoadValue) && LevelOk(c[j + 1]) && is(j + 2, OpLiteral) &&
           (is(j + 3, OpIntAdd) || is(j + 3, OpIntSub)) && is(j + 4, OpCall);
  };
  if (callArith(k)) return FuseCallArith;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && callArith(k + 1)) return FuseAddressCall;
  if (is(k, OpIndex1) && is(k + 1, OpLiteral) && is(k + 2, OpStore)) return FuseIndexStore;
  // A jump whose target lies outside the code matches nothing below either and ends at its plain
  // handler.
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
  // The divisor's value is unknown while decoding, so DIV and MOD fuse here without the exclusion
  // made for literals.
  if (k + 1 < count && is(k, OpLoadValue) && LevelOk(c[k])) {
    const int32_t op = IndexOf(kIntOps, c[k + 1].Op);
    if (op >= 0) return static_cast<uint8_t>(FuseVariableOp + op);
    const int32_t real = IndexOf(kRealOps, c[k + 1].Op);
    if (real >= 0) return static_cast<uint8_t>(FuseVariableReal + real);
  }
  // n is the length of the constant, so the operation is looked for at k + n. Literal 3, OpFloat
  // 0, OpRealMul gives n = 2 and 256 + 2 = 258. With no such operation a floated literal becomes
  // FuseRealPush, while a lone real literal stays plain.
  if (const uint32_t n = RealConstantAt(c, k, count)) {
    const int32_t op = k + n < count ? IndexOf(kRealConstantOps, c[k + n].Op) : -1;
    if (op >= 0) return static_cast<uint16_t>(FuseRealConstant + op);
    if (n == 2) return FuseRealPush;
  }
  // These numbers exceed a byte, hence the wider cast: two loads and OpRealDiv give 278 + 3 = 281,
  // the last number below HandlerCount.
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
  // The remaining forms are beginnings of longer ones tested above, so moving them up would hide
  // those.
  if (is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLiteral) && (is(k + 2, OpIntAdd) || is(k + 2, OpIntSub)))
    return FuseLoadArith;
  if (is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLiteral)) return FuseLoadLiteral;
  if (is(k, OpLoadValue) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1])) return FuseLoadLoad;
  if (is(k, OpLoadAddress) && LevelOk(c[k]) && is(k + 1, OpLoadValue) && LevelOk(c[k + 1])) return FuseAddressLoad;
  return PlainOf(c[k]);
}

}  // namespace zelkor
