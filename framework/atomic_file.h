// Saving a file so that a crash, a full disk or a failed write never leaves
// it half written: the bytes go to a new file of a unique name in the same
// folder, are flushed to the disk, and only then is that file renamed over
// the old one. Until Commit the old file stays exactly as it was, and a file
// that happens to carry the temporary's name is never touched (the name is
// only taken when no such file exists). The temporaries an earlier save of
// the file left when it was cut off before its rename are removed by the
// next one (temporary_files.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zelkor {

class TAtomicFileWriter {
 public:
  // Creates the temporary file beside `target`. Throws FileException
  // (FileAction::Create) when the folder takes no new file.
  explicit TAtomicFileWriter(std::filesystem::path target);
  // Without a Commit the temporary file is removed and the target untouched.
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  // Appends to the temporary file. Throws FileException (FileAction::Write).
  void Write(std::string_view bytes);
  // Flushes the temporary file to the disk and closes it. Throws
  // FileException (FileAction::Write), the temporary removed.
  void Prepare();
  // Prepares and renames the temporary over the target; the writer is done
  // afterwards. Throws FileException (FileAction::Write), leaving the target
  // as it was.
  void Commit();
  // Prepares and hands the temporary over to the caller, who renames it
  // (MoveFileOver): the writer no longer removes it, and this process keeps
  // it from the removal of left temporaries until it is moved.
  std::filesystem::path Release();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }

 private:
  [[noreturn]] void FailWrite(const std::string& reason, std::error_code error = {});
  void CloseAndRemove();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::intptr_t file_ = -1;  // the open temporary: a descriptor, or a HANDLE on Windows
  bool prepared_ = false;
};

// Renames a prepared temporary over its file, the rename on the disk when
// this returns. Throws FileException (FileAction::Write), both left as they
// were.
void MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace zelkor
