#include "script/script_interpreter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "script/script_machine.h"
#include "script/script_output.h"

namespace zelkor {

namespace {

constexpr int32_t kDefaultWidths[] = {0, 10, 22, 10, 1};

int32_t DefaultWidth(int32_t type) { return (type >= 0 && type <= CharType) ? kDefaultWidths[type] : 0; }

// 32-bit two's-complement arithmetic without undefined behaviour.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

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

bool TScriptMachine::Push() {
  if (++t_ > StackCells) {
    Fail(RunStorageOverflow);
    return false;
  }
  return true;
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

void TScriptMachine::Loop() {
  const TScriptCodeStore& store = program_.Code;
  const TScriptTables& tables = program_.Tables;
  const int32_t count = std::min(store.Count, TScriptCodeStore::Capacity);
  while (state_ == RunRunning) {
    if (pc_ < 0 || pc_ >= count) {
      Fail(RunFailure, "jump outside the code");
      return;
    }
    if (t_ < 0 || t_ > StackCells) {
      Fail(RunStorageOverflow);
      return;
    }
    current_ = store.Code[static_cast<size_t>(pc_)];
    currentIndex_ = pc_;
    ++pc_;
    if ((++steps_ & (ScriptPollInterval - 1)) == 0 && PollStop()) return;
    const int32_t y = current_.Operand;
    const int32_t op = current_.Op & 0xFF;
    switch (op) {
      case OpLoadAddress: {
        const int32_t d = Display(current_.Level);
        if (Push()) S(t_).i = Wrap(static_cast<int64_t>(d) + y);
        break;
      }
      case OpLoadValue: {
        const TScriptStackCell v = At(static_cast<int64_t>(Display(current_.Level)) + y);
        if (Push()) S(t_) = v;
        break;
      }
      case OpLoadIndirect: {
        const TScriptStackCell v = At(At(static_cast<int64_t>(Display(current_.Level)) + y).i);
        if (Push()) S(t_) = v;
        break;
      }
      case OpUpdateDisplay: {
        int32_t h = y;
        int32_t c = b_;
        do {
          Display(h) = c;
          --h;
          c = At(c + 2).i;
        } while (h != current_.Level && h >= 0);
        if (h < 0) Fail(RunStorageOverflow);
        break;
      }
      case OpOffset: S(t_).i = WrapAdd(S(t_).i, y); break;
      case OpJump: pc_ = y; break;
      case OpJumpIfFalse:
        if (S(t_).i == 0) pc_ = y;
        --t_;
        break;
      case OpForUpFirst: {
        const int32_t v = S(t_ - 1).i;
        if (v <= S(t_).i) {
          At(S(t_ - 2).i).i = v;
        } else {
          t_ -= 3;
          pc_ = y;
        }
        break;
      }
      case OpForUpNext: {
        // Compared before stepping, so a loop up to the largest integer ends.
        TScriptStackCell& control = At(S(t_ - 2).i);
        if (control.i < S(t_).i) {
          control.i = control.i + 1;
          pc_ = y;
        } else {
          t_ -= 3;
        }
        break;
      }
      case OpForDownFirst: {
        const int32_t v = S(t_ - 1).i;
        if (v >= S(t_).i) {
          At(S(t_ - 2).i).i = v;
        } else {
          t_ -= 3;
          pc_ = y;
        }
        break;
      }
      case OpForDownNext: {
        TScriptStackCell& control = At(S(t_ - 2).i);
        if (control.i > S(t_).i) {
          control.i = control.i - 1;
          pc_ = y;
        } else {
          t_ -= 3;
        }
        break;
      }
      case OpMarkStack: {
        const int32_t n = tables.Block(tables.Ident(y).ref).vsze;
        if (static_cast<int64_t>(t_) + std::max(n, 5) > StackCells) {
          Fail(RunStorageOverflow);
        } else {
          t_ += 5;
          S(t_ - 1).i = n - 1;
          S(t_).i = y;
        }
        break;
      }
      case OpCall: {
        const int64_t h = static_cast<int64_t>(t_) - y;
        if (h < 1 || h + 4 > t_) throw TScriptRunError(RunStorageOverflow, "");
        const int32_t base = static_cast<int32_t>(h);
        const TScriptIdent& callee = tables.Ident(S(base + 4).i);
        Display(callee.lev + 1) = base;
        const int64_t e = h + S(base + 3).i;
        if (e < t_ || e > StackCells) throw TScriptRunError(RunStorageOverflow, "");
        S(base + 1).i = pc_;
        S(base + 2).i = Display(callee.lev);
        S(base + 3).i = b_;
        const uint64_t undefined = ScriptUndefinedBits();
        for (int64_t k = t_ + 1; k <= e; ++k) S(static_cast<int32_t>(k)).bits = undefined;
        b_ = base;
        t_ = static_cast<int32_t>(e);
        pc_ = callee.adr;
        break;
      }
      case OpIndex1:
      case OpIndex: {
        const TScriptArray& a = tables.Array(y);
        const int32_t i = S(t_).i;
        if (i < a.low || i > a.high) {
          Fail(RunInvalidIndex);
        } else {
          --t_;
          const int64_t size = op == OpIndex1 ? 1 : a.elsz;
          S(t_).i = Wrap(S(t_).i + (static_cast<int64_t>(i) - a.low) * size);
        }
        break;
      }
      case OpLoadBlock: {
        const int32_t a = S(t_).i;
        --t_;
        const int64_t e = static_cast<int64_t>(t_) + y;
        if (e > StackCells) {
          Fail(RunStorageOverflow);
          break;
        }
        if (y < 0 || a < 1 || static_cast<int64_t>(a) + y - 1 > StackCells) throw TScriptRunError(RunStorageOverflow, "");
        std::copy_n(&S(a), y, &S(t_ + 1));
        t_ = static_cast<int32_t>(e);
        break;
      }
      case OpCopyBlock: {
        const int32_t d = S(t_ - 1).i;
        const int32_t a = S(t_).i;
        if (y < 0 || a < 1 || d < 1 || static_cast<int64_t>(a) + y - 1 > StackCells ||
            static_cast<int64_t>(d) + y - 1 > StackCells)
          throw TScriptRunError(RunStorageOverflow, "");
        std::copy_n(&S(a), y, &S(d));  // the compiler never copies between overlapping cells
        t_ -= 2;
        break;
      }
      case OpLiteral:
        if (Push()) S(t_).i = y;
        break;
      case OpLoadReal:
        if (Push()) S(t_).r = tables.Real(y);
        break;
      case OpFloat: {
        TScriptStackCell& c = At(static_cast<int64_t>(t_) - y);
        c.r = static_cast<double>(c.i);
        break;
      }
      case OpRead: Read(current_.Index, y); break;
      case OpWriteString: {
        const int32_t n = S(t_).i;
        --t_;
        Write(Literal(y, n));
        Count(n);
        break;
      }
      case OpWriteValue:
        if (Count(DefaultWidth(y))) WriteValue(S(t_), y, 0);
        --t_;
        break;
      case OpWriteWidth: {
        const int32_t w = S(t_).i;
        if (Count(w)) WriteValue(S(t_ - 1), y, w);
        t_ -= 2;
        break;
      }
      case OpWriteReal: {
        const int32_t w = S(t_ - 1).i;
        if (Count(w)) ScriptWriteReal(output_, S(t_ - 2).r, w, S(t_).i);
        t_ -= 3;
        break;
      }
      case OpHalt: Fail(RunFinished); break;
      case OpExitProcedure:
      case OpExitFunction: {
        if (b_ < 1 || b_ + 3 > StackCells) throw TScriptRunError(RunStorageOverflow, "");
        t_ = op == OpExitProcedure ? b_ - 1 : b_;
        pc_ = S(b_ + 1).i;
        b_ = S(b_ + 3).i;
        if (b_ < 0 || b_ > StackCells) throw TScriptRunError(RunStorageOverflow, "");
        break;
      }
      case OpLoadThrough: S(t_) = At(S(t_).i); break;
      case OpNot: S(t_).i = S(t_).i == 0 ? 1 : 0; break;
      case OpNegate: S(t_).i = WrapSub(0, S(t_).i); break;
      case OpStore:
        At(S(t_ - 1).i) = S(t_);
        t_ -= 2;
        break;
      case OpRealEql: --t_; S(t_).i = S(t_).r == S(t_ + 1).r; break;
      case OpRealNeq: --t_; S(t_).i = S(t_).r != S(t_ + 1).r; break;
      case OpRealLss: --t_; S(t_).i = S(t_).r < S(t_ + 1).r; break;
      case OpRealLeq: --t_; S(t_).i = S(t_).r <= S(t_ + 1).r; break;
      case OpRealGtr: --t_; S(t_).i = S(t_).r > S(t_ + 1).r; break;
      case OpRealGeq: --t_; S(t_).i = S(t_).r >= S(t_ + 1).r; break;
      case OpIntEql: --t_; S(t_).i = S(t_).i == S(t_ + 1).i; break;
      case OpIntNeq: --t_; S(t_).i = S(t_).i != S(t_ + 1).i; break;
      case OpIntLss: --t_; S(t_).i = S(t_).i < S(t_ + 1).i; break;
      case OpIntLeq: --t_; S(t_).i = S(t_).i <= S(t_ + 1).i; break;
      case OpIntGtr: --t_; S(t_).i = S(t_).i > S(t_ + 1).i; break;
      case OpIntGeq: --t_; S(t_).i = S(t_).i >= S(t_ + 1).i; break;
      case OpOr: --t_; S(t_).i = (S(t_).i != 0 || S(t_ + 1).i != 0) ? 1 : 0; break;
      case OpAnd: --t_; S(t_).i = (S(t_).i != 0 && S(t_ + 1).i != 0) ? 1 : 0; break;
      case OpIntAdd: --t_; S(t_).i = WrapAdd(S(t_).i, S(t_ + 1).i); break;
      case OpIntSub: --t_; S(t_).i = WrapSub(S(t_).i, S(t_ + 1).i); break;
      case OpIntMul: --t_; S(t_).i = WrapMul(S(t_).i, S(t_ + 1).i); break;
      case OpIntDiv:
      case OpIntMod: {
        --t_;
        const int32_t l = S(t_).i;
        const int32_t r = S(t_ + 1).i;
        if (r == 0) {
          Fail(RunDivisionByZero);
        } else if (r == -1) {
          S(t_).i = op == OpIntDiv ? WrapSub(0, l) : 0;  // the smallest integer divided by -1 wraps
        } else {
          S(t_).i = op == OpIntDiv ? l / r : l % r;
        }
        break;
      }
      case OpRealAdd:
      case OpRealSub:
      case OpRealMul:
      case OpRealDiv:
      case OpRealPower: {
        --t_;
        const double l = S(t_).r;
        const double r = S(t_ + 1).r;
        double v = 0.0;
        switch (op) {
          case OpRealAdd: v = l + r; break;
          case OpRealSub: v = l - r; break;
          case OpRealMul: v = l * r; break;
          case OpRealDiv:
            if (r == 0.0) {
              Fail(RunDivisionByZero);
              continue;
            }
            v = l / r;
            break;
          default: v = std::pow(l, r); break;
        }
        // C++ does not raise on overflow or an invalid operation: check here.
        if (!std::isfinite(v)) {
          if (op == OpRealMul) Fail(RunMulError);
          else if (op == OpRealPower) Fail(RunFailure, "invalid floating point operation");
          else Fail(RunFailure, "floating point overflow");
          break;
        }
        S(t_).r = v;
        break;
      }
      case OpReadln: break;
      case OpWriteln:
        Write("\r\n");
        columns_ = 0;
        if (++lines_ > MaxLines) Fail(RunTooMuchOutput);
        break;
      case OpWriteText: {
        const int32_t k = S(t_).i;
        if (k < 0 || k >= static_cast<int32_t>(texts_.size())) throw TScriptRunError(RunFailure, "no text value");
        // Text values are not counted in columns; only this cap keeps a loop
        // of huge numerals or factorials from exhausting memory.
        if (output_.size() + texts_[static_cast<size_t>(k)].size() > MaxOutputBytes) {
          Fail(RunFailure, "output too large");
          break;
        }
        Write(texts_[static_cast<size_t>(k)]);
        texts_[static_cast<size_t>(k)].clear();
        texts_[static_cast<size_t>(k)].shrink_to_fit();
        --t_;
        break;
      }
      case OpRealNegate: S(t_).r = -S(t_).r; break;
      default:
        if (op < 60 || !ScriptRunBuiltin(*this, op)) Fail(RunFailure, "invalid instruction");
        // A large factorial takes up to about a second: answer a stop request at once.
        if (op == 99 && PollStop()) return;
        break;
    }
  }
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
