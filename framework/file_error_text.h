// A file failure as the user reads it: in the loaded language when the
// failure is one the language files word, else the exception's own message.
#pragma once

#include <string>

#include "framework/file_error.h"

namespace zelkor {

std::u16string FileErrorText(const FileException& error);

}  // namespace zelkor
