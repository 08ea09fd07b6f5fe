#include "framework/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

#include "framework/file_error.h"
#include "framework/temporary_files.h"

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

namespace fs = std::filesystem;

// Names already taken (by anyone) are skipped; this many in a row means the
// folder is not the reason, so the failure is reported.
constexpr int kNameAttempts = 64;

// Unique between the writers of this process by the count, between
// processes by the process number and the clock, and in any case checked by
// creating it only when it is new.
fs::path TemporaryName(const fs::path& target) {
  static std::atomic<unsigned long long> count{0};
  return TemporaryFileName(target, count.fetch_add(1) + 1,
                           static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

std::error_code SystemError(int code) { return {code, std::system_category()}; }

#ifdef _WIN32
HANDLE Handle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// The open file, or -1 with `error` set (ERROR_FILE_EXISTS: the name is taken).
std::intptr_t CreateNew(const fs::path& path, int& error) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  error = h == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
  return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(h);
}
bool NameTaken(int error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

int WriteAll(std::intptr_t file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(Handle(file), bytes.data(), chunk, &written, nullptr)) return static_cast<int>(GetLastError());
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return 0;
}

int FlushAndClose(std::intptr_t file, const fs::path&) {
  int error = FlushFileBuffers(Handle(file)) ? 0 : static_cast<int>(GetLastError());
  if (!CloseHandle(Handle(file)) && error == 0) error = static_cast<int>(GetLastError());
  return error;
}

void CloseQuietly(std::intptr_t file) { CloseHandle(Handle(file)); }

int ReplaceTarget(const fs::path& temporary, const fs::path& target) {
  return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : static_cast<int>(GetLastError());
}
#else
std::intptr_t CreateNew(const fs::path& path, int& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  error = fd < 0 ? errno : 0;
  return fd;
}
bool NameTaken(int error) { return error == EEXIST; }

int WriteAll(std::intptr_t file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(file), bytes.data(), std::min<size_t>(bytes.size(), 1u << 30));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// The replacement keeps the old file's permissions, as writing it in place did.
int FlushAndClose(std::intptr_t file, const fs::path& target) {
  const int fd = static_cast<int>(file);
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

void CloseQuietly(std::intptr_t file) { ::close(static_cast<int>(file)); }

// The rename itself reaches the disk with the folder's entry.
int ReplaceTarget(const fs::path& temporary, const fs::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) return errno;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return 0;
}
#endif

}  // namespace

TAtomicFileWriter::TAtomicFileWriter(fs::path target) : target_(std::move(target)) {
  // What an earlier save of this file left when it was cut off goes first.
  RemoveLeftTemporaries(target_);
  int error = 0;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary_ = TemporaryName(target_);
    // Held before it exists, so that no other save of this process takes it
    // for a left one.
    HoldTemporary(temporary_);
    file_ = CreateNew(temporary_, error);
    if (file_ != -1) break;
    ReleaseTemporary(temporary_);
    if (!NameTaken(error)) break;
  }
  if (file_ == -1) {
    temporary_.clear();
    throw FileException("Cannot create \"" + PathToText(target_) + "\": " + SystemError(error).message(), target_,
                        FileAction::Create, SystemError(error));
  }
}

TAtomicFileWriter::~TAtomicFileWriter() { CloseAndRemove(); }

void TAtomicFileWriter::CloseAndRemove() {
  if (file_ != -1) CloseQuietly(file_);
  file_ = -1;
  if (temporary_.empty()) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
  ReleaseTemporary(temporary_);
  temporary_.clear();
}

void TAtomicFileWriter::FailWrite(const std::string& reason, std::error_code error) {
  CloseAndRemove();
  throw FileException("Cannot write \"" + PathToText(target_) + "\": " + reason, target_, FileAction::Write, error);
}

void TAtomicFileWriter::Write(std::string_view bytes) {
  if (file_ == -1) FailWrite("the file is already closed");
  if (const int error = WriteAll(file_, bytes)) FailWrite(SystemError(error).message(), SystemError(error));
}

void TAtomicFileWriter::Prepare() {
  if (prepared_) return;
  if (file_ == -1) FailWrite("the file is already closed");
  const std::intptr_t file = file_;
  file_ = -1;
  if (const int error = FlushAndClose(file, target_)) FailWrite(SystemError(error).message(), SystemError(error));
  prepared_ = true;
}

void TAtomicFileWriter::Commit() {
  Prepare();
  prepared_ = false;
  if (const int error = ReplaceTarget(temporary_, target_)) FailWrite(SystemError(error).message(), SystemError(error));
  ReleaseTemporary(temporary_);
  temporary_.clear();
}

fs::path TAtomicFileWriter::Release() {
  Prepare();
  prepared_ = false;
  fs::path temporary = std::move(temporary_);
  temporary_.clear();
  return temporary;
}

void MoveFileOver(const fs::path& from, const fs::path& to) {
  if (const int error = ReplaceTarget(from, to))
    throw FileException("Cannot replace \"" + PathToText(to) + "\": " + SystemError(error).message(), to,
                        FileAction::Write, SystemError(error));
  ReleaseTemporary(from);
}

}  // namespace zelkor
