/*
 * Turns failure reasons and argument names into text by looking up a message number, with an
 * English wording passed along, and offers two templates that combine such texts into a full
 * message.
 */
#include "script/script_failure_text.h"

#include <array>

#include "framework/language_message.h"

namespace zelkor {
namespace {

// The twelve reasons take 1481 to 1492, directly followed by the two templates.
constexpr int kFirstFailureText = 1481;
constexpr int kBuiltinFailureText = 1493;
constexpr int kOutsideText = 1494;

}  // namespace

std::string ScriptFailureText(TScriptFailure failure) {
  // Must keep the order of TScriptFailure, whose value is both the index here and the offset of
  // the number: InvalidInstruction is 7, so its text is 1488. A value past the end makes at()
  // throw.
  static constexpr std::array<std::string_view, 12> kEnglish = {
      "floating point overflow", "invalid floating point operation", "string outside the string table",
      "jump outside the code",   "unknown error",                    "no text value",
      "output too large",        "invalid instruction",              "argument is no finite number",
      "no finite result",        "no position on the globe",         "value outside the integer range",
  };
  const auto index = static_cast<size_t>(failure);
  return LanguageMessageAnsi(kFirstFailureText + static_cast<int>(index), kEnglish.at(index));
}

std::string ScriptArgumentName(TScriptArgument argument) {
  struct Name {
    int number;
    std::string_view english;
  };
  // Each name carries its own number because they are not consecutive: 1501 is followed by 1516.
  static constexpr std::array<Name, 10> kNames = {{
      {1495, "latitude"},
      {1496, "longitude"},
      {1497, "zone"},
      {1498, "right value"},
      {1499, "high value"},
      {1500, "north value"},
      {1501, "east value"},
      {1516, "easting"},
      {1517, "northing"},
      {1518, "argument"},
  }};
  const Name& name = kNames.at(static_cast<size_t>(argument));
  return LanguageMessageAnsi(name.number, name.english);
}

std::string ScriptBuiltinFailureText(std::string_view builtin, std::string_view reason) {
  return LanguageMessageAnsi(kBuiltinFailureText, "Error in %s: %s", {builtin, reason});
}

std::string ScriptOutsideText(std::string_view argument, std::string_view low, std::string_view high) {
  return LanguageMessageAnsi(kOutsideText, "%s outside %s ... %s", {argument, low, high});
}

}  // namespace zelkor
