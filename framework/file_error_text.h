// A file failure as the user reads it: in the loaded language when the
// failure is one the language files word, else the exception's own message.
#pragma once

#include <string>

#include "framework/file_error.h"

namespace zelkor {

// "Cannot write the file <whole path>." and, where the system gave a cause,
// that cause in words: "The disk or memory card is full." (FileFaultText).
std::u16string FileErrorText(const FileException& error);

// The cause alone, one sentence; empty when the system gave none.
std::u16string FileFaultText(const FileException& error);

}  // namespace zelkor
