// The sample scripts users can open and the starter snippet file: every sample
// compiles and runs to its end, "Format source" keeps its program, and the
// snippet file gives one menu entry per line with its caret mark.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "script/code_snippets.h"
#include "script/host/script_host.h"
#include "script/script_check.h"
#include "script/script_symbols.h"
#include "script/source_formatter.h"
#include "help_page.h"
#include "tests/support/read_file.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data";

using test::ReadFile;

TEST(SampleScripts, EachRunsToItsEndAndFormatsWithoutChange) {
  const fs::path work = fs::temp_directory_path() / "zelkor_sample_scripts";
  fs::create_directories(work);
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kDataDir / "scripts")) {
    if (entry.path().extension() != ".inp") continue;
    ++count;
    const std::string name = entry.path().filename().string();
    const std::string source = ReadFile(entry.path());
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
  const std::string area = ScriptCheck(ReadFile(kDataDir / "scripts" / "Flaeche.inp"), host.Hooks()).Text;
  // 0.2 minutes of longitude at 50.117 N by 0.1 of latitude in the grid.
  EXPECT_NE(area.find("Flaeche: 44197 m2"), std::string::npos) << area;
  EXPECT_EQ(host.Waypoints.At(2).Name, u"Ecke003");
  const std::string cross = ScriptCheck(ReadFile(kDataDir / "scripts" / "Kreuzpeilung.inp"), host.Hooks()).Text;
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

namespace zelkor {
namespace {

// The help page's language example runs, and every built-in example compiles
// (its variables declared: the usual names of integers, characters and flags
// as such, all others real).
TEST(HelpPage, ExamplesCompile) {
  const std::string language = test_support::HelpPageLanguageExample();
  ASSERT_FALSE(language.empty());
  TScriptHost host;
  host.AskInput = [](const std::string&, std::string& text) {
    text = "5";
    return true;
  };
  const TScriptCheckResult program = ScriptCheck(language, host.Hooks());
  EXPECT_TRUE(program.Ok) << program.Text;
  EXPECT_NE(program.Text.find("10.00\r\n1 2 3 \r\n"), std::string::npos) << program.Text;
  // The point it shows last, read from the texts 'N 50 07.500' and 'E 008 40.000'.
  EXPECT_NE(program.Text.find(" 7.5000 E 8"), std::string::npos) << program.Text;
  EXPECT_NE(program.Text.find(" 40.0000"), std::string::npos) << program.Text;

  int examples = 0;
  for (const std::string& example : test_support::HelpPageExamples()) {
    ++examples;
    // Every identifier of the example that is no reserved word or built-in.
    std::set<std::string> names;
    std::string word;
    bool quoted = false, comment = false;
    for (char c : example + " ") {
      if (c == '\'' && !comment) quoted = !quoted;
      if (c == '{') comment = true;
      if (c == '}') comment = false;
      if (!quoted && !comment && (std::isalnum(static_cast<unsigned char>(c)) || (!word.empty() && c == '_'))) {
        word += c;
        continue;
      }
      if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0])) &&
          ScriptKeywordSymbol(word) == SymIdent)
        names.insert(word);
      word.clear();
    }
    std::string declarations;
    for (const std::string& n : names) {
      const char* type = (n == "I" || n == "Q" || n == "F" || n == "Zone") ? "INTEGER"
                         : n == "C"                                     ? "CHAR"
                         : n == "OK"                                    ? "BOOLEAN"
                                                                        : "REAL";
      declarations += " " + n + ": " + type + ";";
    }
    const std::string source =
        "PROGRAM T;" + (declarations.empty() ? "" : " VAR" + declarations) + "\r\nBEGIN\r\n" + example + "\r\nEND.";
    const TScriptCheckResult r = ScriptCheck(source, {});
    EXPECT_TRUE(r.Errors.empty()) << example << "\n" << r.Text;
  }
  EXPECT_GE(examples, 50);
}

}  // namespace
}  // namespace zelkor
