// The names of a log book's folder, listed once, for the commands that ask
// about many names (an export reading every record's side file, an import
// writing many): where a folder does not tell letter case apart (Windows,
// Wine) the system looks through the whole folder for every name that is not
// there, so asking name by name grows with the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zelkor {

class TFolderNames {
 public:
  // Lists the folder; one that cannot be listed holds every name.
  explicit TFolderNames(const std::filesystem::path& folder);
  // False when the folder surely held no file of the name, in any letter
  // case, when it was listed (or since, by Add); true means "ask the system".
  bool MayHold(const std::filesystem::path& file) const;
  // A name made since the listing.
  void Add(const std::filesystem::path& file);

 private:
  std::filesystem::path folder_;
  bool listed_ = false;
  std::unordered_set<std::u16string> keys_;
};

// The key under which names that the system may take for one another meet:
// ASCII letters in upper case, and the two other letters whose upper case is
// ASCII ("ı" and "ſ") as that; any other character beyond ASCII is one mark
// (such names are told apart by the system, which is asked).
std::u16string FolderNameKey(std::u16string_view name);

}  // namespace zelkor
