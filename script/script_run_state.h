// How a script run ended (ScriptRunState) and the text its report gives.
#pragma once

#include <cstdint>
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

}  // namespace zelkor
