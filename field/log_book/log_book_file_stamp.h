// What the log book knows of one of its files from when it last read or
// wrote it: whether it was there, its size and its last write time. Taken
// from the file's status alone (no byte of it is read), so that every
// command of the log book can ask whether another program changed the file
// since, at the cost of a stat.
#pragma once

#include <cstdint>
#include <filesystem>

namespace zelkor {

struct TLogBookFileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  bool operator==(const TLogBookFileStamp&) const = default;
};

// The file's stamp now; a file whose status cannot be read counts as absent.
TLogBookFileStamp StampOf(const std::filesystem::path& file);

}  // namespace zelkor
