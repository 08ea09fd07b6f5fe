// The one error type for files that cannot be read or written. Its message
// names the file and can be shown to the user as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace zelkor {

// What failed on the file; windows show the failures they know in the
// user's language, the rest with the message as it is.
// Picture: the file was read but holds no picture the program can decode.
enum class FileAction { Other, Open, Read, Create, Write, Picture };

class FileException : public std::runtime_error {
 public:
  FileException(const std::string& message, std::filesystem::path path, FileAction action = FileAction::Other,
                std::error_code error = {})
      : std::runtime_error(message), path_(std::move(path)), action_(action), error_(error) {}
  const std::filesystem::path& path() const { return path_; }
  FileAction action() const { return action_; }
  // The system's own error where the step that failed reported one (else
  // empty): what tells a full disk from a file another program holds.
  const std::error_code& error() const { return error_; }

 private:
  std::filesystem::path path_;
  FileAction action_;
  std::error_code error_;
};

// Why a file step failed, as far as the system tells (FileException::error):
// the file or its folder is not there (a card removed), the disk or card is
// full, the card, folder or file is write-protected or read-only, another
// program holds the file open, the name is a folder's, or something else (no
// error given, or one of another kind).
enum class TFileFault { Other, FileMissing, FolderMissing, Full, WriteProtected, Held, IsFolder };
TFileFault FaultOf(const FileException& error);

// The error the system gave for the step that failed last on this thread
// (GetLastError on Windows, errno elsewhere).
std::error_code LastSystemError();

// A path as 8-bit Windows-1252 text, for messages; characters that the code
// page lacks become "?".
std::string PathToText(const std::filesystem::path& path);

// The whole file as bytes. Throws FileException when it cannot be read
// (missing, a folder, no permission, read error).
std::string ReadFileBytes(const std::filesystem::path& path);
// The same, but no more than the first `limit` bytes: a longer file, a pipe
// or a device that never ends gives `limit` bytes, read in pieces.
std::string ReadFileBytesUpTo(const std::filesystem::path& path, std::uintmax_t limit);

// The most bytes a file of one kind may hold, and the kind's name for the
// message ("language file", "ini file"...).
struct TFileCap {
  std::uintmax_t bytes;
  const char* kind;
};

// ReadFileBytes for a file from outside: a file larger than the cap is
// refused (before anything is read where its size is known, else after the
// cap and one byte more: a pipe or a device), with a FileException (FileAction::Other,
// so its message is shown as it is) that names the file and the cap; memory
// stays bounded by what the file's kind can sensibly hold.
std::string ReadFileBytes(const std::filesystem::path& path, TFileCap cap);
// The message of that refusal.
std::string FileTooLargeMessage(const std::filesystem::path& path, TFileCap cap);

// Replaces the file with the bytes in one atomic step (TAtomicFileWriter):
// a failed write or a crash leaves the old file whole. Throws FileException.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zelkor
