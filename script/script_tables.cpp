/*
 * Keeps the compiler's tables of identifiers, blocks, arrays, reals and string characters, which
 * refer to one another by index. Init must run first; after that, OpenBlock ties a level to a
 * block, Enter chains names into that block, and Locate searches the chains from the inner level
 * outwards. Identifier 0 is the search sentinel, so index 0 also means "not found". Errors do not
 * stop the work: full tables and bad declarations are reported, and the caller gets a usable
 * fallback index.
 */
#include "script/script_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "script/script_errors.h"

namespace zelkor {

// Without an error sink the message is dropped, and the callers carry on with their fallback
// either way.
void TScriptTables::SemanticError(int32_t number) {
  if (Errors) Errors->Error(number);
}

// Links each entry to the one before it, which makes the standard names a single chain; entry 0
// gets link -1, but a search stops there before following it.
void TScriptTables::EnterStandard(const std::string& name, int32_t obj, int32_t typ, int32_t adr) {
  ++IdentCount;
  IdentTable[IdentCount] = TScriptIdent{name, IdentCount - 1, obj, typ, 0, true, 0, adr};
}

void TScriptTables::Init() {
  IdentTable.fill(TScriptIdent{});
  BlockTable.fill(TScriptBlock{});
  ArrayTable.fill(TScriptArray{});
  RealTable.fill(0.0);
  StringTable.fill(0);
  ScriptDisplay.fill(0);
  CompilerText.clear();
  // EnterStandard counts up before it stores, so -1 puts the sentinel at index 0.
  IdentCount = -1;
  ArrayCount = 0;
  BlockCount = 1;
  StringCount = 0;
  RealCount = 0;
  fatalReported_ = 0;

  const std::string blanks(10, ' ');
  EnterStandard(blanks, VarObj, NoType, 0);  // search sentinel
  EnterStandard("FALSE", ConstObj, BoolType, 0);
  EnterStandard("TRUE", ConstObj, BoolType, 1);
  RealTable[1] = 3.141592653589793;
  RealTable[2] = 2.718281828459;  // twelve decimals, as scripts have always seen it
  RealCount = 2;
  // For a real constant adr is an index into RealTable, not the value; for FALSE and TRUE above it
  // is the value itself.
  EnterStandard("PI", ConstObj, RealType, 1);
  EnterStandard("EUL", ConstObj, RealType, 2);
  EnterStandard("REAL", TypeObj, RealType, 1);
  EnterStandard("CHAR", TypeObj, CharType, 1);
  EnterStandard("BOOLEAN", TypeObj, BoolType, 1);
  EnterStandard("INTEGER", TypeObj, IntType, 1);
  EnterStandard("READ", ProcObj, NoType, 1);
  EnterStandard("READLN", ProcObj, NoType, 2);
  EnterStandard("WRITE", ProcObj, NoType, 3);
  EnterStandard("WRITELN", ProcObj, NoType, 4);
  EnterStandard(blanks, ProcObj, NoType, 0);  // the main program
  // Block 1 heads the chain at the main program's entry, index 13, so an outward search that
  // reaches level 0 passes through all the standard names.
  BlockTable[1] = TScriptBlock{IdentCount, 1, 0, 0};
  ScriptDisplay[0] = 1;
}

// Looks for duplicates only along the chain of the block open at this level, so an inner block may
// reuse an outer name. OpenBlock must have set the display for the level first.
int32_t TScriptTables::Enter(const std::string& name, int32_t obj, int32_t level) {
  TScriptIdent& scratch = IdentTable[IdentCapacity];
  // The slot at IdentCapacity is prepared before the checks: when the table is full or the name is
  // a duplicate, the caller fills in this spare entry and no real declaration is overwritten.
  scratch = TScriptIdent{name, 0, obj, NoType, 0, true, level, 0};
  if (IdentCount >= IdentCapacity - 1) {
    Fatal(FatalIdents);
    return IdentCapacity;
  }
  TScriptBlock& block = Block(Display(level));
  // With the sought name in entry 0 the loop below needs no end test; stopping at 0 means the name
  // is new.
  IdentTable[0].name = name;
  int32_t j = block.last;
  while (Ident(j).name != name) j = Ident(j).link;
  if (j != 0) {
    SemanticError(ErrDuplicate);
    return IdentCapacity;  // the earlier declaration stays as it was
  }
  ++IdentCount;
  IdentTable[IdentCount] = TScriptIdent{name, block.last, obj, NoType, 0, true, level, 0};
  block.last = IdentCount;
  return IdentCount;
}

// The innermost declaration wins. An unknown name returns 0, whose type is NoType, and Store and
// similar checks let that pass without a second message.
int32_t TScriptTables::Locate(const std::string& name, int32_t level) {
  IdentTable[0].name = name;
  if (level > MaxLevel + 1) level = MaxLevel + 1;
  for (int32_t i = level; i >= 0; --i) {
    int32_t j = Block(Display(i)).last;
    while (Ident(j).name != name) j = Ident(j).link;
    if (j != 0) return j;
  }
  SemanticError(ErrNotDeclared);
  return 0;
}

// Enters the bounds only; element type and size stay empty until SetElementType. Reversed bounds
// are reported but kept, and their size later becomes 0.
int32_t TScriptTables::EnterArray(int32_t indexType, int32_t low, int32_t high) {
  if (high < low) SemanticError(ErrBounds);
  // Widened to 64 bits because the absolute value of the smallest int32_t does not fit in 32.
  if (std::abs(static_cast<int64_t>(low)) > MaxBound || std::abs(static_cast<int64_t>(high)) > MaxBound) {
    SemanticError(ErrBounds);
    low = high = 0;
  }
  TScriptArray entry{indexType, NoType, 0, low, high, 0, 0};
  if (ArrayCount >= ArrayCapacity) {
    Fatal(FatalArrays);
    ArrayTable[ArrayCapacity + 1] = entry;
    return ArrayCapacity + 1;
  }
  ArrayTable[++ArrayCount] = entry;
  return ArrayCount;
}

// An excess becomes StackCells + 1, which fits in 32 bits and still counts as too large in later
// checks.
int32_t TScriptTables::ClampSize(int64_t cells) {
  if (cells < 0) return 0;
  return cells > StackCells ? StackCells + 1 : static_cast<int32_t>(cells);
}

// The element's own size must be final by now, as it is multiplied in: bounds 1 to 10 with 3-cell
// elements give (10 - 1 + 1) * 3 = 30. The size goes into both the table and the caller's
// descriptor.
void TScriptTables::SetElementType(TScriptTypeDesc& array, const TScriptTypeDesc& element) {
  TScriptArray& a = Array(array.ref);
  a.etyp = element.typ;
  a.eref = element.ref;
  a.elsz = element.size;
  const int64_t cells = (static_cast<int64_t>(a.high) - a.low + 1) * element.size;
  if (cells > StackCells) SemanticError(ErrTypeTooLarge);
  a.size = ClampSize(cells);
  array.size = a.size;
}

// Equal values share a slot: 3.141592653589793 returns 1, the slot filled by Init. The value is
// first written behind the last entry, and that slot is counted only if no earlier one matches.
int32_t TScriptTables::EnterReal(double x) {
  if (RealCount >= RealCapacity) {
    Fatal(FatalReals);
    return 0;
  }
  RealTable[RealCount + 1] = x;
  int32_t k = 1;
  while (k <= RealCount && !(RealTable[k] == x)) ++k;
  if (k == RealCount + 1) ++RealCount;
  return k;
}

// Drops the first and last character, the quotes: a four-character literal stores two. No length
// or terminator is kept, so WriteItem emits the length separately.
int32_t TScriptTables::EnterString(const std::string& literal) {
  const int32_t k = literal.size() >= 2 ? static_cast<int32_t>(literal.size()) - 2 : 0;
  if (StringCount + k >= StringCapacity) {
    Fatal(FatalStrings);
    return StringCount;
  }
  const int32_t start = StringCount;
  for (int32_t i = 0; i < k; ++i) StringTable[start + i] = literal[1 + i];
  StringCount += k;
  return start;
}

int32_t TScriptTables::EnterBlock() {
  if (BlockCount >= BlockCapacity) {
    Fatal(FatalBlocks);
    BlockTable[BlockCapacity + 1] = TScriptBlock{};
    return BlockCapacity + 1;
  }
  BlockTable[++BlockCount] = TScriptBlock{};
  return BlockCount;
}

// The ref set here is how a call finds the routine's block and how AssignOrCall recognises a
// function's own result. The type stays NoType until SetFunctionType succeeds.
void TScriptTables::OpenBlock(int32_t owner, int32_t block, int32_t level) {
  Display(level) = block;
  TScriptIdent& o = Ident(owner);
  o.typ = NoType;
  o.ref = block;
}

// Gives the entries consecutive addresses: with the counter at 5, two variables of size 3 get 5
// and 8 and leave it at 11.
void TScriptTables::SetVariables(int32_t first, int32_t last, const TScriptTypeDesc& type, bool nrm,
                                 int32_t& dataCounter) {
  for (int32_t i = first; i <= last; ++i) {
    // If Enter returned the spare slot for the last name, the range runs across unused entries up
    // to IdentCapacity; those are skipped.
    if (i > IdentCount && i != IdentCapacity) continue;
    TScriptIdent& e = Ident(i);
    e.typ = type.typ;
    e.ref = type.ref;
    e.nrm = nrm;
    e.adr = dataCounter;
    // Saturates far below overflow; the size checks report the excess.
    dataCounter = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(dataCounter) + type.size, 1 << 30));
  }
}

void TScriptTables::SetFunctionType(int32_t function, int32_t typeName) {
  // 0 comes from a failed Locate, which has already reported the name.
  if (typeName == 0) return;
  const TScriptIdent& t = Ident(typeName);
  if (t.obj != TypeObj) {
    SemanticError(ErrNotTypeName);
  } else if (!IsStandardType(t.typ)) {
    SemanticError(ErrFunctionType);
  } else {
    Ident(function).typ = t.typ;
  }
}

// Replaces the item's type with the field's, so a further selector can continue from it. An
// unknown field ends at the sentinel and leaves NoType with offset 0.
int32_t TScriptTables::FieldOffset(TScriptItem& item, const std::string& field) {
  if (item.typ != RecordType) {
    SemanticError(ErrNotRecord);
    return 0;
  }
  IdentTable[0].name = field;
  int32_t j = Block(item.ref).last;
  while (Ident(j).name != field) j = Ident(j).link;
  if (j == 0) SemanticError(ErrNotDeclared);
  const TScriptIdent& f = Ident(j);
  item.typ = f.typ;
  item.ref = f.ref;
  return f.adr;
}

void TScriptTables::Fatal(int32_t table) {
  static const char* const names[] = {"", "identifier", "procedures", "reals     ", "arrays    ",
                                      "levels    ", "code      ", "strings   "};
  if (table < 1 || table > 7) return;
  // The message once per table: a long script can overflow the code table
  // with every further instruction.
  if (!(fatalReported_ & (1u << table))) {
    fatalReported_ |= 1u << table;
    CompilerText += "\r\n compiler table for ";
    CompilerText += names[table];
    CompilerText += " is too small\r\n";
  }
  // Raised on every overflow, unlike the text above.
  SemanticError(ErrTableOverflowBase + table);
}

namespace {

// The format must take exactly one int. Its widths are minimums, so a wide number shifts the
// columns rather than being cut.
void AppendF(std::string& out, const char* format, int32_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
  out += buffer;
}

}  // namespace

void TScriptTables::DumpTables() {
  std::string& t = CompilerText;
  t += "\r\nidentifiers    link  obj  typ  ref  nrm  lev  adr\r\n";
  // The loops run to the counts, so the spare slots beyond the capacities are not listed.
  for (int32_t i = MainProgramIdent + 1; i <= IdentCount; ++i) {
    const TScriptIdent& e = IdentTable[i];
    AppendF(t, "%3d", i);
    t += ' ';
    t += e.name;
    for (int32_t v : {e.link, e.obj, e.typ, e.ref}) AppendF(t, "%5d", v);
    // Both texts are five characters wide, matching the %5d columns.
    t += e.nrm ? " TRUE" : "FALSE";
    AppendF(t, "%5d", e.lev);
    AppendF(t, "%5d", e.adr);
    t += "\r\n";
  }
  t += "\r\nblocks    last lpar psze vsze\r\n";
  for (int32_t i = 1; i <= BlockCount; ++i) {
    const TScriptBlock& b = BlockTable[i];
    AppendF(t, "%3d", i);
    AppendF(t, "%10d", b.last);
    for (int32_t v : {b.lpar, b.psze, b.vsze}) AppendF(t, "%5d", v);
    t += "\r\n";
  }
  t += "\r\narrays    xtyp etyp eref  low high elsz size\r\n";
  for (int32_t i = 1; i <= ArrayCount; ++i) {
    const TScriptArray& a = ArrayTable[i];
    AppendF(t, "%3d", i);
    AppendF(t, "%10d", a.xtyp);
    for (int32_t v : {a.etyp, a.eref, a.low, a.high, a.elsz, a.size}) AppendF(t, "%5d", v);
    t += "\r\n";
  }
  t += "\r\n";
}

}  // namespace zelkor
