/*
 * Stops a script run when a built-in gets an argument outside its range or produces no finite
 * number. The Check functions return quietly when the value is good; otherwise they word the
 * reason and pass it to BuiltinFailure, which throws TScriptRunError. Callers hand over the
 * opcode, not the symbol number, because the report finds the built-in's name by opcode.
 */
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
  // Fifteen significant digits show a bound as a person writes it: 180 as "180" and 0.1 as "0.1",
  // without binary rounding digits.
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

std::string Outside(std::string_view what, double low, double high) {
  return ScriptOutsideText(what, Bound(low), Bound(high));
}

}  // namespace

void BuiltinFailure(int32_t opcode, std::string_view reason) {
  throw TScriptRunError(RunFailure, ScriptBuiltinFailureText(ScriptBuiltinName(opcode), reason));
}

void CheckBuiltinArgument(int32_t opcode, double value, TGridRange range, std::string_view what) {
  if (!range.Contains(value)) BuiltinFailure(opcode, Outside(what, range.low, range.high));
}

void CheckBuiltinPosition(int32_t opcode, double latitude, double longitude) {
  // Latitude goes first, so when both are outside only the latitude is reported.
  CheckBuiltinArgument(opcode, latitude, LatitudeRange, TScriptArgument::Latitude);
  CheckBuiltinArgument(opcode, longitude, LongitudeRange, TScriptArgument::Longitude);
}

void CheckBuiltinArgument(int32_t opcode, double value, TGridRange range, TScriptArgument what) {
  if (!range.Contains(value)) BuiltinFailure(opcode, Outside(ScriptArgumentName(what), range.low, range.high));
}

// Both ends are allowed values.
void CheckBuiltinInteger(int32_t opcode, int32_t value, int32_t first, int32_t last, TScriptArgument what) {
  if (value < first || value > last) BuiltinFailure(opcode, Outside(ScriptArgumentName(what), first, last));
}

double CheckBuiltinResult(int32_t opcode, double value) {
  if (!std::isfinite(value)) BuiltinFailure(opcode, ScriptFailureText(TScriptFailure::NoFiniteResult));
  return value;
}

}  // namespace zelkor
