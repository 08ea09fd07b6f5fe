// Start-up: the settings' start values and the choice of installed fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/ui/startup.h"
#include "framework/settings.h"

namespace zelkor::test {
namespace {

// The list's order matters, since without an exact match the last entry wins. "Tahoma" against
// {"Tahoma Bold", "DejaVu Sans"} gives "DejaVu Sans": a shared beginning is no match. In the first
// row the match stands in the middle, so taking either end of the list would fail.
TEST(StartupTest, PickInstalledFontKeepsAnExactNameElseTakesTheLastFamily) {
  struct Row {
    std::u16string wanted;
    std::vector<std::string> families;
    std::u16string expected;
  } rows[] = {
      {u"Courier New", {"Lucida Console", "Courier New", "Liberation Mono"}, u"Courier New"},
      // Another letter case does not count.
      {u"Courier New", {"courier new", "Liberation Mono"}, u"Liberation Mono"},
      {u"Tahoma", {"Tahoma Bold", "DejaVu Sans"}, u"DejaVu Sans"},
      // No family of that pitch at all: the name stays.
      {u"Tahoma", {}, u"Tahoma"},
      // Names are compared as wide text: Windows-1252 letters count.
      {u"Schrift\u00e4", {"Schrift\xe4", "Other"}, u"Schrift\u00e4"},
  };
  for (const Row& r : rows) EXPECT_EQ(PickInstalledFont(r.wanted, r.families), r.expected);
}

TEST(StartupTest, GlobalSettingsStartInTheProgramFolder) {
  InitGlobalSettings();
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring folder(exe);
  // Keeps the trailing backslash: "C:\Apps\tool.exe" becomes "C:\Apps\". The phone list's path
  // below relies on it, as it appends the file name without a separator.
  folder.resize(folder.find_last_of(L'\\') + 1);
  // On Windows wchar_t is 16 bits wide, so copying unit by unit into char16_t keeps the path
  // unchanged.
  EXPECT_EQ(Settings.AppDir, std::u16string(folder.begin(), folder.end()));
  EXPECT_EQ(Settings.WorkDir, Settings.AppDir);
  EXPECT_EQ(Settings.DataDir, Settings.AppDir);
  EXPECT_EQ(Settings.TelefonFileName, Settings.AppDir + u"telefon.csv");
  for (int32_t v : {Settings.GlobalFontHeigth, Settings.ScriptFontHeigth, Settings.ListFontHeigth,
                    Settings.MenuChangeSpeed}) {
    EXPECT_EQ(v, 8);
  }
  EXPECT_TRUE(Settings.LastPositionText[0].empty() && Settings.LastPositionText[1].empty());
  // The font names are installed families (or the defaults when a pitch has none).
  auto listed = [](const std::vector<std::string>& list, const std::u16string& name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& f) {
      return std::u16string(f.begin(), f.end()) == name;
    });
  };
  EXPECT_TRUE(FixedPitchFonts.empty() ? Settings.MonoSpaceFont == u"Courier New"
                                      : listed(FixedPitchFonts, Settings.MonoSpaceFont));
  EXPECT_TRUE(VariablePitchFonts.empty() ? Settings.VariSpaceFont == u"Tahoma"
                                         : listed(VariablePitchFonts, Settings.VariSpaceFont));
}

TEST(StartupTest, FontListsNameEachHorizontalFamilyOnce) {
  // A null window stands for the whole screen; the release below has to name the same null window.
  HDC dc = GetDC(nullptr);
  FillFontLists(dc);
  ReleaseDC(nullptr, dc);
  EXPECT_FALSE(FixedPitchFonts.empty());
  EXPECT_FALSE(VariablePitchFonts.empty());
  for (const auto* list : {&FixedPitchFonts, &VariablePitchFonts}) {
    // The set drops repeats, so {"Arial", "Arial"} would leave 1 name against 2. Names differing
    // only in letter case count as two.
    std::set<std::string> unique(list->begin(), list->end());
    EXPECT_EQ(unique.size(), list->size());
    for (const std::string& f : *list) {
      EXPECT_FALSE(f.empty());
      // Windows puts "@" before the names of fonts turned for vertical writing. On an empty name
      // f[0] is the terminating zero, so the read stays in range.
      EXPECT_NE(f[0], '@') << f;
    }
  }
}

}  // namespace
}  // namespace zelkor::test
