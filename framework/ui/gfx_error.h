// Errors of the graphics layer. A picture file that cannot be read, decoded or
// written raises the program's FileException (its message names the file);
// everything else (a missing bitmap resource, a picture too large to hold, a
// GDI object the system refuses) raises a GraphicsException.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/file_error.h"

namespace zelkor {

class GraphicsException : public std::runtime_error {
 public:
  // what() carries the message in Windows-1252, as the program's error boxes
  // expect; Message() the wide original.
  explicit GraphicsException(std::wstring message);
  const std::wstring& Message() const { return message_; }

 private:
  std::wstring message_;
};

// "<action> "<path>": <reason>", the form every picture file error takes;
// kind says what failed, for the message in the user's language (Picture: a
// file that holds no picture we can decode, Write: a picture we cannot write).
FileException PictureFileError(std::string_view action, const std::filesystem::path& path,
                               std::string_view reason, FileAction kind);

// The system's text for a GetLastError() code, without the trailing line break.
std::wstring SystemErrorText(unsigned long code);

// The failure of the system call just made, in the user's language: language
// text `number` (in English `english`) with the system's text as its "%s".
std::wstring SystemFailureText(int number, std::u16string_view english);

}  // namespace zelkor
