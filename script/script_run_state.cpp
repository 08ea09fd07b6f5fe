/*
 * Gives the fixed English wording of a run's end state from a table indexed by that state.
 */
#include "script/script_run_state.h"

#include <array>

namespace zelkor {

std::string_view ScriptRunStateText(int32_t state) {
  // The order must follow TScriptRunState: 3 picks "division by zero". RunFailure, 21, lies past
  // the end and gets an empty text.
  static constexpr std::array<std::string_view, 21> kTexts = {
      "", "", "unmatched case", "division by zero", "invalid index", "storage overflow", "too much output",
      "line too long", "reading past end of file", "invalid data", "mul error", "tan error", "sqr error",
      "Ln error", "Out of Index error", "Error in WPTSCenter", "Error in XYZtoWGS84", "Error in SphereToWGS84",
      "Error in Basis2Dezimal", "Error in Dezimal2Basis", "stopped by user",
  };
  return (state >= 0 && state < static_cast<int32_t>(kTexts.size())) ? kTexts[state] : std::string_view();
}

}  // namespace zelkor
