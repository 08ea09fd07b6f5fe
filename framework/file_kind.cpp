#include "framework/file_kind.h"

#include <system_error>

#include "framework/file_error.h"
#include "framework/language_message.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zelkor {
namespace {

// "%s is no ordinary file (a pipe, a device or a folder) and is not read."
constexpr int kNoOrdinaryFileText = 2115;

}  // namespace

TFileKind FileKindOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::is_regular_file(status)) {
#ifdef _WIN32
    // Windows calls a device name in any folder an ordinary file; opened
    // without access (no read, no wait), it tells what it is.
    HANDLE h = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return TFileKind::Ordinary;  // held: the read says why
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    return type == FILE_TYPE_DISK ? TFileKind::Ordinary : TFileKind::Other;
#else
    return TFileKind::Ordinary;
#endif
  }
  if (std::filesystem::is_directory(status)) return TFileKind::Folder;
  if (std::filesystem::exists(status)) return TFileKind::Other;
#ifdef _WIN32
  // Wine's pipes: not found by the status calls, found in the folder.
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(file.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    return TFileKind::Other;
  }
#endif
  return TFileKind::Missing;
}

std::string NoOrdinaryFileMessage(const std::filesystem::path& file) {
  return LanguageMessageAnsi(kNoOrdinaryFileText, "%s is no ordinary file (a pipe, a device or a folder) and is not read.",
                             {file.u16string()});
}

void RefuseUnlessOrdinaryFile(const std::filesystem::path& file) {
  const TFileKind kind = FileKindOf(file);
  if (kind == TFileKind::Folder || kind == TFileKind::Other)
    throw FileException(NoOrdinaryFileMessage(file), file);
}

}  // namespace zelkor
