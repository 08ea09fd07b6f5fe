// The journal's refusals and the messages of an edit that could not be made:
// a journal that cannot be trusted keeps the log closed and is kept; an undo
// that cannot be made at once says so and is finished by the next open; a
// read-only file refuses the edit; a file that cannot be written and one that
// cannot be renamed or removed each say which they are.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "field/gpx_log_import.h"
#include "field/log_book_journal.h"
#include "field/visit_log_file.h"
#include "framework/file_error.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/pocket_query.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};
const std::u16string kLong = std::u16string(150, u'a') + u" of 1A";

std::map<fs::path, std::string> Snapshot(const test::TempFolder& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    files[entry.path().filename()] = folder.Read(entry.path().filename().string());
  return files;
}

// trip.kvlg of two caches that share their first 10 characters, the first
// with a long text: a record file, a whole-codes file and a side file.
fs::path MakeLog(const test::TempFolder& folder) {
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
void ChangeCode(TPDALogFile& log) {
  TPDALogRecord r;
  log.ReadRecord(0, r);
  SetFieldText(r.CacheCode, u"GCNEW");
  log.StoreRecord(0, r, kLong, u"GCNEW");
}

// The edit ended by a kill at the step: the journal and half the edit stand.
void Interrupted(const fs::path& file, int step) {
  test::FaultyLogBookFiles files;
  files.end_at_step = step;
  TPDALogFile log(files);
  ASSERT_TRUE(log.Open(file));
  EXPECT_THROW(ChangeCode(log), test::ProgramEnded);
}

// The log of MakeLog opened through the double, with the folder as it was.
struct TOpenedLog {
  test::TempFolder folder;
  fs::path file = MakeLog(folder);
  std::map<fs::path, std::string> before = Snapshot(folder);
  test::FaultyLogBookFiles files;
  TPDALogFile log{files};
  TOpenedLog() { EXPECT_TRUE(log.Open(file)); }
};

// A journal cut short or changed is no journal to undo by: the log is not
// opened, the message names the journal, and the journal and every file stay.
TEST(LogBookJournal, AJournalThatFailsItsCheckKeepsTheLogClosed) {
  const struct {
    const char* what;
    std::function<std::string(std::string)> damage;
  } damages[] = {
      {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
      {"a byte changed", [](std::string bytes) { bytes[bytes.size() / 2] ^= 0x20; return bytes; }},
      {"empty", [](std::string) { return std::string(); }},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    test::TempFolder folder;
    const fs::path file = MakeLog(folder);
    Interrupted(file, 6);
    const fs::path journal = JournalFileName(file);
    ASSERT_TRUE(fs::exists(journal));
    folder.Write(journal.filename().string(), d.damage(folder.Read(journal.filename().string())));
    const auto before = Snapshot(folder);
    TPDALogFile log;
    try {
      log.Open(file);
      ADD_FAILURE() << "opened";
    } catch (const FileException& e) {
      EXPECT_EQ(journal, e.path());
      EXPECT_EQ("The log book " + file.string() + " is not opened: the journal " + journal.string() +
                    " of an interrupted edit cannot be read or is damaged. The journal is kept.",
                std::string(e.what()));
    }
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(before, Snapshot(folder));
  }
}

// A journal's temporary without a journal: the edit never began; the next
// open removes it and finds everything as it was.
TEST(LogBookJournal, AJournalCutOffWhileWrittenChangedNothing) {
  test::TempFolder folder;
  const fs::path file = MakeLog(folder);
  const auto before = Snapshot(folder);
  Interrupted(file, 1);
  EXPECT_TRUE(fs::exists(JournalTemporaryName(file)));
  EXPECT_FALSE(fs::exists(JournalFileName(file)));
  TPDALogFile log;
  ASSERT_TRUE(log.Open(file));
  EXPECT_EQ(before, Snapshot(folder));
}

// Files that a failed edit had already put in place and that another program
// then holds: the edit cannot be undone at once. The message says where it
// stopped and that the next open undoes it (never "Nothing was changed"); the
// log is closed, the journal kept; once the files are free, the next open
// finds everything as it was.
TEST(LogBookJournal, AnUndoThatCannotBeMadeAtOnceIsMadeByTheNextOpen) {
  TOpenedLog opened;
  const test::TempFolder& folder = opened.folder;
  const fs::path& file = opened.file;
  test::FaultyLogBookFiles& files = opened.files;
  TPDALogFile& log = opened.log;
  const auto& before = opened.before;
  // The new side file is put in place first and then held; the whole-codes
  // file cannot be replaced.
  const fs::path side = folder / "trip.kvlg.GCNEW.txt", codes = folder / "trip.kvlg.codes";
  files.held_once_placed.insert(side);
  files.held.insert(codes);
  try {
    ChangeCode(log);
    ADD_FAILURE() << "changed";
  } catch (const LogBookUndoPendingException& e) {
    EXPECT_EQ(codes, e.path());
    EXPECT_EQ("The edit stopped at the file " + codes.string() +
                  " and could not be undone at once. It will be undone when the log book " + file.string() +
                  " is next opened.",
              std::string(e.what()));
  }
  EXPECT_FALSE(log.IsOpen());
  EXPECT_TRUE(fs::exists(JournalFileName(file)));
  // Still held: the log is not opened, naming the held file.
  try {
    log.Open(file);
    ADD_FAILURE() << "opened";
  } catch (const FileException& e) {
    EXPECT_EQ(side, e.path());
    EXPECT_NE(std::string::npos, std::string(e.what()).find("cannot be undone now")) << e.what();
  }
  files.Clear();
  ASSERT_TRUE(log.Open(file));
  EXPECT_EQ(before, Snapshot(folder));
  EXPECT_EQ(kLong, log.FullLogText([&] { TPDALogRecord r; log.ReadRecord(0, r); return r; }(), 0));
}

// A file that cannot be written and a file that cannot be renamed or
// removed each name themselves with their own text; nothing changes.
TEST(LogBookJournal, AFileNotWrittenAndAFileNotMovedSayWhichTheyAre) {
  const struct {
    const char* what;
    bool held;  // else unwritable
    const char* file;
    std::string text;
  } cases[] = {
      {"the whole-codes file cannot be written", false, "trip.kvlg.codes",
       " cannot be written (the disk may be full or the folder write-protected). Nothing was changed."},
      {"the side file cannot be written", false, "trip.kvlg.GCNEW.txt",
       " cannot be written (the disk may be full or the folder write-protected). Nothing was changed."},
      {"the whole-codes file is held open", true, "trip.kvlg.codes",
       " cannot be renamed or removed (another program may hold it open). Nothing was changed."},
      {"the old side file is held open", true, "trip.kvlg.GCLONGCODE.txt",
       " cannot be renamed or removed (another program may hold it open). Nothing was changed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TOpenedLog opened;
    const test::TempFolder& folder = opened.folder;
    test::FaultyLogBookFiles& files = opened.files;
    TPDALogFile& log = opened.log;
    const auto& before = opened.before;
    (c.held ? files.held : files.unwritable).insert(folder / c.file);
    try {
      ChangeCode(log);
      ADD_FAILURE() << "changed";
    } catch (const FileException& e) {
      EXPECT_EQ(folder / c.file, e.path());
      EXPECT_EQ("The file " + (folder / c.file).string() + c.text, std::string(e.what()));
    }
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(before, Snapshot(folder));
  }
}

// A read-only record file, whole-codes file or side file refuses the edit
// before anything changes, naming the file; nothing is put beside it.
TEST(LogBookJournal, AReadOnlyFileRefusesTheEdit) {
  for (const char* name : {"trip.kvlg", "trip.kvlg.codes", "trip.kvlg.GCLONGCODE.txt"}) {
    SCOPED_TRACE(name);
    test::TempFolder folder;
    const fs::path file = MakeLog(folder);
    TPDALogFile log;
    ASSERT_TRUE(log.Open(file));
    const fs::path protected_file = folder / name;
    fs::permissions(protected_file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto before = Snapshot(folder);
    try {
      ChangeCode(log);
      ADD_FAILURE() << "changed";
    } catch (const FileException& e) {
      EXPECT_EQ(protected_file, e.path());
      EXPECT_EQ("The file " + protected_file.string() + " is read-only, so the edit was not made. Nothing was changed.",
                std::string(e.what()));
    }
    EXPECT_EQ(before, Snapshot(folder));
    fs::permissions(protected_file, fs::perms::owner_write, fs::perm_options::add);
    ChangeCode(log);
    for (const auto& [n, bytes] : Snapshot(folder))
      EXPECT_TRUE(n == "trip.kvlg" || n == "trip.kvlg.codes" || n == "trip.kvlg.GCNEW.txt") << n;
  }
}

}  // namespace
}  // namespace zelkor
