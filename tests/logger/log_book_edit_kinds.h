// The kinds of edit the program makes to a log book, each on a small log of
// record file, whole-codes file and side files, and what the user sees of a
// log: for the tests that cut an edit off at every step (a kill, a power
// loss) and open the log afterwards as the program does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/logger/folder_files.h"
#include "field/field_notes.h"
#include "field/gpx_log_import.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/pocket_query.h"

namespace zelkor::test::log_book_edits {

namespace fs = std::filesystem;

inline const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};
inline const std::u16string kLongA = std::u16string(150, u'a') + u" of 1A", kLongB = std::u16string(140, u'b') + u" of 1B";

// The files a test puts beside the log that no edit changes.
inline bool IsInput(const fs::path& name) { return name == "other.gpx" || name == "in.txt"; }

inline std::map<fs::path, std::string> FolderFiles(const fs::path& folder, bool inputs = false) {
  return test::FolderFiles(folder, [inputs](const fs::path& name) { return !inputs && IsInput(name); });
}

using TFolder = std::map<fs::path, std::string>;

// The folder holding exactly these files (written plainly: no edit of the
// log book).
inline void Restore(const fs::path& folder, const TFolder& files) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A log of two caches that share their first 10 characters (so the
// whole-codes file holds them) and two short ones, the two first with long
// texts in side files.
inline void MakeStart(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  };
  write("start.gpx", test::GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B", "GC1", "GC22"}));
  BuildLogFromGpx(folder / "start.gpx", folder / "trip.kvlg", kNow, nullptr);
  fs::remove(folder / "start.gpx");
  TPDALogFile log;
  log.Open(folder / "trip.kvlg");
  TPDALogRecord r;
  for (int32_t i = 0; i < 2; ++i) {
    log.ReadRecord(i, r);
    SetFieldText(r.LogText, i == 0 ? kLongA : kLongB);
    log.StoreRecord(i, r, i == 0 ? kLongA : kLongB);
  }
  write("other.gpx", test::GpxOfCodes({"GCLONGCODE1C", "GC5"}));
  write("in.txt",
        "GC1,2011-11-28T10:05:00Z,Found it,\"" + std::string(200, 'n') + "\"\r\n"
        "GCOTHERCODE2A,2011-11-28T10:05:00Z,Found it,\"Other\"\r\n");
}

inline TPDALogRecord RecordOf(TPDALogFile& log, int32_t index) {
  TPDALogRecord r;
  log.ReadRecord(index, r);
  return r;
}

struct TEdit {
  const char* what;
  const char* part;  // the test's name
  std::function<void(TLogBookFiles&, const fs::path& log)> run;
  // What the edit needs of the start beyond MakeStart's log, made before it.
  std::function<void(const fs::path& log)> prepare = nullptr;
};

// Each kind of edit the program makes, on the log opened with the files given.
inline const std::vector<TEdit>& Edits() {
  static const std::vector<TEdit> edits = {
      {"add a cache", "AddACache",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         log.AppendRecord(u"GCNEWLONGCODE", kNow);
       }},
      {"change a code", "ChangeACode",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         TPDALogRecord r = RecordOf(log, 0);
         SetFieldText(r.CacheCode, u"GCNEW");
         log.StoreRecord(0, r, kLongA, u"GCNEW");
       }},
      {"store a long text", "StoreALongText",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         TPDALogRecord r = RecordOf(log, 2);
         const std::u16string text = std::u16string(180, u'c');
         SetFieldText(r.LogText, text);
         r.LogType = 1;
         log.StoreRecord(2, r, text);
       }},
      {"write a record in its place", "WriteARecordInItsPlace",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         TPDALogRecord r = RecordOf(log, 3);
         r.LogType = 3;
         SetFieldText(r.Remark, u"in place");
         log.WriteRecord(3, r);
       }},
      {"delete", "Delete", [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         log.DeleteRecord(0);
       }},
      {"insert", "Insert", [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         TPDALogRecord r;
         SetFieldText(r.CacheCode, u"GC77");
         log.InsertRecord(1, r);
       }},
      {"move", "Move", [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         log.MoveRecord(0, 3);
       }},
      {"import field notes", "ImportFieldNotes",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         ImportFieldNotes(log, file.parent_path() / "in.txt", file.parent_path(), ShiftByMinutes(0));
       }},
      {"build the log from a GPX file over it", "BuildFromGpxOverIt",
       [](TLogBookFiles& files, const fs::path& file) {
         BuildLogFromGpx(file.parent_path() / "other.gpx", file, kNow, nullptr, files);
       }},
      {"a new log over its name", "ANewLogOverItsName",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.CreateFile(file);
       }},
      // Edits that end in a removal, after the last rename: a journal that
      // comes back once the edit is made must remove the file again.
      {"clear a long text", "ClearALongText",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         TPDALogRecord r = RecordOf(log, 0);
         SetFieldText(r.LogText, u"short");
         log.StoreRecord(0, r, u"short");
       }},
      {"change the last long code to a short one", "ChangeTheLastLongCode",
       [](TLogBookFiles& files, const fs::path& file) {
         TPDALogFile log(files);
         log.Open(file);
         TPDALogRecord r = RecordOf(log, 0);
         SetFieldText(r.CacheCode, u"GC1A");
         log.StoreRecord(0, r, kLongA, u"GC1A");
       },
       // The second long code made short first: the first is the last one
       // the whole-codes file keeps.
       [](const fs::path& file) {
         TPDALogFile log;
         log.Open(file);
         TPDALogRecord r = RecordOf(log, 1);
         SetFieldText(r.CacheCode, u"GC2B");
         log.StoreRecord(1, r, kLongB, u"GC2B");
         EXPECT_TRUE(fs::exists(FullCodesFileName(file)));
       }},
  };
  return edits;
}

// What the user sees of the log: each record, whole code and full text.
struct TSeen {
  std::vector<std::string> records;
  std::vector<std::u16string> codes, texts;
  bool operator==(const TSeen&) const = default;
};

// What the user sees, or why the log is not opened as it should be (not
// opened, refused, or its whole-codes file refused).
inline std::optional<TSeen> TrySeen(const fs::path& file, std::string& refusal) {
  TSeen seen;
  TPDALogFile log;
  try {
    if (!log.Open(file)) {
      refusal = "no log";
      return std::nullopt;
    }
  } catch (const std::exception& e) {
    refusal = e.what();
    return std::nullopt;
  }
  if (!log.FullCodesRefusal().empty()) {
    refusal = "whole codes refused: " + Utf16ToUtf8(log.FullCodesRefusal());
    return std::nullopt;
  }
  for (int32_t i = 0; i < log.Count(); ++i) {
    const TPDALogRecord r = RecordOf(log, i);
    const TLogRecordBytes bytes = EncodeLogRecord(r);
    seen.records.emplace_back(bytes.begin(), bytes.end());
    seen.codes.push_back(log.FullCode(i).value_or(u"?"));
    seen.texts.push_back(log.FullLogText(r, i));
  }
  return seen;
}

inline TSeen Seen(const fs::path& file) {
  std::string refusal;
  const std::optional<TSeen> seen = TrySeen(file, refusal);
  EXPECT_TRUE(seen.has_value()) << refusal;
  return seen.value_or(TSeen{});
}

// The log book every run of the edit starts from, made once and kept as its
// files.
struct TStartFolder {
  test::TempFolder folder;
  fs::path dir = folder / "book", log = dir / "trip.kvlg";
  TFolder start, before_files;
  explicit TStartFolder(const TEdit* edit = nullptr) {
    MakeStart(dir);
    if (edit && edit->prepare) edit->prepare(log);
    start = FolderFiles(dir, true);
    before_files = FolderFiles(dir);
  }
};


}  // namespace zelkor::test::log_book_edits
