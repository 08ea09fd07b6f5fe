/*
 * Runs the compiler with hooks that only record what it reports, and reads and converts text for
 * comparison with golden files.
 */
#include "script_test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelkor::test_support {

TCompileResult CompileScript(const std::string& source, TScriptBuiltinCompiler* builtins) {
  TCompileResult r;
  TScriptCompileOptions options;
  options.ErrorHook = [&r](int32_t n, int32_t line, int32_t column, int32_t) { r.errors.push_back({n, line, column}); };
  options.Builtins = builtins;
  // Executes nothing: ran only tells that the compiler got as far as calling Run.
  options.Run = [&r](TScriptProgram&) { r.ran = true; };
  r.errorCount = ScriptParse(source + "\r\n", *r.program, options);
  return r;
}

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

std::string ReadDataFile(const std::string& relativePath) {
  const std::string path = std::string(ZELKOR_TEST_DATA_DIR) + "/" + relativePath;
  // Binary mode keeps line ends as stored; text mode on Windows would turn CR LF into LF.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ToLf(const std::string& text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    // Only a CR directly before LF is dropped: "a\rb\r\n" becomes "a\rb\n".
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    out += text[k];
  }
  return out;
}

}  // namespace zelkor::test_support
