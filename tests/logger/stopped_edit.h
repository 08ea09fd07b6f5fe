// Another program's edit of a log book stopped inside: a child process runs
// one kind of edit and stops once its journal stands in the folder, until the
// test says go; then the step fails (the edit is undone) or goes on (it is
// made). For the tests of two programs on one log book.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/logger/child_program.h"
#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/log_book_edit_kinds.h"

namespace zelkor::test {

// The step of an edit after which its journal stands in the folder: the
// journal's write, its rename and the folder's flush.
inline constexpr int kJournalPlaced = 3;

// Stops the edit at its step until the parent says go, then fails the step
// ("fail") or goes on ("make").
class PausingFiles final : public FaultyLogBookFiles {
 public:
  PausingFiles(std::filesystem::path folder, bool fail) : folder_(std::move(folder)), fail_(fail) {}

 protected:
  void End() override {
    MakeSignalFile(folder_ / "paused");
    if (!WaitForFile(folder_ / "go")) throw FileException("no go", folder_);
    if (fail_) throw FileException("Cannot flush the folder (injected)", folder_);
  }

 private:
  std::filesystem::path folder_;
  bool fail_;
};

// The child's job: "<edit part>,<fail|make>,<log>".
inline int EditStoppedInside(const std::string& argument) {
  const size_t first = argument.find(','), second = argument.find(',', first + 1);
  const std::string part = argument.substr(0, first), how = argument.substr(first + 1, second - first - 1);
  const std::filesystem::path log = argument.substr(second + 1);
  PausingFiles files(log.parent_path(), how == "fail");
  files.end_at_step = kJournalPlaced;
  try {
    for (const log_book_edits::TEdit& edit : log_book_edits::Edits())
      if (part == edit.part) edit.run(files, log);
  } catch (const std::exception&) {
    return 2;
  }
  return 0;
}

}  // namespace zelkor::test
