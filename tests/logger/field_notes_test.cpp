// Field notes: the export byte for byte (templates, placeholders, the find
// counter, UTC times), the import in every encoding, bad lines skipped and
// counted, and our own multi-line export read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "field/field_notes.h"
#include "field/gpx_log_import.h"
#include "field/log_book/visit_log_full_codes.h"
#include "field/visit_time.h"
#include "framework/local_clock.h"
#include "framework/file_error.h"
#include "framework/text_encoding.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

TSystemTime Time(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t s = 0) {
  TSystemTime t;
  t.Year = y, t.Month = mo, t.Day = d, t.Hour = h, t.Minute = mi, t.Second = s;
  t.DayOfWeek = DayOfWeek(y, mo, d);
  return t;
}

const TTimeConversion kCetToUtc = ShiftByMinutes(-60);
const TTimeConversion kUtcToCet = ShiftByMinutes(60);

TFieldNoteTexts Texts() {
  TFieldNoteTexts t;
  t.Placeholders = {{{u"#F#"}, {u"#T#"}, {u"#R#"}, {u"#W#"}}};
  t.RatingWords = {u"awful", u"poor", u"fine", u"good", u"great"};
  return t;
}

class FieldNotesTest : public ::testing::Test {
 protected:
  void Add(const std::u16string& code, int32_t type, const std::u16string& text, TSystemTime time,
           int32_t rating = 2) {
    if (!log.IsOpen()) log.CreateFile(folder / "trip.kvlg");
    const int32_t i = log.AppendRecord(code, time);
    TPDALogRecord r;
    log.ReadRecord(i, r);
    r.LogType = type;
    r.Rating = rating;
    SetFieldText(r.LogText, text);
    log.WriteRecord(i, r);
    log.SaveLongText(code, text);
  }
  // A log built from a GPX file of caches whose codes a record holds only the
  // start of (GCLONGCODE1A, 1B and 1C), and GC1.
  void OpenLogOfCutCodes() {
    std::string body;
    for (const char* code : {"GCLONGCODE1A", "GC1", "GCLONGCODE1B", "GCLONGCODE1C"})
      body += std::string("<wpt lat=\"50.5\" lon=\"8.5\"><name>") + code + "</name></wpt>";
    folder.Write("trip.gpx", "<?xml version=\"1.0\"?><gpx>" + body + "</gpx>");
    BuildLogFromGpx(folder / "trip.gpx", folder / "trip.kvlg", Time(2011, 11, 1, 9, 0), nullptr);
    log.Open(folder / "trip.kvlg");
  }
  std::string Export(int32_t& finds) {
    ExportFieldNotes(log, folder / "notes.txt", folder.path(), Texts(), finds, kCetToUtc);
    return folder.Read("notes.txt");
  }
  test::TempFolder folder;
  TPDALogFile log;
};

TEST_F(FieldNotesTest, ExportWithoutTemplates) {
  Add(u"GC1A2B3", 1, u"Thanks", Time(2011, 11, 28, 10, 5));
  Add(u"GC2", 0, u"not logged", Time(2011, 11, 28, 10, 5));
  Add(u"GC3", 6, u"no field-note name", Time(2011, 11, 28, 10, 5));
  Add(u"GC4", 2, u"Say \"hi\", then \u00E4 \u20AC \U0001F98A", Time(2011, 1, 1, 0, 30, 59));
  int32_t finds = 41;
  EXPECT_EQ(
      "\xEF\xBB\xBFGC1A2B3,2011-11-28T09:05:00Z,Found it,\"Thanks\"\r\n"
      "GC4,2010-12-31T23:30:59Z,Didn't find it,\"Say hi, then \xC3\xA4 \xE2\x82\xAC \xF0\x9F\xA6\x8A\"\r\n",
      Export(finds));
  EXPECT_EQ(42, finds);
}

TEST_F(FieldNotesTest, ExportOfNothingIsTheMarkAndOneLineEnd) {
  Add(u"GC1", 0, u"", Time(2011, 11, 28, 10, 5));
  Add(u"GC2", 6, u"", Time(2011, 11, 28, 10, 5));
  int32_t finds = 0;
  EXPECT_EQ("\xEF\xBB\xBF\r\n", Export(finds));
}

TEST_F(FieldNotesTest, PlaceholdersTemplatesAndFindCounter) {
  folder.Write(kFieldNoteTopFile, "Top \"quoted\" #T#\n");
  folder.Write(kFieldNoteSigFile, "Find no. #F# (#R#, #W#)\rBye\xE4");
  Add(u"GC1", 1, u"First", Time(2011, 11, 28, 10, 5), 4);
  Add(u"GC2", 2, u"Not found #F#", Time(2011, 11, 28, 11, 6), 0);
  Add(u"GC3", 9, u"Webcam #W#", Time(2011, 11, 28, 12, 7), 99);  // damaged rating: the default
  int32_t finds = 10;
  EXPECT_EQ(
      "\xEF\xBB\xBFGC1,2011-11-28T09:05:00Z,Found it,\"\r\nTop quoted 10:05\r\nFirst\r\n"
      "Find no. 11 (5/5, great)\r\nBye\xC3\xA4\r\n\"\r\n"
      "GC2,2011-11-28T10:06:00Z,Didn't find it,\"\r\nTop quoted 11:06\r\nNot found \r\n"
      "Find no.  (1/5, awful)\r\nBye\xC3\xA4\r\n\"\r\n"
      "GC3,2011-11-28T11:07:00Z,Webcam Photo Taken,\"\r\nTop quoted 12:07\r\nWebcam fine\r\n"
      "Find no. 12 (3/5, fine)\r\nBye\xC3\xA4\r\n\"\r\n",
      Export(finds));
  EXPECT_EQ(12, finds);
}

// Finds are numbered over every kind that counts as one (Found it, Attended,
// Webcam Photo Taken), in record order, whatever lies between them.
TEST_F(FieldNotesTest, EveryKindOfFindTakesTheNextNumber) {
  folder.Write(kFieldNoteSigFile, "#F#");
  const struct {
    int32_t type;
    const char* number;  // the find number the entry shows, "" for none
  } visits[] = {
      {1, "11"}, {4, "12"}, {1, "13"}, {2, ""}, {9, "14"}, {3, ""}, {4, "15"}, {8, ""}, {5, ""}, {7, ""}, {1, "16"},
  };
  std::string expected = "\xEF\xBB\xBF";
  for (size_t i = 0; i < std::size(visits); ++i) {
    const std::u16string code = u"GC" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    Add(code, visits[i].type, u"v", Time(2011, 11, 28, 10, 5));
    expected += std::string(code.begin(), code.end()) + ",2011-11-28T09:05:00Z," +
                std::string(LogTypeName(visits[i].type).begin(), LogTypeName(visits[i].type).end()) + ",\"v\r\n" +
                visits[i].number + "\r\n\"\r\n";
  }
  int32_t finds = 10;
  EXPECT_EQ(expected, Export(finds));
  EXPECT_EQ(16, finds);
}

// 29 February only in leap years: of the century years 2000, not 1900 or
// 2100; the other month ends as the calendar has them. Typed and stored
// visit times and field-notes times alike.
TEST_F(FieldNotesTest, TheLastDayOfEveryMonthAsTheCalendarHasIt) {
  const struct {
    uint16_t year, month, day;
    bool valid;
  } dates[] = {
      {2000, 2, 29, true},  {1900, 2, 29, false}, {2100, 2, 29, false}, {2400, 2, 29, true},
      {1700, 2, 29, false}, {1604, 2, 29, true},  {2024, 2, 29, true},  {2023, 2, 29, false},
      {2000, 2, 30, false}, {2011, 4, 30, true},  {2011, 4, 31, false}, {2011, 12, 31, true},
      {2011, 1, 31, true},  {2011, 6, 31, false}, {2011, 9, 31, false}, {2011, 11, 31, false},
      {2011, 1, 1, true},   {2011, 1, 0, false},  {2011, 0, 1, false},  {2011, 13, 1, false},
  };
  for (const auto& d : dates) {
    SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day));
    EXPECT_EQ(d.valid, IsValidVisitTime(Time(d.year, d.month, d.day, 12, 0)));
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT12:00:00Z", d.year, d.month, d.day);
    EXPECT_EQ(d.valid, IsValidVisitTime(ParseFieldNoteTime(std::u16string(text, text + std::strlen(text)))));
    log.CreateFile(folder / "dates.kvlg");
    folder.Write("in.txt", std::string("GC1,") + text + ",Found it,\"x\"\r\n");
    const auto result = ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0));
    EXPECT_EQ(d.valid ? 1 : 0, log.Count());
    EXPECT_EQ(d.valid ? 0 : 1, result.Skipped);
  }
  // Every day of the whole range against the standard library's calendar.
  std::mt19937 random(29022000);
  for (int i = 0; i < 200000; ++i) {
    const auto year = static_cast<uint16_t>(std::uniform_int_distribution<int>(1601, 30827)(random));
    const auto month = static_cast<uint16_t>(std::uniform_int_distribution<int>(1, 12)(random));
    const auto day = static_cast<uint16_t>(std::uniform_int_distribution<int>(1, 31)(random));
    const bool real = std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                                  std::chrono::day(day)).ok();
    ASSERT_EQ(real, IsValidVisitTime(Time(year, month, day, 0, 0))) << year << "-" << month << "-" << day;
  }
}

// The first and last moment a visit time may have, and one step past each.
TEST(VisitTime, TheRangeOfAVisitTimeAndItsEnds) {
  const auto at = [](uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t s, uint16_t ms) {
    TSystemTime t = Time(y, mo, d, h, mi, s);
    t.Milliseconds = ms;
    return t;
  };
  const struct {
    TSystemTime time;
    bool valid;
  } cases[] = {
      {at(1601, 1, 1, 0, 0, 0, 0), true},        {at(1600, 12, 31, 23, 59, 59, 999), false},
      {at(30827, 12, 31, 23, 59, 59, 999), true}, {at(30828, 1, 1, 0, 0, 0, 0), false},
      {at(2011, 6, 30, 24, 0, 0, 0), false},     {at(2011, 6, 30, 23, 60, 0, 0), false},
      {at(2011, 6, 30, 23, 59, 60, 0), false},   {at(2011, 6, 30, 23, 59, 59, 1000), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.valid, IsValidVisitTime(c.time))
        << c.time.Year << "-" << c.time.Month << "-" << c.time.Day << " " << c.time.Hour << ":" << c.time.Minute
        << ":" << c.time.Second << "." << c.time.Milliseconds;
  }
}

// A template written for another language: each spelling of a placeholder
// is filled, whichever comes first in the list.
TEST_F(FieldNotesTest, EverySpellingOfAPlaceholderIsFilled) {
  folder.Write(kFieldNoteSigFile, "Fund Nr. {FUND} um {ZEIT}, {WERTUNG} ({WORT}); find {FIND}");
  TFieldNoteTexts texts = Texts();
  texts.Placeholders = {{{u"{FIND}", u"{FUND}"}, {u"{TIME}", u"{ZEIT}"}, {u"{RATING}", u"{WERTUNG}"},
                         {u"{RATINGWORD}", u"{WORT}"}}};
  Add(u"GC1", 1, u"Danke", Time(2011, 11, 28, 10, 5), 3);
  int32_t finds = 0;
  ExportFieldNotes(log, folder / "notes.txt", folder.path(), texts, finds, kCetToUtc);
  EXPECT_EQ(folder.Read("notes.txt"),
            "\xEF\xBB\xBFGC1,2011-11-28T09:05:00Z,Found it,\"Danke\r\nFund Nr. 1 um 10:05, 4/5 (good); find 1\r\n\"\r\n");
}

TEST_F(FieldNotesTest, BadVisitTimeIsSkippedNotTheEnd) {
  TSystemTime bad = Time(2011, 13, 1, 10, 0);
  Add(u"GC1", 1, u"x", bad);
  Add(u"GC2", 1, u"y", Time(2011, 11, 28, 10, 5));
  int32_t finds = 0;
  const auto result = ExportFieldNotes(log, folder / "notes.txt", folder.path(), Texts(), finds, kCetToUtc);
  EXPECT_EQ(1, result.Written);
  EXPECT_EQ(1, result.Skipped);
  EXPECT_EQ(0, result.FirstSkippedIndex);
  EXPECT_EQ(1, finds);
}

TEST_F(FieldNotesTest, ImportUpdatesAndAppendsInEveryEncoding) {
  const std::u16string body =
      u"GC1A2B3,2011-11-28T10:05Z,Found it,\"Thanks, TFTC \u00E4\u20AC\"\r\n"
      u"GCNEW,2011-11-28T23:30:15Z,Write Note,\"Note\"\n"
      u"GCODD,2011-11-28T10:05:00Z,Unknown type,\"x\"\r\n";
  const auto utf8 = [](std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
      if (c < 0x80) out += static_cast<char>(c);
      else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
      else out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
  };
  const auto utf16 = [](std::u16string_view s, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : s) {
      const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
  };
  const auto utf32le = [](std::u16string_view s) {
    std::string out("\xFF\xFE\0\0", 4);
    for (char16_t c : s) out += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8), '\0', '\0'};
    return out;
  };
  std::string cp1252 = utf8(body);
  cp1252.replace(cp1252.find("\xC3\xA4\xE2\x82\xAC"), 5, "\xE4\x80");
  const struct {
    const char* what;
    std::string bytes;
    TTextDecoding decoding;
    int skipped;  // a line that is no field note
  } files[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8(body), TTextDecoding::Plain, 0},
      {"UTF-8", utf8(body), TTextDecoding::Plain, 0},
      {"UTF-16LE", utf16(body, true), TTextDecoding::Plain, 0},
      {"UTF-16BE", utf16(body, false), TTextDecoding::Plain, 0},
      {"UTF-32LE", utf32le(body), TTextDecoding::Plain, 0},
      {"Windows-1252", cp1252, TTextDecoding::Plain, 0},
      // Read as what they are, and told: the window says so.
      {"UTF-16LE without its mark", utf16(body, true).substr(2), TTextDecoding::Utf16WithoutMark, 0},
      {"UTF-8 cut inside a last character", utf8(body) + "\xE2\x82", TTextDecoding::CutCharacter, 1},
  };
  for (const auto& f : files) {
    log.CreateFile(folder / "trip.kvlg");
    Add(u"GC1A2B3", 0, u"", Time(2000, 1, 1, 0, 0));
    folder.Write("in.txt", f.bytes);
    const auto result = ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
    EXPECT_EQ(f.decoding, result.Decoding) << f.what;
    EXPECT_EQ(1, result.Updated) << f.what;
    EXPECT_EQ(2, result.Appended) << f.what;
    EXPECT_EQ(f.skipped, result.Skipped) << f.what;
    ASSERT_EQ(3, log.Count()) << f.what;
    TPDALogRecord r;
    log.ReadRecord(0, r);
    EXPECT_EQ(1, r.LogType) << f.what;
    EXPECT_EQ(u"Thanks, TFTC \u00E4\u20AC", FieldText(r.LogText)) << f.what;
    EXPECT_EQ(Time(2011, 11, 28, 11, 5), r.VisitTime) << f.what;
    log.ReadRecord(1, r);
    EXPECT_EQ(u"GCNEW", FieldText(r.CacheCode)) << f.what;
    EXPECT_EQ(1, r.RecordNo) << f.what;
    EXPECT_EQ(3, r.LogType) << f.what;
    EXPECT_EQ(kDefaultRating, r.Rating) << f.what;
    EXPECT_EQ(Time(2011, 11, 29, 0, 30, 15), r.VisitTime) << f.what;
    log.ReadRecord(2, r);
    EXPECT_EQ(0, r.LogType) << f.what;  // unknown type: not exported again
  }
}

TEST_F(FieldNotesTest, BadLinesAreSkippedAndCounted) {
  log.CreateFile(folder / "trip.kvlg");
  folder.Write("in.txt",
               "GC1,2011-11-28T10:05Z,Found it,\"a\"\r\n"
               "this is no field note\r\n"
               "\r\n"
               "GC2,2011-00-28T10:05Z,Found it,\"month 0\"\r\n"
               "GC3,2011-11-28T24:05Z,Found it,\"hour 24\"\r\n"
               "GC4,2011-11-28T10:05Z,Found it,\"b\"\r\n"
               ",2011-11-28T10:05Z,Found it,\"no code\"\r\n");
  const auto result = ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(2, result.Appended);
  EXPECT_EQ(4, result.Skipped);
  EXPECT_EQ(2, result.FirstSkippedLine);
  EXPECT_EQ(1, log.FindCode(u"GC4", 0));
  EXPECT_THROW(ImportFieldNotes(log, folder / "missing.txt", folder.path()), FileException);

  // A file far beyond what a device writes is refused unread, with a message
  // that names it and the cap; nothing is changed.
  folder.Write("huge.txt", "GC9,2011-11-28T10:05Z,Found it,\"c\"\r\n");
  std::filesystem::resize_file(folder / "huge.txt", kMaxFieldNotesBytes + 1);
  try {
    ImportFieldNotes(log, folder / "huge.txt", folder.path(), kUtcToCet);
    ADD_FAILURE() << "imported";
  } catch (const FileException& e) {
    EXPECT_NE(std::string(e.what()).find("huge.txt\" is larger than 4 MB"), std::string::npos) << e.what();
  }
  EXPECT_EQ(-1, log.FindCode(u"GC9", 0));
  // A file of exactly the cap is read (its blank padding is no entry).
  std::filesystem::resize_file(folder / "huge.txt", kMaxFieldNotesBytes);
  std::string padded = folder.Read("huge.txt");
  std::replace(padded.begin(), padded.end(), '\0', ' ');
  folder.Write("huge.txt", padded);
  const TFieldNoteImportResult at_cap = ImportFieldNotes(log, folder / "huge.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(1, at_cap.Appended);
  EXPECT_NE(-1, log.FindCode(u"GC9", 0));
}

TEST_F(FieldNotesTest, OwnExportWithTemplatesReadsBack) {
  folder.Write(kFieldNoteTopFile, "Header line\r\n");
  folder.Write(kFieldNoteSigFile, "Sig line 1\r\nSig line 2\r\n");
  const std::u16string long_text = u"Long " + std::u16string(200, u'l') + u" end";
  Add(u"GC1", 1, u"Short one", Time(2011, 11, 28, 10, 5));
  Add(u"GC2", 2, long_text, Time(2011, 11, 28, 10, 6));
  int32_t finds = 0;
  Export(finds);
  TPDALogFile back;
  back.CreateFile(folder / "back.kvlg");
  const auto result = ImportFieldNotes(back, folder / "notes.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(2, result.Appended);
  EXPECT_EQ(0, result.Skipped);
  TPDALogRecord r;
  back.ReadRecord(0, r);
  EXPECT_EQ(u"\r\nHeader line\r\nShort one\r\nSig line 1\r\nSig line 2\r\n", back.FullLogText(r));
  EXPECT_EQ(Time(2011, 11, 28, 10, 5), r.VisitTime);
  back.ReadRecord(1, r);
  EXPECT_EQ(2, r.LogType);
  // The long text comes back whole through the side file.
  EXPECT_EQ(u"\r\nHeader line\r\n" + long_text + u"\r\nSig line 1\r\nSig line 2\r\n", back.FullLogText(r));
}

TEST_F(FieldNotesTest, ImportReplacesAStaleSideFile) {
  Add(u"GC1", 1, u"Old " + std::u16string(200, u'o'), Time(2011, 11, 28, 10, 5));
  folder.Write("in.txt", "GC1,2011-11-28T10:05Z,Found it,\"New text\"\r\n");
  ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  TPDALogRecord r;
  log.ReadRecord(0, r);
  EXPECT_EQ(u"New text", log.FullLogText(r));
}

TEST_F(FieldNotesTest, ImportFillsNewCachesFromTheCacheList) {
  folder.Write("cachepool.cpol", "[FILE]\r\n");
  char row[80];
  std::snprintf(row, sizeof row, "%-10s %-30s %12s %12s\r\n", "GC7", "M\xC3\xBChle", "50.5", "-8.25");
  folder.Write("export.csv", row);
  log.CreateFile(folder / "trip.kvlg");
  folder.Write("in.txt", "GC7,2011-11-28T10:05Z,Found it,\"x\"\r\n");
  ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  TPDALogRecord r;
  log.ReadRecord(0, r);
  EXPECT_EQ(u"M\u00FChle", FieldText(r.CacheName));
  EXPECT_EQ(50.5, r.Latitude);
  EXPECT_EQ(-8.25, r.Longitude);
}

TEST_F(FieldNotesTest, ALongTextSurvivesImportStoreAndExport) {
  const std::string text = "Long visit " + std::string(134, 'x') + " TFTC";
  ASSERT_EQ(150u, text.size());
  const std::string line = "GC1A2B3,2011-11-28T10:05:00Z,Found it,\"" + text + "\"\r\n";
  folder.Write("in.txt", line);
  log.CreateFile(folder / "trip.kvlg");
  ASSERT_EQ(1, ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet).Appended);
  // Stored as the logger window stores the form it shows.
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  const std::u16string shown = log.FullLogText(r);
  SetFieldText(r.LogText, shown);
  ASSERT_TRUE(log.WriteRecord(0, r));
  log.SaveLongText(FieldText(r.CacheCode), shown);
  int32_t finds = 0;
  EXPECT_EQ("\xEF\xBB\xBF" + line, Export(finds));
}

TEST_F(FieldNotesTest, ImportRefusesCodesThatCannotNameAFileAndCleansTheRest) {
  // UTF-16LE: a code of unpaired surrogates (the side file would have no
  // name), a control character inside a code, then a good line.
  std::u16string body = u"\xDFDF\xDFDFGC12,2011-11-28T10:05Z,Found it,\"" + std::u16string(150, u'a') + u"\"\r\n";
  body += u"GC\x01" u"9,2011-11-28T10:05Z,Found it,\"ctl\"\r\n";
  body += u"GC\xD83D,2011-11-28T10:05Z,Found it,\"half a pair\"\r\n";
  body += u"GC7,2011-11-28T10:05Z,Found it,\"" + std::u16string(150, u'b') + u"\"\r\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t c : body) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  folder.Write("in.txt", bytes);
  log.CreateFile(folder / "trip.kvlg");
  const auto result = ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(2, result.Appended);
  EXPECT_EQ(2, result.Skipped);
  EXPECT_EQ(1, result.FirstSkippedLine);
  EXPECT_EQ(0, log.FindCode(u"GC9", -1));
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(1, r));
  EXPECT_EQ(std::u16string(150, u'b'), log.FullLogText(r));
}

TEST_F(FieldNotesTest, ExportWritesOneLinePerVisitWhateverTheStoredCode) {
  // Codes a log written elsewhere, or damaged, may hold.
  const std::u16string codes[] = {u"A\nGC12345", u"GC1,X", u"GC\r\n2", u"GC\x85" u"3", u"GC\xDFDF"};
  for (const auto& code : codes) {
    if (!log.IsOpen()) log.CreateFile(folder / "trip.kvlg");
    const int32_t i = log.AppendRecord(code, Time(2011, 11, 28, 10, 5));
    TPDALogRecord r;
    log.ReadRecord(i, r);
    r.LogType = 2;
    SetFieldText(r.LogText, u"t");
    log.WriteRecord(i, r);
  }
  int32_t finds = 0;
  EXPECT_EQ(
      "\xEF\xBB\xBF"
      "AGC12345,2011-11-28T09:05:00Z,Didn't find it,\"t\"\r\n"
      "GC1X,2011-11-28T09:05:00Z,Didn't find it,\"t\"\r\n"
      "GC2,2011-11-28T09:05:00Z,Didn't find it,\"t\"\r\n"
      "GC3,2011-11-28T09:05:00Z,Didn't find it,\"t\"\r\n"
      "GC\xEF\xBF\xBD,2011-11-28T09:05:00Z,Didn't find it,\"t\"\r\n",
      Export(finds));
}

// Right after the log is opened nothing of it is read yet: the first whole
// code the export asks for reads every record's code, which moves the record
// file's place. The export's own walk through more records than one read
// takes still writes every visit, once, in order.
TEST_F(FieldNotesTest, AnExportRightAfterTheOpenWritesEveryVisitOfALargeLog) {
  log.CreateFile(folder / "trip.kvlg");
  constexpr int32_t kVisits = 700;  // more than two blocks of records read at once
  std::vector<TPDALogFile::TRecordAdd> adds;
  for (int32_t i = 0; i < kVisits; ++i) {
    TPDALogRecord r;
    const std::u16string code = Cp1252ToUtf16("GC" + std::to_string(1000 + i));
    SetFieldText(r.CacheCode, code);
    r.RecordNo = i;
    r.LogType = 1;
    r.VisitTime = Time(2011, 11, 28, 10, 5);
    SetFieldText(r.LogText, u"t");
    adds.push_back({r, code, u"t"});
  }
  log.StoreRecords({}, adds);
  log.CloseFile();
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  int32_t finds = 0;
  const auto result = ExportFieldNotes(log, folder / "notes.txt", folder.path(), Texts(), finds, kCetToUtc);
  EXPECT_EQ(kVisits, result.Written);
  const std::string notes = folder.Read("notes.txt");
  size_t at = 0;
  for (int32_t i = 0; i < kVisits; ++i) {
    const std::string line = "GC" + std::to_string(1000 + i) + ",2011-11-28T09:05:00Z,Found it,\"t\"\r\n";
    const size_t found = notes.find(line, at);
    ASSERT_NE(std::string::npos, found) << "visit " << i << " missing or out of order";
    at = found + line.size();
  }
  EXPECT_EQ(notes.size(), at);
}

// Caches whose codes a record holds only the start of (GCLONGCODE1A, 1B and
// 1C share GCLONGCODE): a log built from their GPX file knows their whole
// codes, so each visit lands on its own cache's record and goes out under its
// whole code; a cache of the same start that the log lacks gets a record of
// its own.
TEST_F(FieldNotesTest, VisitsOfCutCodesGoToTheirOwnRecords) {
  OpenLogOfCutCodes();
  ASSERT_TRUE(log.IsOpen());
  folder.Write("in.txt",
               "GCLONGCODE1B,2011-11-28T10:05:00Z,Found it,\"Visit of Long B\"\r\n"
               "GCLONGCODE1C,2011-11-28T11:05:00Z,Didn't find it,\"Visit of Long C\"\r\n"
               "GCLONGCODE1D,2011-11-28T12:05:00Z,Write Note,\"Visit of Long D\"\r\n");
  const TFieldNoteImportResult result = ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(2, result.Updated);
  EXPECT_EQ(1, result.Appended);
  EXPECT_TRUE(result.Unplaced.empty());
  const struct {
    std::u16string full_code;
    int32_t type;
    std::u16string text;
  } expected[] = {{u"GCLONGCODE1A", 0, u""},
                  {u"GC1", 0, u""},
                  {u"GCLONGCODE1B", 1, u"Visit of Long B"},
                  {u"GCLONGCODE1C", 2, u"Visit of Long C"},
                  {u"GCLONGCODE1D", 3, u"Visit of Long D"}};
  TPDALogFile reopened;
  ASSERT_TRUE(reopened.Open(folder / "trip.kvlg"));
  ASSERT_EQ(5, reopened.Count());
  for (int32_t i = 0; i < 5; ++i) {
    TPDALogRecord r;
    ASSERT_TRUE(reopened.ReadRecord(i, r));
    EXPECT_EQ(expected[i].full_code.substr(0, 10), FieldText(r.CacheCode)) << i;
    EXPECT_EQ(expected[i].full_code, reopened.FullCode(i).value_or(u"?")) << i;
    EXPECT_EQ(expected[i].type, r.LogType) << i;
    EXPECT_EQ(expected[i].text, reopened.FullLogText(r, i)) << i;
  }
  int32_t finds = 0;
  ExportFieldNotes(reopened, folder / "out.txt", folder.path(), Texts(), finds, kCetToUtc);
  EXPECT_EQ("\xEF\xBB\xBF"
            "GCLONGCODE1B,2011-11-28T10:05:00Z,Found it,\"Visit of Long B\"\r\n"
            "GCLONGCODE1C,2011-11-28T11:05:00Z,Didn't find it,\"Visit of Long C\"\r\n"
            "GCLONGCODE1D,2011-11-28T12:05:00Z,Write Note,\"Visit of Long D\"\r\n",
            folder.Read("out.txt"));
  // The export read back changes the same records and adds none.
  const TFieldNoteImportResult again = ImportFieldNotes(reopened, folder / "out.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(3, again.Updated);
  EXPECT_EQ(0, again.Appended);
  EXPECT_EQ(5, reopened.Count());
}

// Another program cut the record file while the whole-codes file still names
// the records cut off: the export says so in its result, naming that file, so
// that the user learns why codes may have gone out cut.
TEST_F(FieldNotesTest, AnExportAfterTheRecordFileWasCutNamesTheWholeCodesFile) {
  OpenLogOfCutCodes();
  ASSERT_TRUE(log.IsOpen());
  folder.Write("in.txt", "GCLONGCODE1A,2011-11-28T10:05:00Z,Found it,\"Visit of Long A\"\r\n");
  ASSERT_EQ(1, ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet).Updated);
  ASSERT_EQ(4, log.Count());
  std::filesystem::resize_file(folder / "trip.kvlg", 3 * kLogRecordSize);
  int32_t finds = 0;
  const TFieldNoteExportResult result =
      ExportFieldNotes(log, folder / "out.txt", folder.path(), Texts(), finds, kCetToUtc);
  EXPECT_EQ(1, result.Written);
  EXPECT_NE(std::u16string::npos, result.FullCodesRefusal.find(FullCodesFileName(folder / "trip.kvlg").u16string()))
      << Utf16ToUtf8(result.FullCodesRefusal);
}

// A log that holds a code of the record's full width without knowing whether
// it was cut (made by an older build or another program): a visit of exactly
// that code is its own, a visit of a longer code of that start may be
// another cache's and is named, not written over it.
TEST_F(FieldNotesTest, VisitsThatCannotBePlacedAreNamedAndChangeNothing) {
  // Records written as such a program writes them: no whole code is kept.
  log.CreateFile(folder / "trip.kvlg");
  for (const std::u16string code : {u"GCLONGCODE", u"GC1"}) {
    TPDALogRecord r;
    r.RecordNo = log.Count();
    SetFieldText(r.CacheCode, code);
    r.VisitTime = Time(2011, 11, 1, 9, 0);
    ASSERT_TRUE(log.WriteRecord(log.Count(), r));
  }
  ASSERT_FALSE(log.FullCode(0));
  folder.Write("in.txt",
               "GCLONGCODE1B,2011-11-28T10:05:00Z,Found it,\"Visit of Long B\"\r\n"
               "GCLONGCODE1C,2011-11-28T10:05:00Z,Found it,\"Visit of Long C\"\r\n"
               "GCLONGCODE1B,2011-11-28T10:06:00Z,Write Note,\"Again B\"\r\n"
               "GC1,2011-11-28T11:05:00Z,Didn't find it,\"Visit of GC1\"\r\n");
  TFieldNoteImportResult result = ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(1, result.Updated);
  EXPECT_EQ(0, result.Appended);
  EXPECT_EQ((std::vector<std::u16string>{u"GCLONGCODE1B", u"GCLONGCODE1C"}), result.Unplaced);
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  EXPECT_EQ(0, r.LogType);
  EXPECT_EQ(u"", FieldText(r.LogText));
  ASSERT_TRUE(log.ReadRecord(1, r));
  EXPECT_EQ(2, r.LogType);
  folder.Write("in.txt", "GCLONGCODE,2011-11-28T10:05:00Z,Found it,\"Visit of the code itself\"\r\n");
  result = ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(1, result.Updated);
  EXPECT_TRUE(result.Unplaced.empty());
  ASSERT_TRUE(log.ReadRecord(0, r));
  EXPECT_EQ(u"Visit of the code itself", FieldText(r.LogText));
}

TEST(FieldNoteTime, FixedPositions) {
  EXPECT_EQ(u"2011-11-28T10:05:00Z", FieldNoteTime(Time(2011, 11, 28, 10, 5)));
  EXPECT_EQ(Time(2011, 11, 28, 10, 5), ParseFieldNoteTime(u"2011-11-28T10:05Z"));
  EXPECT_EQ(Time(2011, 11, 28, 10, 5, 9), ParseFieldNoteTime(u"2011-11-28 10:05:09"));
  EXPECT_FALSE(IsValidVisitTime(ParseFieldNoteTime(u"")));
  EXPECT_FALSE(IsValidVisitTime(ParseFieldNoteTime(u"2011-02-29T10:05Z")));
  EXPECT_TRUE(IsValidVisitTime(ParseFieldNoteTime(u"2012-02-29T10:05Z")));
  EXPECT_FALSE(IsValidVisitTime(ParseFieldNoteTime(u"1900-02-29T10:05Z")));
  EXPECT_FALSE(IsValidVisitTime(ParseFieldNoteTime(u"2100-02-29T10:05Z")));
  EXPECT_TRUE(IsValidVisitTime(ParseFieldNoteTime(u"2000-02-29T10:05Z")));
}

// Blanks, tabs and other controls around a line are no part of it, before
// its code and after its closing quote alike.
TEST_F(FieldNotesTest, BlanksAroundALineAreNoPartOfIt) {
  log.CreateFile(folder / "trip.kvlg");
  folder.Write("in.txt",
               "  GC1,2011-11-28T10:05Z,Found it,\"a b\"  \t\r\n"
               "\tGC2,2011-11-28T10:06Z,Didn't find it,\"c\" \r\n"
               " \t \r\n"
               "GC3,2011-11-28T10:07Z,Write Note,\"d\"\x01\r\n");
  const auto result = ImportFieldNotes(log, folder / "in.txt", folder.path(), kUtcToCet);
  EXPECT_EQ(3, result.Appended);
  EXPECT_EQ(0, result.Skipped);
  const struct {
    const char16_t* code;
    const char16_t* text;
    int32_t type;
  } expected[] = {{u"GC1", u"a b", 1}, {u"GC2", u"c", 2}, {u"GC3", u"d", 3}};
  ASSERT_EQ(3, log.Count());
  for (int32_t i = 0; i < 3; ++i) {
    TPDALogRecord r;
    log.ReadRecord(i, r);
    EXPECT_EQ(expected[i].code, FieldText(r.CacheCode));
    EXPECT_EQ(expected[i].text, FieldText(r.LogText));
    EXPECT_EQ(expected[i].type, r.LogType);
  }
}

// A log text with line ends of another system (LF, CR) is written with CR LF
// like every other line of the file; no character after a line end is lost.
TEST_F(FieldNotesTest, EveryKindOfLineEndInALogTextIsWrittenAsCrLf) {
  Add(u"GC1", 1, u"one\ntwo\rthree\r\nfour\n\nfive", Time(2011, 11, 28, 10, 5));
  int32_t finds = 0;
  EXPECT_EQ("\xEF\xBB\xBFGC1,2011-11-28T09:05:00Z,Found it,\"one\r\ntwo\r\nthree\r\nfour\r\n\r\nfive\"\r\n",
            Export(finds));
}

// A visit time shifted by whole minutes (the time zone) and the weekday of
// every date, across the whole range a visit time may take, against the
// standard library's calendar.
TEST(VisitTime, ShiftsAndWeekdaysFollowTheCalendar) {
  using namespace std::chrono;
  std::mt19937 random(16010101);
  for (int i = 0; i < 100000; ++i) {
    const int y = std::uniform_int_distribution<int>(1602, 30826)(random);
    const unsigned mo = std::uniform_int_distribution<unsigned>(1, 12)(random);
    const year_month_day_last last(year(y) / month(mo) / std::chrono::last);
    const unsigned d = std::uniform_int_distribution<unsigned>(1, static_cast<unsigned>(last.day()))(random);
    const int h = std::uniform_int_distribution<int>(0, 23)(random);
    const int mi = std::uniform_int_distribution<int>(0, 59)(random);
    const int s = std::uniform_int_distribution<int>(0, 59)(random);
    const int shift = std::uniform_int_distribution<int>(-3000, 3000)(random);
    const sys_days day(year(y) / month(mo) / std::chrono::day(d));
    ASSERT_EQ(weekday(day).c_encoding(), DayOfWeek(y, static_cast<int>(mo), static_cast<int>(d)))
        << y << "-" << mo << "-" << d;
    const TSystemTime t = Time(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                               static_cast<uint16_t>(h), static_cast<uint16_t>(mi), static_cast<uint16_t>(s));
    const auto shifted = ShiftByMinutes(shift)(t);
    ASSERT_TRUE(shifted);
    const sys_seconds expected = day + hours(h) + minutes(mi + shift) + seconds(s);
    const sys_days expected_day = floor<days>(expected);
    const year_month_day ymd(expected_day);
    const hh_mm_ss clock(expected - expected_day);
    const auto u16 = [](auto v) { return static_cast<uint16_t>(v); };
    ASSERT_EQ(Time(u16(static_cast<int>(ymd.year())), u16(static_cast<unsigned>(ymd.month())),
                   u16(static_cast<unsigned>(ymd.day())), u16(clock.hours().count()), u16(clock.minutes().count()),
                   u16(clock.seconds().count())),
              *shifted)
        << y << "-" << mo << "-" << d << " " << h << ":" << mi << ":" << s << " shifted by " << shift;
  }
}

// Every conversion of a visit time, and "now", goes through the clock in
// place (the window layer puts the system's own there): here one whose offset
// depends on the date, as summer time does, and that knows no time in 1700.
class SummerClock final : public TLocalClock {
 public:
  TClockTime NowUtc() const override { return {2024, 7, 1, 1, 22, 30, 15, 500}; }
  std::optional<TClockTime> UtcToLocal(const TClockTime& t) const override { return Shift(t, +1); }
  std::optional<TClockTime> LocalToUtc(const TClockTime& t) const override { return Shift(t, -1); }

 private:
  static std::optional<TClockTime> Shift(const TClockTime& t, int sign) {
    if (t.Year == 1700) return std::nullopt;
    const int minutes = t.Month >= 4 && t.Month <= 9 ? 120 : 60;
    return ClockTimeFromSeconds(ClockSeconds(t) + sign * minutes * 60, t.Milliseconds);
  }
};

TEST(VisitTime, ConversionsAndNowGoThroughTheClockInPlace) {
  SummerClock summer;
  const TLocalClock* previous = SetLocalClock(&summer);
  EXPECT_EQ(Time(2024, 7, 1, 10, 0), *LocalToUtc(Time(2024, 7, 1, 12, 0)));
  EXPECT_EQ(Time(2024, 1, 15, 11, 0), *LocalToUtc(Time(2024, 1, 15, 12, 0)));
  EXPECT_EQ(Time(2024, 7, 1, 12, 0), *UtcToLocal(Time(2024, 7, 1, 10, 0)));
  EXPECT_EQ(Time(2025, 1, 1, 0, 30), *UtcToLocal(Time(2024, 12, 31, 23, 30)));  // the weekday follows
  EXPECT_EQ(Time(2024, 7, 2, 0, 30, 15), CurrentLocalTime());
  EXPECT_FALSE(LocalToUtc(Time(1700, 6, 1, 12, 0)));
  EXPECT_FALSE(UtcToLocal(Time(1700, 6, 1, 12, 0)));
  EXPECT_FALSE(UtcToLocal(Time(2024, 2, 30, 12, 0)));  // not a date: the clock is not asked
  // A result outside the range a visit time may take is none.
  EXPECT_FALSE(LocalToUtc(Time(1601, 1, 1, 0, 30)));
  SetLocalClock(previous);
  // The stand-in keeps UTC.
  EXPECT_EQ(Time(2024, 7, 1, 12, 0), *LocalToUtc(Time(2024, 7, 1, 12, 0)));
}

}  // namespace
}  // namespace zelkor
