// A stand-in for the log book's file steps that fails where a disk or another
// program would: a file held open (an editor, a virus scanner) cannot be
// renamed, replaced or removed, a file whose name cannot be created or whose
// disk is full cannot be written. It can also end the program at a chosen
// step, as a kill or a flat battery does: a write cut off there has part of
// its bytes on the disk, and nothing after it reaches the disk. Everything else
// reaches the real files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "field/log_book/log_book_files.h"
#include "framework/file_error.h"

namespace zelkor::test {

// The program ended (in this process: every later step throws it too, so
// nothing more reaches the disk). No FileException, so no handler of the
// program catches it.
struct ProgramEnded {};

class FaultyLogBookFiles : public TLogBookFiles {
 public:
  // Files held open: renaming, replacing or removing them fails.
  std::set<std::filesystem::path> held;
  // Files that another program takes hold of as soon as they are put in place.
  std::set<std::filesystem::path> held_once_placed;
  // Files that cannot be written (nor their new content beside them).
  std::set<std::filesystem::path> unwritable;
  // Files that cannot be read (held without sharing, a read error).
  std::set<std::filesystem::path> unreadable;
  bool disk_full = false;
  // A card whose lock switch is on: nothing can be written, renamed or removed.
  bool write_protected = false;
  int refused = 0;  // steps that failed
  // The program ends at this step (1 the first write, rename, removal or
  // flush of a folder; 0 never).
  int end_at_step = 0;
  int steps = 0;  // steps begun

  // No fault any more; after the program's end, a new run of it.
  void Clear() {
    ended_ = false;
    held.clear();
    held_once_placed.clear();
    unwritable.clear();
    unreadable.clear();
    disk_full = false;
    write_protected = false;
    end_at_step = 0;
    steps = 0;
  }
  bool Ended() const { return ended_; }

  // The part of a write that reaches the disk when the program ends in it:
  // half, and never more than cuts into the first record of a patch.
  static std::string_view Cut(std::string_view bytes) { return bytes.substr(0, std::min<size_t>(bytes.size() / 2, 300)); }

  void WriteNew(const std::filesystem::path& file, std::string_view bytes) override {
    if (EndsHere()) {
      TLogBookFiles::WriteNew(file, Cut(bytes));
      End();
    }
    Writable(file);
    TLogBookFiles::WriteNew(file, bytes);
  }
  void Patch(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes) override {
    if (EndsHere()) {
      TLogBookFiles::Patch(file, offset, Cut(bytes));
      End();
    }
    Writable(file);
    TLogBookFiles::Patch(file, offset, bytes);
  }
  void Truncate(const std::filesystem::path& file, std::uint64_t size) override {
    if (EndsHere()) End();
    Writable(file);
    TLogBookFiles::Truncate(file, size);
  }
  void Replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (EndsHere()) End();
    Protected(from);
    if (held.count(from)) Fail("Cannot rename", from);
    if (held.count(to)) Fail("Cannot replace", to);
    TLogBookFiles::Replace(from, to);
    if (held_once_placed.count(to)) held.insert(to);
  }
  void Remove(const std::filesystem::path& file) override {
    if (EndsHere()) End();
    Protected(file);
    if (held.count(file)) Fail("Cannot remove", file);
    TLogBookFiles::Remove(file);
  }
  void FlushFolder(const std::filesystem::path& folder) override {
    if (EndsHere()) End();
    TLogBookFiles::FlushFolder(folder);
  }
  bool Exists(const std::filesystem::path& file) override {
    Alive();
    return TLogBookFiles::Exists(file);
  }
  std::string Read(const std::filesystem::path& file, std::uintmax_t cap) override {
    Alive();
    if (unreadable.count(file)) Fail("Cannot read", file);
    return TLogBookFiles::Read(file, cap);
  }

 protected:
  // Ends the program: here the process lives on, but takes no further step.
  virtual void End() {
    ended_ = true;
    throw ProgramEnded{};
  }

 private:
  void Alive() const {
    if (ended_) throw ProgramEnded{};
  }
  bool EndsHere() {
    Alive();
    return ++steps == end_at_step;
  }
  // The file itself, or a new content written beside it ("<file>.<n>.new").
  bool Unwritable(const std::filesystem::path& file) const {
    const std::string text = file.string();
    for (const auto& name : unwritable) {
      const std::string own = name.string() + ".";
      if (file == name) return true;
      if (!text.starts_with(own) || !text.ends_with(".new")) continue;
      const std::string number = text.substr(own.size(), text.size() - own.size() - 4);
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) return true;
    }
    return false;
  }
  // The system's own errors of a full disk and of a locked card; a file
  // held open by another program gives one the program does not tell apart.
  void Writable(const std::filesystem::path& file) {
    if (disk_full) Fail("Cannot write", file, std::make_error_code(std::errc::no_space_on_device));
    Protected(file);
    if (Unwritable(file)) Fail("Cannot write", file);
  }
  void Protected(const std::filesystem::path& file) {
    if (write_protected) Fail("Cannot change", file, std::make_error_code(std::errc::read_only_file_system));
  }
  [[noreturn]] void Fail(const char* what, const std::filesystem::path& file, std::error_code error = {}) {
    ++refused;
    throw FileException(std::string(what) + " \"" + PathToText(file) + "\" (injected)", file, FileAction::Other,
                        error);
  }

  bool ended_ = false;
};

}  // namespace zelkor::test
