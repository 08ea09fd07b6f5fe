/*
 * Builds the texts and exceptions for graphics failures, joining what was attempted with the
 * reason, which may come from the system.
 */
#include "framework/ui/gfx_error.h"

#include <windows.h>

#include "framework/text_encoding.h"
#include "framework/ui/dialogs_text.h"

namespace zelkor {

// The base class is initialised first, so it reads the message before the message is moved into
// the member.
GraphicsException::GraphicsException(std::wstring message)
    : std::runtime_error(Utf16ToCp1252(std::u16string(message.begin(), message.end()))),
      message_(std::move(message)) {}

FileException PictureFileError(std::string_view action, const std::filesystem::path& path,
                               std::string_view reason, FileAction kind) {
  std::string message(action);
  message += " \"";
  message += PathToText(path);
  message += "\": ";
  message += reason;
  return FileException(message, path, kind);
}

std::wstring SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // A code the system has no text for still gives a readable reason, such as "system error 1234".
  std::wstring text = length ? std::wstring(buffer, length) : L"system error " + std::to_wstring(code);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return text;
}

std::wstring SystemFailureText(int number, std::u16string_view english) {
  // Fetches the code before looking up any text, since later calls may overwrite it; callers must
  // likewise make no other call after the failure.
  const std::u16string reason = U16FromWide(SystemErrorText(GetLastError()));
  return LanguageMessageText(number, english, {reason});
}

}  // namespace zelkor
