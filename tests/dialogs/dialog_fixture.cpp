/*
 * Gives tests the clipboard text, read straight through the Windows API, and a folder of their own
 * on disk. The folder exists from a TempFolder's construction to its destruction. File names are
 * appended to Path as they stand, which works because Path ends in a backslash.
 */
#include "tests/dialogs/dialog_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zelkor::test {
std::wstring ReadClipboardUnicode() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

TempFolder::TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The process id and this counter keep folders apart, within one run and between test processes
  // running together.
  static int counter = 0;
  Path = std::wstring(temp) + L"zelkor_dialogs_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
         std::to_wstring(++counter) + L"\\";
  std::filesystem::create_directories(Path);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // With ec a failed removal is not thrown out of the destructor.
  std::filesystem::remove_all(Path, ec);
}

void TempFolder::WriteFile(const std::wstring& name, const std::string& bytes) {
  std::ofstream f(std::filesystem::path(Path + name), std::ios::binary);
  f << bytes;
}

void TempFolder::MakeFolder(const std::wstring& name) { std::filesystem::create_directories(Path + name); }

std::string TempFolder::ReadFile(const std::wstring& name) const {
  std::ifstream f(std::filesystem::path(Path + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace zelkor::test
