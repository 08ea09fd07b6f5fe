#include <system_error>

#include "framework/file_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace zelkor {
namespace {

// A name that is not there: the file, or the folder that should hold it.
TFileFault Missing(const std::filesystem::path& file) {
  std::error_code ignored;
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) return TFileFault::FolderMissing;
  return TFileFault::FileMissing;
}

}  // namespace

TFileFault FaultOf(const FileException& error) {
  // A folder where the file should be: the system words it as a denied
  // access (Windows) or not at all when it opened, and a denied access
  // would be read as a write-protected or held file.
  std::error_code ignored;
  if (!error.path().empty() && std::filesystem::is_directory(error.path(), ignored)) return TFileFault::IsFolder;
  const std::error_code& code = error.error();
  if (!code) return TFileFault::Other;
  // A denied read is no protection against writing: the system's words say it.
  const bool reading = error.action() == FileAction::Open || error.action() == FileAction::Read;
#ifdef _WIN32
  if (code.category() == std::system_category()) {
    switch (code.value()) {
      case ERROR_FILE_NOT_FOUND: return Missing(error.path());
      // A removed card takes its drive with it.
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_DRIVE:
      case ERROR_NOT_READY:
      case ERROR_BAD_NETPATH: return TFileFault::FolderMissing;
      case ERROR_DISK_FULL:
      case ERROR_HANDLE_DISK_FULL: return TFileFault::Full;
      case ERROR_WRITE_PROTECT: return TFileFault::WriteProtected;
      case ERROR_ACCESS_DENIED: {
        if (reading) return TFileFault::Other;
        // A replacement is refused after its new file was written beside
        // the old one: the folder takes files, so the old one is read-only
        // or held open by another program.
        const DWORD attributes = GetFileAttributesW(error.path().c_str());
        const bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
        return error.action() == FileAction::Write && !read_only ? TFileFault::Held : TFileFault::WriteProtected;
      }
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION:
      case ERROR_USER_MAPPED_FILE: return TFileFault::Held;
      default: return TFileFault::Other;
    }
  }
#endif
  if (code == std::errc::no_such_file_or_directory) return Missing(error.path());
  if (code == std::errc::not_a_directory) return TFileFault::FolderMissing;
  if (code == std::errc::no_space_on_device || code == std::errc::file_too_large) return TFileFault::Full;
  if (code == std::errc::read_only_file_system ||
      (!reading && (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)))
    return TFileFault::WriteProtected;
  if (code == std::errc::text_file_busy || code == std::errc::device_or_resource_busy) return TFileFault::Held;
#ifndef _WIN32
  if (code.value() == EDQUOT && code.category() == std::system_category()) return TFileFault::Full;
#endif
  return TFileFault::Other;
}

}  // namespace zelkor
