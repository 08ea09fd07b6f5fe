#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>

#include "framework/atomic_file.h"
#include "framework/file_error.h"
#include "framework/file_chunks.h"
#include "framework/text_encoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zelkor {

std::string PathToText(const std::filesystem::path& path) {
  try {
    return Utf16ToCp1252(path.u16string());
  } catch (const std::exception&) {
    // A native name that is not valid in the platform's encoding.
    return path.string();
  }
}

std::error_code LastSystemError() {
#ifdef _WIN32
  return {static_cast<int>(GetLastError()), std::system_category()};
#else
  return {errno, std::system_category()};
#endif
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  return ReadFileBytesUpTo(path, std::numeric_limits<std::uintmax_t>::max());
}

namespace {

// What the system says when the file is opened for reading as the stream
// opens it (sharing reading and writing): the stream keeps its cause to
// itself. Empty when it opens now.
std::error_code WhyNotOpened(const std::filesystem::path& path) {
#ifdef _WIN32
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastSystemError();
  CloseHandle(h);
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return LastSystemError();
  ::close(fd);
#endif
  return {};
}

// The file opened for reading bytes; a folder or a file that cannot be
// opened throws the FileException that names it and the system's cause.
std::ifstream OpenToRead(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw FileException("Cannot read \"" + PathToText(path) + "\": it is a folder", path, FileAction::Read);
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const std::error_code cause = WhyNotOpened(path);
    throw FileException("Cannot open \"" + PathToText(path) + "\"" + (cause ? ": " + cause.message() : ""), path,
                        FileAction::Open, cause);
  }
  return file;
}

void ThrowIfBad(const std::ifstream& file, const std::filesystem::path& path) {
  if (file.bad()) throw FileException("Cannot read \"" + PathToText(path) + "\"", path, FileAction::Read);
}

}  // namespace

std::string ReadFileBytesUpTo(const std::filesystem::path& path, std::uintmax_t limit) {
  std::ifstream file = OpenToRead(path);
  std::string bytes;
  std::error_code unknown;  // a pipe or a device: no size, the pieces below tell
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  if (!unknown && size > 0) {
    // The known size in one read (a large read goes straight to the system,
    // not through the stream's buffer in small pieces).
    bytes.resize(static_cast<size_t>(std::min(size, limit)));
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
  }
  // Whatever the size did not tell (a file that grew, a pipe, a device that
  // never ends), in pieces that stop at the limit.
  char buffer[1 << 16];
  while (file && bytes.size() < limit) {
    const auto wanted = static_cast<std::streamsize>(std::min<std::uintmax_t>(sizeof buffer, limit - bytes.size()));
    file.read(buffer, wanted);
    if (file.gcount() <= 0) break;
    bytes.append(buffer, static_cast<size_t>(file.gcount()));
  }
  ThrowIfBad(file, path);
  return bytes;
}

std::string FileTooLargeMessage(const std::filesystem::path& path, TFileCap cap) {
  const std::uintmax_t kib = cap.bytes >> 10;
  const std::string size = kib % 1024 == 0 ? std::to_string(kib >> 10) + " MB" : std::to_string(kib) + " KB";
  return "\"" + PathToText(path) + "\" is larger than " + size + ", more than a " + cap.kind + " may hold";
}

std::string ReadFileBytes(const std::filesystem::path& path, TFileCap cap) {
  std::error_code unknown;  // a size that cannot be read is left to the read itself
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  if (!unknown && size > cap.bytes) throw FileException(FileTooLargeMessage(path, cap), path);
  // One byte past the cap tells a file that is too large (a pipe, a device,
  // a file that grew since its size was read) without reading the rest.
  std::string bytes = ReadFileBytesUpTo(path, cap.bytes + 1);
  if (bytes.size() > cap.bytes) throw FileException(FileTooLargeMessage(path, cap), path);
  return bytes;
}

bool ReadFileChunks(const std::filesystem::path& path, TFileCap cap,
                    const std::function<bool(std::string_view piece)>& piece) {
  std::error_code unknown;  // a pipe or a device: the pieces tell
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  if (!unknown && size > cap.bytes) throw FileException(FileTooLargeMessage(path, cap), path);
  std::ifstream file = OpenToRead(path);
  std::string buffer(kFileChunkBytes, '\0');
  std::uintmax_t total = 0;
  while (file) {
    // Never past the cap and one byte: a pipe's writer is not drained further.
    const std::uintmax_t wanted = std::min<std::uintmax_t>(buffer.size(), cap.bytes + 1 - total);
    file.read(buffer.data(), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<std::size_t>(file.gcount());
    if (got == 0) break;
    total += got;
    if (total > cap.bytes) throw FileException(FileTooLargeMessage(path, cap), path);
    if (!piece(std::string_view(buffer.data(), got))) return false;
  }
  ThrowIfBad(file, path);
  return true;
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  TAtomicFileWriter file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace zelkor
