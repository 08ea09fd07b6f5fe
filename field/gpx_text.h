// The texts of GPX files: UTF-8, as the files declare; files written in
// Windows-1252 under that declaration are common, so a byte that begins no
// valid UTF-8 sequence reads as its Windows-1252 character.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// other_bytes, when given, is set when such a byte was met.
std::u16string GpxTextToUtf16(std::string_view bytes, bool* other_bytes = nullptr);

}  // namespace zelkor
