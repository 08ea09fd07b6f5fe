// The journal's refusals and the messages of an edit that could not be made:
// a journal that cannot be trusted keeps the log closed and is kept; an undo
// that cannot be made at once says so and is finished by the next open; a
// read-only file refuses the edit; a file that cannot be written and one that
// cannot be renamed or removed each say which they are.
#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "field/gpx_log_import.h"
#include "field/log_book/log_book_journal.h"
#include "field/log_book/visit_log_file.h"
#include "framework/file_error.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/journal_bytes.h"
#include "tests/logger/journal_test_log.h"
#include "tests/logger/pocket_query.h"

#ifndef _WIN32
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using namespace test::journal_test_log;

// The log of MakeLog opened through the double, with the folder as it was.
struct TOpenedLog {
  test::TempFolder folder;
  fs::path file = MakeLog(folder);
  std::map<fs::path, std::string> before = Snapshot(folder);
  test::FaultyLogBookFiles files;
  TPDALogFile log{files};
  TOpenedLog() { EXPECT_TRUE(log.Open(file)); }
};

// The open of the log refused: its message, the file it names checked.
std::string RefusedOpen(TPDALogFile& log, const fs::path& file, const fs::path& named) {
  try {
    log.Open(file);
    ADD_FAILURE() << "opened";
  } catch (const FileException& e) {
    EXPECT_EQ(named, e.path());
    return e.what();
  }
  return {};
}

// A journal cut short or changed, or whose state byte (which its check leaves
// out) says neither "under way" nor "made", is no journal to undo or finish
// by: the log is not opened, the message names the journal, and the journal
// and every file stay.
TEST(LogBookJournal, AJournalDamagedOrOfNoKnownStateKeepsTheLogClosed) {
  // The state byte follows the journal's first line.
  const size_t state = std::string_view("ZELKOR LOG BOOK JOURNAL 2\r\n").size();
  const auto with_state = [&](char value) {
    return [=](std::string bytes) {
      bytes[state] = value;
      return bytes;
    };
  };
  const struct {
    const char* what;
    std::function<std::string(std::string)> damage;
  } damages[] = {
      {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
      {"a byte changed", [](std::string bytes) { bytes[bytes.size() / 2] ^= 0x20; return bytes; }},
      {"empty", [](std::string) { return std::string(); }},
      {"state 0", with_state(0)},
      {"state 3", with_state(3)},
      {"state 0xFF", with_state('\xFF')},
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
    EXPECT_EQ("The log book " + file.string() + " is not opened: the journal " + journal.string() +
                  " of an interrupted edit cannot be read or is damaged. The journal is kept.",
              RefusedOpen(log, file, journal));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(before, Snapshot(folder));
  }
}

// An edit of an earlier build cut off by a kill left a journal of version 1
// (no state byte: always an edit under way; no entry for a removal, whose
// file it kept as old bytes) and the files as far as the edit came: a record
// of the record file changed and one appended, the whole-codes file replaced
// with its new content still staged beside it, the new side file in place and
// the old one removed. The open undoes it as that build would: every file as
// it was, and nothing of the edit left over.
TEST(LogBookJournal, AJournalOfTheEarlierBuildIsUndone) {
  test::TempFolder folder;
  const fs::path file = MakeLog(folder);
  const auto before = Snapshot(folder);
  const std::string record = folder.Read("trip.kvlg"), codes = folder.Read("trip.kvlg.codes"),
                    side = folder.Read("trip.kvlg.GCLONGCODE.txt");
  ASSERT_EQ(2 * kLogRecordSize, record.size());
  ASSERT_FALSE(codes.empty());
  // The second record's first 40 bytes, as the journal keeps them.
  const size_t at = kLogRecordSize;
  std::string changed = record;
  changed.replace(at, 40, std::string(40, 'x'));
  changed += std::string(kLogRecordSize, 'y');
  folder.Write("trip.kvlg", changed);
  folder.Write("trip.kvlg.codes", "GCNEW\r\n");
  folder.Write("trip.kvlg.codes.1.new", "GCNEW\r\n");
  folder.Write("trip.kvlg.GCNEW.txt", "the new side file\r\n");
  fs::remove(folder / "trip.kvlg.GCLONGCODE.txt");
  folder.Write("trip.kvlg-journal",
               test::JournalBytes(
                   1, 0,
                   {{.kind = 2, .old_bytes = record.substr(at, 40), .old_size = record.size(), .offset = at},
                    {.kind = 0, .file = u".codes", .staged = u".codes.1.new", .old_bytes = codes},
                    {.kind = 1, .file = u".GCNEW.txt", .staged = u".GCNEW.txt.1.new"},
                    {.kind = 0, .file = u".GCLONGCODE.txt", .staged = u".GCLONGCODE.txt.1.new", .old_bytes = side}}));
  TPDALogFile log;
  ASSERT_TRUE(log.Open(file));
  EXPECT_EQ(before, Snapshot(folder));
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  EXPECT_EQ(kLong, log.FullLogText(r, 0));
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

// What a journal holds reads back identical for random entries (names of any
// character a file name may hold, bytes of every value, empty and long);
// any one byte changed, but the state byte, makes it no journal; the state
// byte says under way or made, nothing else.
TEST(LogBookJournal, WhatIsWrittenReadsBackAndAnyOtherChangeIsRefused) {
  std::mt19937_64 random(20261217);
  const auto pick = [&](uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(random); };
  const fs::path log = fs::path("book") / "trip.kvlg";
  const auto name = [&] {
    std::u16string suffix = u".";
    for (uint64_t n = pick(12); n > 0; --n) {
      char16_t c = static_cast<char16_t>(32 + pick(0xFFFF - 32));
      if (c == u'/' || c == u'\\' || c == u':') c = u'x';
      // A name holds a character of two halves whole.
      if (c >= 0xD800 && c <= 0xDFFF) {
        suffix += u"\U0001F600";
        continue;
      }
      suffix += c;
    }
    return suffix;
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<TJournalEntry> entries(pick(4) + 1);
    for (TJournalEntry& entry : entries) {
      entry.kind = static_cast<TJournalEntry::Kind>(pick(4));
      entry.file = log.parent_path() / fs::path(u"trip.kvlg" + (pick(4) == 0 ? u"" : name()));
      if (entry.kind != TJournalEntry::Patch)
        entry.staged = log.parent_path() / fs::path(u"trip.kvlg" + name() + u".1.new");
      if (entry.kind != TJournalEntry::Absent) {
        entry.old_bytes.resize(pick(3) == 0 ? 0 : pick(2000));
        for (char& c : entry.old_bytes) c = static_cast<char>(pick(256));
      }
      if (entry.kind == TJournalEntry::Patch) {
        entry.offset = pick(1u << 20);
        entry.old_size = entry.offset + entry.old_bytes.size() + pick(100);
      }
    }
    const std::string bytes = EncodeJournal(log, entries);
    const std::optional<TJournal> read = DecodeJournal(log, bytes);
    ASSERT_TRUE(read.has_value()) << round;
    EXPECT_FALSE(read->made);
    ASSERT_EQ(entries.size(), read->entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      const TJournalEntry &a = entries[i], &b = read->entries[i];
      EXPECT_TRUE(a.kind == b.kind && a.file == b.file && a.staged == b.staged && a.old_bytes == b.old_bytes &&
                  a.offset == b.offset && a.old_size == b.old_size)
          << round << " " << i;
    }
    const size_t at = pick(bytes.size());
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ (1 + pick(255)));
    const std::optional<TJournal> damaged = DecodeJournal(log, changed);
    if (at == 27 && (changed[at] == 1 || changed[at] == 2)) {
      ASSERT_TRUE(damaged.has_value());
      EXPECT_EQ(changed[at] == 2, damaged->made);
    } else {
      EXPECT_FALSE(damaged.has_value()) << round << " byte " << at;
    }
  }
}

// A journal of one entry naming the file by the suffix after the log's own
// name: names no encoder of the program would write.
std::string JournalNaming(const std::u16string& suffix) {
  return test::JournalBytes(2, 1, {{.kind = 0, .file = suffix, .staged = u".1.new", .old_bytes = "evil"}});
}

// A name in a journal leads to a file of its own log book beside it, never
// to another folder or a stream of a file: a journal naming one is damaged,
// and no file outside is ever written or removed.
TEST(LogBookJournal, AJournalNamingAFileOutsideItsFolderIsRefused) {
  test::TempFolder folder;
  fs::create_directories(folder / "inner");
  const fs::path log = folder / "inner" / "trip.kvlg";
  std::ofstream(log, std::ios::binary).flush();
  // The fixture itself is a journal the program reads.
  ASSERT_TRUE(DecodeJournal(log, JournalNaming(u".codes")).has_value());
  for (const std::u16string suffix : {u".\\..\\..\\evil.txt", u"./../evil.txt", u".codes:stream", u".\x01"}) {
    SCOPED_TRACE(Utf16ToUtf8(suffix));
    const std::string bytes = JournalNaming(suffix);
    EXPECT_FALSE(DecodeJournal(log, bytes).has_value());
    folder.Write("inner/trip.kvlg-journal", bytes);
    TPDALogFile opened;
    try {
      opened.Open(log);
      ADD_FAILURE() << "opened";
    } catch (const FileException& e) {
      EXPECT_EQ(JournalFileName(log), e.path());
    }
    EXPECT_EQ(bytes, folder.Read("inner/trip.kvlg-journal"));
    EXPECT_FALSE(fs::exists(folder / "evil.txt"));
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "evil.txt"));
  }
}

// A new log over the name of one whose edit awaits its undo (the files it
// must put back are held): refused while the undo cannot be made, the
// journal kept; once they are free, the undo is made first and the new log
// then replaces the old one with its side files, nothing of the cut-off edit
// left behind.
TEST(LogBookJournal, ANewLogOverAnOldNameUndoesItsPendingEditFirst) {
  TOpenedLog opened;
  const test::TempFolder& folder = opened.folder;
  const fs::path& file = opened.file;
  test::FaultyLogBookFiles& files = opened.files;
  const fs::path side = folder / "trip.kvlg.GCNEW.txt", codes = folder / "trip.kvlg.codes";
  files.held_once_placed.insert(side);
  files.held.insert(codes);
  EXPECT_THROW(ChangeCode(opened.log), LogBookUndoPendingException);
  const auto pending = Snapshot(folder);
  ASSERT_TRUE(pending.count("trip.kvlg-journal"));
  TPDALogFile log(files);
  EXPECT_THROW(log.CreateFile(file), FileException);
  // The undo may have put back some files before it met a held one; the
  // journal that finishes it stays as it was.
  EXPECT_EQ(pending.at("trip.kvlg-journal"), folder.Read("trip.kvlg-journal"));
  files.Clear();
  log.CreateFile(file);
  EXPECT_EQ(0, log.Count());
  const std::map<fs::path, std::string> only_the_new_log = {{"trip.kvlg", ""}};
  EXPECT_EQ(only_the_new_log, Snapshot(folder));
}

// A journal that another program holds open cannot be read now: the box says
// so and that the next open undoes the edit once it is free; once it is, it
// does.
TEST(LogBookJournal, AHeldJournalIsNamedAsHeldAndUndoneOnceFree) {
  test::TempFolder folder;
  const fs::path file = MakeLog(folder);
  const auto before = Snapshot(folder);
  const std::vector<int> steps = StepsLeavingAJournal();
  ASSERT_FALSE(steps.empty());
  Interrupted(file, steps.back());
  test::FaultyLogBookFiles files;
  files.unreadable.insert(JournalFileName(file));
  TPDALogFile log(files);
  EXPECT_EQ("The log book " + file.string() + " is not opened: the journal " + JournalFileName(file).string() +
                " of an interrupted edit cannot be read now, because another program holds it open. Once it is "
                "free, the edit is undone when the log book is next opened. The journal is kept.",
            RefusedOpen(log, file, JournalFileName(file)));
  EXPECT_TRUE(fs::exists(JournalFileName(file)));
  files.Clear();
  ASSERT_TRUE(log.Open(file));
  EXPECT_EQ(before, Snapshot(folder));
}

// An undo that cannot be made because the card is full or locked says that,
// naming the file, and what frees it; once freed, the next open undoes it.
TEST(LogBookJournal, AnUndoStoppedByAFullOrLockedCardSaysWhatFreesIt) {
  const struct {
    const char* what;
    bool full;  // else write-protected
    std::string words;
  } cases[] = {
      {"a full card", true, "is full. Free some space on it, then open the log book again: the edit is undone then."},
      {"a locked card", false,
       "cannot be changed: the card, the folder or the file is write-protected. Remove the write protection (the "
       "card's lock switch, or the read-only mark of the folder or the file), then open the log book again: the edit "
       "is undone then."},
  };
  const std::vector<int> steps = StepsLeavingAJournal();
  ASSERT_FALSE(steps.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const fs::path file = MakeLog(folder);
    const auto before = Snapshot(folder);
    Interrupted(file, steps.back());
    const auto stopped = Snapshot(folder);
    test::FaultyLogBookFiles files;
    (c.full ? files.disk_full : files.write_protected) = true;
    TPDALogFile log(files);
    try {
      log.Open(file);
      ADD_FAILURE() << "opened";
    } catch (const FileException& e) {
      const std::string message = e.what();
      EXPECT_TRUE(message.starts_with("The log book " + file.string() + " is not opened: an interrupted edit "
                                      "cannot be undone now, because "))
          << message;
      EXPECT_NE(std::string::npos, message.find(e.path().string())) << message;
      EXPECT_TRUE(message.ends_with(c.words)) << message;
      EXPECT_EQ(std::string::npos, message.find("another program")) << message;
    }
    EXPECT_EQ(stopped, Snapshot(folder));
    files.Clear();
    ASSERT_TRUE(log.Open(file));
    EXPECT_EQ(before, Snapshot(folder));
  }
}

// The user removed the log book's record file and left the journal of its
// cut-off edit: an open, or a new log over its name, sets the journal aside
// whole under a name of its own, with a box that says so (a new log is made
// only after it), and the name is free again for an open and a new log.
TEST(LogBookJournal, AJournalWhoseLogBookIsGoneIsSetAsideAndFreesTheName) {
  const std::vector<int> steps = StepsLeavingAJournal();
  ASSERT_FALSE(steps.empty());
  for (const int step : {steps.front(), steps.back()}) {
    for (const bool new_log : {false, true}) {
      SCOPED_TRACE("killed at step " + std::to_string(step) + (new_log ? ", a new log over its name" : ", an open"));
      test::TempFolder folder;
      const fs::path file = MakeLog(folder);
      Interrupted(file, step);
      fs::remove(file);
      const std::string journal = folder.Read("trip.kvlg-journal");
      const auto left = Snapshot(folder);
      const fs::path kept = folder / "trip.kvlg-journal.1.kept";
      TPDALogFile log;
      try {
        if (new_log) {
          log.CreateFile(file);
          ADD_FAILURE() << "made without a word";
        } else {
          log.Open(file);
          ADD_FAILURE() << "opened";
        }
      } catch (const LogBookJournalSetAsideException& e) {
        EXPECT_EQ("The log book " + file.string() + " is no longer there, but the journal " +
                      JournalFileName(file).string() +
                      " of an interrupted edit of it was. The journal was set aside as " + kept.string() +
                      ", so that nothing it holds is lost. The log book can now be opened or made again.",
                  std::string(e.what()));
      }
      // Nothing else changed; the journal is whole under its new name.
      auto expected = left;
      expected.erase("trip.kvlg-journal");
      expected["trip.kvlg-journal.1.kept"] = journal;
      EXPECT_EQ(expected, Snapshot(folder));
      if (!new_log) EXPECT_FALSE(log.Open(file));
      log.CreateFile(file);
      EXPECT_EQ(0, log.Count());
      EXPECT_EQ(journal, folder.Read("trip.kvlg-journal.1.kept"));
    }
  }
}

#ifdef _WIN32
// A read-only journal cannot be removed on Windows once its edit is undone:
// the box names it as write-protected, not as held by another program.
TEST(LogBookJournal, AReadOnlyJournalIsNamedAsWriteProtected) {
  test::TempFolder folder;
  const fs::path file = MakeLog(folder);
  const std::vector<int> steps = StepsLeavingAJournal();
  ASSERT_FALSE(steps.empty());
  Interrupted(file, steps.back());
  const fs::path journal = JournalFileName(file);
  fs::permissions(journal, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  TPDALogFile log;
  try {
    log.Open(file);
    ADD_FAILURE() << "opened";
  } catch (const FileException& e) {
    EXPECT_EQ(journal, e.path());
    EXPECT_NE(std::string::npos, std::string(e.what()).find("write-protected")) << e.what();
  }
  fs::permissions(journal, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(log.Open(file));
}
#else
// Runs the step in a child process and says whether it ended within the
// seconds: an open that waits for a pipe's writer never would.
bool EndsWithin(int seconds, const std::function<void()>& step) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    step();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  for (int waited = 0; waited < seconds * 10; ++waited) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ::usleep(100000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return false;
}

// A pipe or a device where the journal would be is refused at once, naming
// it, before a byte of it is read: a pipe would stop the open for good, a
// link to /dev/zero would be read up to the journal's cap.
TEST(LogBookJournal, AJournalThatIsNoOrdinaryFileIsRefusedAtOnce) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a pipe", [](const fs::path& journal) { ASSERT_EQ(0, ::mkfifo(journal.c_str(), 0644)); }},
      {"a link to /dev/zero", [](const fs::path& journal) { fs::create_symlink("/dev/zero", journal); }},
      {"a folder", [](const fs::path& journal) { fs::create_directory(journal); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const fs::path file = MakeLog(folder);
    const fs::path journal = JournalFileName(file);
    c.make(journal);
    EXPECT_TRUE(EndsWithin(60, [&] {
      TPDALogFile log;
      EXPECT_EQ("The log book " + file.string() + " is not opened: " + journal.string() +
                    ", where the journal of an interrupted edit would be, is no ordinary file (a pipe, a device or "
                    "a folder) and is not read. Remove or rename it, then open the log book again.",
                RefusedOpen(log, file, journal));
    }));
    EXPECT_TRUE(fs::exists(fs::symlink_status(journal)));
  }
}
#endif

}  // namespace
}  // namespace zelkor
