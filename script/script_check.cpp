#include "script/script_check.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "framework/coord_text.h"
#include "script/script_builtins_compile.h"
#include "script/script_compiler.h"
#include "script/script_symbols.h"

namespace zelkor {
namespace {

constexpr std::array<std::string_view, 23> kSyntaxMessages = {
    "not expected",          "invalid ParameterItem", "invalid Const",        "invalid Const",
    "invalid ArrayTyp",      "invalid Typ",           "invalid RealConst",    "invalid MultOp",
    "invalid Factor",        "invalid Factor",        "invalid AddOp",        "invalid RelOp",
    "invalid WriteExp",      "invalid WriteExp",      "invalid WriteArg",     "invalid Selector",
    "invalid StandardProc",  "invalid ForStat",       "invalid IfStat",       "invalid AssignCallStat",
    "invalid Statement",     "invalid ProcDecl",      "this symbol not expected in Block",
};

constexpr std::array<std::string_view, 64> kSemanticMessages = {
    " identifier not declared",
    " identifier declared twice",
    " identifier expected",
    " 'program' expected",
    " ')' expected",
    " ':' expected",
    " incorrect symbol",
    " identifier or 'var' expected",
    " 'of' expected",
    " '(' expected",
    " identifier, 'array' or 'record' expected",
    " '[' expected",
    " ']' expected",
    " '..' expected",
    " ';' expected",
    " function must be integer, real, boolean or char",
    " '=' expected",
    " expression must be boolean",
    " control var must be integer, char or boolean",
    " 'for' limits of wrong type",
    " no file 'input' in program heading",
    " invalid number",
    " '.' expected. check begin--ends",
    " 'case' expression must be integer,char or boolean",
    " illegal character",
    " '=' must precede constant or identifier",
    " array index of wrong type",
    " array bounds not valid",
    " array not declared",
    " type identifier expected",
    " undefined type",
    " record not declared",
    " operand must be of type boolean",
    " illegal type in arithmetic expression",
    " operand must be of type integer",
    " may not compare these types",
    " actual and formal params of different type",
    " variable expected",
    " string must contain chars",
    " incorrect number of params",
    " can only read integer, real, char",
    " can only write integer, real, char, boolean",
    " only applies to reals",
    " only applies to integers",
    " identifier is wrong kind",
    " assignment to identifier not allowed here",
    " types of variable and expression different",
    " case label of wrong type",
    " argument is of wrong type",
    " program too large for pascals",
    " constant begins with bad symbol",
    " ':=' expected",
    " 'then' expected",
    " 'until' expected",
    " 'do' expected",
    " 'to' expected",
    " 'begin' expected",
    " 'end' expected",
    " identifier, const, 'not' or '(' expected",
    " real exspected",
    " integer exspected",
    " char exspected",
    " no number string",
    " string expected",
};

// This compiler's own checks, 1164..1166: untrusted scripts kept safe.
constexpr std::array<std::string_view, 3> kOwnMessages = {
    " number out of range", " nesting too deep", " type too large for the data stack",
};

// Table overflows 1171..1177, by table number 1..7.
constexpr std::array<std::string_view, 7> kTableMessages = {
    " too many identifiers", " too many procedures and functions", " too many real constants",
    " too many arrays",      " nesting of routines too deep",      " program too large",
    " too many string characters",
};

// The lines of a text: CR LF, CR or LF end a line; a last line without an
// end counts.
std::vector<std::string_view> SourceLines(std::string_view text) {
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

void AppendErrorBlock(std::string& out, const TScriptErrorEntry& e, const TScriptMessageLookup& lookup) {
  out += ScriptErrorMarker(e.Column);
  out += ScriptMessageText(e.ErrorNo, lookup);
  out += "\r\n";
}

std::string Formatted(const char* format, int32_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
  return buffer;
}

}  // namespace

std::string ScriptMessageText(int32_t n, const TScriptMessageLookup& lookup) {
  if (n >= 0 && n <= 6) return std::string(ScriptSymbolName(n)) + " expected";
  if (n >= 7 && n <= 180) return "\"" + std::string(ScriptSymbolName(n)) + "\" expected";
  if (n >= 181 && n <= 203) return std::string(kSyntaxMessages[n - 181]);
  if (n == 204) return "this symbol not expected in PASCALS";
  if (n >= ErrNumberRange && lookup) {
    if (auto own = lookup(n)) return *own;
  }
  if (n >= 1100 && n <= 1163) return std::string(kSemanticMessages[n - 1100]);
  if (n >= ErrNumberRange && n <= ErrTypeTooLarge) return std::string(kOwnMessages[n - ErrNumberRange]);
  if (n >= ErrTableOverflowBase + 1 && n <= ErrTableOverflowBase + 7)
    return std::string(kTableMessages[n - ErrTableOverflowBase - 1]);
  return "Error: " + std::to_string(n);
}

std::string ScriptErrorMarker(int32_t column) {
  std::string marker = "*****  ";
  if (column >= 4) marker.append(static_cast<size_t>(column - 3), ' ');
  return marker + "^ ";
}

std::string ScriptListing(const std::string& source, const std::vector<TScriptErrorEntry>& errors,
                          const TScriptMessageLookup& lookup) {
  const std::vector<std::string_view> lines = SourceLines(source);
  std::string out = "Listing:\r\n\r\n";
  size_t e = 0;
  int32_t count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t number = static_cast<int32_t>(i + 1);
    out += Formatted("%5d ", number);
    out += lines[i];
    out += "\r\n";
    for (; e < errors.size() && errors[e].Line == number; ++e, ++count) AppendErrorBlock(out, errors[e], lookup);
  }
  if (e < errors.size()) {
    out += Formatted("%.5d\r\n", lines.empty() ? 1 : static_cast<int32_t>(lines.size()));
    for (; e < errors.size(); ++e, ++count) AppendErrorBlock(out, errors[e], lookup);
  }
  out += "\r\n" + Formatted("%5d error", count);
  if (count != 1) out += "s";
  out += "\r\n\r\n\r\n";
  return out;
}

TScriptCheckResult ScriptCheck(const std::string& text, const TScriptHooks& hooks,
                               const TScriptCheckOptions& options) {
  TScriptCheckResult result;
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
  std::string listing = ScriptListing(source, result.Errors, options.Messages);
  if (errorCount == 0) {
    result.Ok = true;
    result.Text = std::move(output);
  } else {
    result.Text = std::move(listing) + " Incorrect source";
  }
  return result;
}

}  // namespace zelkor
