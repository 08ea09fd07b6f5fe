// Saving files of one folder that belong together (a script and its result)
// as one: killed or cut off by a power loss at any step, they are afterwards
// either all as they were or, once FinishFileSetSave has run (the next load
// or save of them does), all new. Never the new one beside the old other.
//
// Each file's new bytes go to a temporary beside it (TAtomicFileWriter) and
// are flushed; then a journal names the temporaries and their files, and is
// itself saved in one step: from then on the save is decided, and the
// temporaries are renamed over their files one by one; the journal goes last.
// Cut off before the journal stands, the files are old and the temporaries
// are left ones the next save of each file removes; cut off after, the
// journal finishes the renames. Nothing but the journal's short life is
// added to the folder, and no file's format changes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelkor {

struct TFileToSave {
  std::filesystem::path file;
  std::string bytes;
};

// Saves the files (all in the journal's folder) as one. Throws
// FileException: before the journal stands the files are as they were;
// after it the next FinishFileSetSave makes them all new.
void SaveFileSet(const std::vector<TFileToSave>& files, const std::filesystem::path& journal);

// Finishes a save cut off after its journal stood: its temporaries still
// there are renamed over their files, then the journal is removed. True when
// there was one. Throws FileException (the journal stays for the next try).
bool FinishFileSetSave(const std::filesystem::path& journal);

}  // namespace zelkor
