// RunScript: executes a compiled script on a data stack of 3000 cells.
//
// Every failure inside a run (a check of an instruction, a math error, a
// built-in routine or host hook that fails) ends the run with the run-time
// report appended to the output; nothing escapes the interpreter. Every
// stack access is address-checked. A run polls its stop request every few
// thousand instructions, so a script that loops forever can still be stopped.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "script/script_hooks.h"
#include "script/script_run_state.h"

namespace zelkor {

struct TScriptProgram;

struct TScriptRunControl {
  // Set by another thread (or by Poll) to stop the run.
  const std::atomic<bool>* StopRequest = nullptr;
  // Called between instructions about every PollInterval steps; the host
  // handles its window messages here. Returning true stops the run.
  std::function<bool()> Poll;
  // A step cap for fuzzing and tests; 0: no limit. Passing it is a stop.
  uint64_t StepLimit = 0;
  // Common runs of instructions execute as one; off only to compare the two
  // ways in tests and fuzzing (output and report are the same).
  bool FuseInstructions = true;
  // The report's words in the user's language; null: the built-in English.
  const TScriptReportWords* ReportWords = nullptr;
};

struct TScriptRunResult {
  int32_t RunState = RunRunning;
  int32_t StopIndex = -1;  // the instruction that was executing when the run ended
  std::string FailureText; // the reason of a RunFailure
  uint64_t Steps = 0;
};

inline constexpr uint64_t ScriptPollInterval = 1u << 14;

// Runs the program; its text, the report included, is appended to output
// (ScriptOutput).
TScriptRunResult RunScript(const TScriptProgram& program, const TScriptHooks& hooks, std::string& output,
                           const TScriptRunControl& control = {});

}  // namespace zelkor
