// Two log book objects on one folder, as two devices or two users on a shared
// card or folder: every edit of one is seen by the other's next command, a
// store goes into the record of its code wherever the other moved it, an edit
// planned before the other changed the files is refused, and a record file
// another program is writing (no whole number of records) is never written.
// A random sequence of both against a model of the visits, a map of code to
// visit, in which every answer of either object must agree with the model.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "field/field_notes.h"
#include "field/log_book/log_book_file_stamp.h"
#include "field/log_book/log_book_files.h"
#include "field/log_book/visit_log_file.h"
#include "field/visit_time.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/edit_time.h"

#ifdef _WIN32
#include <windows.h>
#undef CreateFile
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace zelkor {
namespace {

namespace fs = std::filesystem;

using test::kNow;

// What the user typed for a cache.
struct Visit {
  int32_t log_type = 0, rating = kDefaultRating, flag = 0;
  std::u16string text;
  bool operator==(const Visit&) const = default;
};

void PrintTo(const Visit& v, std::ostream* os) {
  *os << "(type " << v.log_type << ", rating " << v.rating << ", flag " << v.flag << ", \"" << Utf16ToUtf8(v.text)
      << "\")";
}

Visit VisitOf(TPDALogFile& log, int32_t index) {
  TPDALogRecord record;
  EXPECT_TRUE(log.ReadRecord(index, record)) << index;
  return {record.LogType, record.Rating, record.Flag, log.FullLogText(record, index)};
}

void PutVisit(TPDALogRecord& record, const Visit& visit) {
  record.LogType = visit.log_type;
  record.Rating = visit.rating;
  record.Flag = visit.flag;
  SetFieldText(record.LogText, visit.text);
}

// Stores the visit into the record of the whole code, found now.
void StoreVisit(TPDALogFile& log, std::u16string_view code, const Visit& visit) {
  const int32_t index = log.FindCode(code, -1);
  ASSERT_GE(index, 0) << Utf16ToUtf8(code);
  TPDALogRecord record;
  ASSERT_TRUE(log.ReadRecord(index, record));
  PutVisit(record, visit);
  log.StoreRecord(index, record, visit.text);
}

// Everything a command can ask of the log book, in record order: what a
// log book opened anew answers is the reference.
struct LogView {
  std::vector<TLogRecordBytes> records;
  std::vector<std::optional<std::u16string>> full_codes;
  std::vector<std::u16string> texts;
  std::map<std::u16string, int32_t> found;
  std::u16string refusal;
  bool operator==(const LogView&) const = default;
};

LogView ViewOf(TPDALogFile& log, const std::vector<std::u16string>& sought) {
  LogView view;
  const int32_t n = log.Count();
  for (int32_t i = 0; i < n; ++i) {
    TPDALogRecord record;
    EXPECT_TRUE(log.ReadRecord(i, record)) << i;
    view.records.push_back(EncodeLogRecord(record));
    view.full_codes.push_back(log.FullCode(i));
    view.texts.push_back(log.FullLogText(record, i));
  }
  for (const std::u16string& code : sought) view.found[code] = log.FindCode(code, -1);
  view.refusal = log.FullCodesRefusal();
  return view;
}

class TwoSessions : public ::testing::Test {
 protected:
  void SetUp() override {
    log = folder / "trip.kvlg";
    one.CreateFile(log);
    one.AppendRecord(u"GC1A2B3", kNow);
    one.AppendRecord(u"GCL0000000LONG", kNow);
    one.AppendRecord(u"GC22", kNow);
    StoreVisit(one, u"GCL0000000LONG", kLongVisit);
    ASSERT_TRUE(other.Open(log));
    // The other has read everything once: what it keeps is then the old state.
    ViewOf(other, kSought);
  }

  LogView Fresh() {
    TPDALogFile fresh;
    EXPECT_TRUE(fresh.Open(log));
    return ViewOf(fresh, kSought);
  }

  const Visit kLongVisit = {2, 4, 1, std::u16string(200, u'L')};
  const std::vector<std::u16string> kSought = {u"GC1A2B3", u"GCL0000000LONG", u"GC22",         u"GCNEWBYONE",
                                               u"GCL0000000", u"GCL0000000NEW", u"GC22RENAMED", u"GC5"};
  test::TempFolder folder;
  fs::path log;
  TPDALogFile one, other;
};

// Each edit of one object, then the other's answers are those of a log book
// opened anew: the count, every record, whole code and long text, and the
// searches. The edits change the record file in its place (a store, a code,
// a record moved), at its end, or replace it (a record removed), and add or
// drop the whole-codes file.
TEST_F(TwoSessions, EachEditOfOneIsSeenByTheOthersNextCommand) {
  // Each edit is made twice, by one and then by the other (round 0, 1).
  const struct {
    const char* edit;
    std::function<void(TPDALogFile&, int)> make;
  } edits[] = {
      {"a cache added", [](TPDALogFile& log, int) { log.AppendRecord(u"GCNEWBYONE", kNow); }},
      {"a cache of a long whole code added",
       [](TPDALogFile& log, int) {
         TPDALogRecord record;
         SetFieldText(record.CacheCode, RecordCodeOf(u"GCL0000000NEW"));
         log.AddRecord(record, u"GCL0000000NEW");
       }},
      {"a visit with a long text stored",
       [](TPDALogFile& log, int round) {
         StoreVisit(log, u"GC1A2B3", {1, round, 0, std::u16string(300 + round, u'x')});
       }},
      {"a code changed",
       [](TPDALogFile& log, int round) {
         const std::u16string from = round == 0 ? u"GC22" : u"GC22RENAMED", to = round == 0 ? u"GC22RENAMED" : u"GC22";
         const int32_t at = log.FindCode(from, -1);
         TPDALogRecord record;
         ASSERT_TRUE(log.ReadRecord(at, record));
         const std::u16string text = log.FullLogText(record, at);
         SetFieldText(record.CacheCode, to);
         log.StoreRecord(at, record, text, to);
       }},
      {"a record written in its place, its code cut",
       [](TPDALogFile& log, int round) {
         TPDALogRecord record;
         ASSERT_TRUE(log.ReadRecord(0, record));
         SetFieldText(record.CacheCode, round == 0 ? u"GCL0000000" : u"GCK0000000");
         ASSERT_TRUE(log.WriteRecord(0, record));
       }},
      {"the last record moved to the front",
       [](TPDALogFile& log, int) { ASSERT_TRUE(log.MoveRecord(log.Count() - 1, 0)); }},
      {"a record inserted at the front",
       [](TPDALogFile& log, int) {
         TPDALogRecord record;
         SetFieldText(record.CacheCode, u"GC5");
         ASSERT_TRUE(log.InsertRecord(0, record));
       }},
      {"a whole-log edit",
       [](TPDALogFile& log, int round) {
         TLogBookEdit edit = log.BeginEdit();
         for (TPDALogRecord& record : edit.records) record.Choice2 = 1 + round;
         log.Commit(std::move(edit));
       }},
      {"a record removed",
       [](TPDALogFile& log, int) {
         try {
           ASSERT_TRUE(log.DeleteRecord(0));
         } catch (const FileException&) {
           // Windows renames no file another handle holds open: refused whole.
         }
       }},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.edit);
    for (const int round : {0, 1}) {
      TPDALogFile& editor = round == 0 ? one : other;
      TPDALogFile& reader = round == 0 ? other : one;
      const LogView before = ViewOf(reader, kSought);
      edit.make(editor, round);
      const LogView fresh = Fresh();
      EXPECT_EQ(fresh, ViewOf(reader, kSought));
      EXPECT_EQ(fresh, ViewOf(editor, kSought));
      // Every edit changes what the other answers (a removal may be refused).
      if (std::string(edit.edit) != "a record removed") {
        EXPECT_NE(before, fresh);
      }
    }
  }
}

// The other object found GCNEWBYONE and GCL0000000LONG before one moved
// records: found again by its code, each record takes its visit, and no
// other record changes.
TEST_F(TwoSessions, AVisitGoesIntoTheRecordOfItsCodeWhereverTheOtherPutIt) {
  ASSERT_EQ(1, other.FindCode(u"GCL0000000LONG", -1));
  one.AppendRecord(u"GCNEWBYONE", kNow);
  ASSERT_EQ(3, other.FindCode(u"GCNEWBYONE", -1));
  // The count stays; the places change.
  ASSERT_TRUE(one.MoveRecord(3, 0));
  const Visit visit = {1, 0, 0, u"Found by the other"};
  StoreVisit(other, u"GCNEWBYONE", visit);
  StoreVisit(other, u"GC22", visit);
  TPDALogFile fresh;
  ASSERT_TRUE(fresh.Open(log));
  EXPECT_EQ(visit, VisitOf(fresh, fresh.FindCode(u"GCNEWBYONE", -1)));
  EXPECT_EQ(visit, VisitOf(fresh, fresh.FindCode(u"GC22", -1)));
  EXPECT_EQ(kLongVisit, VisitOf(fresh, fresh.FindCode(u"GCL0000000LONG", -1)));
  EXPECT_EQ(Visit{}, VisitOf(fresh, fresh.FindCode(u"GC1A2B3", -1)));
  EXPECT_EQ(std::optional<std::u16string>(u"GCL0000000LONG"), fresh.FullCode(fresh.FindCode(u"GCL0000000LONG", -1)));
}

// An edit of the whole log book (an import) planned before the other object
// changed the files would write the records as they were: it is refused,
// naming the log, and every file stays as the other left it.
TEST_F(TwoSessions, AnEditPlannedBeforeTheOtherChangedTheFilesIsRefused) {
  TLogBookEdit edit = one.BeginEdit();
  edit.records[1].Rating = 0;
  StoreVisit(other, u"GC22", {3, 1, 0, u"Stored meanwhile"});
  const auto files = test::FolderFiles(folder.path());
  try {
    one.Commit(std::move(edit));
    ADD_FAILURE() << "the edit planned on the old files was made";
  } catch (const FileException& e) {
    EXPECT_EQ(log, e.path());
  }
  EXPECT_EQ(files, test::FolderFiles(folder.path()));
  // Planned anew, it is made.
  edit = one.BeginEdit();
  edit.records[1].Rating = 0;
  one.Commit(std::move(edit));
  EXPECT_EQ(0, VisitOf(other, 1).rating);
  EXPECT_EQ(u"Stored meanwhile", VisitOf(other, 2).text);
}

// Another program writing the record file (a record half written), or
// damage: the whole records are read and stored in their places, and no edit
// that adds or removes records is made (it would write over the partial
// record or drop it) until the file ends on a whole record again.
TEST_F(TwoSessions, APartialRecordAtTheEndIsNeverWrittenOverNorDropped) {
  folder.Write("in.txt", "GCNEWBYNOTE,2011-11-28T10:05:00Z,Found it,\"new\"\r\n");
  const std::string whole = folder.Read("trip.kvlg");
  const std::string partial(100, 'Z');
  {
    std::ofstream tail(log, std::ios::binary | std::ios::app);
    tail << partial;
  }
  const struct {
    const char* edit;
    std::function<void()> make;
    bool made;
  } edits[] = {
      {"a visit stored", [&] { StoreVisit(one, u"GC22", {1, 0, 0, u"x"}); }, true},
      {"a record written in its place",
       [&] {
         TPDALogRecord record;
         ASSERT_TRUE(one.ReadRecord(0, record));
         record.Flag = 1;
         ASSERT_TRUE(one.WriteRecord(0, record));
       },
       true},
      {"a whole-log edit in place",
       [&] {
         TLogBookEdit edit = one.BeginEdit();
         edit.records[2].Choice3 = 4;
         one.Commit(std::move(edit));
       },
       true},
      {"a cache added",
       [&] {
         TPDALogRecord record;
         SetFieldText(record.CacheCode, u"GCNEWBYONE");
         one.AddRecord(record, u"GCNEWBYONE");
       },
       false},
      {"a cache appended", [&] { EXPECT_EQ(-1, one.AppendRecord(u"GCNEWBYONE", kNow)); }, false},
      {"a record removed", [&] { one.DeleteRecord(0); }, false},
      {"a record inserted",
       [&] {
         TPDALogRecord record;
         one.InsertRecord(0, record);
       },
       false},
      {"field notes adding a cache",
       [&] { ImportFieldNotes(one, folder / "in.txt", folder.path(), ShiftByMinutes(0)); },
       false},
      {"a whole-log edit adding a record",
       [&] {
         TLogBookEdit edit = one.BeginEdit();
         edit.Append(TPDALogRecord{}, u"");
         one.Commit(std::move(edit));
       },
       false},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.edit);
    const auto files = test::FolderFiles(folder.path());
    try {
      edit.make();
    } catch (const FileException& e) {
      EXPECT_FALSE(edit.made);
      EXPECT_EQ(log, e.path());
      // Named as a file that does not end on a whole record, not as a full disk.
      EXPECT_NE(FileNotWrittenMessage(log), e.what());
    }
    const std::string now = folder.Read("trip.kvlg");
    EXPECT_EQ(whole.size() + partial.size(), now.size());
    EXPECT_EQ(partial, now.substr(whole.size()));
    if (edit.made) {
      EXPECT_NE(files, test::FolderFiles(folder.path()));
    } else {
      EXPECT_EQ(files, test::FolderFiles(folder.path()));
    }
    EXPECT_EQ(3, other.Count());
    EXPECT_EQ(1, other.FindCode(u"GCL0000000LONG", -1));
  }
  EXPECT_EQ(u"x", VisitOf(other, 2).text);
  // Whole again: records are added.
  folder.Write("trip.kvlg", folder.Read("trip.kvlg").substr(0, whole.size()));
  EXPECT_EQ(3, one.AppendRecord(u"GCNEWBYONE", kNow));
  EXPECT_EQ(3, other.FindCode(u"GCNEWBYONE", -1));
}

#ifndef _WIN32
// A log of short codes only has no whole-codes file, so only the record
// file's own status tells that the other removed a record (Windows refuses to
// put a new record file in the place of one another program holds open). The
// visit stored afterwards goes into the one record of its code, and no
// record appears beyond the file's new end.
TEST(LogBookTwoSessionsShortCodes, AVisitAfterTheOtherRemovedARecordGoesIntoTheRecordOfItsCode) {
  test::TempFolder folder;
  const fs::path log = folder / "trip.kvlg";
  TPDALogFile one, other;
  one.CreateFile(log);
  for (const char16_t* code : {u"GC1", u"GC2", u"GC3"}) one.AppendRecord(code, kNow);
  ASSERT_TRUE(other.Open(log));
  ASSERT_EQ(2, other.FindCode(u"GC3", -1));
  ASSERT_FALSE(fs::exists(FullCodesFileName(log)));
  ASSERT_TRUE(one.DeleteRecord(0));
  const Visit visit = {1, 4, 0, u"After the removal"};
  StoreVisit(other, u"GC3", visit);
  TPDALogFile fresh;
  ASSERT_TRUE(fresh.Open(log));
  ASSERT_EQ(2, fresh.Count());
  EXPECT_EQ(1, fresh.FindCode(u"GC3", -1));
  EXPECT_EQ(visit, VisitOf(fresh, 1));
  EXPECT_EQ(Visit{}, VisitOf(fresh, 0));
}
#endif

// Both objects edit in turn at random; after each edit, both answer as the
// model says: each code of the model found with its visit, every other code
// not found, the count the model's.
// Many questions made one command (as an import asks them): the record
// file is asked its size once, and every edit of the command's own counts at
// once, whichever way it writes (a record added, removed, put between, moved,
// a long text, records added at once); the other's append counts from the
// next command on.
TEST_F(TwoSessions, WithinOneCommandItsOwnEditsCountAtOnce) {
  TPDALogRecord record;
  ASSERT_TRUE(one.ReadRecord(0, record));
  // Windows replaces no file another program holds open (a record removed).
  other.CloseFile();
  {
    const TPDALogFile::TCommand command(one);
    ASSERT_EQ(3, one.Count());
    const struct {
      const char* edit;
      std::function<void()> make;
      int32_t count;
    } edits[] = {
        {"a cache added", [&] { one.AppendRecord(u"GC5", kNow); }, 4},
        {"a record removed", [&] { one.DeleteRecord(0); }, 3},
        {"a record put between", [&] { one.InsertRecord(1, record); }, 4},
        {"a record moved", [&] { one.MoveRecord(3, 0); }, 4},
        {"a long text", [&] { one.SaveLongText(u"GC22", std::u16string(300, u'x')); }, 4},
        {"two records added at once",
         [&] {
           TPDALogRecord added;
           SetFieldText(added.CacheCode, u"GC6");
           one.StoreRecords({}, {{added, u"GC6", u"new"}, {added, u"GC6", u"newer"}});
         },
         6},
    };
    for (const auto& edit : edits) {
      edit.make();
      EXPECT_EQ(edit.count, one.Count()) << edit.edit;
      EXPECT_TRUE(one.ReadRecord(edit.count - 1, record)) << edit.edit;
      EXPECT_FALSE(one.ReadRecord(edit.count, record)) << edit.edit;
    }
    ASSERT_TRUE(other.Open(log));
    ASSERT_EQ(6, other.Count());
    other.AppendRecord(u"GC7", kNow);
  }
  EXPECT_EQ(7, one.Count());
  EXPECT_EQ(6, one.FindCode(u"GC7", -1));
}

// The file steps on the real files, with the files' times as a file system
// gives them whose clock steps seldom (FAT's write times step by two seconds
// and it keeps no change time): two writes within one step leave them as they
// were. Here they never move.
class FrozenTimesFiles final : public TLogBookFiles {
 public:
  TLogBookFileStamp Stamp(const fs::path& file) override {
    TLogBookFileStamp stamp = TLogBookFiles::Stamp(file);
    stamp.time = stamp.change_time = 0;
    return stamp;
  }
};

// Two programs on a card whose times do not tell one write from the next:
// edits that keep the record file's size (a code changed, a record moved)
// are seen by the other's next command all the same, from the count of edits
// the lock file keeps, and the other's visit lands on the record of its code.
TEST(LogBookTwoSessions, EditsInPlaceAreSeenWhereTheFilesTimesDoNotMove) {
  test::TempFolder folder;
  const fs::path log = folder / "trip.kvlg";
  FrozenTimesFiles files;
  TPDALogFile one(files), other(files);
  one.CreateFile(log);
  for (const char16_t* code : {u"GC1", u"GC2", u"GC3"}) one.AppendRecord(code, kNow);
  ASSERT_TRUE(other.Open(log));
  ASSERT_EQ(0, other.FindCode(u"GC1", -1));
  TPDALogRecord record;
  ASSERT_TRUE(one.ReadRecord(0, record));
  SetFieldText(record.CacheCode, u"GC9");
  one.StoreRecord(0, record, u"", u"GC9");
  EXPECT_EQ(-1, other.FindCode(u"GC1", -1));
  EXPECT_EQ(0, other.FindCode(u"GC9", -1));
  ASSERT_TRUE(one.MoveRecord(2, 0));
  EXPECT_EQ(1, other.FindCode(u"GC9", -1));
  const Visit visit = {1, 4, 0, u"Found on the card"};
  StoreVisit(other, u"GC9", visit);
  TPDALogFile fresh;
  ASSERT_TRUE(fresh.Open(log));
  EXPECT_EQ(1, fresh.FindCode(u"GC9", -1));
  EXPECT_EQ(visit, VisitOf(fresh, 1));
  EXPECT_EQ(Visit{}, VisitOf(fresh, 0));
  EXPECT_EQ(Visit{}, VisitOf(fresh, 2));
}

// Waits until the clock the system stamps files with shows a time after the
// file's last write (on Linux it steps by a few milliseconds): a write from
// then on gives the file a change time of its own.
void WaitForTheClockToPass(const fs::path& file) {
  const fs::path probe = file.parent_path() / "clock";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  do {
    std::ofstream(probe) << "tick";
  } while (fs::last_write_time(probe) <= fs::last_write_time(file) && std::chrono::steady_clock::now() < until);
  fs::remove(probe);
}

// Gives the file a write time its stamp showed, to the system's finest step
// (the C runtime's time calls on Windows set whole seconds).
void SetWriteTime(const fs::path& file, std::int64_t time) {
#ifdef _WIN32
  const HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, handle);
  const FILETIME written = {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
  EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &written));
  CloseHandle(handle);
#else
  const timespec times[2] = {{0, UTIME_OMIT}, {time / 1000000000, time % 1000000000}};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, file.c_str(), times, 0));
#endif
  ASSERT_EQ(time, StampOf(file).time);
}

// Another tool rewrote the record file in its place and gave it back its old
// write time (a restore that keeps times, of a copy holding the records in
// another order): of the file's status only its change time tells, which the
// system sets at every write. A visit stored by code lands on the record of
// that code as the file now holds it.
TEST(LogBookOtherTools, AVisitStoredAfterARestoreThatKeptTheTimesLandsOnItsCode) {
  test::TempFolder folder;
  const fs::path log = folder / "trip.kvlg";
  TPDALogFile one;
  one.CreateFile(log);
  for (const char16_t* code : {u"GC1", u"GC2", u"GC3"}) one.AppendRecord(code, kNow);
  ASSERT_EQ(0, one.FindCode(u"GC1", -1));
  const std::string bytes = folder.Read("trip.kvlg");
  const std::int64_t written = StampOf(log).time;
  const std::string reordered = bytes.substr(2 * kLogRecordSize) + bytes.substr(kLogRecordSize, kLogRecordSize) +
                                bytes.substr(0, kLogRecordSize);
  WaitForTheClockToPass(log);
  {
    std::fstream file(log, std::ios::in | std::ios::out | std::ios::binary);
    file.write(reordered.data(), static_cast<std::streamsize>(reordered.size()));
  }
  SetWriteTime(log, written);
  ASSERT_EQ(reordered, folder.Read("trip.kvlg"));
  const Visit visit = {1, 4, 0, u"Found after the restore"};
  StoreVisit(one, u"GC1", visit);
  TPDALogFile fresh;
  ASSERT_TRUE(fresh.Open(log));
  EXPECT_EQ(2, fresh.FindCode(u"GC1", -1));
  EXPECT_EQ(0, fresh.FindCode(u"GC3", -1));
  EXPECT_EQ(visit, VisitOf(fresh, 2));
  EXPECT_EQ(Visit{}, VisitOf(fresh, 0));
}

#ifndef _WIN32
// Another log of the same size renamed into the log's place (made elsewhere
// and moved over it, its write time the old one's; Windows renames nothing
// over a file another program holds open): find, store and a fresh open see
// the new file's records, and the visit lands on the one of its code.
TEST(LogBookOtherTools, AnotherLogRenamedIntoItsPlaceIsTheOneFoundAndStoredInto) {
  test::TempFolder folder;
  const fs::path log = folder / "trip.kvlg", copy = folder / "elsewhere" / "trip.kvlg";
  fs::create_directory(folder / "elsewhere");
  TPDALogFile one;
  one.CreateFile(log);
  for (const char16_t* code : {u"GC1", u"GC2", u"GC3"}) one.AppendRecord(code, kNow);
  {
    TPDALogFile maker;
    maker.CreateFile(copy);
    for (const char16_t* code : {u"GC7", u"GC8", u"GC9"}) maker.AppendRecord(code, kNow);
  }
  ASSERT_EQ(1, one.FindCode(u"GC2", -1));
  ASSERT_EQ(fs::file_size(log), fs::file_size(copy));
  SetWriteTime(copy, StampOf(log).time);
  fs::rename(copy, log);
  EXPECT_EQ(-1, one.FindCode(u"GC2", -1));
  const Visit visit = {2, 1, 0, u"Not found in the new log"};
  StoreVisit(one, u"GC8", visit);
  TPDALogRecord record;
  ASSERT_TRUE(one.ReadRecord(1, record));
  EXPECT_EQ(u"GC8", FieldText(record.CacheCode));
  EXPECT_EQ(visit, VisitOf(one, 1));
  TPDALogFile fresh;
  ASSERT_TRUE(fresh.Open(log));
  ASSERT_EQ(3, fresh.Count());
  EXPECT_EQ(1, fresh.FindCode(u"GC8", -1));
  EXPECT_EQ(-1, fresh.FindCode(u"GC2", -1));
  EXPECT_EQ(visit, VisitOf(fresh, 1));
  EXPECT_EQ(Visit{}, VisitOf(fresh, 0));
}
#endif

// A seed a case, so that the cases can run side by side (under Wine each
// seed takes seconds).
class LogBookTwoSessionsSeeds : public ::testing::TestWithParam<uint32_t> {};

TEST_P(LogBookTwoSessionsSeeds, RandomEditsOfBothAgreeWithTheModel) {
  // Short codes, whole codes longer than a record holds that share their
  // first 10 characters, and that start alone.
  const std::u16string codes[] = {u"GC1",           u"GC2",           u"GC3",         u"GCL0000000LONG",
                                  u"GCL0000000TWO", u"GCL0000000",    u"GCNEWBYONE",  u"GCW0000000WHOLE"};
  const uint32_t seed = GetParam();
  std::mt19937 random(seed);
  test::TempFolder folder;
  const fs::path log = folder / "trip.kvlg";
  TPDALogFile sessions[2];
  sessions[0].CreateFile(log);
  ASSERT_TRUE(sessions[1].Open(log));
  std::map<std::u16string, Visit> model;
  const auto randomVisit = [&] {
    Visit visit{static_cast<int32_t>(random() % 10), static_cast<int32_t>(random() % 5),
                static_cast<int32_t>(random() % 2), u""};
    const size_t length = random() % 3 == 0 ? 130 + random() % 200 : random() % 40;
    while (visit.text.size() < length) visit.text += Cp1252ToUtf16(std::to_string(random() % 1000)) + u" ";
    return visit;
  };
  for (int step = 0; step < 100; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    TPDALogFile& log_book = sessions[random() % 2];
    const std::u16string& code = codes[random() % std::size(codes)];
    const bool known = model.count(code) > 0;
    // Every record's whole code is known (each edit keeps it), so that
    // codes of one start are told apart.
    switch (random() % 6) {
      case 0:
      case 1:  // a cache added, or a visit stored into its record
        if (!known) {
          TPDALogRecord record;
          SetFieldText(record.CacheCode, RecordCodeOf(code));
          record.Rating = kDefaultRating;
          ASSERT_GE(log_book.AddRecord(record, code), 0);
          model[code] = Visit{};
        } else {
          const Visit visit = randomVisit();
          StoreVisit(log_book, code, visit);
          model[code] = visit;
        }
        break;
      case 2: {  // a code changed to one not in the log
        if (model.empty() || known) break;
        const std::u16string from = std::next(model.begin(), random() % model.size())->first;
        const int32_t at = log_book.FindCode(from, -1);
        ASSERT_GE(at, 0);
        TPDALogRecord record;
        ASSERT_TRUE(log_book.ReadRecord(at, record));
        const std::u16string text = log_book.FullLogText(record, at);
        SetFieldText(record.CacheCode, RecordCodeOf(code));
        log_book.StoreRecord(at, record, text, code);
        model[code] = model[from];
        model.erase(from);
        break;
      }
      case 3: {  // a record removed (Windows: refused while the other holds the file)
        if (!known) break;
        const int32_t at = log_book.FindCode(code, -1);
        ASSERT_GE(at, 0);
        try {
          ASSERT_TRUE(log_book.DeleteRecord(at));
          model.erase(code);
        } catch (const FileException&) {
        }
        break;
      }
      case 4: {  // records moved: the visits stay with their codes
        const int32_t n = log_book.Count();
        if (n > 1) {
          ASSERT_TRUE(log_book.MoveRecord(static_cast<int32_t>(random() % n), static_cast<int32_t>(random() % n)));
        }
        break;
      }
      case 5: {  // a whole-log edit storing a visit, as an import does
        if (!known) break;
        TLogBookEdit edit = log_book.BeginEdit();
        const int32_t at = log_book.FindCode(code, -1);
        ASSERT_GE(at, 0);
        const Visit visit = randomVisit();
        PutVisit(edit.records[static_cast<size_t>(at)], visit);
        edit.texts[static_cast<size_t>(at)] = visit.text;
        log_book.Commit(std::move(edit));
        model[code] = visit;
        break;
      }
    }
    for (TPDALogFile& session : sessions) {
      ASSERT_EQ(static_cast<int32_t>(model.size()), session.Count());
      for (const std::u16string& sought : codes) {
        const int32_t at = session.FindCode(sought, -1);
        const auto kept = model.find(sought);
        if (kept == model.end()) {
          EXPECT_EQ(-1, at) << Utf16ToUtf8(sought);
          continue;
        }
        ASSERT_GE(at, 0) << Utf16ToUtf8(sought);
        EXPECT_EQ(kept->second, VisitOf(session, at)) << Utf16ToUtf8(sought);
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Seeds, LogBookTwoSessionsSeeds, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace zelkor
