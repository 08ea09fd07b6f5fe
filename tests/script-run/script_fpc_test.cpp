// The same Pascal-like programs compiled by the Free Pascal compiler and run
// by our interpreter print the same text. Native builds only; skipped when
// fpc is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "script_run_support.h"
#include "tests/support/peer_process.h"

namespace zelkor::test_support {
namespace {

namespace fs = std::filesystem;

// Programs by their path below script-run: every one in fpc/, and those of
// other folders that open with the Free Pascal mode switch (they also carry
// their expected output for the script-file test).
std::vector<std::string> FpcPrograms() {
  std::vector<std::string> names;
  const fs::path root = fs::path(ZELKOR_TEST_DATA_DIR) / "script-run";
  for (const auto& entry : fs::directory_iterator(root / "fpc"))
    if (entry.path().extension() == ".pas") names.push_back("fpc/" + entry.path().stem().string());
  for (const auto& entry : fs::directory_iterator(root / "fused"))
    if (entry.path().extension() == ".pas" && ReadFile(entry.path().string()).rfind("{$mode objfpc}", 0) == 0)
      names.push_back("fused/" + entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string TestName(const std::string& program) {
  std::string name = program;
  for (char& ch : name)
    if (ch == '/') ch = '_';
  return name;
}

class ScriptAgainstFpc : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptAgainstFpc, SameOutput) {
  ZELKOR_REQUIRE_PEER("fpc -iV");
  const fs::path source = fs::path(ZELKOR_TEST_DATA_DIR) / "script-run" / (GetParam() + ".pas");
  const fs::path dir =
      fs::temp_directory_path() / ("zelkor-fpc-" + std::to_string(::getpid()) + "-" + TestName(GetParam()));
  fs::create_directories(dir);
  fs::copy_file(source, dir / "prog.pas", fs::copy_options::overwrite_existing);
  const std::string compile = "cd '" + dir.string() + "' && fpc -Mobjfpc -Cr -O1 -oprog prog.pas >build.log 2>&1";
  ASSERT_EQ(std::system(compile.c_str()), 0) << ReadFile((dir / "build.log").string());
  const std::string expected = RunPeerText("'" + (dir / "prog").string() + "'").value_or("");
  fs::remove_all(dir);

  const TScriptRun run = RunSource(ReadFile(source.string()));
  EXPECT_TRUE(run.compileErrors.empty()) << ::testing::PrintToString(run.compileErrors);
  EXPECT_EQ(run.result.RunState, RunFinished) << run.output;
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(WithoutCr(run.output), expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, ScriptAgainstFpc, ::testing::ValuesIn(FpcPrograms()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace zelkor::test_support
