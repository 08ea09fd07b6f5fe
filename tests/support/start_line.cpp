// Linked into every Windows test program: its first output line, written at
// once. Under load Wine now and then ends a program before its main function
// runs; tools/run-win-tests.sh runs a failed program once more only when its
// output lacks this line, so a program that failed its checks or crashed in a
// case stays failed.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class TStartLine : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest& unit) override {
    std::printf("[ STARTED  ] %d tests to run\n", unit.test_to_run_count());
    std::fflush(stdout);
  }
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new TStartLine);
  return true;
}();

}  // namespace
