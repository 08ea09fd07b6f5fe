// The reasons a run fails with RunFailure, worded in the loaded language
// (English where the language files lack the text), as the run report shows
// them after "because of".
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// Language texts 1481 on, in this order: a new reason goes at the end.
enum class TScriptFailure {
  FloatOverflow,
  InvalidFloatOperation,
  StringOutsideTable,
  JumpOutsideCode,
  UnknownError,
  NoTextValue,
  OutputTooLarge,
  InvalidInstruction,
  ArgumentNotFinite,
  NoFiniteResult,
  NoPositionOnGlobe,
  OutsideIntegerRange,
};

// The names of built-in arguments in range messages.
enum class TScriptArgument {
  Latitude,
  Longitude,
  Zone,
  RightValue,
  HighValue,
  NorthValue,
  EastValue,
  Easting,
  Northing,
  Argument,
};

std::string ScriptFailureText(TScriptFailure failure);
std::string ScriptArgumentName(TScriptArgument argument);
// "Error in <built-in>: <reason>".
std::string ScriptBuiltinFailureText(std::string_view builtin, std::string_view reason);
// "<argument> outside <low> ... <high>".
std::string ScriptOutsideText(std::string_view argument, std::string_view low, std::string_view high);

}  // namespace zelkor
