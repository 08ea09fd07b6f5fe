#include "framework/file_kind.h"

#include <algorithm>
#include <system_error>

#include "framework/file_error.h"
#include "framework/language_message.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelkor {
namespace {

// "%s is no ordinary file (a pipe, a device or a folder) and is not read."
constexpr int kNoOrdinaryFileText = 2115;

[[noreturn]] void ThrowNotRead(const std::filesystem::path& file, const std::error_code& cause) {
  throw FileException("Cannot read \"" + PathToText(file) + "\": " + cause.message(), file, FileAction::Read, cause);
}

// An open file of the system, closed when it goes.
class TReadHandle {
 public:
#ifdef _WIN32
  explicit TReadHandle(const std::filesystem::path& file)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~TReadHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  static bool IsMissing(const std::error_code& error) {
    return error.value() == ERROR_FILE_NOT_FOUND || error.value() == ERROR_PATH_NOT_FOUND;
  }
  bool IsOrdinary() const { return GetFileType(handle_) == FILE_TYPE_DISK; }
  std::optional<std::uintmax_t> Size() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size) || size.QuadPart < 0) return std::nullopt;
    return static_cast<std::uintmax_t>(size.QuadPart);
  }
  // Bytes read into the buffer; 0 at the end; -1 on failure.
  long long Read(char* buffer, size_t wanted) const {
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(std::min<size_t>(wanted, 1u << 30)), &got, nullptr)) return -1;
    return got;
  }

 private:
  HANDLE handle_;
#else
  // Without waiting: a pipe opens at once, and is then only asked.
  explicit TReadHandle(const std::filesystem::path& file)
      : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~TReadHandle() {
    if (IsOpen()) ::close(fd_);
  }
  bool IsOpen() const { return fd_ >= 0; }
  static bool IsMissing(const std::error_code& error) {
    return error.value() == ENOENT || error.value() == ENOTDIR;
  }
  bool IsOrdinary() const {
    struct stat status {};
    return ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  }
  std::optional<std::uintmax_t> Size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || status.st_size < 0) return std::nullopt;
    return static_cast<std::uintmax_t>(status.st_size);
  }
  long long Read(char* buffer, size_t wanted) const {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, std::min<size_t>(wanted, 1u << 30));
      if (got >= 0 || errno != EINTR) return got;
    }
  }

 private:
  int fd_;
#endif
};

}  // namespace

std::optional<std::string> ReadIfOrdinaryFile(const std::filesystem::path& file, TFileCap cap) {
  const TReadHandle handle(file);
  if (!handle.IsOpen()) {
    const std::error_code error = LastSystemError();
    if (TReadHandle::IsMissing(error)) return std::nullopt;
    // A folder (Windows opens none for reading), a name the system refuses,
    // or a file held or protected: asked the slow way, and the read names
    // the cause.
    if (FileKindOf(file) != TFileKind::Ordinary) return std::nullopt;
    return ReadFileBytes(file, cap);
  }
  if (!handle.IsOrdinary()) return std::nullopt;
  const std::optional<std::uintmax_t> size = handle.Size();
  if (size && *size > cap.bytes) throw FileException(FileTooLargeMessage(file, cap), file);
  // The known size in one read, then pieces up to the cap and one byte more
  // for a file that grew meanwhile.
  std::string bytes(static_cast<size_t>(size.value_or(0)) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have > cap.bytes) throw FileException(FileTooLargeMessage(file, cap), file);
      bytes.resize(std::min<std::uintmax_t>(cap.bytes + 1, have + (have >> 1) + 4096));
    }
    const long long got = handle.Read(bytes.data() + have, bytes.size() - have);
    if (got < 0) ThrowNotRead(file, LastSystemError());
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  bytes.resize(have);
  if (have > cap.bytes) throw FileException(FileTooLargeMessage(file, cap), file);
  return bytes;
}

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
