// Every unit pair of every category of the shipped units.csv against GNU
// units, and the shipped data files against the script that makes them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "framework/number_text.h"
#include "science/units.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

const std::string kScript = std::string(ZELKOR_DATA_DIR) + "../tools/science/make_science_data.py";

TEST(UnitsPeers, EveryPairAgreesWithGnuUnits) {
  ZELKOR_REQUIRE_PEER("command -v units");
  TEinheiten table;
  table.LoadFromFile(std::string(ZELKOR_DATA_DIR) + "units.csv");
  // The GNU units expression of every unit, in file order.
  auto sources = testing::RunPython("import runpy, sys\nsys.argv = ['x', '--sources']\n"
                                    "runpy.run_path('" + kScript + "', run_name='__main__')\n");
  ASSERT_TRUE(sources.has_value());
  std::vector<std::vector<std::string>> expressions(table.CategoryCount());
  for (const std::string& line : testing::SplitLines(*sources)) {
    std::istringstream fields(line);
    int c = 0, u = 0;
    std::string expression;
    fields >> c >> u;
    fields.ignore();
    std::getline(fields, expression);
    ASSERT_LT(c, table.CategoryCount());
    ASSERT_EQ(static_cast<int>(expressions[c].size()), u);
    expressions[c].push_back(expression);
  }
  struct Pair {
    int category, from, to;
    double value;
  };
  std::vector<Pair> pairs;
  std::string input;
  int pairCount = 0;
  for (int c = 0; c < table.CategoryCount(); ++c) {
    ASSERT_EQ(static_cast<int>(expressions[c].size()), table.UnitCount(c)) << "category " << c;
    for (int a = 0; a < table.UnitCount(c); ++a) {
      for (int b = 0; b < table.UnitCount(c); ++b) {
        const double value = 1 + 0.37 * (a + 2 * b);
        pairs.push_back({c, a, b, value});
        std::ostringstream have;
        have.precision(17);
        have << value << " " << expressions[c][a];
        input += have.str() + "\n" + expressions[c][b] + "\n";
        ++pairCount;
      }
    }
  }
  auto answers = testing::RunPeerText("units -t -d 17", input);
  ASSERT_TRUE(answers.has_value());
  const std::vector<std::string> lines = testing::SplitLines(*answers);
  ASSERT_EQ(static_cast<int>(lines.size()), pairCount);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    const auto expected = ParseDecimalNumber(lines[i]);
    ASSERT_TRUE(expected.has_value()) << lines[i];
    const double ours = table.Convert(p.category, p.value, p.from, p.to);
    EXPECT_NEAR(ours, *expected, 1e-12 * std::fabs(*expected))
        << p.value << " " << table.UnitName(p.category, p.from) << " in " << table.UnitName(p.category, p.to);
  }
}

TEST(UnitsPeers, ShippedDataFilesAreUpToDate) {
  ZELKOR_REQUIRE_PEER("command -v units");
  auto check = testing::RunPeerText("python3 " + kScript + " --check");
  EXPECT_TRUE(check.has_value()) << "data/units.csv or data/const.ini differ from the script's output";
}

}  // namespace
}  // namespace zelkor
