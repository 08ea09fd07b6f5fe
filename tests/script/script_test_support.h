// Compiling test sources and reading the golden files beside them.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "script/script_compiler.h"

namespace zelkor::test_support {

struct TReportedError {
  int32_t number;
  int32_t line;
  int32_t column;
  bool operator==(const TReportedError&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TReportedError& e) {
  return os << "{" << e.number << " at " << e.line << ":" << e.column << "}";
}

struct TCompileResult {
  std::unique_ptr<TScriptProgram> program = std::make_unique<TScriptProgram>();
  std::vector<TReportedError> errors;
  int32_t errorCount = 0;
  bool ran = false;
};

// Compiles source as the host does: CR LF appended, every error recorded.
TCompileResult CompileScript(const std::string& source, TScriptBuiltinCompiler* builtins = nullptr);

// Lines joined with CR LF, as script sources are written.
std::string Lines(std::initializer_list<const char*> lines);

std::string ReadDataFile(const std::string& relativePath);
// CR LF -> LF, so golden files can be kept with plain line ends.
std::string ToLf(const std::string& text);

}  // namespace zelkor::test_support
