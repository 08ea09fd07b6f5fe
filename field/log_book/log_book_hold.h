// A log book held by one program at a time. Two programs on one log book (two
// devices on one card, two users on one folder) would otherwise take turns
// inside each other's edits: the second writes while the first's edit is
// under way, and the first's undo then puts back the old bytes over it, or the
// second finds the first's journal and undoes an edit that is still going on.
//
// Every command of the log book, from its first look at the files to its last
// write, is made while the program holds the log book: a byte of
// "<log>-lock" beside it locked for the time of the command (fcntl's lock of
// the open file natively, LockFileEx on Windows, which Wine makes a lock of
// the host's file, so programs in separate Wine prefixes see it too). The
// system lets go of a lock when its program ends, however it ends. The lock
// file is never removed: a removed one could let two programs lock two files
// of the one name. It is made whole (its content names it and holds the count
// of edits) before its name shows; a file of the name that the program did
// not make (a note of the user's beside the log) is locked all the same but
// never written: the log book then goes on without the count, telling other
// programs' edits by the files' status alone. Where the folder takes no new
// file (a write-protected card) nothing can be written either, and the
// command goes on without the lock.
//
// Holds nest within one program: the log book's objects of one program run
// on its one thread and take turns already. Another program's command waits
// up to kLogBookBusyWait for the hold, then throws LogBookBusyException.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "framework/file_error.h"

namespace zelkor {

std::filesystem::path LockFileName(const std::filesystem::path& log);

inline constexpr std::chrono::milliseconds kLogBookBusyWait{3000};

// Another program holds the log book (its message says so, naming it, in the
// user's language). Nothing was read or changed.
class LogBookBusyException : public FileException {
 public:
  explicit LogBookBusyException(const std::filesystem::path& log);
};

class TLogBookHold {
 public:
  // Waits up to `wait` for the hold; throws LogBookBusyException.
  explicit TLogBookHold(const std::filesystem::path& log, std::chrono::milliseconds wait = kLogBookBusyWait);
  ~TLogBookHold();
  TLogBookHold(const TLogBookHold&) = delete;

  // The number of edits made to the log book under holds, kept in the lock
  // file: it tells another program's store apart even where the files' times
  // cannot (two writes within one tick of the file system's clock, of one
  // size). 0 where the command goes on without a lock or the lock file is
  // no lock file of the program's.
  std::uint64_t Edits() const;
  // Counts an edit made under this hold.
  void CountEdit();
  TLogBookHold& operator=(const TLogBookHold&) = delete;

  // The program's lock of one log book, shared by its nested holds.
  struct TLock;

 private:
  TLock* lock_ = nullptr;  // none: the command goes on without a lock

};

}  // namespace zelkor
