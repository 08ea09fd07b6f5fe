// The fixed-width cache list: binary search by code, rows read by column,
// layouts from the settings file, damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "field/cache_table.h"
#include "framework/text_encoding.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

// A row of the default layout: code 1-10, name 12-41, lat 43-54, lon 56-67,
// CR LF (69 bytes).
std::string Row(const std::string& code, const std::string& name, const std::string& lat, const std::string& lon) {
  char row[80];
  std::snprintf(row, sizeof row, "%-10s %-30s %12s %12s\r\n", code.c_str(), name.c_str(), lat.c_str(), lon.c_str());
  std::string s(row);
  EXPECT_EQ(69u, s.size()) << s;
  return s;
}

class CacheTableTest : public ::testing::Test {
 protected:
  void WriteList(const std::string& rows, const std::string& settings = "[FILE]\r\nFileName=export.csv\r\n") {
    folder.Write("cachepool.cpol", settings);
    folder.Write("export.csv", rows);
  }
  test::TempFolder folder;
};

TEST_F(CacheTableTest, FindsEveryCodeAndNothingElse) {
  std::string rows;
  for (int i = 0; i < 2000; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "GC%05X", 0x10000 + i * 3);
    rows += Row(code, "Cache " + std::to_string(i), std::to_string(47 + i / 1000.0), "-8.5");
  }
  WriteList(rows);
  TCacheTable table;
  ASSERT_TRUE(table.LoadFromFile(folder / "cachepool.cpol", folder.path()));
  EXPECT_EQ(2000, table.Count());
  for (int i = 0; i < 2000; i += 37) {
    char code[16];
    std::snprintf(code, sizeof code, "GC%05X", 0x10000 + i * 3);
    const std::u16string wide(code, code + 7);
    ASSERT_EQ(i, table.IndexOf(wide)) << code;
    const auto row = table.Items(i);
    ASSERT_TRUE(row);
    EXPECT_EQ(wide, row->Code);
    EXPECT_EQ(Cp1252ToUtf16("Cache " + std::to_string(i)), row->Name);
    EXPECT_NEAR(47 + i / 1000.0, row->Latitude, 1e-9);
    EXPECT_EQ(-8.5, row->Longitude);
  }
  // The first and the last row, and those next to them.
  for (int i : {0, 1, 1998, 1999}) {
    char code[16];
    std::snprintf(code, sizeof code, "GC%05X", 0x10000 + i * 3);
    EXPECT_EQ(i, table.IndexOf(std::u16string(code, code + 7))) << code;
  }
  EXPECT_EQ(-1, table.IndexOf(u"GC10001"));  // between two codes
  EXPECT_EQ(-1, table.IndexOf(u"gc10000"));  // case matters
  EXPECT_EQ(-1, table.IndexOf(u"GC1000"));   // a prefix is not the code
  EXPECT_EQ(-1, table.IndexOf(u"A"));
  EXPECT_EQ(-1, table.IndexOf(u"ZZ"));
  EXPECT_FALSE(table.Items(2000));
  EXPECT_FALSE(table.Items(-1));
}

TEST_F(CacheTableTest, NamesAreUtf8AndCutSequencesReplaced) {
  // 28 bytes of "x" then a two-byte character cut after its lead byte.
  std::string name(29, 'x');
  name += "\xC3";
  const std::string rows = Row("GC1", "M\xC3\xBChle \xE2\x82\xAC \xCE\xA9", "1", "2") + Row("GC2", name, "1", "2");
  WriteList(rows);
  TCacheTable table;
  ASSERT_TRUE(table.LoadFromFile(folder / "cachepool.cpol", folder.path()));
  EXPECT_EQ(u"M\u00FChle \u20AC \u03A9", table.Items(0)->Name);
  EXPECT_EQ(std::u16string(29, u'x') + u"\uFFFD", table.Items(1)->Name);
}

TEST_F(CacheTableTest, DamagedFilesAreNotFoundNeverACrash) {
  const std::string good = Row("GC1", "One", "1.5", "2.5") + Row("GC2", "Two", "x", "2.5");
  struct Case {
    const char* what;
    std::string settings;
    std::string list;
    bool loads;
    int32_t count;
  } cases[] = {
      {"empty list", "[FILE]\r\n", "", true, 0},
      {"last row without line end counts not", "[FILE]\r\n", good + good.substr(0, 67), true, 2},
      {"row length 0", "[FILE]\r\nROW_Length=0\r\n", good, false, 0},
      {"row length 2", "[FILE]\r\nROW_Length=2\r\n", good, false, 0},
      {"negative start", "[FILE]\r\nID_Start=-5\r\n", good, false, 0},
      {"huge row length", "[FILE]\r\nROW_Length=2000000000\r\n", good, false, 0},
      {"columns past the row", "[FILE]\r\nROW_Length=10\r\nID_Start=1\r\nID_Length=100\r\nLat_Length=0\r\n"
                               "Lon_Length=0\r\nNAME_Start=50\r\n",
       "GC1     \r\n", true, 1},
  };
  for (const auto& c : cases) {
    WriteList(c.list, c.settings);
    TCacheTable table;
    EXPECT_EQ(c.loads, table.LoadFromFile(folder / "cachepool.cpol", folder.path())) << c.what;
    EXPECT_EQ(c.count, table.Count()) << c.what;
    EXPECT_EQ(c.count > 0 ? 0 : -1, table.IndexOf(u"GC1")) << c.what;
  }
  // A position that is no number: the row is not found.
  WriteList(good);
  EXPECT_TRUE(LookupCachePool(u"GC1", folder.path()));
  EXPECT_FALSE(LookupCachePool(u"GC2", folder.path()));
  EXPECT_FALSE(LookupCachePool(u"GC3", folder.path()));
}

TEST_F(CacheTableTest, SettingsFileAndListFolder) {
  TCacheTable table;
  EXPECT_FALSE(table.LoadFromFile(folder / "cachepool.cpol", folder.path()));  // no settings file
  folder.Write("cachepool.cpol", "[FILE]\r\nFileName=list.txt\r\n");
  EXPECT_FALSE(table.LoadFromFile(folder / "cachepool.cpol", folder.path()));  // no list
  // Only FileName given: every other key keeps its default; a relative name
  // is taken from the program folder.
  folder.Write("list.txt", Row("GC7", "Seven", "50.25", "-8.75"));
  ASSERT_TRUE(table.LoadFromFile(folder / "cachepool.cpol", folder.path()));
  const auto row = table.Items(table.IndexOf(u"GC7"));
  ASSERT_TRUE(row);
  EXPECT_EQ(u"Seven", row->Name);
  EXPECT_EQ(50.25, row->Latitude);

  // Another layout: code in columns 5..12, rows of 20 bytes.
  folder.Write("cachepool.cpol",
               "[FILE]\r\nFileName=moved.txt\r\nROW_Length=20\r\nID_Start=5\r\nID_Length=8\r\nNAME_Start=13\r\n"
               "NAME_Length=6\r\nLat_Length=0\r\nLon_Length=0\r\n");
  folder.Write("moved.txt", "xx  GCA     NameA \r\nxx  GCB     NameB \r\n");
  ASSERT_TRUE(table.LoadFromFile(folder / "cachepool.cpol", folder.path()));
  EXPECT_EQ(1, table.IndexOf(u"GCB"));
  EXPECT_EQ(u"NameB", table.Items(1)->Name);
  EXPECT_EQ(0.0, table.Items(1)->Latitude);
}

// The shortest and the longest row a layout may have, and one beyond each.
TEST_F(CacheTableTest, RowLengthsAtTheEndsOfTheirRange) {
  const struct {
    int32_t length;
    bool loads;
  } cases[] = {{2, false}, {3, true}, {4, true}, {65535, true}, {65536, true}, {65537, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const size_t length = static_cast<size_t>(std::max(c.length, 3));
    // The code, cut or padded to the row, and its line end.
    std::string row = "GC1";
    row.resize(length - 2, ' ');
    row += "\r\n";
    WriteList(row + row, "[FILE]\r\nFileName=export.csv\r\nROW_Length=" + std::to_string(c.length) +
                             "\r\nID_Start=1\r\nID_Length=3\r\nNAME_Start=1\r\nNAME_Length=0\r\n"
                             "Lat_Length=0\r\nLon_Length=0\r\n");
    TCacheTable table;
    EXPECT_EQ(c.loads, table.LoadFromFile(folder / "cachepool.cpol", folder.path()));
    if (!c.loads) continue;
    EXPECT_EQ(2, table.Count());
    const auto second = table.Items(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(std::u16string(u"GC1").substr(0, length - 2), second->Code);
  }
}

}  // namespace
}  // namespace zelkor
