#include "field/log_book/log_book_hold.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "framework/language_message.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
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
  // Shared in every way, so that it never stands in the way of another
  // program's open or of its removal. Only a file that is there: a new one
  // is made whole first (MakeLockFile).
  return CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The open just failed because no file has the name.
bool NoSuchFile() { return GetLastError() == ERROR_FILE_NOT_FOUND; }

bool IdentityOf(TLockHandle handle, TIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  identity = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  return true;
}

// The name stands for the file of that identity now.
bool NameIs(const fs::path& file, const TIdentity& identity) {
  const HANDLE handle = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  TIdentity now;
  const bool known = IdentityOf(handle, now);
  CloseHandle(handle);
  return known && now == identity;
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

std::string ReadStart(TLockHandle handle, size_t length) {
  std::string bytes(length, '\0');
  OVERLAPPED at = {};
  DWORD read = 0;
  if (!ReadFile(handle, bytes.data(), static_cast<DWORD>(length), &read, &at)) read = 0;
  bytes.resize(read);
  return bytes;
}

void WriteAt(TLockHandle handle, std::uint64_t offset, std::string_view bytes) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at);
}

// The content written whole and flushed under the new name; false where
// the name is taken or cannot be made.
bool WriteNewFile(const fs::path& file, std::string_view bytes) {
  // Hidden: it is no file of the user's.
  const HANDLE handle =
      CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size() && FlushFileBuffers(handle);
  CloseHandle(handle);
  if (!whole) DeleteFileW(file.c_str());
  return whole;
}

// `from` takes the name `to` unless a file has it already.
bool RenameIfFree(const fs::path& from, const fs::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
}

void RemoveFile(const fs::path& file) { DeleteFileW(file.c_str()); }

unsigned long ProcessNumber() { return GetCurrentProcessId(); }
#else
using TLockHandle = int;
const TLockHandle kNoHandle = -1;

TLockHandle OpenLockFile(const fs::path& file) { return ::open(file.c_str(), O_RDWR | O_CLOEXEC); }

bool NoSuchFile() { return errno == ENOENT; }

bool NameIs(const fs::path& file, const TIdentity& identity) {
  struct stat status;
  return ::stat(file.c_str(), &status) == 0 &&
         TIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)} == identity;
}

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

std::string ReadStart(TLockHandle handle, size_t length) {
  std::string bytes(length, '\0');
  const ssize_t read = ::pread(handle, bytes.data(), length, 0);
  bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
  return bytes;
}

void WriteAt(TLockHandle handle, std::uint64_t offset, std::string_view bytes) {
  [[maybe_unused]] const ssize_t written = ::pwrite(handle, bytes.data(), bytes.size(), static_cast<off_t>(offset));
}

bool WriteNewFile(const fs::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!whole) ::unlink(file.c_str());
  return whole;
}

bool RenameIfFree(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that renames only over a name: a second name for the
  // file, which a taken name refuses all the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

void RemoveFile(const fs::path& file) { ::unlink(file.c_str()); }

unsigned long ProcessNumber() { return static_cast<unsigned long>(::getpid()); }
#endif

// The lock file's content: a line that says what it is, then the count of
// edits as kCountDigits decimal digits and a line end. A file of the name
// that does not hold exactly that is the user's (a note beside the log): it
// is locked all the same (a lock changes no byte of it) but never written,
// and the log book goes on without the count.
constexpr std::string_view kLockSignature = "Zelkor log book lock\r\n";
constexpr size_t kCountDigits = 20;
constexpr size_t kLockFileSize = kLockSignature.size() + kCountDigits + 2;
// The earlier lock file held the count alone, 8 bytes with the least
// significant first, which no count reaches the upper four of (a text of
// the user's of that size holds no zero bytes).
constexpr size_t kEarlierLockFileSize = 8;

enum class TLockFormat { NotOurs, Current, Earlier };

struct TLockContent {
  TLockFormat format = TLockFormat::NotOurs;
  std::uint64_t count = 0;
};

TLockContent ContentOf(const std::string& bytes) {
  TLockContent content;
  if (bytes.size() == kLockFileSize && bytes.starts_with(kLockSignature) && bytes.ends_with("\r\n")) {
    const std::string_view digits = std::string_view(bytes).substr(kLockSignature.size(), kCountDigits);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return content;
    for (const char digit : digits) content.count = content.count * 10 + static_cast<std::uint64_t>(digit - '0');
    content.format = TLockFormat::Current;
  } else if (bytes.size() == kEarlierLockFileSize && bytes.find_first_not_of('\0', 4) == std::string::npos) {
    for (int i = 3; i >= 0; --i) content.count = (content.count << 8) | static_cast<unsigned char>(bytes[i]);
    content.format = TLockFormat::Earlier;
  }
  return content;
}

std::string CountDigits(std::uint64_t count) {
  std::string digits(kCountDigits, '0');
  for (auto digit = digits.rbegin(); count > 0; count /= 10) *digit++ = static_cast<char>('0' + count % 10);
  return digits;
}

std::string EarlierCountBytes(std::uint64_t count) {
  std::string bytes(kEarlierLockFileSize, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(count & 0xFF);
    count >>= 8;
  }
  return bytes;
}

// Makes the lock file whole before its name shows, so that another program
// never finds one of ours half made: written under a name of this program's
// own, then renamed into place only where no file has the name (another
// program's lock made meanwhile, or a file of the user's, stays as it is).
void MakeLockFile(const fs::path& lock) {
  static std::atomic<unsigned> made{0};
  fs::path beside = lock;
  beside += "." + std::to_string(ProcessNumber()) + "-" + std::to_string(made++) + ".new";
  if (!WriteNewFile(beside, std::string(kLockSignature) + CountDigits(0) + "\r\n")) return;
  if (!RenameIfFree(beside, lock)) RemoveFile(beside);
}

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
  const fs::path lock_file = LockFileName(log);
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    TLockHandle handle = OpenLockFile(lock_file);
    // A file of the name that cannot be opened (read-only) is no reason to
    // make one.
    const bool made = handle == kNoHandle && NoSuchFile();
    if (made) {
      MakeLockFile(lock_file);
      handle = OpenLockFile(lock_file);
    }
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
    // Only the file the name stands for keeps other programs out: where two
    // programs made it at once and the system's rename could not refuse a
    // taken name (Wine's in two prefixes looks first, then renames), the one
    // put in its place is locked instead, for as long as the wait lasts.
    // Asked only then: under Wine every look at a name costs.
    if (!made || NameIs(lock_file, identity) || std::chrono::steady_clock::now() >= until) {
      const std::lock_guard<std::mutex> guard(LocksMutex());
      auto lock = std::make_unique<TLock>(TLock{identity, handle, 1});
      lock_ = lock.get();
      Locks()[identity] = std::move(lock);
      return;
    }
    CloseLockFile(handle);
  }
}

std::uint64_t TLogBookHold::Edits() const {
  if (!lock_) return 0;
  return ContentOf(ReadStart(lock_->handle, kLockFileSize + 1)).count;
}

void TLogBookHold::CountEdit() {
  if (!lock_) return;
  const TLockContent content = ContentOf(ReadStart(lock_->handle, kLockFileSize + 1));
  // Only a hint for the next command of another program: a count not
  // written leaves it to the files' status.
  switch (content.format) {
    case TLockFormat::Current: WriteAt(lock_->handle, kLockSignature.size(), CountDigits(content.count + 1)); break;
    case TLockFormat::Earlier: WriteAt(lock_->handle, 0, EarlierCountBytes(content.count + 1)); break;
    case TLockFormat::NotOurs: break;
  }
}

TLogBookHold::~TLogBookHold() {
  if (!lock_) return;
  const std::lock_guard<std::mutex> guard(LocksMutex());
  if (--lock_->holds > 0) return;
  CloseLockFile(lock_->handle);
  Locks().erase(lock_->identity);
}

}  // namespace zelkor
