// The whole-codes file beside a log book: what is saved loads identical for
// random codes (any length a code may have, characters of every UTF-8 width,
// pairs across the record's cut), and any one change of the file is refused
// where it changed, never read as another code; its limits (the size cap at its edge, the line a refusal names,
// the earliest form where it cannot be read safely); a file that cannot be
// read or was refused is never replaced; a pipe in its place never stops the
// log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "field/field_notes.h"
#include "field/gpx_log_import.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/pocket_query.h"
#include "tests/logger/edit_time.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

using test::kNow;

std::map<fs::path, std::string> FolderFiles(const test::TempFolder& folder) { return test::FolderFiles(folder.path()); }

// A record code of 9 units or more may be the start of a longer code (of 10
// units, or of 9 where a character of two halves would follow).
std::optional<std::u16string> ExpectedFullCode(const std::u16string& whole, const std::u16string& own) {
  if (!whole.empty()) return whole;
  if (own.size() >= 9) return std::nullopt;
  return own;
}

struct Cache {
  TPDALogRecord record;
  std::u16string whole;  // "" not known
};

// Codes of 1..64 units from letters, digits, a blank, characters of two and
// three UTF-8 bytes and pairs (four), a pair often across the tenth place.
class RandomCodes {
 public:
  explicit RandomCodes(uint64_t seed) : random_(seed) {}
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  std::u16string Code() {
    static const std::u16string kUnits[] = {u"A", u"Z", u"7", u"G", u"C", u" ", u"\u00E9", u"\u20AC", u"\u65E5",
                                            u"\U0001F600", u"\U00010400"};
    const size_t length = 1 + Pick(64);
    std::u16string code;
    while (code.size() < length) {
      if (code.size() == 9 && Pick(3) == 0) {
        code += u"\U0001F600";
        continue;
      }
      const std::u16string& unit = kUnits[Pick(std::size(kUnits))];
      if (code.size() + unit.size() <= 64) code += unit;
    }
    return code;
  }

  std::vector<Cache> Caches() {
    std::vector<Cache> caches(1 + Pick(8));
    for (size_t i = 0; i < caches.size(); ++i) {
      Cache& c = caches[i];
      for (;;) {
        c.whole = Code();
        bool fresh = true;
        for (size_t k = 0; k < i; ++k) fresh = fresh && caches[k].whole != c.whole;
        if (fresh) break;
      }
      c.record.RecordNo = static_cast<int32_t>(i);
      SetFieldText(c.record.CacheCode, c.whole);
      SetFieldText(c.record.CacheName, u"Cache " + std::u16string(1, u'a' + static_cast<char16_t>(Pick(26))));
      c.record.Latitude = static_cast<double>(Pick(18000)) / 100 - 90;
      c.record.Longitude = static_cast<double>(Pick(36000)) / 100 - 180;
      c.record.VisitTime = kNow;
      if (i > 0 && Pick(5) == 0) c.whole.clear();  // a record whose whole code is not known
    }
    return caches;
  }

 private:
  std::mt19937_64 random_;
};

// The file's lines, each with its CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end + 2 - at));
    at = end + 2;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line;
  return bytes;
}

// The log book made by one edit holding the caches, as the logger makes it.
void WriteBook(const fs::path& log_file, const std::vector<Cache>& caches) {
  TPDALogFile log;
  log.CreateFile(log_file);
  TLogBookEdit edit = log.BeginEdit();
  for (const Cache& c : caches) edit.Append(c.record, c.whole);
  log.Commit(std::move(edit));
}

// The one-line changes a hand, a sync tool or damage makes to the file.
std::string Changed(const std::string& good, RandomCodes& random, std::string& what) {
  std::vector<std::string> lines = Lines(good);
  std::vector<size_t> coded;  // lines holding a whole code
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i].size() > lines[i].rfind('\t') + 3) coded.push_back(i);
  switch (random.Pick(4)) {
    case 0: {
      what = "a bit flipped";
      std::string bytes = good;
      bytes[random.Pick(bytes.size())] ^= static_cast<char>(1 << random.Pick(8));
      return bytes;
    }
    case 1:
      if (lines.size() > 2) {
        what = "two lines changed places";
        const size_t a = 1 + random.Pick(lines.size() - 1);
        size_t b = 1 + random.Pick(lines.size() - 2);
        if (b >= a) ++b;
        std::swap(lines[a], lines[b]);
        return Joined(lines);
      }
      [[fallthrough]];
    case 2: {
      std::string& line = lines[coded[random.Pick(coded.size())]];
      line.resize(line.size() - 2);
      static const char* const kTails[] = {" ", "\xEF\xBF\xBD", "Z", "\xE2\x82\xAC"};
      const size_t kind = random.Pick(5);
      if (kind < 4) {
        what = std::string("a tail added: ") + kTails[kind];
        line += kTails[kind];
      } else {
        what = "the last byte changed";
        line.back() = line.back() == 'Q' ? 'R' : 'Q';
      }
      line += "\r\n";
      return Joined(lines);
    }
    default: {
      if (coded.size() < 2) return Changed(good, random, what);
      what = "two whole codes changed places";
      const size_t a = coded[0], b = coded[1];
      const auto code_of = [](const std::string& line) { return line.substr(line.rfind('\t') + 1); };
      const std::string code_a = code_of(lines[a]), code_b = code_of(lines[b]);
      lines[a] = lines[a].substr(0, lines[a].rfind('\t') + 1) + code_b;
      lines[b] = lines[b].substr(0, lines[b].rfind('\t') + 1) + code_a;
      return Joined(lines);
    }
  }
}

// Saved, the whole codes load identical. Changed in any one place, the file
// is refused (named, and never written while it does not agree): each record
// then gives its own whole code or none, never another; the lines a change
// did not touch (at most two) still give theirs.
TEST(WholeCodesFile, WhatIsSavedLoadsIdenticalAndAnyOneChangeIsRefused) {
  int refused = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCodes random(seed);
    test::TempFolder folder;
    const std::vector<Cache> caches = random.Caches();
    const fs::path log_file = folder / "trip.kvlg";
    WriteBook(log_file, caches);
    {
      TPDALogFile log;
      ASSERT_TRUE(log.Open(log_file));
      EXPECT_EQ(u"", log.FullCodesRefusal());
      for (size_t i = 0; i < caches.size(); ++i) {
        const auto k = static_cast<int32_t>(i);
        const std::u16string own = FieldText(caches[i].record.CacheCode);
        EXPECT_EQ(ExpectedFullCode(caches[i].whole, own), log.FullCode(k)) << i;
        if (!caches[i].whole.empty()) {
          EXPECT_EQ(k, log.FindCode(caches[i].whole, -1)) << i;
        }
      }
    }
    if (!fs::exists(FullCodesFileName(log_file))) continue;  // every code short enough to stand whole
    const std::string good = folder.Read("trip.kvlg.codes");
    ASSERT_TRUE(good.starts_with("ZELKOR WHOLE CODES 3\r\n"));
    for (int change = 0; change < 6; ++change) {
      std::string what;
      const std::string bytes = Changed(good, random, what);
      SCOPED_TRACE(what);
      folder.Write("trip.kvlg.codes", bytes);
      TPDALogFile log;
      ASSERT_TRUE(log.Open(log_file));
      const std::u16string refusal = log.FullCodesRefusal();
      EXPECT_NE(std::u16string::npos, refusal.find(u"trip.kvlg.codes"));
      size_t lost = 0;
      for (size_t i = 0; i < caches.size(); ++i) {
        const std::u16string own = FieldText(caches[i].record.CacheCode);
        const std::optional<std::u16string> full = log.FullCode(static_cast<int32_t>(i));
        EXPECT_TRUE(full == ExpectedFullCode(caches[i].whole, own) || full == ExpectedFullCode(u"", own))
            << i << ": " << Utf16ToUtf8(full.value_or(u"(none)"));
        if (full != ExpectedFullCode(caches[i].whole, own)) ++lost;
      }
      if (refusal.find(u"in these lines:") != std::u16string::npos) EXPECT_LE(lost, 2u) << Utf16ToUtf8(refusal);
      EXPECT_EQ(bytes, folder.Read("trip.kvlg.codes"));
      ++refused;
    }
  }
  EXPECT_GT(refused, 100);
}

// GPX waypoints whose tenth place holds half of a pair: the records hold 9
// units each, the log book keeps both whole codes, finds and exports them,
// and a visit of one lands on its own record.
TEST(WholeCodesFile, CodesCutBeforeAPairKeepTheirWholeCodes) {
  test::TempFolder folder;
  folder.Write("trip.gpx", test::GpxOfCodes({"GCABCDEFG\xF0\x9F\x98\x80" "1", "GCABCDEFG\xF0\x9F\x98\x80" "2"}));
  BuildLogFromGpx(folder / "trip.gpx", folder / "trip.kvlg", kNow, nullptr);
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  EXPECT_EQ(u"", log.FullCodesRefusal());
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(1, r));
  EXPECT_EQ(u"GCABCDEFG", FieldText(r.CacheCode));
  EXPECT_EQ(u"GCABCDEFG\U0001F6001", log.FullCode(0).value_or(u"?"));
  EXPECT_EQ(u"GCABCDEFG\U0001F6002", log.FullCode(1).value_or(u"?"));
  folder.Write("in.txt", "GCABCDEFG\xF0\x9F\x98\x80" "2,2011-11-28T10:05:00Z,Found it,\"Two\"\r\n");
  const TFieldNoteImportResult result = ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0));
  EXPECT_EQ(1, result.Updated);
  EXPECT_EQ(0, result.Appended);
  ASSERT_EQ(2, log.Count());
  ASSERT_TRUE(log.ReadRecord(1, r));
  EXPECT_EQ(u"Two", FieldText(r.LogText));
  int32_t finds = 0;
  ExportFieldNotes(log, folder / "notes.txt", folder.path(), {}, finds, ShiftByMinutes(0));
  EXPECT_EQ("\xEF\xBB\xBFGCABCDEFG\xF0\x9F\x98\x80" "2,2011-11-28T10:05:00Z,Found it,\"Two\"\r\n",
            folder.Read("notes.txt"));
}

// The cap is what the longest codes of the records take: a file of exactly
// that size is read, one byte more is refused for its size, naming it.
TEST(WholeCodesFile, TheSizeCapHoldsAtItsExactEdge) {
  test::TempFolder folder;
  std::vector<Cache> caches(3);
  const std::u16string lasts = u"\u65E5\u6708\u706B";
  for (size_t i = 0; i < 3; ++i) {
    // 64 characters of three UTF-8 bytes each: the longest line there is.
    caches[i].whole = std::u16string(63, u'\u20AC') + lasts[i];
    caches[i].record.RecordNo = static_cast<int32_t>(i);
    SetFieldText(caches[i].record.CacheCode, caches[i].whole);
  }
  WriteBook(folder / "trip.kvlg", caches);
  // 22 bytes of header; a line: 1 digit, tab, 16 digits, tab, 192 bytes, CR LF.
  const std::uintmax_t cap = 22 + 3 * (1 + 1 + 16 + 1 + 192 + 2);
  ASSERT_EQ(661u, cap);
  EXPECT_EQ(cap, fs::file_size(folder / "trip.kvlg.codes"));
  {
    TPDALogFile log;
    ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
    EXPECT_EQ(u"", log.FullCodesRefusal());
    EXPECT_EQ(caches[2].whole, log.FullCode(2).value_or(u"?"));
  }
  folder.Write("trip.kvlg.codes", folder.Read("trip.kvlg.codes") + "x");
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  const std::u16string refusal = log.FullCodesRefusal();
  EXPECT_NE(std::u16string::npos, refusal.find(u"trip.kvlg.codes")) << Utf16ToUtf8(refusal);
  EXPECT_NE(std::u16string::npos, refusal.find(u" 662 ")) << Utf16ToUtf8(refusal);
  EXPECT_NE(std::u16string::npos, refusal.find(u"(661 ")) << Utf16ToUtf8(refusal);
  EXPECT_FALSE(log.FullCode(0));
}

// Codes a whole-codes file can hold, and what it cannot: 64 characters, not
// 65; no comma, control character, replacement mark or half of a pair.
TEST(WholeCodesFile, WhatAWholeCodeMayHold) {
  const std::u16string g64 = u"GC" + std::u16string(62, u'X');
  const struct {
    std::u16string code;
    TWholeCodeProblem problem;
  } cases[] = {
      {g64, TWholeCodeProblem::None},
      {g64 + u"X", TWholeCodeProblem::TooLong},
      {u"GC1,2", TWholeCodeProblem::BadCharacter},
      {u"GC1\u001F", TWholeCodeProblem::BadCharacter},
      {u"GC1\u0085", TWholeCodeProblem::BadCharacter},
      {u"GC1\u007F", TWholeCodeProblem::BadCharacter},
      {u"GC1\uFFFD", TWholeCodeProblem::BadCharacter},
      {u"GC1" + std::u16string(1, char16_t{0xD83D}), TWholeCodeProblem::BadCharacter},
      {u"GC1 \u20AC\U0001F600", TWholeCodeProblem::None},
      {u"", TWholeCodeProblem::Empty},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem, WholeCodeProblem(c.code)) << Utf16ToUtf8(c.code);
}

// trip.kvlg of these records beside the bytes of its whole-codes file.
void WriteLogAndCodes(const test::TempFolder& folder, const std::vector<std::u16string>& codes,
                      const std::string& codes_bytes) {
  std::string bytes;
  for (size_t i = 0; i < codes.size(); ++i) {
    TPDALogRecord r;
    r.RecordNo = static_cast<int32_t>(i);
    SetFieldText(r.CacheCode, codes[i]);
    const TLogRecordBytes b = EncodeLogRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  folder.Write("trip.kvlg", bytes);
  folder.Write("trip.kvlg.codes", codes_bytes);
}

// The earliest form (a whole code a line) over records that share a code
// that may be cut cannot be read safely, whatever its lines: refused with
// that reason, never used, and the visits of those codes land nowhere.
TEST(WholeCodesFile, TheEarliestFormOfSharedCutCodesIsRefusedForItsRealReason) {
  const struct {
    const char* what;
    std::vector<std::u16string> records;
    std::string bytes;
    const char16_t* reason;
  } cases[] = {
      {"a line of a cut code and an empty one", {u"GCLONGCODE", u"GCLONGCODE", u"GC2", u"GC3"},
       "GCLONGCODE1B\r\n\r\nGC2\r\nGC3\r\n", u"records 1 and 2 share the cut code GCLONGCODE"},
      {"two lines of one cut code changed places", {u"GC1", u"GCLONGCODE", u"GCLONGCODE"},
       "GC1\r\nGCLONGCODE1B\r\nGCLONGCODE1A\r\n", u"records 2 and 3 share the cut code GCLONGCODE"},
      {"codes cut before a pair", {u"GCABCDEFG", u"GCABCDEFG"},
       "GCABCDEFG\xF0\x9F\x98\x80" "1\r\nGCABCDEFG\xF0\x9F\x98\x80" "2\r\n",
       u"records 1 and 2 share the cut code GCABCDEFG"},
      {"a code that is not its record's", {u"GCLONGCODE", u"GC2"}, "GCLONGCODE1A\r\nGC3\r\n", u"(line 2)"},
      {"a line too few", {u"GCLONGCODE", u"GC2"}, "GCLONGCODE1A\r\n", u"(line 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    WriteLogAndCodes(folder, c.records, c.bytes);
    TPDALogFile log;
    ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
    const std::u16string refusal = log.FullCodesRefusal();
    EXPECT_NE(std::u16string::npos, refusal.find(u"trip.kvlg.codes")) << Utf16ToUtf8(refusal);
    EXPECT_NE(std::u16string::npos, refusal.find(c.reason)) << Utf16ToUtf8(refusal);
    for (int32_t i = 0; i < log.Count(); ++i)
      if (c.records[static_cast<size_t>(i)].size() >= 9) {
        EXPECT_FALSE(log.FullCode(i)) << i;
      }
    const std::string visit = c.records[1] == u"GCABCDEFG" ? "GCABCDEFG\xF0\x9F\x98\x80" "2" : "GCLONGCODE1B";
    folder.Write("in.txt", visit + ",2011-11-28T10:05:00Z,Found it,\"TFTC\"\r\n");
    const TFieldNoteImportResult result = ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0));
    EXPECT_EQ(0, result.Updated + result.Appended);
    EXPECT_EQ(c.bytes, folder.Read("trip.kvlg.codes"));
  }
}

// The earliest form is used where it cannot be misread: records that share a
// code no record cuts (GC1 twice) have that code whole, whatever line holds it.
TEST(WholeCodesFile, TheEarliestFormIsUsedWhereRecordsShareOnlyACodeNeverCut) {
  test::TempFolder folder;
  WriteLogAndCodes(folder, {u"GC1", u"GC1", u"GCLONGCODE"}, "GC1\r\n\r\nGCLONGCODE1A\r\n");
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  EXPECT_EQ(u"", log.FullCodesRefusal());
  EXPECT_EQ(u"GC1", log.FullCode(1).value_or(u"?"));
  EXPECT_EQ(u"GCLONGCODE1A", log.FullCode(2).value_or(u"?"));
}

// A folder in the place of the whole-codes file is named as no ordinary file,
// not as a file another program holds.
TEST(WholeCodesFile, AFolderInItsPlaceIsNamedAsNoOrdinaryFile) {
  test::TempFolder folder;
  WriteLogAndCodes(folder, {u"GCLONGCODE", u"GC2"}, "GCLONGCODE1A\r\nGC2\r\n");
  fs::remove(folder / "trip.kvlg.codes");
  fs::create_directory(folder / "trip.kvlg.codes");
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  const std::u16string refusal = log.FullCodesRefusal();
  EXPECT_NE(std::u16string::npos, refusal.find(u"trip.kvlg.codes is no ordinary file")) << Utf16ToUtf8(refusal);
  EXPECT_FALSE(log.FullCode(0));
}

// The line a refusal names: the header is line 1, the first record's line 2.
TEST(WholeCodesFile, ARefusalNamesTheLineThatDoesNotAgree) {
  test::TempFolder folder;
  std::vector<Cache> caches(3);
  const std::u16string wholes[] = {u"GCLONGCODE1A", u"GCLONGCODE1B", u"GCLONGCODE1C"};
  for (size_t i = 0; i < 3; ++i) {
    caches[i].whole = wholes[i];
    caches[i].record.RecordNo = static_cast<int32_t>(i);
    SetFieldText(caches[i].record.CacheCode, wholes[i]);
  }
  WriteBook(folder / "trip.kvlg", caches);
  const std::string good = folder.Read("trip.kvlg.codes");
  for (size_t line = 1; line <= 4; ++line) {
    std::vector<std::string> lines = Lines(good);
    lines[line - 1].insert(lines[line - 1].size() - 2, "9");
    folder.Write("trip.kvlg.codes", Joined(lines));
    TPDALogFile log;
    ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
    const std::u16string refusal = log.FullCodesRefusal();
    // A changed header names a version this build does not know, and the
    // file is not read; a changed line is named among the lines not used.
    const std::u16string number = Utf8ToUtf16(std::to_string(line));
    const std::u16string expected = line == 1 ? u"(line 1)" : u"in these lines: " + number + u".";
    EXPECT_NE(std::u16string::npos, refusal.find(expected)) << line << ": " << Utf16ToUtf8(refusal);
  }
}

// A whole-codes file that could not be read (another program holds it) is
// read again before the next edit; while it still cannot be, every edit that
// would have to write it anew is refused, naming it and why, and no file
// changes. A refused file is kept the same way.
TEST(WholeCodesFile, AFileThatCouldNotBeReadOrWasRefusedIsNeverReplaced) {
  test::TempFolder folder;
  folder.Write("trip.gpx", test::GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B", "GCLONGCODE1C", "GCSHORT1"}));
  BuildLogFromGpx(folder / "trip.gpx", folder / "trip.kvlg", kNow, nullptr);
  const fs::path codes = folder / "trip.kvlg.codes";
  test::FaultyLogBookFiles files;
  files.unreadable.insert(codes);
  TPDALogFile log(files);
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  EXPECT_NE(std::u16string::npos, log.FullCodesRefusal().find(u"trip.kvlg.codes cannot be read"));
  EXPECT_FALSE(log.FullCode(0));
  const auto before = FolderFiles(folder);
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  const std::function<void()> edits[] = {
      [&] { log.AppendRecord(u"GCTYPEDLONGCODE9", kNow); },
      [&] { log.AppendRecord(u"GC12", kNow); },
      [&] { log.DeleteRecord(3); },
      [&] { log.MoveRecord(0, 2); },
      [&] {
        TPDALogRecord renamed = r;
        SetFieldText(renamed.CacheName, u"Other name");
        log.WriteRecord(0, renamed);
      },
  };
  for (size_t e = 0; e < std::size(edits); ++e) {
    try {
      edits[e]();
      ADD_FAILURE() << "edit " << e << " made";
    } catch (const FileException& error) {
      EXPECT_EQ(codes, error.path()) << e;
      EXPECT_NE(std::string::npos, std::string(error.what()).find("cannot be read")) << error.what();
      EXPECT_NE(std::string::npos, std::string(error.what()).find("would replace")) << error.what();
    }
    EXPECT_EQ(before, FolderFiles(folder)) << e;
  }
  // A visit stored on a record changes nothing the file speaks of.
  r.LogType = 1;
  EXPECT_TRUE(log.WriteRecord(0, r));
  // Read again once it can be: the edit keeps every whole code.
  files.Clear();
  ASSERT_EQ(4, log.AppendRecord(u"GCTYPEDLONGCODE9", kNow));
  EXPECT_EQ(u"", log.FullCodesRefusal());
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(u"GCLONGCODE1" + std::u16string(1, u'A' + i), log.FullCode(i).value_or(u"?"));
  TPDALogFile reopened;
  ASSERT_TRUE(reopened.Open(folder / "trip.kvlg"));
  EXPECT_EQ(u"GCLONGCODE1B", reopened.FullCode(1).value_or(u"?"));
  EXPECT_EQ(u"GCTYPEDLONGCODE9", reopened.FullCode(4).value_or(u"?"));

  // Refused (the earliest form of shared cut codes): kept as it is.
  folder.Write("trip.kvlg.codes", "GCLONGCODE1A\r\nGCLONGCODE1B\r\nGCLONGCODE1C\r\nGCSHORT1\r\nGCTYPEDLONGCODE9\r\n");
  TPDALogFile refused;
  ASSERT_TRUE(refused.Open(folder / "trip.kvlg"));
  const auto kept = FolderFiles(folder);
  try {
    refused.AppendRecord(u"GCOTHERLONGCODE", kNow);
    ADD_FAILURE() << "made";
  } catch (const FileException& error) {
    EXPECT_EQ(codes, error.path());
    EXPECT_NE(std::string::npos, std::string(error.what()).find("share the cut code GCLONGCODE")) << error.what();
  }
  EXPECT_EQ(kept, FolderFiles(folder));
}

}  // namespace
}  // namespace zelkor
