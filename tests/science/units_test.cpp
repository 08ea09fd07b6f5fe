// The unit table: how lines group into categories, what each field reads as,
// and conversion through the base unit.
#include "science/units.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "framework/file_error.h"
#include "framework/lingua.h"
#include "framework/text_encoding.h"
#include "science/two_language_name.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

TEST(Units, RunsOfEqualIdsFormCategories) {
  TEinheiten t;
  t.LoadFromText(
      "-1,x,Length,-1,1\r\n"
      "-1,m,Meter,0,1\r\n"
      "  \r\n"
      "-1,km,Kilometer,0,0.001\n"
      "2,x,Mass,-1,1\n"
      "2,kg,Kilogram,0,1\n"
      "-1,,Again,-1,1\n");
  ASSERT_EQ(t.CategoryCount(), 3);
  EXPECT_EQ(t.UnitCount(0), 2);
  EXPECT_EQ(t.UnitCount(1), 1);
  EXPECT_EQ(t.UnitCount(2), 0);  // a returning id opens a new category: its header only
  EXPECT_EQ(t.CategoryName(0), u"Length");
  EXPECT_EQ(t.CategoryName(2), u"Again");
  EXPECT_EQ(t.UnitName(0, 1), "Kilometer");
  EXPECT_EQ(t.UnitCaption(0, 1), "km");
  EXPECT_DOUBLE_EQ(t.Convert(0, 5, 1, 0), 5000);
  EXPECT_DOUBLE_EQ(t.Convert(0, 0.25, 1, 0), 250);
  EXPECT_DOUBLE_EQ(t.Convert(0, 250, 0, 1), 0.25);
}

// A name "German|English" shows one part per language; a name without "|"
// is the same in both; a part the name lacks gives its first part.
TEST(Units, TwoLanguageNamesShowThePartOfTheLanguage) {
  TEinheiten t;
  t.LoadFromText(
      "1,x,Length,-1,1\n"
      "1,dm,Dezimeter|Decimeter,0,10\n"
      "1,m,Meter,0,1\n"
      "1,e,Leer|,0,2\n");
  const struct {
    int unit, part;
    const char* shown;
  } rows[] = {{0, 1, "Dezimeter"}, {0, 2, "Decimeter"}, {0, 3, "Dezimeter"}, {0, 0, "Dezimeter"},
              {1, 1, "Meter"},     {1, 2, "Meter"},     {2, 2, ""},          {5, 2, ""}};
  for (const auto& r : rows) EXPECT_EQ(t.UnitName(0, r.unit, r.part), r.shown) << r.unit << " " << r.part;
  EXPECT_EQ(t.UnitName(0, 0), "Dezimeter|Decimeter");
}

TEST(Units, FieldsAndTheirDefaults) {
  TEinheiten t;
  t.LoadFromText(
      "7,x,y,12,1\n"
      "7,cm\n"
      "7, a , b ,zz,abc\n"
      "7,z,zero,0,0\n"
      "7,h,huge,0,1E999\n"
      "7,n,neg,0,-2\n"
      "7,d,tiny,0,1E-999\n"
      "7,f,five,0,5,ignored,fields\n");
  EXPECT_EQ(t.CategoryName(0), Lingua.GetText(12));
  // 0, too large and too small for a double would divide by zero or give no
  // value: those units are left out.
  ASSERT_EQ(t.UnitCount(0), 4);
  EXPECT_EQ(t.UnitCaption(0, 0), "cm");
  EXPECT_EQ(t.UnitName(0, 0), "");
  EXPECT_EQ(t.Factor(0, 0), 1.0);
  EXPECT_EQ(t.UnitCaption(0, 1), "a");
  EXPECT_EQ(t.UnitName(0, 1), "b");
  EXPECT_EQ(t.Factor(0, 1), 1.0);
  EXPECT_EQ(t.UnitName(0, 2), "neg");
  EXPECT_EQ(t.Factor(0, 2), -2.0);
  EXPECT_EQ(t.UnitName(0, 3), "five");
  EXPECT_EQ(t.Factor(0, 3), 5.0);

  TEinheit e;
  e.Parse("3,cm");
  EXPECT_EQ(e.CategoryId, 3);
  EXPECT_EQ(e.Caption, "cm");
  EXPECT_EQ(e.Name, "");
  EXPECT_EQ(e.LanguageId, 0);
  EXPECT_EQ(e.Factor, 1.0);
}

TEST(Units, IndexesOutsideTheTable) {
  TEinheiten t;
  t.LoadFromText("1,,L,-1,1\n1,m,m,0,1\n1,km,km,0,0.001\n");
  for (auto [c, u] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(t.UnitName(c, u), "");
    EXPECT_EQ(t.UnitCaption(c, u), "");
    EXPECT_EQ(t.ToBase(c, u, 3.5), 3.5);
    EXPECT_EQ(t.FromBase(c, u, 3.5), 3.5);
  }
  EXPECT_EQ(t.CategoryName(1), u"");
  EXPECT_EQ(t.UnitCount(-1), 0);
  EXPECT_EQ(t.Convert(5, 2, 0, 1), 2);
  // One index outside: only that step is skipped.
  EXPECT_DOUBLE_EQ(t.Convert(0, 2, 7, 1), 0.002);
}

// A category named in both languages shows in the loaded one, as the unit
// names do; a name without "|" is the same in both.
TEST(Units, CategoryNamesFollowTheLanguage) {
  const std::filesystem::path shipped = std::filesystem::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data";
  TEinheiten t;
  t.LoadFromText("1,,L\xe4nge|Length,-1,1\n1,m,Meter|Metre,0,1\n2,,Bit,-1,1\n2,b,Bit,0,1\n");
  for (const auto& [file, length, metre] : {std::tuple{"english.lng", u"Length", "Metre"},
                                            std::tuple{"germany.lng", u"L\u00e4nge", "Meter"}}) {
    CreateLingua();
    Lingua.LoadFromFile(shipped / file);
    EXPECT_EQ(t.CategoryName(0), length) << file;
    EXPECT_EQ(t.UnitName(0, 0, LanguageNamePart()), metre) << file;
    EXPECT_EQ(t.CategoryName(1), u"Bit") << file;
  }
  CreateLingua();
}

TEST(Units, FileWithWindows1252Text) {
  test::TempFolder folder;
  folder.Write("units.csv", "1,,L\xe4nge,-1,1\r\n1,\xb5m,Mikrometer,0,1000000\r\n");
  TEinheiten t;
  t.LoadFromFile(folder / "units.csv");
  EXPECT_EQ(t.CategoryName(0), u"L\u00e4nge");
  EXPECT_EQ(Cp1252ToUtf16(t.UnitCaption(0, 0)), u"\u00b5m");
  TEinheiten missing;
  try {
    missing.LoadFromFile(folder / "nothere.csv");
    FAIL() << "a missing file loads";
  } catch (const FileException& e) {
    EXPECT_NE(std::string(e.what()).find("nothere.csv"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zelkor
