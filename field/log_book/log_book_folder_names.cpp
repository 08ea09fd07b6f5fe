/*
 * Compares names by coarse keys gathered in one listing, so a missing key rules a name out while a
 * shared one proves nothing.
 */
#include "field/log_book/log_book_folder_names.h"

#include <system_error>

namespace zelkor {

std::u16string FolderNameKey(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& c : key) {
    if (c >= u'a' && c <= u'z') {
      c = static_cast<char16_t>(c - u'a' + u'A');
    } else if (c == u'\u0131') {
      c = u'I';
    } else if (c == u'\u017F') {
      c = u'S';
    } else if (c >= 0x80) {
      // "é.txt" and "ö.txt" thus share a key, which costs a question to the system, not a wrong
      // no.
      c = u'\uFFFF';
    }
  }
  return key;
}

TFolderNames::TFolderNames(const std::filesystem::path& folder) : folder_(folder) {
  std::error_code error;
  // A bare file name has an empty parent path, so folder_ stays empty to match it in MayHold.
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error))
    keys_.insert(FolderNameKey(it->path().filename().u16string()));
  // An error midway leaves names out, so a partial listing counts as none.
  listed_ = !error;
}

bool TFolderNames::MayHold(const std::filesystem::path& file) const {
  return !listed_ || file.parent_path() != folder_ || keys_.count(FolderNameKey(file.filename().u16string())) > 0;
}

void TFolderNames::Add(const std::filesystem::path& file) { keys_.insert(FolderNameKey(file.filename().u16string())); }

}  // namespace zelkor
