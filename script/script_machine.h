// The interpreter's machine state, shared by the core loop, the built-in
// routines and the run-time report.
//
// Cells are 8 bytes. Integers write bytes 0..3 only; booleans and chars are
// written as full 32-bit values (0/1, the zero-extended character code), so
// every comparison reads what was written. Text values made by the text
// built-ins are indexes into the run's text pool.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/script_compiler.h"
#include "script/script_failure_text.h"
#include "script/script_hooks.h"
#include "script/script_interpreter.h"

namespace zelkor {

union TScriptStackCell {
  int32_t i;
  double r;
  uint64_t bits;
};
static_assert(sizeof(TScriptStackCell) == 8);

// The undefined marker: the double 1e-37 (bytes 8F 8B 8A 42 9D 03 41 38).
inline constexpr double ScriptUndefined = 1e-37;
inline uint64_t ScriptUndefinedBits() {
  uint64_t bits;
  std::memcpy(&bits, &ScriptUndefined, 8);
  return bits;
}

inline int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// A failure of a built-in routine that ends the run with a given state.
class TScriptRunError : public std::runtime_error {
 public:
  TScriptRunError(int32_t state, const std::string& text) : std::runtime_error(text), state_(state) {}
  int32_t State() const { return state_; }

 private:
  int32_t state_;
};

class TScriptMachine {
 public:
  static constexpr int32_t StackCells = 3000;
  // Cells below 1 that instructions may read through s[t - k] before their
  // checks; never part of the data stack.
  static constexpr int32_t Margin = 32;
  static constexpr int32_t MaxLines = 350;
  static constexpr int32_t MaxColumns = 132;
  // The whole output of a run, report excluded.
  static constexpr size_t MaxOutputBytes = size_t{16} << 20;

  TScriptMachine(const TScriptProgram& program, const TScriptHooks& hooks, std::string& output,
                 const TScriptRunControl& control);

  TScriptRunResult Run();

  // --- For the built-in routines. ---
  TScriptStackCell& S(int32_t k) { return stack_[static_cast<size_t>(k + Margin)]; }
  int32_t Top() const { return t_; }
  void SetTop(int32_t t) { t_ = t; }
  // The cell at a script-supplied address; a bad one throws a storage overflow.
  TScriptStackCell& At(int64_t address);
  // The string literal with its length on the stack, as a text.
  std::string Literal(int32_t index, int32_t length) const;
  // A text value for instruction 78: its pool index.
  int32_t NewText(std::string text);
  const TScriptHooks& Hooks() const { return hooks_; }
  const TScriptProgram& Program() const { return program_; }
  const TScriptInstruction& Current() const { return current_; }

 private:
  void Start();
  void Loop();
  void Builtin(int32_t op);
  void Write(std::string_view text) { output_.append(text); }
  bool Count(int64_t columns);
  void WriteValue(const TScriptStackCell& cell, int32_t type, int32_t width);
  void Read(int32_t ident, int32_t type);
  void Report();
  void DumpFrame(int32_t h, bool main);
  void Fail(int32_t state, std::string text = {});
  // A RunFailure for one of the reasons the language files word.
  [[gnu::cold]] void Fail(int32_t state, TScriptFailure failure);
  bool PollStop();
  int32_t& Display(int32_t level);

  const TScriptProgram& program_;
  const TScriptHooks& hooks_;
  std::string& output_;
  const TScriptRunControl& control_;

  std::vector<TScriptStackCell> stack_;
  std::array<int32_t, 9> display_{};
  int32_t displayScratch_ = 0;
  int32_t t_ = 0;
  int32_t b_ = 0;
  int32_t pc_ = 0;
  int32_t currentIndex_ = -1;
  TScriptInstruction current_{};
  int32_t state_ = RunRunning;
  std::string failureText_;
  int64_t lines_ = 0;
  int64_t columns_ = 0;
  uint64_t steps_ = 0;
  std::vector<std::string> texts_;
};

// The built-in routines, opcodes 60..185 (script_builtins_run.cpp): run the
// instruction on the machine's stack; false for an opcode that is none.
bool ScriptRunBuiltin(TScriptMachine& m, int32_t op);

}  // namespace zelkor
