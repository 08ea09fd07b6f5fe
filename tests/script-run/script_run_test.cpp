// The interpreter from C++: stopping a run, hooks that are missing or fail,
// and code that no compile produces (every address is checked).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "script/script_builtins_compile.h"
#include "script_run_support.h"

namespace zelkor::test_support {
namespace {

// The loop has no exit of its own, so a test that runs this must set a StopRequest, Poll or
// StepLimit, or it hangs.
const char* const kEndless = "PROGRAM LOOP; VAR I: INTEGER; BEGIN I := 0; WHILE TRUE DO I := I + 1; END.";

TEST(ScriptStop, StopRequestFromAnotherThreadEndsTheRun) {
  std::atomic<bool> stop{false};
  TScriptRunControl control;
  control.StopRequest = &stop;
  std::thread stopper([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  TTestHost host;
  const TScriptRun run = RunSource(kEndless, host, control);
  // Joined before the checks because a failed ASSERT_GE leaves the test at once, and destroying a
  // thread that is still joinable terminates the whole test program.
  stopper.join();
  EXPECT_EQ(run.result.RunState, RunStoppedByUser);
  const auto lines = OutputLines(run.output);
  ASSERT_GE(lines.size(), 4u);
  // The address after "halt at " depends on where the loop was when the flag was seen, so only the
  // text around it is compared.
  EXPECT_EQ(lines[1].substr(0, 8), "halt at ");
  EXPECT_NE(lines[1].find(" because of stopped by user"), std::string::npos);
  EXPECT_EQ(lines[3], "-1");
}

TEST(ScriptStop, PollIsCalledOftenAndCanStop) {
  int polls = 0;
  TScriptRunControl control;
  // True on the third call asks for the stop. The later check for exactly 3 also shows that
  // polling ends once a stop was asked for.
  control.Poll = [&polls] { return ++polls == 3; };
  TTestHost host;
  const TScriptRun run = RunSource(kEndless, host, control);
  EXPECT_EQ(run.result.RunState, RunStoppedByUser);
  EXPECT_EQ(polls, 3);
  // Fused instructions may carry the count a few steps past the poll point.
  EXPECT_GE(run.result.Steps, 3 * ScriptPollInterval);
  EXPECT_LT(run.result.Steps, 3 * ScriptPollInterval + 8);
}

TEST(ScriptStop, StepLimitEndsTheRun) {
  TScriptRunControl control;
  control.StepLimit = 100000;
  TTestHost host;
  const TScriptRun run = RunSource(kEndless, host, control);
  EXPECT_EQ(run.result.RunState, RunStoppedByUser);
  // The limit need not be met exactly: the run may go past 100000 by up to one poll interval.
  EXPECT_LE(run.result.Steps, control.StepLimit + ScriptPollInterval);
}

TEST(ScriptHooks, MissingHookEndsTheRunWithItsName) {
  // Compiled by hand instead of through RunSource, which would supply the test host's hooks. Here
  // every hook is empty, and calling one must end the run with a report, not an exception that
  // escapes RunScript.
  TScriptHooks none;
  TScriptProgram program;
  TScriptCompileOptions options;
  options.Builtins = &ScriptBuiltins();
  std::string output;
  TScriptRunResult result;
  options.Run = [&](TScriptProgram& p) { result = RunScript(p, none, output, {}); };
  ScriptParse("PROGRAM H; BEGIN WPTSCLEAR; END.\r\n", program, options);
  EXPECT_EQ(result.RunState, RunFailure);
  EXPECT_EQ(result.FailureText, "host hook not set: WptsClear");
  EXPECT_NE(output.find("halt at 0 because of host hook not set: WptsClear"), std::string::npos);
}

TEST(ScriptHooks, ReadCallsGetAskSetInOrder) {
  TTestHost host;
  // The prepared "41" is fetched, offered in the input box, confirmed unchanged and stored, so the
  // script writes 41 + 1 = 42. The log comparison fixes both the order of the three calls and that
  // there are no others.
  host.inputs["N"] = "41";
  const TScriptRun run = RunSource("PROGRAM R; VAR N: INTEGER; BEGIN READ(N); WRITE(N + 1); END.", host);
  EXPECT_EQ(run.output, "42");
  EXPECT_EQ(host.log, (std::vector<std::string>{"GetInputValue N", "AskInput N 41", "SetInputValue N 41"}));
}

// Code that no compile produces: a patched instruction must end the run with
// a report, never touch memory outside the stack.
struct TPatchCase {
  const char* name;
  // Wider than the instruction's own fields so that the table can mix opcode constants with bare
  // numbers. Op is narrowed to int16_t and level to int8_t, so a new case must fit those ranges.
  int32_t op;
  int32_t level;
  int32_t operand;
  int32_t state;
};

class ScriptBadCode : public ::testing::TestWithParam<TPatchCase> {};

TEST_P(ScriptBadCode, EndsWithAReport) {
  const TPatchCase& c = GetParam();
  TScriptProgram program;
  TScriptCompileOptions options;
  options.Builtins = &ScriptBuiltins();
  // No Run callback is set, so this only compiles and leaves the program to be patched. A fatal
  // check, since patching makes sense only after a compile without errors.
  ASSERT_EQ(ScriptParse("PROGRAM B; VAR I: INTEGER; BEGIN I := 1; WRITE(I); END.\r\n", program, options), 0);
  // Address 0 keeps its compiled instruction and runs first; the replaced one is next, which is
  // why the report must say "halt at 1".
  program.Code.Code[1] = TScriptInstruction{static_cast<int16_t>(c.op), static_cast<int8_t>(c.level), c.operand, 0};
  TScriptHooks hooks;
  std::string output;
  const TScriptRunResult result = RunScript(program, hooks, output);
  EXPECT_EQ(result.RunState, c.state) << result.FailureText;
  EXPECT_NE(output.find("halt at 1 because of "), std::string::npos);
}

// Cases that reach outside the stack or the display levels, or lack a frame or arguments, expect
// RunStorageOverflow. A bad jump target, opcode or string index, or a missing text, expects
// RunFailure.
const TPatchCase kPatchCases[] = {
    {"LoadFarAway", OpLoadValue, 0, 100000, RunStorageOverflow},
    {"LoadBelowStack", OpLoadValue, 0, -10, RunStorageOverflow},
    {"BadDisplayLevel", OpLoadAddress, 9, 0, RunStorageOverflow},
    {"NegativeDisplayLevel", OpLoadValue, -3, 0, RunStorageOverflow},
    {"LoadBlockPastTheEnd", OpLoadBlock, 0, 5000, RunStorageOverflow},
    {"CopyBlockOutside", OpCopyBlock, 0, 4000, RunStorageOverflow},
    {"JumpOutside", OpJump, 0, 99999, RunFailure},
    {"UnknownOpcode", 4, 0, 0, RunFailure},
    {"CallWithoutFrame", OpCall, 0, 1, RunStorageOverflow},
    {"ExitFromMain", OpExitProcedure, 0, 0, RunStorageOverflow},
    {"StringOutsideTable", OpWriteString, 0, 5999, RunFailure},
    {"TextWithoutValue", OpWriteText, 0, 0, RunFailure},
    {"BuiltinWithoutItsArguments", 134, 0, 0, RunStorageOverflow},
    {"UpdateDisplayDownward", OpUpdateDisplay, 5, 3, RunStorageOverflow},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Patches, ScriptBadCode, ::testing::ValuesIn(kPatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor::test_support
