// Compiles arbitrary bytes as a script and runs what compiles, with every
// hook set and a step and time bound so a fuzz input never hangs: no crash,
// no sanitizer report, and every run ends with a known run state.
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "script/script_builtins_compile.h"
#include "script/script_compiler.h"
#include "script/script_interpreter.h"

using namespace zelkor;

namespace {

// The hooks keep no state and touch no real files, so two runs of one program get the same
// answers; the output comparison in CompileAndRun depends on that.
TScriptHooks FuzzHooks() {
  TScriptHooks h;
  h.AskInput = [](const std::string&, std::string& text) {
    text = "1";
    return true;
  };
  h.GetInputValue = [](const std::string&, std::string& text) { text.clear(); };
  h.SetInputValue = [](const std::string&, const std::string&) {};
  h.OziMove = [](double, double) {};
  h.WptsClear = [] {};
  h.WptsAdd = [](double, double) {};
  h.WptsAddNamed = [](double, double, const std::string&) {};
  h.WptsAddNumbered = [](double, double, const std::string&, int32_t) {};
  h.WptsPermu = [](double, double, const std::string&) {};
  // File hooks only check the name: one with a slash or backslash, such as "a/b", aborts, so a
  // script must never get such a name this far.
  auto file = [](const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) std::abort();
  };
  h.WptsSaveOzi = h.WptsSaveCsv = h.WptsSaveGpx = file;
  h.WptsLoadOzi = h.WptsLoadCsv = h.WptsLoadGpx = h.WptsLoadNmea = file;
  // The list holds one point: index 0 answers, while -1 or 1 throws, which drives the interpreter
  // through failing hooks as well.
  h.WptsCount = [] { return 1; };
  h.WptsLat = [](int32_t i) -> double {
    if (i != 0) throw std::out_of_range("Out Of Index");
    return 52.5;
  };
  h.WptsLon = [](int32_t i) -> double {
    if (i != 0) throw std::out_of_range("Out Of Index");
    return 13.4;
  };
  h.WptsName = [](int32_t i) -> std::string {
    if (i != 0) throw std::out_of_range("Out Of Index");
    return "P1";
  };
  h.WptsTransferOzi = [] {};
  h.WptsCenter = [](double& a, double& b, double& c) { a = b = c = 1; };
  h.WptsArea = [](double&, double&, double&) { throw std::runtime_error("empty list"); };
  return h;
}

// Searches the raw text, so the word inside a string or a longer name counts too; that only skips
// the comparison of the two runs. toupper needs the unsigned char cast because a negative value is
// undefined there.
bool MentionsRandom(const std::string& source) {
  std::string upper = source;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper.find("RANDOM") != std::string::npos;
}

void CompileAndRun(const std::string& source) {
  const bool random = MentionsRandom(source);
  // Hooks and program outlive the call, so each input compiles into the object the previous one
  // used.
  static const TScriptHooks hooks = FuzzHooks();
  static auto program = std::make_unique<TScriptProgram>();
  // Taken before compiling, so compile time uses up part of the first run's two seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  TScriptRunControl control;
  control.StepLimit = 1u << 18;
  control.Poll = [deadline] { return std::chrono::steady_clock::now() > deadline; };
  TScriptCompileOptions options;
  options.Builtins = &ScriptBuiltins();
  options.ReadCoordinate = [](const std::string&, double& degrees) {
    degrees = 1.5;
    return true;
  };
  // Captures locals by reference, so it must be called before CompileAndRun returns.
  options.Run = [&](TScriptProgram& p) {
    std::string output;
    const TScriptRunResult r = RunScript(p, hooks, output, control);
    // The range test relies on RunFinished and RunFailure being the lowest and highest run states.
    if (r.RunState < RunFinished || r.RunState > RunFailure) std::abort();
    if (r.RunState != RunFinished && output.find("halt at ") == std::string::npos) std::abort();
    // Fused and plain execution agree on every run that ended by itself
    // (RANDOM aside, whose numbers differ from run to run).
    if (r.RunState == RunStoppedByUser || random) return;
    // The copied Poll still holds the first deadline, so the plain run gets two seconds of its
    // own.
    TScriptRunControl plain = control;
    const auto plainDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    plain.Poll = [plainDeadline] { return std::chrono::steady_clock::now() > plainDeadline; };
    plain.FuseInstructions = false;
    std::string plainOutput;
    const TScriptRunResult q = RunScript(p, hooks, plainOutput, plain);
    // Only the plain run hit its time limit, so its output may be cut short and proves nothing.
    if (q.RunState == RunStoppedByUser) return;
    // Steps must match too: a fused instruction has to count as many steps as the plain ones it
    // replaces, or the step limit would end the two runs at different places.
    if (q.RunState != r.RunState || plainOutput != output || q.Steps != r.Steps) std::abort();
  };
  ScriptParse(source + "\r\n", *program, options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CompileAndRun("PROGRAM F;\r\n" + bytes);
  return 0;
}
