// The visit log file: the record layout byte by byte, index access on damaged
// files, circular searches, side files (never outside the log's folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "field/log_book/visit_log_file.h"
#include "framework/file_error.h"
#include "framework/text_encoding.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/folder_files.h"

namespace zelkor {
namespace {

TSystemTime RecordTime(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t s = 0) {
  TSystemTime t;
  t.Year = y, t.Month = mo, t.Day = d, t.Hour = h, t.Minute = mi, t.Second = s;
  return t;
}

TEST(VisitLogRecord, FieldOffsetsAreTheFileFormat) {
  TPDALogRecord r;
  r.RecordNo = 0x01020304;
  r.Reserved = -2;
  SetFieldText(r.CacheCode, u"GC1A2B3");
  r.Latitude = 50.5;
  r.Longitude = -8.25;
  SetFieldText(r.CacheName, u"M\u00FChle");
  r.VisitTime = RecordTime(2011, 11, 28, 10, 5, 7);
  r.VisitTime.DayOfWeek = 1;
  r.LogType = 9;
  SetFieldText(r.LogText, u"Thanks");
  SetFieldText(r.Remark, u"R");
  r.Rating = 4, r.Choice2 = 3, r.Choice3 = 2, r.Choice4 = 1, r.Flag = 1, r.ImportMark = 124;
  const auto b = EncodeLogRecord(r);
  const auto i32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, &b[at], 4);  // the test machines are little-endian
    return v;
  };
  const auto f64 = [&](size_t at) {
    double v;
    std::memcpy(&v, &b[at], 8);
    return v;
  };
  EXPECT_EQ(0x01020304, i32(0));
  EXPECT_EQ(-2, i32(4));
  EXPECT_EQ('G', b[8]);
  EXPECT_EQ(0, b[9]);
  EXPECT_EQ('3', b[8 + 12]);
  EXPECT_EQ(0, b[8 + 14]);
  EXPECT_EQ(50.5, f64(28));
  EXPECT_EQ(-8.25, f64(36));
  EXPECT_EQ(0xFC, b[44 + 2]);  // ü
  EXPECT_EQ(2011, b[108] | b[109] << 8);
  EXPECT_EQ(11, b[110]);
  EXPECT_EQ(1, b[112]);
  EXPECT_EQ(28, b[114]);
  EXPECT_EQ(7, b[120]);
  EXPECT_EQ(9, i32(124));
  EXPECT_EQ('T', b[128]);
  EXPECT_EQ('R', b[384]);
  EXPECT_EQ(4, i32(448));
  EXPECT_EQ(3, i32(452));
  EXPECT_EQ(2, i32(456));
  EXPECT_EQ(1, i32(460));
  EXPECT_EQ(1, i32(464));
  EXPECT_EQ(124, i32(468));
  EXPECT_EQ(r, DecodeLogRecord(b.data()));
}

TEST(VisitLogRecord, TextFieldsAreCutToTheirSize) {
  TPDALogRecord r;
  SetFieldText(r.CacheCode, u"GCABCDEFGHIJ");
  EXPECT_EQ(u"GCABCDEFGH", FieldText(r.CacheCode));  // ten characters, no terminator
  SetFieldText(r.CacheCode, u"GC1234567\U0001F98A");    // a pair is never cut in half
  EXPECT_EQ(u"GC1234567", FieldText(r.CacheCode));
  SetFieldText(r.CacheCode, u"GC12");
  EXPECT_EQ(u"GC12", FieldText(r.CacheCode));
}

class VisitLogTest : public ::testing::Test {
 protected:
  // A log with records of the given codes and names.
  void MakeLog(const std::vector<std::pair<std::u16string, std::u16string>>& caches) {
    log.CreateFile(folder / "trip.kvlg");
    for (const auto& [code, name] : caches) {
      const int32_t i = log.AppendRecord(code, RecordTime(2011, 11, 28, 10, 5));
      TPDALogRecord r;
      ASSERT_TRUE(log.ReadRecord(i, r));
      SetFieldText(r.CacheName, name);
      ASSERT_TRUE(log.WriteRecord(i, r));
    }
  }
  test::TempFolder folder;
  TPDALogFile log;
};

TEST_F(VisitLogTest, AppendedRecordsHaveTheirDefaults) {
  MakeLog({{u"GC1", u"A"}, {u"GC2", u"B"}});
  EXPECT_EQ(2, log.Count());
  EXPECT_EQ(2u * kLogRecordSize, std::filesystem::file_size(folder / "trip.kvlg"));
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(1, r));
  EXPECT_EQ(1, r.RecordNo);
  EXPECT_EQ(u"GC2", FieldText(r.CacheCode));
  EXPECT_EQ(kDefaultRating, r.Rating);
  EXPECT_EQ(0, r.LogType);
  EXPECT_EQ(0, r.Reserved);
  EXPECT_EQ(0, r.ImportMark);
  EXPECT_EQ(RecordTime(2011, 11, 28, 10, 5), r.VisitTime);
  EXPECT_FALSE(log.ReadRecord(2, r));
  EXPECT_FALSE(log.WriteRecord(3, r));  // no gaps
}

// Only a file of whole records is a log: another file given the extension,
// or a log cut off or grown by another program, is refused and never written.
TEST_F(VisitLogTest, AFileOfNoWholeRecordsIsNoLogAndStaysUntouched) {
  MakeLog({{u"GC1", u"A"}, {u"GC2", u"B"}});
  const std::string two = folder.Read("trip.kvlg");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"one record and a partial one", two.substr(0, kLogRecordSize) + std::string(471, '\x7F')},
      {"a record cut off", two.substr(0, kLogRecordSize + 100)},
      {"one byte", "x"},
      {"one byte more than a record", two.substr(0, kLogRecordSize) + "\n"},
      {"a text file", "GC1,2011-11-28T10:05Z,Found it,\"TFTC\"\r\n"},
  };
  for (const auto& c : cases) {
    folder.Write("other.kvlg", c.bytes);
    EXPECT_THROW(log.Open(folder / "other.kvlg"), LogFormatException) << c.what;
    // The log open before stays open, and the refused file as it was.
    EXPECT_EQ(folder / "trip.kvlg", log.FileName()) << c.what;
    EXPECT_EQ(2, log.AppendRecord(u"GC9", RecordTime(2012, 1, 1, 0, 0))) << c.what;
    EXPECT_EQ(c.bytes, folder.Read("other.kvlg")) << c.what;
    log.CreateFile(folder / "trip.kvlg");
    folder.Write("trip.kvlg", two);
    ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  }
  // An empty file is an empty log.
  folder.Write("empty.kvlg", "");
  ASSERT_TRUE(log.Open(folder / "empty.kvlg"));
  EXPECT_EQ(0, log.Count());
  EXPECT_EQ(0, log.AppendRecord(u"GC1", RecordTime(2012, 1, 1, 0, 0)));

  // Another program leaves a partial record at the end of the open log: no
  // append overwrites it, and the whole records stay readable.
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  {
    std::ofstream f(folder / "trip.kvlg", std::ios::binary | std::ios::app);
    f << std::string(100, '\x7F');
  }
  EXPECT_EQ(2, log.Count());
  EXPECT_EQ(-1, log.AppendRecord(u"GC3", RecordTime(2012, 1, 1, 0, 0)));
  TPDALogRecord r;
  EXPECT_FALSE(log.WriteRecord(2, r));
  EXPECT_EQ(two + std::string(100, '\x7F'), folder.Read("trip.kvlg"));
  ASSERT_TRUE(log.ReadRecord(1, r));
  EXPECT_TRUE(log.WriteRecord(1, r));  // records within the file are written as before
}

TEST_F(VisitLogTest, WithoutAFileNothingFails) {
  TPDALogRecord r;
  EXPECT_EQ(0, log.Count());
  EXPECT_FALSE(log.ReadRecord(0, r));
  EXPECT_FALSE(log.WriteRecord(0, r));
  EXPECT_EQ(-1, log.AppendRecord(u"GC1", RecordTime(2011, 1, 1, 0, 0)));
  EXPECT_EQ(-1, log.FindCode(u"GC1", -1));
  EXPECT_EQ(-1, log.FindName(u"A", -1));
}

TEST_F(VisitLogTest, OpenFailuresKeepTheOpenLog) {
  MakeLog({{u"GC1", u"A"}});
  EXPECT_FALSE(log.Open(folder / "missing.kvlg"));
  std::filesystem::create_directories(folder / "sub.kvlg");
  EXPECT_FALSE(log.Open(folder / "sub.kvlg"));  // a folder is no log
  EXPECT_THROW(log.CreateFile(folder / "sub.kvlg"), FileException);
  EXPECT_EQ(folder / "trip.kvlg", log.FileName());
  EXPECT_EQ(1, log.Count());
  EXPECT_EQ(0, log.FindCode(u"GC1", 0));
}

// A log book is gone when neither its record file nor a journal of it is
// left: a folder of its name, or a journal whose record file was removed,
// is still something of it.
TEST_F(VisitLogTest, ALogBookIsGoneOnlyWhenNothingOfItIsLeft) {
  MakeLog({{u"GC1", u"A"}});
  std::filesystem::create_directories(folder / "sub.kvlg");
  folder.Write("left.kvlg-journal", "a journal");
  folder.Write("only.kvlg.codes", "GC1\r\n");
  const struct {
    const char* name;
    bool gone;
  } cases[] = {
      {"trip.kvlg", false}, {"sub.kvlg", false}, {"left.kvlg", false}, {"missing.kvlg", true}, {"only.kvlg", true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.gone, log.IsGone(folder / c.name)) << c.name;
  // Asking changes nothing: the journal stays for the open to say what
  // became of its edit.
  EXPECT_EQ("a journal", folder.Read("left.kvlg-journal"));
  EXPECT_EQ(folder / "trip.kvlg", log.FileName());
}

TEST_F(VisitLogTest, CircularSearches) {
  MakeLog({{u"GC1", u"M\u00FChle"},
           {u"GC12", u"Tom & Jerry"},
           {u"GC123", u"Old mill"},
           {u"GC12", u"Second"},
           {u"GC9", u"mill pond"}});
  // Starts after the start index and wraps round; the start record comes last.
  EXPECT_EQ(3, log.FindCode(u"GC12", 1));
  EXPECT_EQ(1, log.FindCode(u"GC12", 3));
  EXPECT_EQ(1, log.FindCode(u"GC12", 1 - 2));  // a start outside: from record 0
  EXPECT_EQ(0, log.FindCode(u"GC1", 0));       // found last, at its start
  EXPECT_EQ(-1, log.FindCode(u"gc1", 0));
  EXPECT_EQ(-1, log.FindCode(u"GC", 0));
  EXPECT_EQ(-1, log.FindCode(u"", 0));
  EXPECT_EQ(2, log.FindCode(u"GC123", 99));
  // Names: both sides upper-cased alike, umlauts included.
  EXPECT_EQ(0, log.FindName(u"M\u00DCHLE", 4));
  EXPECT_EQ(0, log.FindName(u"HLE", 4));
  EXPECT_EQ(4, log.FindName(u"MILL", 2));
  EXPECT_EQ(2, log.FindName(u"MILL", 4));
  EXPECT_EQ(-1, log.FindName(u"mill", 0));  // callers upper-case the text
  EXPECT_EQ(-1, log.FindName(u"", 0));
}

// Names from GPX files hold characters Windows-1252 lacks: the search
// compares them as typed, so that one such character never matches another,
// nor a "?" of a name.
TEST_F(VisitLogTest, NameSearchComparesCharactersOutsideWindows1252AsTyped) {
  MakeLog({{u"GC1", u"\u041C\u043E\u0441\u043A\u0432\u0430"},  // Москва
           {u"GC2", u"Why?"},
           {u"GC3", u"\u0416mega \u03A9"},                         // Жmega Ω
           {u"GC4", u"\U0001F600 smile"}});
  EXPECT_EQ(2, log.FindName(u"\u0416", 3));
  EXPECT_EQ(2, log.FindName(u"\u0416MEGA \u03A9", 0));
  EXPECT_EQ(1, log.FindName(u"?", 3));
  EXPECT_EQ(0, log.FindName(u"\u041C\u043E\u0441", 3));
  EXPECT_EQ(3, log.FindName(u"\U0001F600", 0));
  EXPECT_EQ(-1, log.FindName(u"\u03A3", 0));  // Σ: in no name
  EXPECT_EQ(-1, log.FindName(u"\U0001F601", 0));
}

// The first and the last record are where a circular search goes wrong: a
// start outside the records (an empty form, -1, or past the end) searches
// from record 0, any other start searches after it and wraps round to it.
TEST_F(VisitLogTest, CircularSearchesReachTheFirstAndTheLastRecord) {
  struct Row {
    const char* fixture;  // where the matches lie
    std::vector<int32_t> matches;
    int32_t start;
    int32_t found;
    int32_t next;  // the search again from the record found
  };
  const Row rows[] = {
      {"first only", {0}, -1, 0, 0},  {"first only", {0}, 4, 0, 0},      {"first only", {0}, 99, 0, 0},
      {"first only", {0}, 0, 0, 0},   {"first only", {0}, 3, 0, 0},      {"first only", {0}, 1, 0, 0},
      {"last only", {3}, -1, 3, 3},   {"last only", {3}, 4, 3, 3},       {"last only", {3}, 0, 3, 3},
      {"last only", {3}, 3, 3, 3},    {"last only", {3}, 2, 3, 3},       {"first and last", {0, 3}, -1, 0, 3},
      {"first and last", {0, 3}, 4, 0, 3}, {"first and last", {0, 3}, 0, 3, 0}, {"first and last", {0, 3}, 3, 0, 3},
      {"first and last", {0, 3}, 1, 3, 0}, {"first and last", {0, 3}, 2, 3, 0},
  };
  for (const Row& row : rows) {
    for (bool byName : {false, true}) {
      SCOPED_TRACE(std::string(row.fixture) + (byName ? ", by name" : ", by code") + ", start " +
                   std::to_string(row.start));
      std::vector<std::pair<std::u16string, std::u16string>> caches;
      for (int32_t i = 0; i < 4; ++i) {
        const bool match = std::find(row.matches.begin(), row.matches.end(), i) != row.matches.end();
        caches.push_back({match ? u"GC7" : u"GC" + std::u16string(1, char16_t(u'A' + i)),
                          match ? u"Hidden lake" : u"Quarry " + std::u16string(1, char16_t(u'A' + i))});
      }
      MakeLog(caches);
      auto find = [&](int32_t start) { return byName ? log.FindName(u"LAKE", start) : log.FindCode(u"GC7", start); };
      const int32_t found = find(row.start);
      EXPECT_EQ(row.found, found);
      EXPECT_EQ(row.next, find(found));
    }
  }
  // One record: found from anywhere.
  MakeLog({{u"GC7", u"Hidden lake"}});
  for (int32_t start : {-1, 0, 1}) EXPECT_EQ(0, log.FindCode(u"GC7", start)) << start;
}

TEST_F(VisitLogTest, SideFilesForLongTexts) {
  MakeLog({{u"GC1A2B3", u"A"}});
  const auto side = folder / "trip.kvlg.GC1A2B3.txt";
  EXPECT_EQ(side, log.LongTextFileName(u"GC1A2B3"));
  const std::u16string long_text = std::u16string(118, u'x') + u"\r\nline \u00E4\u20AC";
  ASSERT_EQ(127u, long_text.size());
  log.SaveLongText(u"GC1A2B3", long_text);
  ASSERT_TRUE(std::filesystem::exists(side));
  EXPECT_EQ(std::string(118, 'x') + "\r\nline \xE4\x80\r\n", folder.Read("trip.kvlg.GC1A2B3.txt"));
  EXPECT_EQ(long_text, log.LoadLongText(u"GC1A2B3", u"short"));
  TPDALogRecord r;
  log.ReadRecord(0, r);
  SetFieldText(r.LogText, u"replaced without the side file");
  EXPECT_EQ(long_text, log.FullLogText(r));  // the side file wins
  log.SaveLongText(u"GC1A2B3", std::u16string(126, u'y'));
  EXPECT_FALSE(std::filesystem::exists(side));
  EXPECT_EQ(u"short", log.LoadLongText(u"GC1A2B3", u"short"));
}

TEST_F(VisitLogTest, LongTextsComeBackAsTheyWereSaved) {
  MakeLog({{u"GC1", u"A"}});
  const std::u16string body(130, u'b');
  // text saved, side file bytes, text loaded (line breaks become CR LF)
  const struct {
    std::u16string saved;
    std::string file;
    std::u16string loaded;
  } cases[] = {
      {body, std::string(130, 'b') + "\r\n", body},
      {body + u"\r\nend", std::string(130, 'b') + "\r\nend\r\n", body + u"\r\nend"},
      {body + u"\r\n", std::string(130, 'b') + "\r\n\r\n", body + u"\r\n"},
      {body + u"\n\n", std::string(130, 'b') + "\r\n\r\n\r\n", body + u"\r\n\r\n"},
      {body + u"\r", std::string(130, 'b') + "\r\n\r\n", body + u"\r\n"},
      {u"\r\n" + body, "\r\n" + std::string(130, 'b') + "\r\n", u"\r\n" + body},
  };
  for (const auto& c : cases) {
    log.SaveLongText(u"GC1", c.saved);
    EXPECT_EQ(c.file, folder.Read("trip.kvlg.GC1.txt")) << c.file;
    EXPECT_EQ(c.loaded, log.LoadLongText(u"GC1", u"")) << c.file;
  }
  // A side file whose last line has no line end reads the same.
  folder.Write("trip.kvlg.GC1.txt", std::string(130, 'b') + "\r\nend");
  EXPECT_EQ(body + u"\r\nend", log.LoadLongText(u"GC1", u""));
}

// Codes that a GPX or field-notes import keeps as they stand: each has a
// side file of its own, also where the file system ignores letter case, and
// the usual codes of capitals and digits keep the names they always had.
TEST_F(VisitLogTest, EveryCodeHasASideFileOfItsOwn) {
  MakeLog({{u"GC1", u"A"}});
  const struct {
    std::u16string code;
    std::u16string name_part;  // of trip.kvlg.<part>.txt
  } cases[] = {
      {u"GC1", u"GC1"},
      {u"GC1A2B3", u"GC1A2B3"},
      {u"gc1", u"-G-C1"},
      {u"Gc1", u"G-C1"},
      {u"GC:1", u"GC_003A1"},
      {u"GC*1", u"GC_002A1"},
      {u"GC?1", u"GC_003F1"},
      {u"GC\"1", u"GC_00221"},
      {u"GC/1", u"GC_002F1"},
      {u"GC\\1", u"GC_005C1"},
      {u"GC|1", u"GC_007C1"},
      {u"GC<1>", u"GC_003C1_003E"},
      {u"GC 1", u"GC_00201"},
      {u"GC.1", u"GC_002E1"},
      {u"GC\u00C41", u"GC_00C41"},
      {u"GC\u00E41", u"GC_00E41"},
      {u"GC_003A1", u"GC_005F003A1"},  // the escape's own marks are escaped
      {u"GC-G", u"GC_002DG"},
      {u"GC\u00011", u"GC_00011"},
      {u"GC\xDFDF" u"1", u"GC_DFDF1"},  // a damaged record: an unpaired surrogate
      {u"..", u"_002E_002E"},
  };
  std::vector<std::string> folded;
  for (const auto& c : cases) {
    EXPECT_EQ(folder.path() / (u"trip.kvlg." + c.name_part + u".txt"), log.LongTextFileName(c.code))
        << std::string(c.name_part.begin(), c.name_part.end());
    // Distinct even with letter case ignored.
    std::string name;
    for (char16_t ch : log.LongTextFileName(c.code).filename().u16string())
      name += static_cast<char>(ch >= u'a' && ch <= u'z' ? ch - 32 : ch);
    folded.push_back(name);
  }
  std::sort(folded.begin(), folded.end());
  EXPECT_EQ(folded.end(), std::adjacent_find(folded.begin(), folded.end()));

  // Saved one after the other, every code reads its own text back.
  auto text_of = [](size_t i) { return std::u16string(130, u'a') + u"#" + std::u16string(i + 1, u'x'); };
  for (size_t i = 0; i < std::size(cases); ++i) log.SaveLongText(cases[i].code, text_of(i));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(text_of(i), log.LoadLongText(cases[i].code, u"record text")) << i;
  // A short text deletes only its own code's side file.
  log.SaveLongText(u"gc1", u"short");
  EXPECT_EQ(u"short", log.LoadLongText(u"gc1", u"short"));
  EXPECT_EQ(text_of(0), log.LoadLongText(u"GC1", u""));
  EXPECT_EQ(std::size(cases), test::FolderFiles(folder.path()).size());
}

// Records that share a code (a GPX name cut to the record's width) each keep
// a long text of their own; the first keeps the code's usual side file.
TEST_F(VisitLogTest, RecordsOfOneCodeKeepTheirOwnLongTexts) {
  MakeLog({{u"GCLONGCODE", u"1A"}, {u"GC2", u"B"}, {u"GCLONGCODE", u"1B"}, {u"GCLONGCODE", u"1C"}});
  const auto text_of = [](int32_t i) {
    return std::u16string(130, u'a') + u" of record " + Cp1252ToUtf16(std::to_string(i));
  };
  const std::vector<int32_t> sharing = {0, 2, 3};
  for (int32_t i : sharing) log.SaveLongText(u"GCLONGCODE", text_of(i), i);
  EXPECT_EQ(folder / "trip.kvlg.GCLONGCODE.txt", log.LongTextFileName(u"GCLONGCODE", 0));
  EXPECT_EQ(folder / "trip.kvlg.GCLONGCODE.3.txt", log.LongTextFileName(u"GCLONGCODE", 2));
  TPDALogRecord r;
  for (int32_t i : sharing) {
    ASSERT_TRUE(log.ReadRecord(i, r));
    EXPECT_EQ(text_of(i), log.FullLogText(r, i)) << i;
  }
  // Read anew from the file, and after one text was shortened. The log
  // before is closed: Windows replaces no file another handle holds open.
  log.CloseFile();
  TPDALogFile reopened;
  ASSERT_TRUE(reopened.Open(folder / "trip.kvlg"));
  reopened.SaveLongText(u"GCLONGCODE", u"short", 2);
  for (int32_t i : sharing) {
    ASSERT_TRUE(reopened.ReadRecord(i, r));
    SetFieldText(r.LogText, u"short");
    EXPECT_EQ(i == 2 ? u"short" : text_of(i), reopened.FullLogText(r, i)) << i;
  }
  // A record that takes the code later gets a name of its own; one that
  // leaves it frees only its own file.
  ASSERT_TRUE(reopened.ReadRecord(1, r));
  SetFieldText(r.CacheCode, u"GCLONGCODE");
  ASSERT_TRUE(reopened.WriteRecord(1, r));
  EXPECT_EQ(folder / "trip.kvlg.GCLONGCODE.2.txt", reopened.LongTextFileName(u"GCLONGCODE", 1));
  EXPECT_EQ(text_of(0), reopened.LoadLongText(u"GCLONGCODE", u"", 0));
  EXPECT_EQ(text_of(3), reopened.LoadLongText(u"GCLONGCODE", u"", 3));
}

// Every edit of records that share a cut code, on a saved log: after it each
// record shows its own long text (read anew from the files), a record whose
// text is short shows that text, and no side file is left that no record owns.
struct LogEdit {
  const char* what;
  std::function<bool(TPDALogFile&)> edit;
  // The records expected after it, as indexes into the log before it (-1:
  // the inserted record).
  std::vector<int32_t> after;
};

TEST_F(VisitLogTest, LongTextsFollowTheirRecordsThroughEveryEdit) {
  // Texts of 161, 162 and 161 characters for the records of GCLONGCODE, a
  // short one for GC2 and one for the GCLONGCODE record at the end.
  const std::vector<std::u16string> codes = {u"GCLONGCODE", u"GCLONGCODE", u"GC2", u"GCLONGCODE", u"GCLONGCODE"};
  const auto text_of = [](int32_t i) {
    if (i == 2) return std::u16string(u"short text of GC2");
    if (i == 4) return std::u16string(u"short text of the last");
    if (i < 0) return std::u16string(140, u'n') + u" inserted";
    return std::u16string(static_cast<size_t>(150 + i), u'a' + static_cast<char16_t>(i)) + u" of record";
  };
  TPDALogRecord inserted;
  SetFieldText(inserted.CacheCode, u"GCLONGCODE");
  SetFieldText(inserted.LogText, text_of(-1));
  const auto with_code = [](TPDALogFile& log, int32_t index, std::u16string_view code) {
    TPDALogRecord r;
    if (!log.ReadRecord(index, r)) return false;
    SetFieldText(r.CacheCode, code);
    return log.WriteRecord(index, r);
  };
  const LogEdit edits[] = {
      {"the first of the code takes another", [&](TPDALogFile& l) { return with_code(l, 0, u"GCNEW1"); },
       {0, 1, 2, 3, 4}},
      {"a later one of the code takes another", [&](TPDALogFile& l) { return with_code(l, 1, u"GCNEW1"); },
       {0, 1, 2, 3, 4}},
      {"a record joins the code before its others",
       [&](TPDALogFile& l) { return with_code(l, 2, u"GCLONGCODE") && with_code(l, 0, u"GCNEW1"); },
       {0, 1, 2, 3, 4}},
      {"the first record is deleted", [](TPDALogFile& l) { return l.DeleteRecord(0); }, {1, 2, 3, 4}},
      {"a middle record is deleted", [](TPDALogFile& l) { return l.DeleteRecord(2); }, {0, 1, 3, 4}},
      {"the last record is deleted", [](TPDALogFile& l) { return l.DeleteRecord(4); }, {0, 1, 2, 3}},
      {"a record of the code is inserted first",
       [&](TPDALogFile& l) { return l.InsertRecord(0, inserted); }, {-1, 0, 1, 2, 3, 4}},
      {"one is inserted between", [&](TPDALogFile& l) { return l.InsertRecord(2, inserted); },
       {0, 1, -1, 2, 3, 4}},
      {"one is appended by insertion", [&](TPDALogFile& l) { return l.InsertRecord(5, inserted); },
       {0, 1, 2, 3, 4, -1}},
      {"the last moves first", [](TPDALogFile& l) { return l.MoveRecord(4, 0); }, {4, 0, 1, 2, 3}},
      {"the first moves last", [](TPDALogFile& l) { return l.MoveRecord(0, 4); }, {1, 2, 3, 4, 0}},
      {"two of the code change places", [](TPDALogFile& l) { return l.MoveRecord(3, 1) && l.MoveRecord(2, 3); },
       {0, 3, 2, 1, 4}},
      {"a row of edits",
       [&](TPDALogFile& l) {
         return l.DeleteRecord(1) && with_code(l, 0, u"GC2") && l.InsertRecord(1, inserted) && l.MoveRecord(0, 3);
       },
       {-1, 2, 3, 0, 4}},
  };
  for (const LogEdit& e : edits) {
    SCOPED_TRACE(e.what);
    test::TempFolder edit_folder;
    const std::filesystem::path file = edit_folder / "trip.kvlg";
    {
      TPDALogFile made;
      made.CreateFile(file);
      for (int32_t i = 0; i < static_cast<int32_t>(codes.size()); ++i) {
        made.AppendRecord(codes[i], RecordTime(2011, 11, 28, 10, 5));
        TPDALogRecord r;
        ASSERT_TRUE(made.ReadRecord(i, r));
        SetFieldText(r.LogText, text_of(i));
        ASSERT_TRUE(made.WriteRecord(i, r));
        made.SaveLongText(codes[i], text_of(i), i);
      }
    }
    TPDALogFile edited;
    ASSERT_TRUE(edited.Open(file));
    // Every record shown once before the edit, as the window shows them.
    for (int32_t i = 0; i < edited.Count(); ++i) {
      TPDALogRecord r;
      ASSERT_TRUE(edited.ReadRecord(i, r));
      ASSERT_EQ(text_of(i), edited.FullLogText(r, i));
    }
    ASSERT_TRUE(e.edit(edited));
    // The inserted record's long text, as the window stores it after.
    if (const auto at = std::find(e.after.begin(), e.after.end(), -1); at != e.after.end())
      edited.SaveLongText(u"GCLONGCODE", text_of(-1), static_cast<int32_t>(at - e.after.begin()));
    // Each record shows its text in the log that made the edit and, after
    // each is stored again with a text of one more line (as the window
    // stores a record), in the log read anew from the files.
    const auto expected_of = [&](int32_t i, bool stored_again) {
      const std::u16string text = text_of(e.after[static_cast<size_t>(i)]);
      return stored_again ? text + u"\r\nstored again" : text;
    };
    const auto check = [&](TPDALogFile& log, bool stored_again) {
      ASSERT_EQ(e.after.size(), static_cast<size_t>(log.Count()));
      size_t long_texts = 0;
      for (int32_t i = 0; i < log.Count(); ++i) {
        TPDALogRecord r;
        ASSERT_TRUE(log.ReadRecord(i, r));
        EXPECT_EQ(i, r.RecordNo);
        SetFieldText(r.LogText, expected_of(i, stored_again));
        EXPECT_EQ(expected_of(i, stored_again), log.FullLogText(r, i)) << "record " << i << " " << stored_again;
        if (expected_of(i, stored_again).size() >= kLongTextLength) ++long_texts;
      }
      size_t side_files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(edit_folder.path()))
        side_files += entry.path().extension() == ".txt";
      EXPECT_EQ(long_texts, side_files);
    };
    check(edited, false);
    for (int32_t i = 0; i < edited.Count(); ++i) {
      TPDALogRecord r;
      ASSERT_TRUE(edited.ReadRecord(i, r));
      SetFieldText(r.LogText, expected_of(i, true));
      ASSERT_TRUE(edited.WriteRecord(i, r));
      edited.SaveLongText(FieldText(r.CacheCode), expected_of(i, true), i);
    }
    edited.CloseFile();
    TPDALogFile reopened;
    ASSERT_TRUE(reopened.Open(file));
    check(reopened, true);
  }
}

// Side files named as before every code had a name of its own
// ("<log>.<code as typed>.txt"): read while no new one exists and no other
// record of the log can claim them, moved to the new name by the next save.
TEST_F(VisitLogTest, SideFilesOfTheEarlierNamingAreReadAndMovedOnSave) {
  const std::u16string long_text = std::u16string(140, u'e') + u"\r\nend";
  const std::string file_text = std::string(140, 'e') + "\r\nend\r\n";
  const struct {
    std::u16string code;
    std::vector<std::u16string> others;  // the log's other codes
    const char* earlier;                 // of trip.kvlg.<earlier>.txt
    const char* current;
    bool read;
  } cases[] = {
      {u"gc1abcd", {u"GC2"}, "gc1abcd", "-G-C1-A-B-C-D", true},
      {u"GC 12", {}, "GC 12", "GC_002012", true},
      {u"OC-1234", {u"GC1"}, "OC-1234", "OC_002D1234", true},
      // Another code had the same earlier name, or has it as its current
      // one: the file is nobody's.
      {u"GC:1", {}, "GC1", "GC_003A1", false},
      {u"GC_003A1", {}, "GC_003A1", "GC_005F003A1", false},
      {u"GC:1", {u"GC1"}, "GC1", "GC_003A1", false},
      {u"gc1", {u"GC1"}, "gc1", "-G-C1", false},
      {u"oc-1", {u"OC-1"}, "oc-1", "-O-C_002D1", false},
      // Two records of the code shared it.
      {u"gc9", {u"gc9"}, "gc9", "-G-C9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.earlier));
    log.CloseFile();  // an open file cannot be removed on Windows
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    std::vector<std::pair<std::u16string, std::u16string>> caches = {{c.code, u"Cache"}};
    for (const auto& other : c.others) caches.push_back({other, u"Other"});
    MakeLog(caches);
    const std::string earlier = std::string("trip.kvlg.") + c.earlier + ".txt";
    const std::string current = std::string("trip.kvlg.") + c.current + ".txt";
    folder.Write(earlier, file_text);
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(0, r));
    SetFieldText(r.LogText, u"record text");
    EXPECT_EQ(c.read ? long_text : u"record text", log.FullLogText(r, 0));
    // The next save writes the new name whole and only then removes an own
    // earlier file; a file that is not the record's stays.
    log.SaveLongText(c.code, long_text + u" edited", 0);
    EXPECT_EQ(file_text.substr(0, file_text.size() - 2) + " edited\r\n", folder.Read(current));
    EXPECT_EQ(!c.read, std::filesystem::exists(folder / earlier));
    EXPECT_EQ(long_text + u" edited", log.FullLogText(r, 0));
    // A short text leaves no side file of the record's behind.
    folder.Write(earlier, file_text);
    log.SaveLongText(c.code, u"short", 0);
    EXPECT_FALSE(std::filesystem::exists(folder / current));
    EXPECT_EQ(!c.read, std::filesystem::exists(folder / earlier));
  }
}

TEST_F(VisitLogTest, CodesNeverLeadOutOfTheLogFolder) {
  std::filesystem::create_directories(folder / "logs");
  log.CreateFile(folder / "logs" / "trip.kvlg");
  folder.Write("x.txt", "keep me");
  folder.Write("victim.txt", "keep me");
  for (const std::u16string code : {u"\\..\\..\\x", u"/../../victim", u"C:\\x", u"..", u"a/b"}) {
    const auto side = log.LongTextFileName(code);
    EXPECT_EQ(folder / "logs", side.parent_path()) << side;
    log.SaveLongText(code, std::u16string(200, u'z'));
    log.SaveLongText(code, u"short: deletes");
  }
  EXPECT_EQ("keep me", folder.Read("x.txt"));
  EXPECT_EQ("keep me", folder.Read("victim.txt"));
}

TEST(LogTypes, NamesAndNumbers) {
  EXPECT_EQ(1, LogTypeFromName(u"Found it"));
  EXPECT_EQ(2, LogTypeFromName(u"Didn't find it"));
  EXPECT_EQ(9, LogTypeFromName(u"Webcam Photo Taken"));
  EXPECT_EQ(0, LogTypeFromName(u"found it"));
  EXPECT_EQ(u"Attended", LogTypeName(4));
  EXPECT_EQ(u"", LogTypeName(6));
  EXPECT_EQ(u"", LogTypeName(0));
  EXPECT_EQ(u"", LogTypeName(-1));
}

}  // namespace
}  // namespace zelkor
