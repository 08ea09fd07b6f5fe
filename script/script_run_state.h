// How a script run ended (ScriptRunState) and the text its report gives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

enum TScriptRunState : int32_t {
  RunRunning = 0,
  RunFinished = 1,          // a halt instruction, or READ cancelled by the user
  RunUnmatchedCase = 2,
  RunDivisionByZero = 3,
  RunInvalidIndex = 4,
  RunStorageOverflow = 5,   // the data stack is exhausted, or an address leaves it
  RunTooMuchOutput = 6,
  RunLineTooLong = 7,
  RunPastEndOfFile = 8,
  RunInvalidData = 9,
  RunMulError = 10,
  RunTanError = 11,
  RunSqrError = 12,
  RunLnError = 13,
  RunOutOfIndex = 14,
  RunWptsCenterError = 15,
  RunXyzToWgs84Error = 16,
  RunSphereToWgs84Error = 17,
  RunBasisToDezimalError = 18,
  RunDezimalToBasisError = 19,
  // This program's own endings: a stop request, and any other failure inside
  // the run (a math error, a routine or hook that failed), whose text is
  // carried with the state.
  RunStoppedByUser = 20,
  RunFailure = 21,
};

// The fixed text of a state 2..20; empty for the others.
std::string_view ScriptRunStateText(int32_t state);

// The words of the report after a run that did not end normally, so that the
// editor can give it in the user's language. An empty word keeps the built-in
// English one.
struct TScriptReportWords {
  std::string HaltAt;     // "halt at"
  std::string BecauseOf;  // "because of"
  std::string CalledAt;   // "called at"
  std::string Undefined;  // "undefined"
  std::array<std::string, RunStoppedByUser + 1> States;  // indexed by state, as ScriptRunStateText
};

}  // namespace zelkor
