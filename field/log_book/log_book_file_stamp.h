// What the log book knows of one of its files from when it last read or
// wrote it: whether it was there, which file it was (a file put in its place
// by a rename, or a copy, is another one), its size, its last write time and
// the time its status last changed. Taken from the file's status alone (no
// byte of it is read), so that every command of the log book can ask whether
// another program changed the file since. The write time alone does not
// tell: a copy restored from an older one keeps the write time of that copy,
// and may have its size; the change time is set by the system to the moment
// of every write, rename or copy, and cannot be set back. Times are the
// system's own, to their finest step (100 ns on Windows, nanoseconds on
// POSIX): the C runtime's status call on Windows gives whole seconds, within
// which a store of another program would go unseen.
#pragma once

#include <cstdint>
#include <filesystem>

namespace zelkor {

struct TLogBookFileStamp {
  bool exists = false;
  std::uint64_t file = 0;  // the file's number in its volume (its node)
  std::uint64_t size = 0;
  std::int64_t time = 0, change_time = 0;
  bool operator==(const TLogBookFileStamp&) const = default;
};

// The file's stamp now; a file whose status cannot be read counts as absent.
TLogBookFileStamp StampOf(const std::filesystem::path& file);

}  // namespace zelkor
