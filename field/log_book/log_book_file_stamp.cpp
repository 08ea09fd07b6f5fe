/*
 * Asks the system for one file's status and fills a stamp that two readings can compare field by
 * field. Both platform branches fill the same fields, though in their own units. Any failure
 * returns the stamp as constructed, so a missing file and an unreadable status compare equal.
 */
#include "field/log_book/log_book_file_stamp.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace zelkor {

TLogBookFileStamp StampOf(const std::filesystem::path& file) {
  TLogBookFileStamp stamp;
#ifdef _WIN32
  // Opened without access and shared in every way: it stands in no other
  // program's way, and a folder answers too (no log book file is one).
  const HANDLE handle = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  const bool known = GetFileInformationByHandle(handle, &info) &&
                     GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic);
  CloseHandle(handle);
  if (!known) return stamp;
  stamp.exists = true;
  // Each half is widened before the shift, as a 32-bit value cannot be shifted by 32: high 1 and
  // low 5 give 4294967301.
  stamp.file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  stamp.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  stamp.time = basic.LastWriteTime.QuadPart;
  stamp.change_time = basic.ChangeTime.QuadPart;
#else
  struct stat status;
  if (stat(file.c_str(), &status) != 0) return stamp;
  stamp.exists = true;
  stamp.file = static_cast<std::uint64_t>(status.st_ino);
  stamp.size = static_cast<std::uint64_t>(status.st_size);
  // Whole nanoseconds keep two writes within one second apart: 2 s and 5 ns give 2000000005.
  stamp.time = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  stamp.change_time = static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
#endif
  return stamp;
}

}  // namespace zelkor
