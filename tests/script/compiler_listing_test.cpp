// Golden p-code listings: each tests/data/script/listings/NAME.pas is a
// program named TEST0, whose table dump and code listing must equal NAME.lst.
#include <gtest/gtest.h>

#include "script_test_support.h"

namespace zelkor {
namespace {

using testing::CompileScript;
using testing::ReadDataFile;
using testing::ToLf;

// Sources are kept with LF line ends; scripts are written with CR LF.
std::string ToCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class ScriptListingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptListingTest, MatchesGoldenListing) {
  const std::string name = GetParam();
  const std::string source = ToCrLf(ReadDataFile("script/listings/" + name + ".pas"));
  const auto r = CompileScript(source);
  EXPECT_EQ(r.errorCount, 0);
  EXPECT_TRUE(r.ran);
  const std::string& text = r.program->Tables.CompilerText;
  EXPECT_EQ(ToLf(text), ReadDataFile("script/listings/" + name + ".lst"));
  // Every line of the text ends with CR LF.
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n') {
      EXPECT_TRUE(k > 0 && text[k - 1] == '\r') << "bare LF at " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ScriptListingTest,
                         ::testing::Values("empty", "arithmetic", "if_else", "write", "functions", "loops",
                                           "structures"));

TEST(ScriptListing, OnlyTest0IsListed) {
  const auto r = CompileScript("PROGRAM TEST1; BEGIN END.");
  EXPECT_EQ(r.program->Tables.CompilerText, "");
  EXPECT_EQ(r.program->Code.Count, 1);
}

}  // namespace
}  // namespace zelkor
