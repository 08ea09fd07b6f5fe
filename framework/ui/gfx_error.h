// The error of the graphics layer: an image that cannot be read or written,
// a missing bitmap resource, a picture too large to hold.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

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

// "<action> "<path>": <reason>", the form every file error of the layer takes.
GraphicsException FileError(std::wstring_view action, std::wstring_view path, std::wstring_view reason);

// The system's text for a GetLastError() code, without the trailing line break.
std::wstring SystemErrorText(unsigned long code);

}  // namespace zelkor
