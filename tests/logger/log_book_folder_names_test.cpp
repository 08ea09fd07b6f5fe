// The folder listing that spares a whole-log command a question to the
// system for each name: it may answer "not there" only where the system
// would. Checked against the system itself, which under Wine takes names
// that differ in letter case for one file (also beyond ASCII), natively not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "field/log_book/log_book_folder_names.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

TEST(FolderNames, KeysMeetWhereLetterCaseMayMeet) {
  struct {
    std::u16string a, b;
    bool same_key;
  } const rows[] = {
      {u"trip.kvlg.GC1.txt", u"TRIP.KVLG.gc1.TXT", true},
      {u"trip.kvlg.GC1.txt", u"trip.kvlg.GC2.txt", false},
      {u"\u017F.txt", u"S.txt", true},       // long s: its upper case is S
      {u"\u0131.txt", u"I.txt", true},       // dotless i: its upper case is I
      {u"R\u00E4tsel.kvlg", u"R\u00C4TSEL.KVLG", true},
      {u"\u00E4.txt", u"a.txt", false},      // never the same file
      {u"GC1.txt", u"GC1.txt.1.new", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(row.same_key, FolderNameKey(row.a) == FolderNameKey(row.b))
        << fs::path(row.a).string() << " " << fs::path(row.b).string();
}

TEST(FolderNames, NeverSaysNotThereWhereTheSystemFindsTheName) {
  test::TempFolder folder;
  // Names of few letters in both cases, ASCII and beyond, so that many
  // queries meet a made file in other letters.
  const std::u16string letters = u"aAsS\u017Fi\u0131I\u00E4\u00C4\u00E9\u00C9";
  std::mt19937 random(2026);
  const auto name = [&] {
    std::u16string n = u"log.";
    for (int k = 0, length = 1 + static_cast<int>(random() % 2); k < length; ++k) n += letters[random() % letters.size()];
    return n + u".txt";
  };
  for (int i = 0; i < 60; ++i) std::ofstream(folder.path() / fs::path(name())) << "x";
  TFolderNames names(folder.path());
  int found = 0;
  for (int i = 0; i < 3000; ++i) {
    const fs::path query = folder.path() / fs::path(name());
    std::error_code error;
    if (!fs::exists(query, error)) continue;
    ++found;
    EXPECT_TRUE(names.MayHold(query)) << query.string();
  }
  EXPECT_GT(found, 100);
  // Names outside the listing, then one made since.
  const fs::path absent = folder.path() / "log.GC1.txt";
  EXPECT_FALSE(names.MayHold(absent));
  EXPECT_TRUE(names.MayHold(folder.path() / "other" / "log.GC1.txt"));
  names.Add(absent);
  EXPECT_TRUE(names.MayHold(folder.path() / "LOG.gc1.TXT"));
  // A folder that cannot be listed holds every name.
  EXPECT_TRUE(TFolderNames(folder.path() / "missing").MayHold(folder.path() / "missing" / "x.txt"));
}

}  // namespace
}  // namespace zelkor
