/*
 * Compiles a script and returns either the output of its run or a listing of the source with its
 * errors marked. ScriptCheck hands ScriptParse two callbacks that fill the result: one collects
 * errors, the other runs the program. The listing then merges the collected errors into the
 * numbered source lines in a single pass, so it depends on their being in line order. The error
 * count from ScriptParse decides which of the two texts is returned.
 */
#include "script/script_check.h"

#include <cstdio>
#include <string_view>

#include "framework/coord_text.h"
#include "script/script_builtins_compile.h"
#include "script/script_compiler.h"
#include "script/script_symbols.h"

namespace zelkor {
namespace {

// The lines of a text: CR LF, CR or LF end a line; a last line without an
// end counts.
std::vector<std::string_view> SourceLines(std::string_view text) {
  // The views point into text, which has to outlive them. "a", CR LF, CR LF, "b" gives three
  // lines, the middle one empty.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\r' && text[k] != '\n') continue;
    lines.push_back(text.substr(start, k - start));
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    start = k + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void AppendErrorBlock(std::string& out, const TScriptErrorEntry& e, const TScriptMessageLookup& lookup,
                      TScriptLanguage language) {
  out += ScriptErrorMarker(e.Column);
  out += ScriptMessageText(e.ErrorNo, lookup, language);
  out += "\r\n";
}

std::string Formatted(const char* format, int32_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
  return buffer;
}

}  // namespace

std::string ScriptErrorMarker(int32_t column) {
  std::string marker = "*****  ";
  // Column 10 adds seven blanks and puts the caret at character 15; columns up to 3 share
  // character 8.
  if (column >= 4) marker.append(static_cast<size_t>(column - 3), ' ');
  return marker + "^ ";
}

std::string ScriptListing(const std::string& source, const std::vector<TScriptErrorEntry>& errors,
                          const TScriptMessageLookup& lookup, TScriptLanguage language) {
  const TScriptListingWords& words = ScriptListingWords(language);
  const std::vector<std::string_view> lines = SourceLines(source);
  std::string out = std::string(words.Heading) + "\r\n\r\n";
  // Runs through the errors once, alongside the lines. An entry whose line does not match holds
  // back those after it until the block below the loop.
  size_t e = 0;
  int32_t count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t number = static_cast<int32_t>(i + 1);
    out += Formatted("%5d ", number);
    out += lines[i];
    out += "\r\n";
    for (; e < errors.size() && errors[e].Line == number; ++e, ++count) AppendErrorBlock(out, errors[e], lookup, language);
  }
  if (e < errors.size()) {
    // Errors left over go under the number of the last line, padded with zeros: 7 appears as
    // 00007.
    out += Formatted("%.5d\r\n", lines.empty() ? 1 : static_cast<int32_t>(lines.size()));
    for (; e < errors.size(); ++e, ++count) AppendErrorBlock(out, errors[e], lookup, language);
  }
  out += "\r\n" + Formatted("%5d ", count) + std::string(count == 1 ? words.OneError : words.Errors);
  out += "\r\n\r\n\r\n";
  return out;
}

TScriptCheckResult ScriptCheck(const std::string& text, const TScriptHooks& hooks,
                               const TScriptCheckOptions& options) {
  TScriptCheckResult result;
  // The added line end closes a last line that has none. Parser and listing use this same text, so
  // their line numbers agree.
  const std::string source = text + "\r\n";
  std::string output;
  TScriptProgram program;
  TScriptCompileOptions compile;
  compile.ErrorHook = [&result](int32_t n, int32_t line, int32_t column, int32_t) {
    result.Errors.push_back({n, line, column});
  };
  // A string literal in an expression is a coordinate; the reader gets it
  // without its quotes.
  compile.ReadCoordinate = [](const std::string& literal, double& degrees) {
    const std::string inner = literal.size() >= 2 ? literal.substr(1, literal.size() - 2) : literal;
    return ParseCoordinate(inner, degrees);
  };
  compile.Builtins = &ScriptBuiltins();
  compile.Run = [&](TScriptProgram& p) {
    result.Ran = true;
    result.Run = RunScript(p, hooks, output, options.Control);
  };
  const int32_t errorCount = ScriptParse(source, program, compile);
  std::string listing = ScriptListing(source, result.Errors, options.Messages, options.Language);
  if (errorCount == 0) {
    // Ok speaks for the compilation only; how the run ended is in result.Run.
    result.Ok = true;
    result.Text = std::move(output);
  } else {
    result.Text = std::move(listing) + std::string(ScriptListingWords(options.Language).IncorrectSource);
  }
  return result;
}

}  // namespace zelkor
