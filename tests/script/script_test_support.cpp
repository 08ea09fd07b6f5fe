#include "script_test_support.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelkor::testing {

namespace {

// Enough of a coordinate reader for the tests: an optional hemisphere letter
// and up to three numbers (degrees, minutes, seconds); false without digits.
bool ReadTestCoordinate(const std::string& text, double& degrees) {
  double sign = 1, parts[3] = {0, 0, 0};
  int count = 0;
  bool digits = false;
  for (size_t k = 0; k < text.size();) {
    const char c = text[k];
    if (c == 'S' || c == 'W' || c == '-') sign = -1;
    if (c >= '0' && c <= '9' && count < 3) {
      const auto [end, ec] = std::from_chars(text.data() + k, text.data() + text.size(), parts[count++]);
      digits = true;
      k = static_cast<size_t>(end - text.data());
      continue;
    }
    ++k;
  }
  degrees = sign * (parts[0] + parts[1] / 60 + parts[2] / 3600);
  return digits;
}

}  // namespace

TCompileResult CompileScript(const std::string& source, TScriptBuiltinCompiler* builtins) {
  TCompileResult r;
  TScriptCompileOptions options;
  options.ErrorHook = [&r](int32_t n, int32_t line, int32_t column, int32_t) { r.errors.push_back({n, line, column}); };
  options.ReadCoordinate = ReadTestCoordinate;
  options.Builtins = builtins;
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
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ToLf(const std::string& text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    out += text[k];
  }
  return out;
}

}  // namespace zelkor::testing
