// A text file the user opens into a window: its text, and a box that says
// how the file was read when it was no plain text (cut inside a character,
// UTF-16 or UTF-32 without its mark, UTF-8 with stray bytes, zero bytes), so that a damaged text is never
// shown as if it were the file.
#pragma once

#include <filesystem>
#include <string>

#include "framework/text_utils.h"

namespace zelkor {

class TMiniAppWindow;

// The box's text for the decoding; empty for plain text.
std::u16string TextDecodingNotice(TTextDecoding decoding, const std::filesystem::path& file);
// The same with the lines and characters a UTF-8 file with bytes that are no
// UTF-8 was read with, each kind on a line of its own.
std::u16string TextDecodingNotice(const TDecodedText& decoded, const std::filesystem::path& file);

// LoadUnicodeTextFile, and the notice in a warning box over the window; a
// zero character shows as U+FFFD. Throws FileException.
std::u16string LoadTextFileInto(TMiniAppWindow& window, const std::filesystem::path& file);

}  // namespace zelkor
