#include "field/log_book/log_book_hold.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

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

namespace fs = std::filesystem;

// "The log book %s is being changed by another program just now. ..."
constexpr int kBusyText = 2395;

constexpr std::chrono::milliseconds kRetryEvery{15};

// Which file a lock file is, whatever the path that named it.
using TIdentity = std::pair<std::uint64_t, std::uint64_t>;

// What one try for the lock gave: no lock where the file system keeps none.
enum class TTry { Locked, Busy, NoLocks };

#ifdef _WIN32
using TLockHandle = HANDLE;
const TLockHandle kNoHandle = INVALID_HANDLE_VALUE;

TLockHandle OpenLockFile(const fs::path& file) {
  // Hidden: it is no file of the user's; shared in every way, so that it
  // never stands in the way of another program's open or of its removal.
  return CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
}

bool IdentityOf(TLockHandle handle, TIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  identity = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  return true;
}

TTry TryLock(TLockHandle handle) {
  OVERLAPPED at = {};
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return TTry::Locked;
  const DWORD error = GetLastError();
  return error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION || error == ERROR_IO_PENDING
             ? TTry::Busy
             : TTry::NoLocks;
}

void CloseLockFile(TLockHandle handle) {
  // Closing the handle lets go of its lock.
  CloseHandle(handle);
}

// The count's 8 bytes at the file's start.
bool ReadCountBytes(TLockHandle handle, unsigned char (&bytes)[8]) {
  OVERLAPPED at = {};
  DWORD read = 0;
  return ReadFile(handle, bytes, sizeof bytes, &read, &at) && read == sizeof bytes;
}

void WriteCountBytes(TLockHandle handle, const unsigned char (&bytes)[8]) {
  OVERLAPPED at = {};
  DWORD written = 0;
  WriteFile(handle, bytes, sizeof bytes, &written, &at);
}
#else
using TLockHandle = int;
const TLockHandle kNoHandle = -1;

TLockHandle OpenLockFile(const fs::path& file) { return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666); }

bool IdentityOf(TLockHandle handle, TIdentity& identity) {
  struct stat status;
  if (::fstat(handle, &status) != 0) return false;
  identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  return true;
}

TTry TryLock(TLockHandle handle) {
  // A lock of the open file, not of the process: two opens of one log book
  // in one program exclude each other too, and closing another descriptor of
  // the file never lets go of it.
  struct flock range = {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 1;
  for (;;) {
    if (::fcntl(handle, F_OFD_SETLK, &range) == 0) return TTry::Locked;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? TTry::Busy : TTry::NoLocks;
  }
}

void CloseLockFile(TLockHandle handle) { ::close(handle); }

bool ReadCountBytes(TLockHandle handle, unsigned char (&bytes)[8]) {
  return ::pread(handle, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
}

void WriteCountBytes(TLockHandle handle, const unsigned char (&bytes)[8]) {
  [[maybe_unused]] const ssize_t written = ::pwrite(handle, bytes, sizeof bytes, 0);
}
#endif

}  // namespace

struct TLogBookHold::TLock {
  TIdentity identity;
  TLockHandle handle = kNoHandle;
  int holds = 0;
};

namespace {

std::mutex& LocksMutex() {
  static std::mutex mutex;
  return mutex;
}

// This program's locks, by the lock file's identity.
std::map<TIdentity, std::unique_ptr<TLogBookHold::TLock>>& Locks() {
  static std::map<TIdentity, std::unique_ptr<TLogBookHold::TLock>> locks;
  return locks;
}

}  // namespace

fs::path LockFileName(const fs::path& log) {
  fs::path name = log;
  name += "-lock";
  return name;
}

LogBookBusyException::LogBookBusyException(const fs::path& log)
    : FileException(LanguageMessageAnsi(kBusyText,
                                        "The log book %s is being changed by another program just now. Please try "
                                        "again in a moment: nothing was changed.",
                                        {log.u16string()}),
                    log) {}

TLogBookHold::TLogBookHold(const fs::path& log, std::chrono::milliseconds wait) {
  const TLockHandle handle = OpenLockFile(LockFileName(log));
  if (handle == kNoHandle) return;
  TIdentity identity;
  if (!IdentityOf(handle, identity)) {
    CloseLockFile(handle);
    return;
  }
  {
    const std::lock_guard<std::mutex> guard(LocksMutex());
    if (const auto held = Locks().find(identity); held != Locks().end()) {
      CloseLockFile(handle);
      lock_ = held->second.get();
      ++lock_->holds;
      return;
    }
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const TTry tried = TryLock(handle);
    if (tried == TTry::NoLocks) {
      // A file system without locks: nothing can keep another program out.
      CloseLockFile(handle);
      return;
    }
    if (tried == TTry::Locked) break;
    if (std::chrono::steady_clock::now() >= until) {
      CloseLockFile(handle);
      throw LogBookBusyException(log);
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
  const std::lock_guard<std::mutex> guard(LocksMutex());
  auto lock = std::make_unique<TLock>(TLock{identity, handle, 1});
  lock_ = lock.get();
  Locks()[identity] = std::move(lock);
}

std::uint64_t TLogBookHold::Edits() const {
  unsigned char bytes[8];
  if (!lock_ || !ReadCountBytes(lock_->handle, bytes)) return 0;
  std::uint64_t count = 0;
  for (int i = 7; i >= 0; --i) count = (count << 8) | bytes[i];
  return count;
}

void TLogBookHold::CountEdit() {
  if (!lock_) return;
  std::uint64_t count = Edits() + 1;
  unsigned char bytes[8];
  for (unsigned char& byte : bytes) {
    byte = static_cast<unsigned char>(count);
    count >>= 8;
  }
  // Only a hint for the next command of another program: a count not
  // written leaves it to the files' status.
  WriteCountBytes(lock_->handle, bytes);
}

TLogBookHold::~TLogBookHold() {
  if (!lock_) return;
  const std::lock_guard<std::mutex> guard(LocksMutex());
  if (--lock_->holds > 0) return;
  CloseLockFile(lock_->handle);
  Locks().erase(lock_->identity);
}

}  // namespace zelkor
