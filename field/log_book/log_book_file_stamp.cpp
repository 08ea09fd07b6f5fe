#include "field/log_book/log_book_file_stamp.h"

#include <system_error>

namespace zelkor {

TLogBookFileStamp StampOf(const std::filesystem::path& file) {
  // One status call where the system gives size and time together
  // (Windows); a stat on POSIX.
  std::error_code error;
  const std::filesystem::directory_entry entry(file, error);
  TLogBookFileStamp stamp;
  if (error || !entry.exists(error) || error) return stamp;
  stamp.exists = true;
  stamp.size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
  if (error) stamp.size = 0;
  stamp.time = entry.last_write_time(error);
  if (error) stamp.time = {};
  return stamp;
}

}  // namespace zelkor
