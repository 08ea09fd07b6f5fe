// The files of a log book (its record file, its whole-codes file and the side
// files of its long texts) change only through here: one object for the file
// operations, so that a test can put a double in its place that fails where
// a full disk or another program holding a file open would, and change sets
// that make their changes to several files all or none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// The operations. Each throws FileException naming the file on failure.
class TLogBookFiles {
 public:
  virtual ~TLogBookFiles() = default;
  // The bytes as the whole file, in one step (TAtomicFileWriter): created
  // or replaced, never left half written.
  virtual void Write(const std::filesystem::path& file, std::string_view bytes);
  // A new name that no file has yet.
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual void Remove(const std::filesystem::path& file);
  virtual bool Exists(const std::filesystem::path& file);
  // At most `cap` bytes; a larger file is refused.
  virtual std::string Read(const std::filesystem::path& file, std::uintmax_t cap);
};

// The operations on the real files.
TLogBookFiles& SystemLogBookFiles();

// Changes to several files, made all or none. Every file the set names gets
// its new bytes or goes; Commit first writes each new content beside its
// file, then moves every present file aside, then puts the new contents in
// place, and only then removes what was moved aside. A failure at any step
// puts every file back as it was and throws FileException naming the file
// that stopped it and what could not be done with it.
class TFileChangeSet {
 public:
  explicit TFileChangeSet(TLogBookFiles& files) : files_(files) {}
  // The file's new bytes, or its removal; a later one for a file replaces
  // the earlier.
  void Put(const std::filesystem::path& file, std::string bytes);
  void Drop(const std::filesystem::path& file);
  bool Empty() const { return changes_.empty(); }
  void Commit();

 private:
  struct Change {
    std::filesystem::path file;
    std::optional<std::string> bytes;  // none: the file goes
  };
  void Set(const std::filesystem::path& file, std::optional<std::string> bytes);
  std::filesystem::path FreeName(const std::filesystem::path& file, const char* kind);

  TLogBookFiles& files_;
  std::vector<Change> changes_;
};

// The message of a change that could not be made, naming the file.
std::string FileNotWrittenMessage(const std::filesystem::path& file);
std::string FileNotMovedMessage(const std::filesystem::path& file);

}  // namespace zelkor
