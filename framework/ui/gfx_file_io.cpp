#include "framework/ui/gfx_file_io.h"

#include <windows.h>

#include <algorithm>

#include "framework/ui/gfx_error.h"

namespace zelkor {
namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes now so that a failing close (a full disk on flush) is seen.
  bool Close() {
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::vector<std::uint8_t> ReadImageFile(const std::wstring& path, const wchar_t* action) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) throw FileError(action, path, SystemErrorText(GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) throw FileError(action, path, SystemErrorText(GetLastError()));
  if (std::uint64_t(size.QuadPart) > kMaxImageFileBytes) throw FileError(action, path, L"the file is too large");
  std::vector<std::uint8_t> bytes(std::size_t(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    if (!ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr)) {
      throw FileError(action, path, SystemErrorText(GetLastError()));
    }
    if (got == 0) break;  // the file shrank meanwhile
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

void WriteImageFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes, const wchar_t* action) {
  FileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) throw FileError(action, path, SystemErrorText(GetLastError()));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    const DWORD want = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    if (!WriteFile(file.Get(), bytes.data() + done, want, &put, nullptr) || put == 0) {
      const DWORD error = GetLastError();
      file.Close();
      DeleteFileW(path.c_str());  // no half-written picture left behind
      throw FileError(action, path, SystemErrorText(error));
    }
    done += put;
  }
  if (!file.Close()) throw FileError(action, path, SystemErrorText(GetLastError()));
}

}  // namespace zelkor
