// Scripts with their expected output beside them, one folder per feature in
// tests/data/script-run. Directives are script comments:
//   // expect: <line>     one line of the run's output, in order
//   // expect-last: <line> one of the last lines of the output, in order (for
//                          long outputs; replaces the expect lines)
//   // state: <n>         the run state at the end (default 1, a normal end)
//   // compile-error: <n> the compile reports this error (the script does not run)
//   // input: NAME=text   the READ answer the host proposes for NAME
//   // cancel: NAME       the host's input box for NAME is cancelled
//   // waypoint: lat lon name   the host's list before the run
//   // call: <line>       one line of the host's hook call log, in order
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "script_run_support.h"

namespace zelkor::test_support {
namespace {

namespace fs = std::filesystem;

struct TScriptCase {
  std::string relative;
  std::string path;
};

std::vector<TScriptCase> ScriptCases() {
  std::vector<TScriptCase> cases;
  const fs::path root = fs::path(ZELKOR_TEST_DATA_DIR) / "script-run";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".pas") continue;
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (relative.rfind("fpc/", 0) == 0) continue;  // run against fpc by script_fpc_test
    cases.push_back({relative, entry.path().string()});
  }
  std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.relative < b.relative; });
  return cases;
}

bool Directive(const std::string& line, const std::string& name, std::string& value) {
  const std::string tag = "// " + name + ":";
  const size_t at = line.find(tag);
  if (at == std::string::npos) return false;
  value = line.substr(at + tag.size());
  if (!value.empty() && value[0] == ' ') value.erase(0, 1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
  return true;
}

class ScriptFiles : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(ScriptFiles, OutputAsExpected) {
  const std::string source = ReadFile(GetParam().path);
  TTestHost host;
  std::vector<std::string> expected, expectedLast, calls;
  std::vector<int32_t> compileErrors;
  int32_t state = RunFinished;
  std::istringstream lines(source);
  std::string line, value;
  while (std::getline(lines, line)) {
    if (Directive(line, "expect", value)) expected.push_back(value);
    else if (Directive(line, "expect-last", value)) expectedLast.push_back(value);
    else if (Directive(line, "state", value)) state = std::stoi(value);
    else if (Directive(line, "compile-error", value)) compileErrors.push_back(std::stoi(value));
    else if (Directive(line, "cancel", value)) host.cancels.insert(value);
    else if (Directive(line, "call", value)) calls.push_back(value);
    else if (Directive(line, "input", value)) {
      const size_t eq = value.find('=');
      host.inputs[value.substr(0, eq)] = value.substr(eq + 1);
    } else if (Directive(line, "waypoint", value)) {
      std::istringstream w(value);
      TTestWaypoint p;
      w >> p.lat >> p.lon >> p.name;
      host.waypoints.push_back(p);
    }
  }
  const std::vector<TTestWaypoint> expectedWaypoints = host.waypoints;
  const TScriptRun run = RunSource(source, host);
  EXPECT_EQ(run.compileErrors, compileErrors);
  if (!compileErrors.empty()) {
    EXPECT_FALSE(run.ran);
    return;
  }
  ASSERT_TRUE(run.ran);
  const std::vector<std::string> got = OutputLines(run.output);
  if (expectedLast.empty()) {
    EXPECT_EQ(got, expected);
  } else {
    ASSERT_GE(got.size(), expectedLast.size());
    EXPECT_EQ(std::vector<std::string>(got.end() - static_cast<std::ptrdiff_t>(expectedLast.size()), got.end()),
              expectedLast);
  }
  EXPECT_EQ(run.result.RunState, state) << run.result.FailureText;
  // The same run with every instruction on its own gives the same text,
  // stops at the same instruction and counts the same steps.
  TTestHost plainHost = host;
  plainHost.log.clear();
  plainHost.waypoints.clear();
  for (const auto& entry : expectedWaypoints) plainHost.waypoints.push_back(entry);
  TScriptRunControl plain;
  plain.FuseInstructions = false;
  const TScriptRun plainRun = RunSource(source, plainHost, plain);
  EXPECT_EQ(plainRun.output, run.output);
  EXPECT_EQ(plainRun.result.RunState, run.result.RunState);
  EXPECT_EQ(plainRun.result.StopIndex, run.result.StopIndex);
  EXPECT_EQ(plainRun.result.FailureText, run.result.FailureText);
  EXPECT_EQ(plainRun.result.Steps, run.result.Steps);
  if (!calls.empty()) {
    std::vector<std::string> log;
    for (const auto& entry : host.log)
      if (entry.rfind("GetInputValue", 0) != 0 || std::find(calls.begin(), calls.end(), entry) != calls.end())
        log.push_back(entry);
    EXPECT_EQ(log, calls);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFiles, ::testing::ValuesIn(ScriptCases()),
                         [](const ::testing::TestParamInfo<TScriptCase>& info) {
                           std::string name = info.param.relative;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace zelkor::test_support
