// The log book keeps every whole code, visit and long text the user typed or
// imported, on the record it belongs to, or refuses the edit and changes
// nothing: random edits with files that cannot be written or renamed and
// with the program ended between two file steps, the whole-codes file as
// other programs and damage leave it, and the cases a user met.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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
using test::Snapshot;

// What the user last saved of a record.
struct Saved {
  TPDALogRecord record;
  std::u16string full_code, text;
};

class RandomLogBook {
 public:
  RandomLogBook(uint64_t seed, test::TempFolder& folder)
      : random_(seed), folder_(folder), log_(std::make_unique<TPDALogFile>(files_)), file_(folder / "trip.kvlg") {
    log_->CreateFile(file_);
  }

  void Step(int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    InjectFaults();
    const auto before = Snapshot(folder_);
    std::vector<Saved> expected = saved_;
    bool done = false;
    std::string what;
    try {
      done = Edit(expected, what);
    } catch (const FileException& e) {
      // Refused: every file as it was, and the error names one of them.
      SCOPED_TRACE(what);
      EXPECT_EQ(before, Snapshot(folder_)) << e.what();
      EXPECT_EQ(folder_.path(), e.path().parent_path()) << e.what();
      expected = saved_;
      ++refused;
    } catch (const test::ProgramEnded&) {
      // The program ended between two file steps: started again, it opens
      // the log as it was before the edit or as after it, every file of the
      // folder as before it in the first case.
      files_.Clear();
      log_ = std::make_unique<TPDALogFile>(files_);
      SCOPED_TRACE(what + " ended at a step");
      EXPECT_TRUE(log_->Open(file_));
      done = Same(*log_, expected);
      if (!done) EXPECT_EQ(before, Snapshot(folder_));
      ++ended;
    }
    files_.Clear();
    if (done) saved_ = std::move(expected), ++made;
    SCOPED_TRACE(what);
    Check(*log_);
    TPDALogFile reopened;
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_EQ(u"", reopened.FullCodesRefusal());
    Check(reopened);
    for (const auto& [name, bytes] : Snapshot(folder_)) {
      const std::string n = name.string();
      EXPECT_FALSE(n.ends_with(".new") || n.ends_with(".old") || n.ends_with(".tmp") || n.ends_with("-journal")) << n;
    }
  }

  int made = 0, refused = 0, ended = 0;

 private:
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  // Codes that share their first 10 characters, and short ones.
  std::u16string NewCode() {
    for (;;) {
      std::u16string code;
      const auto letter = [&] { return std::u16string(1, u'A' + static_cast<char16_t>(Pick(26))); };
      switch (Pick(3)) {
        case 0: code = u"GCLONGCODE" + letter(); break;
        case 1: code = u"GCLONGCODE1" + letter() + letter(); break;
        default: code = u"GC" + letter() + letter(); break;
      }
      if (Pick(5) == 0) code = u"GCLONGCODE";  // exactly as long as a record holds
      if (std::none_of(saved_.begin(), saved_.end(), [&](const Saved& s) { return s.full_code == code; }))
        return code;
    }
  }

  std::u16string NewText() {
    const size_t length = Pick(3) == 0 ? 10 + Pick(100) : 120 + Pick(140);
    std::u16string text;
    for (size_t i = 0; i < length; ++i) text += i % 37 == 36 ? u' ' : static_cast<char16_t>(u'a' + Pick(26));
    if (Pick(4) == 0) text += u"\r\nline two";
    return text;
  }

  // Faults in the files the step may touch: the log, its whole codes, side files.
  void InjectFaults() {
    if (Pick(3) != 0) return;
    std::vector<fs::path> names = {file_, FullCodesFileName(file_)};
    for (const fs::path& side : log_->SideFiles()) names.push_back(side);
    const fs::path name = names[Pick(names.size())];
    switch (Pick(4)) {
      case 3: files_.end_at_step = 1 + static_cast<int>(Pick(16)); break;
      case 0:
        if (fs::exists(name)) files_.held.insert(name);
        break;
      case 1: files_.unwritable.insert(name); break;
      default: files_.disk_full = true; break;
    }
  }

  static void Renumber(std::vector<Saved>& saved) {
    for (size_t i = 0; i < saved.size(); ++i) saved[i].record.RecordNo = static_cast<int32_t>(i);
  }

  bool Edit(std::vector<Saved>& expected, std::string& what) {
    const size_t n = expected.size();
    const size_t kind = n == 0 ? 0 : Pick(8);
    if (kind == 0) {
      what = "add";
      const std::u16string code = NewCode();
      Saved s;
      s.record.RecordNo = static_cast<int32_t>(n);
      SetFieldText(s.record.CacheCode, code);
      s.record.Rating = kDefaultRating;
      s.record.VisitTime = kNow;
      s.full_code = code;
      expected.push_back(s);
      return log_->AppendRecord(code, kNow) == static_cast<int32_t>(n);
    }
    const size_t i = Pick(n);
    Saved& s = expected[i];
    switch (kind) {
      case 1: {
        what = "change code";
        s.full_code = NewCode();
        SetFieldText(s.record.CacheCode, s.full_code);
        log_->StoreRecord(static_cast<int32_t>(i), s.record, s.text, s.full_code);
        return true;
      }
      case 2: {
        what = "store a visit";
        s.text = NewText();
        s.record.LogType = 1 + static_cast<int32_t>(Pick(3));
        SetFieldText(s.record.LogText, s.text);
        log_->StoreRecord(static_cast<int32_t>(i), s.record, s.text);
        return true;
      }
      case 3: {
        what = "delete";
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
        Renumber(expected);
        return log_->DeleteRecord(static_cast<int32_t>(i));
      }
      case 4: {
        what = "insert";
        Saved inserted;
        // A record inserted keeps a whole code only where it holds it whole.
        do inserted.full_code = NewCode(); while (inserted.full_code.size() >= kRecordCodeLength);
        SetFieldText(inserted.record.CacheCode, inserted.full_code);
        inserted.record.VisitTime = kNow;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(i), inserted);
        Renumber(expected);
        return log_->InsertRecord(static_cast<int32_t>(i), inserted.record);
      }
      case 5: {
        what = "move";
        const size_t to = Pick(n);
        Saved moved = expected[i];
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(to), moved);
        Renumber(expected);
        return log_->MoveRecord(static_cast<int32_t>(i), static_cast<int32_t>(to));
      }
      case 6: return Import(expected, what);
      default: {
        what = "export";
        int32_t finds = 0;
        ExportFieldNotes(*log_, out_ / "notes.txt", out_.path(), {}, finds, ShiftByMinutes(0));
        std::string lines = "\xEF\xBB\xBF";
        for (const Saved& e : expected) {
          if (LogTypeName(e.record.LogType).empty()) continue;
          std::u16string text = e.text;
          lines += Utf16ToUtf8(e.full_code + u",2011-11-28T10:05:00Z," + std::u16string(LogTypeName(e.record.LogType)) +
                               u",\"" + text + u"\"") + "\r\n";
        }
        if (lines.size() == 3) lines += "\r\n";
        EXPECT_EQ(lines, out_.Read("notes.txt"));
        return true;
      }
    }
  }

  // Field notes of caches the log has and has not, long and short texts.
  bool Import(std::vector<Saved>& expected, std::string& what) {
    what = "import";
    std::string notes;
    for (size_t line = 0, lines = 1 + Pick(4); line < lines; ++line) {
      const std::u16string code = Pick(2) == 0 ? expected[Pick(expected.size())].full_code : NewCode();
      std::u16string text = NewText();
      std::replace(text.begin(), text.end(), u'\r', u' ');
      std::replace(text.begin(), text.end(), u'\n', u' ');
      notes += Utf16ToUtf8(code + u",2011-11-28T10:05:00Z,Found it,\"" + text + u"\"") + "\r\n";
      auto found = std::find_if(expected.begin(), expected.end(), [&](const Saved& s) { return s.full_code == code; });
      if (found == expected.end()) {
        Saved s;
        s.record.RecordNo = static_cast<int32_t>(expected.size());
        SetFieldText(s.record.CacheCode, code);
        s.record.Rating = kDefaultRating;
        s.full_code = code;
        expected.push_back(s);
        found = expected.end() - 1;
      }
      found->record.VisitTime = kNow;
      found->record.VisitTime.DayOfWeek = 1;
      found->record.LogType = 1;
      SetFieldText(found->record.LogText, text);
      found->text = text;
    }
    out_.Write("in.txt", notes);
    const TFieldNoteImportResult result = ImportFieldNotes(*log_, out_ / "in.txt", out_.path(), ShiftByMinutes(0));
    EXPECT_EQ(0, result.Skipped);
    EXPECT_TRUE(result.Unplaced.empty());
    return true;
  }

  // Whether the log shows every record, whole code and text as saved.
  static bool Same(TPDALogFile& log, const std::vector<Saved>& saved) {
    if (log.Count() != static_cast<int32_t>(saved.size())) return false;
    for (int32_t i = 0; i < log.Count(); ++i) {
      const Saved& s = saved[static_cast<size_t>(i)];
      TPDALogRecord r;
      if (!log.ReadRecord(i, r) || !(s.record == r) || log.FullCode(i).value_or(u"?") != s.full_code ||
          log.FullLogText(r, i) != s.text)
        return false;
    }
    return true;
  }

  void Check(TPDALogFile& log) {
    ASSERT_EQ(static_cast<int32_t>(saved_.size()), log.Count());
    for (int32_t i = 0; i < log.Count(); ++i) {
      const Saved& s = saved_[static_cast<size_t>(i)];
      TPDALogRecord r;
      ASSERT_TRUE(log.ReadRecord(i, r));
      EXPECT_TRUE(s.record == r) << "record " << i;
      EXPECT_EQ(s.full_code, log.FullCode(i).value_or(u"?")) << "record " << i;
      EXPECT_EQ(s.text, log.FullLogText(r, i)) << "record " << i;
      EXPECT_EQ(i, log.FindCode(s.full_code, i)) << "record " << i;
    }
  }

  std::mt19937_64 random_;
  test::TempFolder& folder_;
  test::TempFolder out_;
  test::FaultyLogBookFiles files_;
  std::unique_ptr<TPDALogFile> log_;
  fs::path file_;
  std::vector<Saved> saved_;
};

// Seeded sequences of every edit, a third of them meeting a file that cannot
// be written or renamed or the program's end at a file step: after each step
// every record, whole code and text is what the user last saved, or the step
// was refused or undone and no file changed.
// Two seeds a case, so that the cases can run side by side (under Wine each
// seed takes seconds).
class LogBookRandomEdits : public ::testing::TestWithParam<uint64_t> {};

TEST_P(LogBookRandomEdits, KeepEveryCodeAndTextOrChangeNothing) {
  int made = 0, refused = 0, ended = 0;
  for (uint64_t seed = GetParam(); seed < GetParam() + 2; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::TempFolder folder;
    RandomLogBook book(seed, folder);
    for (int step = 0; step < 60 && !::testing::Test::HasFatalFailure(); ++step) book.Step(step);
    made += book.made;
    refused += book.refused;
    ended += book.ended;
  }
  // Every outcome was met.
  EXPECT_GT(made, 25);
  EXPECT_GT(refused, 2);
  EXPECT_GT(ended, 2);
}
INSTANTIATE_TEST_SUITE_P(Seeds, LogBookRandomEdits, ::testing::Values(1, 3, 5, 7));

// trip.kvlg beside trip.gpx, built from caches of these codes.
void BuildGpxLog(const test::TempFolder& folder, const std::vector<std::string>& codes) {
  folder.Write("trip.gpx", test::GpxOfCodes(codes));
  BuildLogFromGpx(folder / "trip.gpx", folder / "trip.kvlg", kNow, nullptr);
}

std::string ExportOf(TPDALogFile& log, const test::TempFolder& folder) {
  int32_t finds = 0;
  ExportFieldNotes(log, folder / "notes.txt", folder.path(), {}, finds, ShiftByMinutes(0));
  return folder.Read("notes.txt");
}

// Codes typed by the user are kept whole beside the record's first 10
// characters, found by the whole code only, and exported whole.
TEST(LogBookCodes, TypedCodesAreKeptWholeAndComparedWhole) {
  test::TempFolder folder;
  {
    TPDALogFile log;
    log.CreateFile(folder / "trip.kvlg");
    ASSERT_EQ(0, log.AppendRecord(u"GCLONGCODE1A", kNow));
    ASSERT_EQ(1, log.AppendRecord(u"GCABCDEFGHIJ", kNow));
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(0, r));
    r.LogType = 1;
    log.StoreRecord(0, r, u"");
    ASSERT_TRUE(log.ReadRecord(1, r));
    r.LogType = 3;
    SetFieldText(r.CacheCode, u"GCVERYLONGCODE1");
    log.StoreRecord(1, r, u"", u"GCVERYLONGCODE1");
  }
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  EXPECT_EQ(u"", log.FullCodesRefusal());
  EXPECT_EQ(u"GCLONGCODE1A", log.FullCode(0).value_or(u"?"));
  EXPECT_EQ(u"GCVERYLONGCODE1", log.FullCode(1).value_or(u"?"));
  EXPECT_EQ(0, log.FindCode(u"GCLONGCODE1A", 0));
  EXPECT_EQ(-1, log.FindCode(u"GCLONGCODE9Z", 0));
  EXPECT_EQ(-1, log.FindCode(u"GCLONGCODE", 0));
  EXPECT_EQ(-1, log.FindCutCode(u"GCLONGCODE9Z"));
  EXPECT_EQ(-1, log.FindCode(u"GCABCDEFGHIJ", 0));
  EXPECT_EQ("\xEF\xBB\xBF"
            "GCLONGCODE1A,2011-11-28T10:05:00Z,Found it,\"\"\r\n"
            "GCVERYLONGCODE1,2011-11-28T10:05:00Z,Write Note,\"\"\r\n",
            ExportOf(log, folder));
}

// A new log book made under the name of an old one keeps none of its long
// texts or whole codes: they would show on new records of their codes.
TEST(LogBookCodes, ANewLogOfAnOldNameKeepsNothingOfIt) {
  test::TempFolder folder;
  BuildGpxLog(folder, {"GCLONGCODE1A", "GCLONGCODE1B"});
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  log.StoreRecord(0, r, std::u16string(200, u'x'));
  log.CreateFile(folder / "trip.kvlg");
  EXPECT_EQ((std::map<fs::path, std::string>{{"trip.gpx", folder.Read("trip.gpx")}, {"trip.kvlg", ""}}),
            Snapshot(folder));
  ASSERT_EQ(0, log.AppendRecord(u"GCLONGCODE1A", kNow));
  ASSERT_TRUE(log.ReadRecord(0, r));
  EXPECT_EQ(u"", log.FullLogText(r, 0));
}

// The whole-codes file as damage, a hand or another program leaves it. A
// file whose lines each carry their index and check is read line by line:
// each line that agrees with its record gives its whole code, and the lines
// that do not (moved, changed, beyond the records) are named; a file that
// cannot be read so (its line ends, its size, the earlier form where records
// share a cut code) is not used at all. A visit of a code not known is put on
// no record; the codes file is never written while it does not agree.
TEST(WholeCodesFile, AFileIsUsedLineByLineWhereItsLinesProveThemselves) {
  test::TempFolder folder;
  BuildGpxLog(folder, {"GCLONGCODE1A", "GCLONGCODE1B", "GCLONGCODE1C", "GC1"});
  folder.Write("other.gpx", test::GpxOfCodes({"GCLONGCODE1C", "GCLONGCODE1B", "GCLONGCODE1A", "GC1"}));
  BuildLogFromGpx(folder / "other.gpx", folder / "other.kvlg", kNow, nullptr);
  const std::string log = folder.Read("trip.kvlg");
  const std::string good = folder.Read("trip.kvlg.codes");
  std::vector<std::string> lines;  // with their CR LF
  for (size_t at = 0; at < good.size();) {
    const size_t end = good.find("\r\n", at) + 2;
    lines.push_back(good.substr(at, end - at));
    at = end;
  }
  ASSERT_EQ(5u, lines.size());
  const auto replaced = [](std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
      text.replace(at, what.size(), with);
    return text;
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* known;        // records 0..2: the letter of the whole code known, or "-"
    const char16_t* unfit;    // the lines named, "" for a file not used at all
  } cases[] = {
      {"lines shifted", lines[0] + lines[2] + lines[3] + lines[4] + lines[1], "---", u"2-5"},
      {"two lines changed places", lines[0] + lines[2] + lines[1] + lines[3] + lines[4], "--C", u"2-3"},
      {"the last line cut", good.substr(0, good.size() - 3), "---", u""},
      {"a tab and more after a code", replaced(good, "GCLONGCODE1A\r\n", "GCLONGCODE1A\t1\r\n"), "-BC",
       u"2"},
      {"lines ended by CR alone", replaced(good, "\r\n", "\r"), "---", u""},
      {"lines ended by LF alone", replaced(good, "\r\n", "\n"), "---", u""},
      {"a UTF-8 mark in front", "\xEF\xBB\xBF" + good, "---", u""},
      {"one line more", good + lines[4], "ABC", u"6"},
      {"the file of another log", folder.Read("other.kvlg.codes"), "-B-", u"2, 4"},
      {"the earlier form, lines shifted", "GCLONGCODE1B\r\nGCLONGCODE1C\r\nGCLONGCODE1A\r\nGC1\r\n", "---", u""},
      {"the earlier form of codes that share their start", "GCLONGCODE1A\r\nGCLONGCODE1B\r\nGCLONGCODE1C\r\nGC1\r\n",
       "---", u""},
      {"a code twice", replaced(good, "GCLONGCODE1B", "GCLONGCODE1A"), "A-C", u"3"},
      {"empty", "", "---", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("trip.kvlg", log);
    folder.Write("trip.kvlg.codes", c.bytes);
    TPDALogFile book;
    ASSERT_TRUE(book.Open(folder / "trip.kvlg"));
    const std::u16string refusal = book.FullCodesRefusal();
    EXPECT_NE(std::u16string::npos, refusal.find(u"trip.kvlg.codes"));
    EXPECT_EQ(*c.unfit != 0, refusal.find(u"lines: " + std::u16string(c.unfit) + u". ") != std::u16string::npos)
        << Utf16ToUtf8(refusal);
    for (int32_t i = 0; i < 3; ++i) {
      const std::u16string whole = u"GCLONGCODE1" + std::u16string(1, static_cast<char16_t>(u'A' + i));
      EXPECT_EQ(c.known[i] == '-' ? std::nullopt : std::optional<std::u16string>(whole), book.FullCode(i)) << i;
    }
    EXPECT_EQ(u"GC1", book.FullCode(3).value_or(u"?"));
    folder.Write("in.txt", "GCLONGCODE1B,2011-11-28T10:05:00Z,Found it,\"TFTC\"\r\n");
    const TFieldNoteImportResult result = ImportFieldNotes(book, folder / "in.txt", folder.path(), ShiftByMinutes(0));
    if (c.known[1] == 'B') {
      EXPECT_EQ(1, result.Updated);
      TPDALogRecord r;
      ASSERT_TRUE(book.ReadRecord(1, r));
      EXPECT_EQ(u"TFTC", FieldText(r.LogText));
    } else {
      EXPECT_EQ(0, result.Updated + result.Appended);
      EXPECT_EQ(std::vector<std::u16string>{u"GCLONGCODE1B"}, result.Unplaced);
      EXPECT_EQ(log, folder.Read("trip.kvlg"));
    }
    EXPECT_EQ(c.bytes, folder.Read("trip.kvlg.codes"));
  }
  // As written, every visit lands on its own cache's record.
  folder.Write("trip.kvlg.codes", good);
  TPDALogFile book;
  ASSERT_TRUE(book.Open(folder / "trip.kvlg"));
  EXPECT_EQ(u"", book.FullCodesRefusal());
  folder.Write("in.txt",
               "GCLONGCODE1B,2011-11-28T10:05:00Z,Found it,\"B\"\r\n"
               "GCLONGCODE1C,2011-11-28T10:05:00Z,Found it,\"C\"\r\n");
  EXPECT_EQ(2, ImportFieldNotes(book, folder / "in.txt", folder.path(), ShiftByMinutes(0)).Updated);
  TPDALogRecord r;
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(book.ReadRecord(i, r));
    EXPECT_EQ(i == 1 ? u"B" : i == 2 ? u"C" : u"", FieldText(r.LogText)) << i;
  }
}

// The earlier form (a whole code a line) is still read where it cannot be
// misread, and written in the current form by the next edit.
TEST(WholeCodesFile, TheEarlierFormIsReadWhereItCannotBeMisread) {
  test::TempFolder folder;
  BuildGpxLog(folder, {"GCLONGCODE1A", "GC1", "GCOTHERCODE2"});
  folder.Write("trip.kvlg.codes", "GCLONGCODE1A\r\nGC1\r\n\r\n");
  TPDALogFile book;
  ASSERT_TRUE(book.Open(folder / "trip.kvlg"));
  EXPECT_EQ(u"", book.FullCodesRefusal());
  EXPECT_EQ(u"GCLONGCODE1A", book.FullCode(0).value_or(u"?"));
  EXPECT_FALSE(book.FullCode(2));
  ASSERT_EQ(3, book.AppendRecord(u"GCNEWLONGCODE", kNow));
  EXPECT_TRUE(folder.Read("trip.kvlg.codes").starts_with("ZELKOR WHOLE CODES 3\r\n"));
  TPDALogFile reopened;
  ASSERT_TRUE(reopened.Open(folder / "trip.kvlg"));
  EXPECT_EQ(u"GCLONGCODE1A", reopened.FullCode(0).value_or(u"?"));
  EXPECT_EQ(u"GCNEWLONGCODE", reopened.FullCode(3).value_or(u"?"));
}

// A huge whole-codes file is refused by its size, naming size and cap, and
// never read.
TEST(WholeCodesFile, AFileLargerThanTheRecordsCodesCanBeIsNotRead) {
  test::TempFolder folder;
  BuildGpxLog(folder, {"GCLONGCODE1A", "GCLONGCODE1B", "GCLONGCODE1C"});
  folder.Write("trip.kvlg.codes", "");
  fs::resize_file(folder / "trip.kvlg.codes", 512u << 20);
  TPDALogFile book;
  ASSERT_TRUE(book.Open(folder / "trip.kvlg"));
  const std::u16string refusal = book.FullCodesRefusal();
  EXPECT_NE(std::u16string::npos, refusal.find(u"536870912")) << Utf16ToUtf8(refusal);
  EXPECT_NE(std::u16string::npos, refusal.find(Utf8ToUtf16(std::to_string(MaxFullCodesBytes(3)))));
  EXPECT_FALSE(book.FullCode(0));
}

// A field-notes import whose whole-codes file cannot be written imports
// nothing and names the file; once it can, every visit goes in whole, and a
// second import finds the records it made.
TEST(LogBookFaults, AnImportThatCannotKeepAWholeCodeChangesNothing) {
  test::TempFolder folder;
  BuildGpxLog(folder, {"GCLONGCODE1A", "GC1"});
  test::FaultyLogBookFiles files;
  TPDALogFile book(files);
  ASSERT_TRUE(book.Open(folder / "trip.kvlg"));
  folder.Write("in.txt",
               "GC1,2011-11-28T10:05:00Z,Found it,\"" + std::string(200, 'x') + "\"\r\n"
               "GCOTHERCODE2A,2011-11-28T10:05:00Z,Found it,\"Other\"\r\n");
  const fs::path in = folder / "in.txt";
  const auto before = Snapshot(folder);
  files.unwritable.insert(folder / "trip.kvlg.codes");
  try {
    ImportFieldNotes(book, in, folder.path(), ShiftByMinutes(0));
    ADD_FAILURE() << "imported";
  } catch (const FileException& e) {
    EXPECT_EQ(folder / "trip.kvlg.codes", e.path());
  }
  EXPECT_EQ(before, Snapshot(folder));
  EXPECT_EQ(2, book.Count());
  files.Clear();
  for (const int32_t updated : {1, 2}) {
    const TFieldNoteImportResult result = ImportFieldNotes(book, in, folder.path(), ShiftByMinutes(0));
    EXPECT_EQ(updated, result.Updated);
    EXPECT_TRUE(result.Unplaced.empty());
  }
  EXPECT_EQ(3, book.Count());
  EXPECT_EQ(u"GCOTHERCODE2A", book.FullCode(2).value_or(u"?"));
}

// A side file that another program holds open (it cannot be renamed or
// removed) stops a change of code, a deletion and a log built over it: every
// file stays as it was, no record shows another's text, and the error names
// the file.
TEST(LogBookFaults, ASideFileHeldOpenStopsTheEditWhole) {
  const std::u16string text_a = std::u16string(150, u'a') + u" of 1A", text_b = std::u16string(150, u'b') + u" of 1B";
  const struct {
    const char* what;
    std::function<void(TPDALogFile&, test::FaultyLogBookFiles&, const test::TempFolder&)> edit;
  } edits[] = {
      {"change of code",
       [](TPDALogFile& log, test::FaultyLogBookFiles&, const test::TempFolder&) {
         TPDALogRecord r;
         log.ReadRecord(0, r);
         SetFieldText(r.CacheCode, u"GCNEW");
         log.StoreRecord(0, r, log.FullLogText(r, 0), u"GCNEW");
       }},
      {"deletion", [](TPDALogFile& log, test::FaultyLogBookFiles&, const test::TempFolder&) { log.DeleteRecord(0); }},
      {"a log built over it",
       [](TPDALogFile& log, test::FaultyLogBookFiles& files, const test::TempFolder& folder) {
         log.CloseFile();
         BuildLogFromGpx(folder / "trip.gpx", folder / "trip.kvlg", kNow, nullptr, files);
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    test::TempFolder folder;
    BuildGpxLog(folder, {"GCLONGCODE1A", "GCLONGCODE1B"});
    {
      TPDALogFile log;
      ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
      TPDALogRecord r;
      for (int32_t i = 0; i < 2; ++i) {
        log.ReadRecord(i, r);
        SetFieldText(r.LogText, i == 0 ? text_a : text_b);
        log.StoreRecord(i, r, i == 0 ? text_a : text_b);
      }
    }
    test::FaultyLogBookFiles files;
    TPDALogFile log(files);
    ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
    const fs::path held = log.SideFiles()[0];
    ASSERT_EQ(folder / "trip.kvlg.GCLONGCODE.txt", held);
    files.held.insert(held);
    const auto before = Snapshot(folder);
    try {
      e.edit(log, files, folder);
      ADD_FAILURE() << "made";
    } catch (const FileException& error) {
      EXPECT_EQ(held, error.path());
    }
    EXPECT_EQ(before, Snapshot(folder));
    TPDALogFile reopened;
    ASSERT_TRUE(reopened.Open(folder / "trip.kvlg"));
    TPDALogRecord r;
    for (int32_t i = 0; i < 2; ++i) {
      ASSERT_TRUE(reopened.ReadRecord(i, r));
      EXPECT_EQ(i == 0 ? text_a : text_b, reopened.FullLogText(r, i)) << i;
      EXPECT_EQ(i == 0 ? u"GCLONGCODE1A" : u"GCLONGCODE1B", reopened.FullCode(i).value_or(u"?")) << i;
    }
  }
}

}  // namespace
}  // namespace zelkor
