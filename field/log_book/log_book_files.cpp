/*
 * Carries out the single disk steps an edit of the log book is made of, and words the messages for
 * those that fail. Writing goes through TOpenFile, which opens the file, writes and then flushes
 * before closing, so a write method that returns has had its bytes flushed. Failed writes, renames
 * and removals leave through Fail as a FileException that carries the system's error code, from
 * which EditStepFailedMessage can choose its text. No step here undoes an earlier one; that is
 * left to the caller.
 */
#include "field/log_book/log_book_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "framework/file_error.h"
#include "framework/file_error_text.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"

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

// "The file %s cannot be written ... Nothing was changed."
constexpr int kNotWrittenText = 2033;
// "The file %s cannot be renamed or removed ... Nothing was changed."
constexpr int kNotMovedText = 2034;
// "The file %s is read-only ... Nothing was changed."
constexpr int kReadOnlyText = 2067;
// "The file %s cannot be written: %s Nothing was changed." (the cause the system told)
constexpr int kNotWrittenBecauseText = 2526;
// "The file %s cannot be renamed or removed: %s Nothing was changed."
constexpr int kNotMovedBecauseText = 2527;

// Overrides nothing, so the base class's own methods are what runs on the real disk.
class TSystemLogBookFiles final : public TLogBookFiles {};

// The caller takes the error code before the text is built, since later system calls could replace
// the system's last error.
[[noreturn]] void Fail(const std::string& what, const fs::path& file, const std::error_code& error) {
  throw FileException(what + " \"" + PathToText(file) + "\": " + error.message(), file, FileAction::Other, error);
}

#ifdef _WIN32
// A file opened for writing beside the log's own handle (which shares reading
// and writing), flushed and closed by Write and SetSize.
class TOpenFile {
 public:
  // The disposition decides what becomes of old content: CREATE_ALWAYS empties the file,
  // OPEN_EXISTING keeps it and fails when there is none. When this throws, the destructor does not
  // run, and there is no handle to close.
  TOpenFile(const fs::path& file, DWORD disposition)
      : file_(file),
        handle_(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) Fail("Cannot write", file_, LastSystemError());
  }
  // Closes only after a step threw, without a flush; FlushAndClose has already marked the handle
  // invalid on the normal path.
  ~TOpenFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  void Seek(std::uint64_t offset) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN)) Fail("Cannot write", file_, LastSystemError());
  }
  // One call takes a 32-bit count, so long content goes in pieces of at most 1 GiB: 2.5 GiB needs
  // at least three calls. A call that writes nothing counts as a failure, or the loop would not
  // end.
  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr) || written == 0)
        Fail("Cannot write", file_, LastSystemError());
      bytes.remove_prefix(written);
    }
  }
  // Cuts or lengthens the file at the current position, so Seek has to come first.
  void SetEnd() {
    if (!SetEndOfFile(handle_)) Fail("Cannot write", file_, LastSystemError());
  }
  // The error is read before CloseHandle can replace it, and the handle is marked invalid before
  // Fail throws, so the destructor does not close it twice.
  void FlushAndClose() {
    const bool flushed = FlushFileBuffers(handle_);
    const std::error_code error = LastSystemError();
    const bool closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (!flushed || !closed) Fail("Cannot write", file_, error);
  }

 private:
  fs::path file_;
  HANDLE handle_;
};
#else
class TOpenFile {
 public:
  // The mode 0666 matters only when O_CREAT makes the file, and the process's umask narrows it.
  TOpenFile(const fs::path& file, int flags) : file_(file), fd_(::open(file.c_str(), flags | O_CLOEXEC, 0666)) {
    if (fd_ < 0) Fail("Cannot write", file_, LastSystemError());
  }
  ~TOpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  void Seek(std::uint64_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) Fail("Cannot write", file_, LastSystemError());
  }
  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), std::min<size_t>(bytes.size(), 1u << 30));
      // A signal interrupted the call before any byte was written; the same bytes are tried again.
      if (written < 0 && errno == EINTR) continue;
      // A write of zero bytes sets no errno, so an input/output error is given in its place.
      if (written <= 0) Fail("Cannot write", file_, written == 0 ? std::make_error_code(std::errc::io_error) : LastSystemError());
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }
  // Takes the size itself and does not depend on the position, so no Seek is needed here.
  void SetEnd(std::uint64_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) Fail("Cannot write", file_, LastSystemError());
  }
  void FlushAndClose() {
    const int synced = ::fsync(fd_);
    const std::error_code error = LastSystemError();
    const int closed = ::close(fd_);
    fd_ = -1;
    if (synced != 0 || closed != 0) Fail("Cannot write", file_, error);
  }

 private:
  fs::path file_;
  int fd_;
};
#endif

}  // namespace

std::string FileNotWrittenMessage(const fs::path& file) {
  return LanguageMessageAnsi(kNotWrittenText,
                             "The file %s cannot be written (the disk may be full or the folder write-protected). "
                             "Nothing was changed.",
                             {file.u16string()});
}

std::string FileNotMovedMessage(const fs::path& file) {
  return LanguageMessageAnsi(kNotMovedText,
                             "The file %s cannot be renamed or removed (another program may hold it open). "
                             "Nothing was changed.",
                             {file.u16string()});
}

// With no sure cause, a file held by another program gets the renamed-or-removed message even
// while writing, because that text names such a program as the likely cause.
std::string EditStepFailedMessage(const fs::path& file, bool writing, const FileException& failure) {
  // Named where the system's answer tells it for sure; a denied access
  // stays with the likely causes (a file another program holds open is
  // denied like a write-protected one).
  const TFileFault fault = FaultOf(failure);
  switch (fault) {
    case TFileFault::FileMissing:
    case TFileFault::FolderMissing:
    case TFileFault::Full:
    case TFileFault::IsFolder:
      return Utf16ToCp1252(LanguageFormat(writing ? kNotWrittenBecauseText : kNotMovedBecauseText,
                                          {file.u16string(), FileFaultText(failure)}));
    case TFileFault::Held:
    case TFileFault::WriteProtected:
    case TFileFault::Other: break;
  }
  return writing && fault != TFileFault::Held ? FileNotWrittenMessage(file) : FileNotMovedMessage(file);
}

// The inner exception is never thrown: it only carries the missing-file code to
// EditStepFailedMessage, whose text then goes into the one returned.
FileException MissingFileError(const fs::path& file) {
  const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
  return FileException(EditStepFailedMessage(file, true, FileException("", file, FileAction::Write, missing)), file,
                       FileAction::Other, missing);
}

std::string FileReadOnlyMessage(const fs::path& file) {
  return Utf16ToCp1252(LanguageFormat(kReadOnlyText, {file.u16string()}));
}

// Old content is lost as soon as the file opens, so a failure midway leaves it partly written. The
// flush comes before any rename the caller makes, so the new name cannot stand for unflushed
// bytes.
void TLogBookFiles::WriteNew(const fs::path& file, std::string_view bytes) {
#ifdef _WIN32
  TOpenFile out(file, CREATE_ALWAYS);
#else
  TOpenFile out(file, O_WRONLY | O_CREAT | O_TRUNC);
#endif
  out.Write(bytes);
  out.FlushAndClose();
}

// An existing target is replaced in one step. A failure names the source file, not the target.
void TLogBookFiles::Replace(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Fail("Cannot rename", from, LastSystemError());
#else
  if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot rename", from, LastSystemError());
#endif
}

void TLogBookFiles::Remove(const fs::path& file) {
#ifdef _WIN32
  if (!DeleteFileW(file.c_str())) Fail("Cannot remove", file, LastSystemError());
#else
  if (::unlink(file.c_str()) != 0) Fail("Cannot remove", file, LastSystemError());
#endif
}

// The file must exist, and bytes outside the range stay: 20 bytes at offset 100 of a 110-byte file
// overwrite the last 10 and leave it 120 long.
void TLogBookFiles::Patch(const fs::path& file, std::uint64_t offset, std::string_view bytes) {
#ifdef _WIN32
  TOpenFile out(file, OPEN_EXISTING);
#else
  TOpenFile out(file, O_WRONLY);
#endif
  out.Seek(offset);
  out.Write(bytes);
  out.FlushAndClose();
}

void TLogBookFiles::Truncate(const fs::path& file, std::uint64_t size) {
#ifdef _WIN32
  TOpenFile out(file, OPEN_EXISTING);
  out.Seek(size);
  out.SetEnd();
#else
  TOpenFile out(file, O_WRONLY);
  out.SetEnd(size);
#endif
  out.FlushAndClose();
}

void TLogBookFiles::FlushFolder(const fs::path& folder) {
#ifdef _WIN32
  // Flushing a folder needs a handle of it with write access; a system that
  // refuses either leaves it to the renames written through.
  const fs::path name = folder.empty() ? fs::path(L".") : folder;
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(handle);
  CloseHandle(handle);
#else
  // A bare file name has an empty parent path, which means the current folder.
  const fs::path name = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot flush", name, LastSystemError());
  const int synced = ::fsync(fd);
  const std::error_code error = LastSystemError();
  ::close(fd);
  if (synced != 0) Fail("Cannot flush", name, error);
#endif
}

bool TLogBookFiles::Exists(const fs::path& file) {
  std::error_code error;
  // The link itself is asked about, not its target, so a link to nothing still exists. A status
  // that cannot be read counts as absent.
  return fs::exists(fs::symlink_status(file, error));
}

bool TLogBookFiles::IsReadOnly(const fs::path& file) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
  struct stat status {};
  // One write bit of owner, group or others is enough to count as writable: 0444 is read-only,
  // 0464 is not. A missing file is not read-only.
  return ::stat(file.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
#endif
}

std::string TLogBookFiles::Read(const fs::path& file, std::uintmax_t cap) {
  return ReadFileBytes(file, TFileCap{cap, "file of the log book"});
}

std::string TLogBookFiles::ReadRange(const fs::path& file, std::uint64_t offset, std::uint64_t length) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
  std::string bytes(static_cast<size_t>(length), '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  if (in) in.read(bytes.data(), static_cast<std::streamsize>(length));
  if (in.bad()) throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
  // A range past the end is no error and gives fewer bytes: offset 6 and length 8 in a 10-byte
  // file return 4. Callers have to check the length they get.
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::uint64_t TLogBookFiles::Size(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  // Without this check a failure would return the largest 64-bit number as the size.
  if (error) Fail("Cannot read", file, error);
  return size;
}

TLogBookFileStamp TLogBookFiles::Stamp(const fs::path& file) { return StampOf(file); }

TLogBookFiles& SystemLogBookFiles() {
  // Made at the first call and shared by all callers, so the reference stays valid until the
  // program ends.
  static TSystemLogBookFiles files;
  return files;
}

}  // namespace zelkor
