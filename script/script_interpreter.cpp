#include "script/script_interpreter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "script/script_machine.h"
#include "script/script_output.h"

namespace zelkor {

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
