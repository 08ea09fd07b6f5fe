// A text file the user opens into a window: its text, and a box that says
// how the file was read when it was no plain text (cut inside a character,
// UTF-16 without its mark, zero bytes), so that a damaged text is never
// shown as if it were the file.
#pragma once

#include <filesystem>
#include <string>

#include "framework/text_utils.h"

namespace zelkor {

class TMiniAppWindow;

// The box's text for the decoding; empty for plain text.
std::u16string TextDecodingNotice(TTextDecoding decoding, const std::filesystem::path& file);

// LoadUnicodeTextFile, and the notice in a warning box over the window; a
// zero character shows as U+FFFD. Throws FileException.
std::u16string LoadTextFileInto(TMiniAppWindow& window, const std::filesystem::path& file);

}  // namespace zelkor
