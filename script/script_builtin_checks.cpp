#include "script/script_builtin_checks.h"

#include <cmath>
#include <cstdio>

#include "script/script_builtins_compile.h"
#include "script/script_run_state.h"
#include "script/script_machine.h"

namespace zelkor {

namespace {

std::string Bound(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

std::string Outside(std::string_view what, double low, double high) {
  return std::string(what) + " outside " + Bound(low) + " ... " + Bound(high);
}

}  // namespace

void BuiltinFailure(int32_t opcode, std::string_view reason) {
  throw TScriptRunError(RunFailure, "Error in " + std::string(ScriptBuiltinName(opcode)) + ": " + std::string(reason));
}

void CheckBuiltinArgument(int32_t opcode, double value, TGridRange range, std::string_view what) {
  if (!range.Contains(value)) BuiltinFailure(opcode, Outside(what, range.low, range.high));
}

void CheckBuiltinPosition(int32_t opcode, double latitude, double longitude) {
  CheckBuiltinArgument(opcode, latitude, LatitudeRange, "latitude");
  CheckBuiltinArgument(opcode, longitude, LongitudeRange, "longitude");
}

void CheckBuiltinInteger(int32_t opcode, int32_t value, int32_t first, int32_t last, std::string_view what) {
  if (value < first || value > last) BuiltinFailure(opcode, Outside(what, first, last));
}

double CheckBuiltinResult(int32_t opcode, double value) {
  if (!std::isfinite(value)) BuiltinFailure(opcode, "no finite result");
  return value;
}

}  // namespace zelkor
