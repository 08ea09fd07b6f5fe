// The compiler's tables: identifiers, blocks, array types, real and string
// constants, and the display of static levels. The interpreter reads the same
// tables at run time (entry addresses, frame sizes, array bounds, constants,
// variable names), so they stay filled after the compile.
//
// Every table keeps one scratch entry past its capacity. When a table is
// full the overflow is reported and the routine hands out the scratch entry,
// so callers can go on filling fields without touching real entries; the
// accessors map any index outside the filled part to a scratch entry too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelkor {

class TScriptErrorReporter;

// ScriptType
enum TScriptType : int32_t {
  NoType = 0, IntType = 1, RealType = 2, BoolType = 3, CharType = 4,
  ArrayType = 5, RecordType = 6, StringType = 7,
};
// ScriptStandardTypes: the types that fit one stack cell.
constexpr bool IsStandardType(int32_t t) { return t >= NoType && t <= CharType; }

// ScriptObjKind
enum TScriptObjKind : int32_t { ConstObj = 0, VarObj = 1, TypeObj = 2, ProcObj = 3, FuncObj = 4 };

struct TScriptIdent {
  std::string name;     // at most 10 characters, upper case
  int32_t link = 0;     // previous identifier of the same block; 0 ends the chain
  int32_t obj = VarObj;
  int32_t typ = NoType;
  int32_t ref = 0;      // ArrayTable index for arrays, BlockTable index for records and routines
  bool nrm = true;      // false for VAR parameters (the cell holds an address)
  int32_t lev = 0;      // static level of the declaration
  int32_t adr = 0;      // cell offset, constant value or RealTable index, type size, code address
};

struct TScriptBlock {
  int32_t last = 0;     // newest identifier of the block (head of its chain)
  int32_t lpar = 0;     // index of its last parameter
  int32_t psze = 0;     // cells of frame header and parameters
  int32_t vsze = 0;     // cells of header, parameters and locals; a record's size
};

struct TScriptArray {
  int32_t xtyp = NoType;  // index type
  int32_t etyp = NoType;  // element type and its ref
  int32_t eref = 0;
  int32_t low = 0;
  int32_t high = 0;
  int32_t elsz = 0;       // cells per element
  int32_t size = 0;       // cells of the whole array
};

// A type as the declarations see it: size in stack cells.
struct TScriptTypeDesc {
  int32_t typ = NoType;
  int32_t ref = 0;
  int32_t size = 0;
};

// An expression's type as the statements see it. NoType marks an operand
// whose error has been reported already: later checks accept it silently.
struct TScriptItem {
  int32_t typ = NoType;
  int32_t ref = 0;
};

struct TScriptTables {
  static constexpr int32_t IdentCapacity = 200;   // entries 0..199
  static constexpr int32_t BlockCapacity = 20;    // entries 1..20
  static constexpr int32_t ArrayCapacity = 30;    // entries 1..30
  static constexpr int32_t RealCapacity = 99;     // slots 1..99 (slot 100 is the search sentinel)
  static constexpr int32_t StringCapacity = 6000; // characters 0..5999
  static constexpr int32_t MaxLevel = 7;          // display entries 0..7
  static constexpr int32_t MaxBound = 131071;     // array bounds lie within +-MaxBound
  static constexpr int32_t StackCells = 3000;     // the run-time data stack
  static constexpr int32_t MainProgramIdent = 13; // the main program's entry
  static constexpr int32_t MainBlock = 2;

  // Fatal table numbers (ScriptFatal n).
  enum : int32_t { FatalIdents = 1, FatalBlocks = 2, FatalReals = 3, FatalArrays = 4, FatalLevels = 5,
                   FatalCode = 6, FatalStrings = 7 };

  std::array<TScriptIdent, IdentCapacity + 1> IdentTable;  // [IdentCapacity] is scratch
  std::array<TScriptBlock, BlockCapacity + 2> BlockTable;  // [0] unused, [BlockCapacity + 1] scratch
  std::array<TScriptArray, ArrayCapacity + 2> ArrayTable;  // [0] unused, [ArrayCapacity + 1] scratch
  std::array<double, RealCapacity + 2> RealTable{};        // [0] unused
  std::array<char, StringCapacity> StringTable{};
  std::array<int32_t, MaxLevel + 2> ScriptDisplay{};       // [MaxLevel + 1] is scratch

  int32_t IdentCount = -1;  // last used identifier index
  int32_t ArrayCount = 0;
  int32_t BlockCount = 1;
  int32_t StringCount = 0;  // string characters used
  int32_t RealCount = 0;

  // Table overflow messages and the "TEST0" dump.
  std::string CompilerText;
  // Where the table routines report their errors (set by the compiler).
  TScriptErrorReporter* Errors = nullptr;

  // Bounds-safe access: an index outside the filled part gives a scratch entry.
  TScriptIdent& Ident(int32_t i) { return IdentTable[IdentSlot(i)]; }
  TScriptBlock& Block(int32_t i) { return BlockTable[BlockSlot(i)]; }
  TScriptArray& Array(int32_t i) { return ArrayTable[ArraySlot(i)]; }
  const TScriptIdent& Ident(int32_t i) const { return IdentTable[IdentSlot(i)]; }
  const TScriptBlock& Block(int32_t i) const { return BlockTable[BlockSlot(i)]; }
  const TScriptArray& Array(int32_t i) const { return ArrayTable[ArraySlot(i)]; }
  double Real(int32_t i) const { return (i >= 1 && i <= RealCount) ? RealTable[i] : 0.0; }
  int32_t& Display(int32_t level) { return ScriptDisplay[level >= 0 && level <= MaxLevel ? level : MaxLevel + 1]; }

  // ScriptInitTables: empty tables with the standard names.
  void Init();
  // ScriptEnter: a new identifier in the block open at the level; its index,
  // or the scratch entry when it is a duplicate (error 1101) or the table is full.
  int32_t Enter(const std::string& name, int32_t obj, int32_t level);
  // ScriptLocate: searched from the level down to 0; 0 with error 1100 when not found.
  int32_t Locate(const std::string& name, int32_t level);
  int32_t EnterArray(int32_t indexType, int32_t low, int32_t high);
  // ScriptSetElementType: element type and size of an array; the whole size
  // is computed in 64 bits, and a type larger than the stack is error 1166.
  void SetElementType(TScriptTypeDesc& array, const TScriptTypeDesc& element);
  int32_t EnterReal(double x);
  // ScriptEnterString: the characters between the quotes of a literal; the
  // start index in StringTable.
  int32_t EnterString(const std::string& literal);
  int32_t EnterBlock();
  void OpenBlock(int32_t owner, int32_t block, int32_t level);
  // ScriptSetVariables / ScriptSetParameters: typ, ref, nrm and consecutive
  // cell offsets from the data counter for the entries first..last.
  void SetVariables(int32_t first, int32_t last, const TScriptTypeDesc& type, bool nrm, int32_t& dataCounter);
  void SetFunctionType(int32_t function, int32_t typeName);
  // ScriptFieldOffset: the field's offset; the item becomes the field's type.
  int32_t FieldOffset(TScriptItem& item, const std::string& field);
  // ScriptFatal: a full table. Its message goes to CompilerText (once per
  // table), and it counts as a compile error so truncated code never runs.
  void Fatal(int32_t table);
  // ScriptDumpTables: the diagnostic dump, appended to CompilerText.
  void DumpTables();

  // A type larger than this can never be placed on the stack.
  static int32_t ClampSize(int64_t cells);

 private:
  size_t IdentSlot(int32_t i) const { return (i >= 0 && i <= IdentCount) ? i : IdentCapacity; }
  size_t BlockSlot(int32_t i) const { return (i >= 1 && i <= BlockCount) ? i : BlockCapacity + 1; }
  size_t ArraySlot(int32_t i) const { return (i >= 1 && i <= ArrayCount) ? i : ArrayCapacity + 1; }
  void SemanticError(int32_t number);
  void EnterStandard(const std::string& name, int32_t obj, int32_t typ, int32_t adr);
  uint32_t fatalReported_ = 0;
};

}  // namespace zelkor
