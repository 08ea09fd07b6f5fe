// What the log book knows of one of its files from when it last read or
// wrote it: whether it was there, its size and its last write time. Taken
// from the file's status alone (no byte of it is read), so that every
// command of the log book can ask whether another program changed the file
// since, at the cost of a stat. The time is the system's own, to its finest
// step (100 ns on Windows, nanoseconds on POSIX): the C runtime's status
// call on Windows gives whole seconds, within which a store of another
// program would go unseen.
#pragma once

#include <cstdint>
#include <filesystem>

namespace zelkor {

struct TLogBookFileStamp {
  bool exists = false;
  std::uint64_t size = 0;
  std::int64_t time = 0;
  bool operator==(const TLogBookFileStamp&) const = default;
};

// The file's stamp now; a file whose status cannot be read counts as absent.
TLogBookFileStamp StampOf(const std::filesystem::path& file);

}  // namespace zelkor
