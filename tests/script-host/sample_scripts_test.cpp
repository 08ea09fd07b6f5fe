// The sample scripts users can open and the starter snippet file: every sample
// compiles and runs to its end, "Format source" keeps its program, and the
// snippet file gives one menu entry per line with its caret mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/code_snippets.h"
#include "script/host/script_host.h"
#include "script/script_check.h"
#include "script/source_formatter.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SampleScripts, EachRunsToItsEndAndFormatsWithoutChange) {
  const fs::path work = fs::temp_directory_path() / "zelkor_sample_scripts";
  fs::create_directories(work);
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kDataDir / "scripts")) {
    if (entry.path().extension() != ".inp") continue;
    ++count;
    const std::string name = entry.path().filename().string();
    const std::string source = ReadAll(entry.path());
    TScriptHost host;
    host.WorkDir = host.OziData = work;
    host.AskInput = [](const std::string&, std::string& text) {
      text = "100";
      return true;
    };
    std::vector<int> errors;
    host.ShowError = [&](int n) { errors.push_back(n); };
    const TScriptCheckResult r = ScriptCheck(source, host.Hooks());
    EXPECT_TRUE(r.Ok) << name << "\n" << r.Text;
    EXPECT_EQ(r.Run.RunState, RunFinished) << name << "\n" << r.Text;
    EXPECT_FALSE(r.Text.empty()) << name;
    EXPECT_TRUE(errors.empty()) << name;

    const TFormatResult formatted = FormatScriptSource(source);
    EXPECT_EQ(formatted.outcome, TFormatOutcome::Formatted) << name;
    EXPECT_TRUE(SameScriptSymbols(source, formatted.text)) << name;
  }
  EXPECT_GE(count, 4);
  fs::remove_all(work);
}

TEST(SampleScripts, ResultsOfTheGeometrySamples) {
  TScriptHost host;
  host.WorkDir = host.OziData = fs::temp_directory_path();
  const std::string area = ScriptCheck(ReadAll(kDataDir / "scripts" / "Flaeche.inp"), host.Hooks()).Text;
  // 0.2 minutes of longitude at 50.117 N by 0.1 of latitude in the grid.
  EXPECT_NE(area.find("Flaeche: 44197 m2"), std::string::npos) << area;
  EXPECT_EQ(host.Waypoints.At(2).Name, "Ecke003");
  const std::string cross = ScriptCheck(ReadAll(kDataDir / "scripts" / "Kreuzpeilung.inp"), host.Hooks()).Text;
  // Symmetric observers 2' of longitude apart: the target lies halfway.
  EXPECT_NE(cross.find("E 13\xB0 25.000"), std::string::npos) << cross;
}

TEST(SampleScripts, SnippetFileGivesAnEntryPerLine) {
  TCodeSchnipselList list;
  list.LoadFromFile(kDataDir / "CodeSnipsel.txt");
  ASSERT_GE(list.Count(), 10u);
  for (size_t i = 0; i < list.Count(); ++i) {
    const TCodeSchnipsel& s = list.Items(i);
    EXPECT_FALSE(s.name.empty());
    EXPECT_GT(s.caret, 0) << i;
    EXPECT_EQ(s.code.find(u'\u00A7'), std::u16string::npos) << i;
  }
}

}  // namespace
}  // namespace zelkor
