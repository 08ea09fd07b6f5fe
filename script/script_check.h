// The syntax check: the one way the editor compiles and runs a script. A
// source that compiles is run and its output returned; one with errors is
// returned as a numbered listing with a marker and a message under each
// faulty line, and the errors themselves (the editor's carets go to the
// first).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script/script_hooks.h"
#include "script/script_interpreter.h"
#include "script/script_messages.h"

namespace zelkor {

struct TScriptErrorEntry {
  int32_t ErrorNo = 0;
  int32_t Line = 0;    // 1-based source line
  int32_t Column = 0;  // the scanner's column when the error was reported
  bool operator==(const TScriptErrorEntry&) const = default;
};

// "*****  ", column - 3 blanks (none below column 4), "^ ".
std::string ScriptErrorMarker(int32_t column);

// The listing of source (lines ended by CR LF, CR or LF) with the errors in
// reporting order; ends with the count line and three line ends. Its words
// and messages are those of the language.
std::string ScriptListing(const std::string& source, const std::vector<TScriptErrorEntry>& errors,
                          const TScriptMessageLookup& lookup = {},
                          TScriptLanguage language = TScriptLanguage::English);

struct TScriptCheckResult {
  bool Ok = false;      // compiled without error (a run-time error still counts as ok)
  std::string Text;     // the run's output, or the listing
  std::vector<TScriptErrorEntry> Errors;
  bool Ran = false;
  TScriptRunResult Run;
};

struct TScriptCheckOptions {
  TScriptRunControl Control;
  TScriptMessageLookup Messages;
  TScriptLanguage Language = TScriptLanguage::English;  // of the listing and its messages
};

// ScriptCheck: compiles text + CR LF with the built-ins and runs it with the
// hooks when it compiled.
TScriptCheckResult ScriptCheck(const std::string& text, const TScriptHooks& hooks,
                               const TScriptCheckOptions& options = {});

}  // namespace zelkor
