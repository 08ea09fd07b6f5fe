#pragma once
// A data file a tool reads when it opens (alphabets, digit sets): when it is
// missing or unreadable the user learns which file it is, and the tool opens
// without its entries.
#include <filesystem>

#include "framework/file_error.h"
#include "framework/ui/window.h"

namespace zelkor {

// An error box over the window naming the file (language text 924).
void ShowDataFileError(TMiniAppWindow* window, const std::filesystem::path& file);

}  // namespace zelkor
