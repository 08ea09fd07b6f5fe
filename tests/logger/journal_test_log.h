// The small log book of the journal tests and the edit they cut off: a
// change of a code that touches the record file, the whole-codes file and a
// side file, ended by a kill at a chosen step.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "field/gpx_log_import.h"
#include "field/log_book/log_book_journal.h"
#include "field/log_book/visit_log_file.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/pocket_query.h"

namespace zelkor::test::journal_test_log {

namespace fs = std::filesystem;

inline const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};
inline const std::u16string kLong = std::u16string(150, u'a') + u" of 1A";

// trip.kvlg of two caches that share their first 10 characters, the first
// with a long text: a record file, a whole-codes file and a side file.
inline fs::path MakeLog(const test::TempFolder& folder) {
  folder.Write("trip.gpx", test::GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B"}));
  BuildLogFromGpx(folder / "trip.gpx", folder / "trip.kvlg", kNow, nullptr);
  fs::remove(folder / "trip.gpx");
  TPDALogFile log;
  log.Open(folder / "trip.kvlg");
  TPDALogRecord r;
  log.ReadRecord(0, r);
  log.StoreRecord(0, r, kLong);
  return folder / "trip.kvlg";
}

// A change of the first record's code: its side file moves, the whole-codes
// file and the record change.
inline void ChangeCode(TPDALogFile& log) {
  TPDALogRecord r;
  log.ReadRecord(0, r);
  SetFieldText(r.CacheCode, u"GCNEW");
  log.StoreRecord(0, r, kLong, u"GCNEW");
}

// The edit ended by a kill at the step: the journal and half the edit stand.
inline void Interrupted(const fs::path& file, int step) {
  test::FaultyLogBookFiles files;
  files.end_at_step = step;
  TPDALogFile log(files);
  ASSERT_TRUE(log.Open(file));
  EXPECT_THROW(ChangeCode(log), test::ProgramEnded);
}

// The steps of ChangeCode at which a kill leaves a journal of an edit under
// way, with files changed or not.
inline std::vector<int> StepsLeavingAJournal() {
  std::vector<int> steps;
  for (int step = 1;; ++step) {
    test::TempFolder folder;
    const fs::path file = MakeLog(folder);
    test::FaultyLogBookFiles files;
    files.end_at_step = step;
    TPDALogFile log(files);
    EXPECT_TRUE(log.Open(file));
    try {
      ChangeCode(log);
      return steps;
    } catch (const test::ProgramEnded&) {
    }
    if (fs::exists(JournalFileName(file)) && !DecodeJournal(file, folder.Read("trip.kvlg-journal"))->made)
      steps.push_back(step);
    if (step > 100) {
      ADD_FAILURE() << "the edit never ends";
      return steps;
    }
  }
}

}  // namespace zelkor::test::journal_test_log
