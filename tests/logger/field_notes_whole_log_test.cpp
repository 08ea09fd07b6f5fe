// Field notes on whole logs: an import changes the records of its visits and
// nothing else (random logs with shared, cut and long codes, long texts and
// side files of the earlier naming), and an import or export stopped through
// its progress leaves every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "field/field_notes.h"
#include "field/log_book/visit_log_full_codes.h"
#include "field/visit_time.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/long_visit_text.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

using test::Snapshot;

TFieldNoteTexts Texts() {
  TFieldNoteTexts t;
  t.Placeholders = {{{u"#F#"}, {u"#T#"}, {u"#R#"}, {u"#W#"}}};
  t.RatingWords = {u"awful", u"poor", u"fine", u"good", u"great"};
  return t;
}

using test::LongText;

// A log of n visits, every 7th with a long text, as the program makes them.
void MakeAppendedLog(TPDALogFile& log, const fs::path& file, int n) {
  log.CreateFile(file);
  for (int i = 0; i < n; ++i) {
    const std::u16string code = Cp1252ToUtf16("GC" + std::to_string(1000 + i));
    const int32_t at = log.AppendRecord(code, {2024, 5, 0, 12, 10, 30, 0, 0});
    TPDALogRecord r;
    log.ReadRecord(at, r);
    r.LogType = 1 + i % 3;
    const std::u16string text = i % 7 == 0 ? LongText(i) : u"TFTC";
    SetFieldText(r.LogText, text);
    log.StoreRecord(at, r, text);
  }
}

std::string ImportedNotes(int from, int count) {
  std::string notes = "\xEF\xBB\xBF";
  for (int i = from; i < from + count; ++i)
    notes += "GC" + std::to_string(1000 + i) + ",2024-06-01T10:00:00Z,Found it,\"Imported " + std::to_string(i) + "\"\r\n";
  return notes;
}

// A progress that stops at the given percentage, keeping what it was told,
// and apart from it, the percentages of an undo after the stop.
struct TStopAt {
  int32_t at;
  std::vector<int32_t> told, undone = {};
  TWorkProgress Progress() {
    return [this](int32_t percent) {
      if (percent < 0) {
        undone.push_back(UndonePercent(percent));
        return false;
      }
      told.push_back(percent);
      return percent < at;
    };
  }
};

TEST(FieldNotesWholeLog, AStoppedImportLeavesEveryFileAsItWas) {
  // Stopped at the start, in the middle and at the last look before the
  // visits are stored: nothing is written; not stopped, all is imported.
  for (const int32_t stop : {0, 50, 100, 101}) {
    SCOPED_TRACE(stop);
    test::TempFolder folder;
    TPDALogFile log;
    MakeAppendedLog(log, folder / "trip.kvlg", 40);
    // Updates (one of a long text), and caches new to the log.
    folder.Write("in.txt", ImportedNotes(30, 20) + "GC1000,2024-06-01T10:00:00Z,Found it,\"" +
                               Utf16ToUtf8(LongText(99)) + "\"\r\n");
    const auto before = Snapshot(folder);
    TStopAt progress{stop, {}};
    const TFieldNoteImportResult result =
        ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0), progress.Progress());
    ASSERT_FALSE(progress.told.empty());
    EXPECT_EQ(0, progress.told.front());
    EXPECT_TRUE(std::is_sorted(progress.told.begin(), progress.told.end()));
    if (stop > 100) {
      EXPECT_TRUE(result.Completed);
      EXPECT_EQ(100, progress.told.back());
      EXPECT_EQ(50, log.Count());  // 10 of the visits are new
      EXPECT_NE(before, Snapshot(folder));
      continue;
    }
    EXPECT_FALSE(result.Completed);
    // Long lines take several percent at once: it stopped at the first step at or past its percentage.
    EXPECT_GE(progress.told.back(), stop);
    if (progress.told.size() > 1) EXPECT_LT(progress.told[progress.told.size() - 2], stop);
    EXPECT_EQ(before, Snapshot(folder));
    // Stopped after files were written: the undo told from its start to its end.
    if (!progress.undone.empty()) {
      EXPECT_EQ(0, progress.undone.front());
      EXPECT_EQ(100, progress.undone.back());
      EXPECT_TRUE(std::is_sorted(progress.undone.begin(), progress.undone.end()));
    }
    EXPECT_EQ(40, log.Count());
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(0, r));
    EXPECT_EQ(LongText(0), log.FullLogText(r, 0));
  }
}

// With and without an old export in the file's place: two cases, so that
// they can run side by side (under Wine each log of 300 takes seconds).
class StoppedExport : public ::testing::TestWithParam<bool> {};

TEST_P(StoppedExport, WritesNoFileAndKeepsAnOldOne) {
  const bool old_file = GetParam();
  for (const int32_t stop : {0, 50, 100}) {
    SCOPED_TRACE(std::to_string(stop) + (old_file ? " over an old export" : ""));
    test::TempFolder folder;
    TPDALogFile log;
    MakeAppendedLog(log, folder / "trip.kvlg", 300);
    if (old_file) folder.Write("out.txt", "an earlier export");
    const auto before = Snapshot(folder);
    int32_t finds = 7;
    TStopAt progress{stop, {}};
    const TFieldNoteExportResult result =
        ExportFieldNotes(log, folder / "out.txt", folder.path(), Texts(), finds, ShiftByMinutes(0), progress.Progress());
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(7, finds);
    EXPECT_EQ(stop, progress.told.back());
    EXPECT_EQ(before, Snapshot(folder));
  }
}
INSTANTIATE_TEST_SUITE_P(OldFile, StoppedExport, ::testing::Bool());

TEST(FieldNotesWholeLog, AnExportToldItsProgressWritesWhatAnExportUntoldWrites) {
  test::TempFolder folder;
  TPDALogFile log;
  MakeAppendedLog(log, folder / "trip.kvlg", 250);
  int32_t finds = 0, told_finds = 0;
  ExportFieldNotes(log, folder / "plain.txt", folder.path(), Texts(), finds, ShiftByMinutes(0));
  TStopAt progress{101, {}};
  ASSERT_TRUE(ExportFieldNotes(log, folder / "told.txt", folder.path(), Texts(), told_finds, ShiftByMinutes(0),
                               progress.Progress())
                  .Completed);
  EXPECT_EQ(folder.Read("plain.txt"), folder.Read("told.txt"));
  EXPECT_EQ(finds, told_finds);
  // Every percentage once, in order.
  EXPECT_EQ(101u, progress.told.size());
  for (int32_t i = 0; i < static_cast<int32_t>(progress.told.size()); ++i) EXPECT_EQ(i, progress.told[i]);
}

// The import's invariant on random logs: each visit's record (the one of its
// whole code, else one added) holds the visit's time, kind and full text,
// read back from the files by a log opened anew; every other record keeps
// its bytes, whole code and full text; no file but those of the visits'
// records changes.
TEST(FieldNotesWholeLog, AnImportChangesItsVisitsAndNothingElse) {
  std::mt19937 random(20261217);
  // Codes: short ones, cut ones (whole codes longer than a record holds,
  // several sharing a start), lower-case ones (other side file names).
  const std::vector<std::u16string> pool = {
      u"GC1A",          u"GC1B",          u"GCLONGCODE1A", u"GCLONGCODE1B", u"GCLONGCODE2",
      u"gc1c",          u"GC12345",       u"GC00001",      u"GCABCDEFGHIJ", u"GCABCDEFGHXY",
      u"OC1234",        u"GC9Z9Z9Z",      u"TB12",         u"GCTENCHARS",   u"GCTENCHARZ"};
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    test::TempFolder folder;
    const fs::path file = folder / "trip.kvlg";
    std::vector<std::u16string> whole;
    {
      TPDALogFile log;
      log.CreateFile(file);
      const int n = static_cast<int>(random() % 12);
      for (int i = 0; i < n; ++i) {
        const std::u16string code = pool[random() % pool.size()];
        if (log.FindCode(code, -1) >= 0) continue;
        TPDALogRecord r;
        SetFieldText(r.CacheCode, RecordCodeOf(code));
        r.RecordNo = log.Count();
        r.Rating = kDefaultRating;
        r.VisitTime = {2024, 5, 0, 12, 10, 30, 0, 0};
        const int32_t at = log.AddRecord(r, code);
        const std::u16string text = random() % 2 ? LongText(i) : u"short " + Cp1252ToUtf16(std::to_string(i));
        SetFieldText(r.LogText, text);
        log.StoreRecord(at, r, text);
        whole.push_back(code);
      }
      // Now and then a side file of the earlier naming (the code as it stands) for a record.
      if (!whole.empty() && random() % 3 == 0) {
        const std::u16string& code = whole[random() % whole.size()];
        folder.Write("trip.kvlg." + Utf16ToUtf8(code) + ".txt", "An old side file\r\n");
      }
    }
    // The visits: some of the log's caches, some new, some twice.
    std::vector<std::pair<std::u16string, std::u16string>> visits;
    std::string notes;
    const int m = 1 + static_cast<int>(random() % 6);
    for (int j = 0; j < m; ++j) {
      const std::u16string code = pool[random() % pool.size()];
      const std::u16string text = random() % 2 ? LongText(100 + j) : u"visit " + Cp1252ToUtf16(std::to_string(j));
      visits.emplace_back(code, text);
      notes += Utf16ToUtf8(code) + ",2024-06-0" + std::to_string(1 + j) + "T10:00:00Z,Found it,\"" +
               Utf16ToUtf8(text) + "\"\r\n";
    }
    folder.Write("in.txt", notes);
    TPDALogFile before_log;
    ASSERT_TRUE(before_log.Open(file));
    const int32_t before_count = before_log.Count();
    std::vector<TPDALogRecord> before_records(static_cast<size_t>(before_count));
    std::vector<std::u16string> before_texts;
    for (int32_t i = 0; i < before_count; ++i) {
      before_log.ReadRecord(i, before_records[static_cast<size_t>(i)]);
      before_texts.push_back(before_log.FullLogText(before_records[static_cast<size_t>(i)], i));
    }
    before_log.CloseFile();

    TPDALogFile log;
    ASSERT_TRUE(log.Open(file));
    const TFieldNoteImportResult result = ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0));
    log.CloseFile();
    TPDALogFile after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(before_count + result.Appended, after.Count());
    // The last visit of each whole code counts.
    std::map<std::u16string, std::pair<int, std::u16string>> last;
    for (size_t j = 0; j < visits.size(); ++j) last[visits[j].first] = {static_cast<int>(j), visits[j].second};
    std::vector<bool> visited(static_cast<size_t>(after.Count()));
    for (const auto& [code, visit] : last) {
      if (std::find(result.Unplaced.begin(), result.Unplaced.end(), code) != result.Unplaced.end()) continue;
      const int32_t at = after.FindCode(code, -1);
      ASSERT_GE(at, 0) << Utf16ToUtf8(code);
      visited[static_cast<size_t>(at)] = true;
      TPDALogRecord r;
      ASSERT_TRUE(after.ReadRecord(at, r));
      EXPECT_EQ(visit.second, after.FullLogText(r, at)) << Utf16ToUtf8(code);
      EXPECT_EQ(1 + visit.first, r.VisitTime.Day);
      EXPECT_EQ(1, r.LogType);
    }
    for (int32_t i = 0; i < before_count; ++i) {
      if (visited[static_cast<size_t>(i)]) continue;
      TPDALogRecord r;
      ASSERT_TRUE(after.ReadRecord(i, r));
      EXPECT_TRUE(r == before_records[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(before_texts[static_cast<size_t>(i)], after.FullLogText(r, i)) << i;
    }
    for (int32_t i = before_count; i < after.Count(); ++i) EXPECT_TRUE(visited[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(after.FullCodesRefusal().empty()) << Utf16ToUtf8(after.FullCodesRefusal());
  }
}

}  // namespace
}  // namespace zelkor
