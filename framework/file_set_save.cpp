#include "framework/file_set_save.h"

#include <memory>
#include <system_error>
#include <utility>

#include "framework/atomic_file.h"
#include "framework/file_error.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// The journal: this first line, then for each file the temporary's name and
// the file's name (UTF-8), each ended by a zero byte (no file name holds one).
constexpr char kJournalStart[] = "Zelkor file set save\n";
constexpr std::uintmax_t kJournalCap = 1u << 20;

std::string NameBytes(const fs::path& name) {
  const std::u8string text = name.filename().u8string();
  return std::string(text.begin(), text.end());
}

fs::path NameOf(const std::string& bytes) { return fs::path(std::u8string(bytes.begin(), bytes.end())); }

// The (temporary, file) pairs of the journal; FileException when it is not one.
std::vector<std::pair<fs::path, fs::path>> ReadJournal(const fs::path& journal) {
  const std::string bytes = ReadFileBytes(journal, TFileCap{kJournalCap, "journal"});
  const std::string start(kJournalStart);
  const auto damaged = [&] {
    return FileException("\"" + PathToText(journal) + "\" is no journal of a save", journal);
  };
  if (bytes.compare(0, start.size(), start) != 0) throw damaged();
  std::vector<std::string> names;
  size_t at = start.size();
  while (at < bytes.size()) {
    const size_t end = bytes.find('\0', at);
    if (end == std::string::npos || end == at) throw damaged();
    names.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  if (names.size() % 2 != 0) throw damaged();
  const fs::path folder = journal.parent_path();
  std::vector<std::pair<fs::path, fs::path>> pairs;
  for (size_t i = 0; i < names.size(); i += 2) {
    const fs::path temporary = NameOf(names[i]), file = NameOf(names[i + 1]);
    // Names only, never a way out of the folder.
    if (temporary.filename() != temporary || file.filename() != file || temporary == ".." || file == "..")
      throw damaged();
    pairs.emplace_back(folder / temporary, folder / file);
  }
  return pairs;
}

}  // namespace

bool FinishFileSetSave(const fs::path& journal) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(journal, error))) return false;
  for (const auto& [temporary, file] : ReadJournal(journal)) {
    // A temporary that is gone was renamed before the save was cut off.
    if (fs::exists(fs::symlink_status(temporary, error))) MoveFileOver(temporary, file);
  }
  if (!fs::remove(journal, error) && error)
    throw FileException("Cannot remove \"" + PathToText(journal) + "\": " + error.message(), journal,
                        FileAction::Write);
  return true;
}

void SaveFileSet(const std::vector<TFileToSave>& files, const fs::path& journal) {
  // A save cut off earlier is finished first: its journal is about to be
  // replaced, and its files may be others than these.
  FinishFileSetSave(journal);
  std::vector<std::unique_ptr<TAtomicFileWriter>> writers;
  for (const TFileToSave& f : files) {
    writers.push_back(std::make_unique<TAtomicFileWriter>(f.file));
    writers.back()->Write(f.bytes);
    writers.back()->Prepare();
  }
  std::string record(kJournalStart);
  for (size_t i = 0; i < files.size(); ++i) {
    record += NameBytes(writers[i]->TemporaryPath()) + '\0';
    record += NameBytes(files[i].file) + '\0';
  }
  WriteFileBytes(journal, record);
  // Decided: the journal owns the temporaries now.
  for (auto& writer : writers) writer->Release();
  FinishFileSetSave(journal);
}

}  // namespace zelkor
