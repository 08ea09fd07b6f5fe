// The files of a folder with their bytes, by name: what tests compare to see
// that an edit changed nothing, or the same as another. The lock file of a
// log ("<name>.kvlg-lock") is left out: it holds none of the log book's data,
// only the count of edits made under its lock, and is made by the first
// command. A lock file of any other name (of a GPX file, say) is listed.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "tests/core/temp_folder.h"

namespace zelkor::test {

inline std::map<std::filesystem::path, std::string> FolderFiles(
    const std::filesystem::path& folder, const std::function<bool(const std::filesystem::path&)>& skip = {}) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(".kvlg-lock")) continue;
    if (skip && skip(entry.path().filename())) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The files of a test's temporary folder, as above.
inline std::map<std::filesystem::path, std::string> Snapshot(const TempFolder& folder) {
  return FolderFiles(folder.path());
}

}  // namespace zelkor::test
