// Linked into every Windows test program. CTest runs each of them as one test
// with brief output, so a case that skips would read as passed: here a
// skipped case is named and the program fails. A check that cannot run under
// Wine is left out of the Windows build instead of skipping there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class TSkipIsFailure : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& test) override {
    if (test.result()->Skipped()) std::printf("[  SKIPPED ] %s.%s counts as a failure here\n", test.test_suite_name(), test.name());
  }
  void OnTestProgramEnd(const testing::UnitTest& unit) override {
    if (unit.skipped_test_count() == 0) return;
    std::printf("%d skipped test(s): a skip in a Windows test program is a failure\n", unit.skipped_test_count());
    std::fflush(stdout);
    std::_Exit(1);
  }
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new TSkipIsFailure);
  return true;
}();

}  // namespace
