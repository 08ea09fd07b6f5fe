#include "framework/dialog_state.h"

#include <gtest/gtest.h>

#include <random>

#include "framework/file_error.h"
#include "framework/ini_file.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

TEST(DialogState, ValueEncoding) {
  struct Case {
    std::string value;
    std::string stored;
    std::string restored;
  };
  const Case cases[] = {
      {"a\r\nb", "a|b", "a\r\nb"},
      {"a\rb", "a\rb", "a\rb"},  // single CR and LF are kept
      {"a\nb", "a\nb", "a\nb"},
      {"\n\r\n\r", "\n|\r", "\n\r\n\r"},
      {"\r\nfirst", "|first", "\r\nfirst"},
      {"", "", ""},
      // A value with a bar of its own is kept as it is, behind a CR LF mark.
      {"w6==@[ (@C=5P|", "\r\nw6==@[ (@C=5P|", "w6==@[ (@C=5P|"},
      {"a|b\r\nc", "\r\na|b\r\nc", "a|b\r\nc"},
      {"\r\n|", "\r\n\r\n|", "\r\n|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EncodeStateValue(c.value), c.stored);
    EXPECT_EQ(DecodeStateValue(c.stored), c.restored);
  }
  // Files written before the mark existed: every bar is a line break.
  EXPECT_EQ(DecodeStateValue("a|b|"), "a\r\nb\r\n");
  EXPECT_EQ(DecodeStateValue("lone\n|"), "lone\n\r\n");
  EXPECT_EQ(StateKey(0), "I0");
  EXPECT_EQ(StateKey(12), "I12");
}

TEST(DialogState, SaveNameGetsIniExtension) {
  struct Case {
    const char* given;
    const char* saved;
  };
  const Case cases[] = {
      {"tool", "tool.ini"},
      {"tool.ini", "tool.ini"},
      {"tool.INI", "tool.INI"},
      {"tool.Ini", "tool.Ini"},
      {"tool.txt", "tool.txt.ini"},
      {"my.dir/tool", "my.dir/tool.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StateFileNameForSave(c.given), std::filesystem::path(c.saved)) << c.given;
  }
}

TEST(DialogState, SaveThenLoad) {
  test::TempFolder folder;
  folder.Write("Zelkor_dlg.ini", "[OtherDlg]\r\nI0=keep\r\n[KoordDlg]\r\nI0=old\r\nI5=stays\r\n");
  auto file = folder / "Zelkor_dlg.ini";
  SaveDialogState(file, "KoordDlg", {"N 52\xC2\xB0 30.000", "two\r\nlines", "lone\nLF", "bar|x", ""});
  EXPECT_EQ(folder.Read("Zelkor_dlg.ini"),
            "[OtherDlg]\r\nI0=keep\r\n"
            "[KoordDlg]\r\nI0=N 52\xB0 30.000\r\nI5=stays\r\nI1=two|lines\r\nI2=\"lone\\nLF\"\r\n"
            "I3=\"\\r\\nbar|x\"\r\nI4=\r\n");

  // Seven values now: I5 was left from an older version, I6 is new and keeps
  // its current value.
  std::vector<std::string> current = {"a", "b", "c", "d", "e", "f", "new|value"};
  auto loaded = LoadDialogState(file, "KoordDlg", current);
  std::vector<std::string> expected = {"N 52\xC2\xB0 30.000", "two\r\nlines", "lone\nLF", "bar|x", "", "stays",
                                       "new|value"};
  EXPECT_EQ(loaded, expected);
}

TEST(DialogState, LoadSetsInRisingOrderAndAsksDefaultsLate) {
  test::TempFolder folder;
  folder.Write("s.ini", "[ListDlg]\r\nI0=2\r\n");
  // Value 1 depends on value 0, as a list choice that fills a second list.
  std::vector<std::string> values = {"0", "?"};
  std::vector<std::string> calls;
  LoadDialogState(
      folder / "s.ini", "ListDlg", 2,
      [&](int32_t i) {
        calls.push_back("get" + std::to_string(i));
        return i == 1 ? "item of list " + values[0] : values[i];
      },
      [&](int32_t i, const std::string& v) {
        calls.push_back("set" + std::to_string(i));
        values[i] = v;
      });
  EXPECT_EQ(calls, (std::vector<std::string>{"get0", "set0", "get1", "set1"}));
  EXPECT_EQ(values[1], "item of list 2");
}

TEST(DialogState, MissingFileKeepsCurrentValues) {
  test::TempFolder folder;
  auto loaded = LoadDialogState(folder / "none", "XDlg", {"x|y", "z"});
  EXPECT_EQ(loaded, (std::vector<std::string>{"x|y", "z"}));
  // Load takes the name as given: no ".ini" is added.
  SaveDialogState(folder / "chosen", "XDlg", {"saved"});
  EXPECT_TRUE(std::filesystem::exists(folder / "chosen.ini"));
  EXPECT_EQ(LoadDialogState(folder / "chosen", "XDlg", {"cur"}), std::vector<std::string>{"cur"});
  EXPECT_EQ(LoadDialogState(folder / "chosen.ini", "XDlg", {"cur"}), std::vector<std::string>{"saved"});
}

TEST(DialogState, UnwritableFileReportsError) {
  test::TempFolder folder;
  EXPECT_THROW(SaveDialogState(folder / "no" / "dir" / "x.ini", "XDlg", {"v"}), FileException);
}

// Random values written and read back give the same texts, bars and line
// breaks of every kind included.
TEST(DialogState, RandomValuesRoundTrip) {
  test::TempFolder folder;
  std::mt19937 random(2024);
  // Values are UTF-8: ASCII, characters of 1252 (\x80 is the euro sign) and
  // beyond it, one outside the Basic Multilingual Plane among them.
  const std::vector<std::string> alphabet = {"a", "Z", "0", " ", "|", "\"", "\\", "=", "[", "]", ";", "\r", "\n",
                                             "\t", "\xE2\x82\xAC", "\xC2\xB0", "\xC3\xA4", "\xC3\xBF",
                                             "\xCE\xA9", "\xC4\x8D", "\xD0\x96", "\xF0\x9F\x98\x80"};
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> values(random() % 15);
    for (auto& v : values) {
      size_t length = random() % 20;
      for (size_t j = 0; j < length; ++j) v += alphabet[random() % alphabet.size()];
    }
    std::string section = "Dlg" + std::to_string(round % 4);
    SaveDialogState(folder / "dlg", section, values);
    std::vector<std::string> blank(values.size(), "default");
    auto loaded = LoadDialogState(folder / "dlg.ini", section, blank);
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(loaded[i], values[i]) << "round " << round << " value " << i;
    }
  }
}

}  // namespace
}  // namespace zelkor
