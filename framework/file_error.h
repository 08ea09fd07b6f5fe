// The one error type for files that cannot be read or written. Its message
// names the file and can be shown to the user as it is.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelkor {

// What failed on the file; windows show the failures they know in the
// user's language, the rest with the message as it is.
// Picture: the file was read but holds no picture the program can decode.
enum class FileAction { Other, Open, Read, Create, Write, Picture };

class FileException : public std::runtime_error {
 public:
  FileException(const std::string& message, std::filesystem::path path, FileAction action = FileAction::Other)
      : std::runtime_error(message), path_(std::move(path)), action_(action) {}
  const std::filesystem::path& path() const { return path_; }
  FileAction action() const { return action_; }

 private:
  std::filesystem::path path_;
  FileAction action_;
};

// A path as 8-bit Windows-1252 text, for messages; characters that the code
// page lacks become "?".
std::string PathToText(const std::filesystem::path& path);

// The whole file as bytes. Throws FileException when it cannot be read
// (missing, a folder, no permission, read error).
std::string ReadFileBytes(const std::filesystem::path& path);

// Replaces the file with the bytes in one atomic step (TAtomicFileWriter):
// a failed write or a crash leaves the old file whole. Throws FileException.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zelkor
