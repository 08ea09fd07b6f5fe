// A stand-in for the log book's file operations that fails where a disk or
// another program would: a file held open (an editor, a virus scanner) cannot
// be renamed or removed, a file whose name cannot be created or whose disk is
// full cannot be written. Everything else reaches the real files.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "field/log_book_files.h"
#include "framework/file_error.h"

namespace zelkor::test {

class FaultyLogBookFiles : public TLogBookFiles {
 public:
  // Files held open: renaming or removing them fails.
  std::set<std::filesystem::path> held;
  // Files that cannot be written (their new content cannot be created beside them).
  std::set<std::filesystem::path> unwritable;
  // Files that cannot be read (held without sharing, a read error).
  std::set<std::filesystem::path> unreadable;
  bool disk_full = false;
  int refused = 0;  // operations that failed

  void Clear() {
    held.clear();
    unwritable.clear();
    unreadable.clear();
    disk_full = false;
  }

  void Write(const std::filesystem::path& file, std::string_view bytes) override {
    if (disk_full || Unwritable(file)) Fail("Cannot write", file);
    TLogBookFiles::Write(file, bytes);
  }
  std::string Read(const std::filesystem::path& file, std::uintmax_t cap) override {
    if (unreadable.count(file)) Fail("Cannot read", file);
    return TLogBookFiles::Read(file, cap);
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (held.count(from)) Fail("Cannot rename", from);
    TLogBookFiles::Rename(from, to);
  }
  void Remove(const std::filesystem::path& file) override {
    if (held.count(file)) Fail("Cannot remove", file);
    TLogBookFiles::Remove(file);
  }

 private:
  // The file itself, or a new content written beside it ("<file>.<n>.new").
  bool Unwritable(const std::filesystem::path& file) const {
    for (const auto& name : unwritable)
      if (file == name || file.native().starts_with(name.native() + std::filesystem::path::string_type(1, '.')))
        return true;
    return false;
  }
  [[noreturn]] void Fail(const char* what, const std::filesystem::path& file) {
    ++refused;
    throw FileException(std::string(what) + " \"" + PathToText(file) + "\" (injected)", file);
  }
};

}  // namespace zelkor::test
