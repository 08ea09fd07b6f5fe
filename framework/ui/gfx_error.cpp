#include "framework/ui/gfx_error.h"

#include <windows.h>

namespace zelkor {
namespace {

std::string ToWindows1252(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(1252, 0, text.data(), int(text.size()), nullptr, 0, "?", nullptr);
  std::string out(size_t(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(1252, 0, text.data(), int(text.size()), out.data(), size, "?", nullptr);
  return out;
}

}  // namespace

GraphicsException::GraphicsException(std::wstring message)
    : std::runtime_error(ToWindows1252(message)), message_(std::move(message)) {}

GraphicsException FileError(std::wstring_view action, std::wstring_view path, std::wstring_view reason) {
  std::wstring message(action);
  message += L" \"";
  message += path;
  message += L"\": ";
  message += reason;
  return GraphicsException(std::move(message));
}

std::wstring SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : L"system error " + std::to_wstring(code);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return text;
}

}  // namespace zelkor
