// The decoders' checks of the codecs tool on the coded text as the user typed
// it: a character Windows-1252 cannot hold is a character the code has no
// place for (kForeign at its place), not the "?" an 8-bit conversion would
// make of it, which Base85 would read as a digit (typed_8bit.h).
#pragma once

#include <string_view>

#include "codes/ascii85.h"
#include "codes/base64.h"

namespace zelkor {

TBase64Check Base64CheckTyped(std::u16string_view typed);
TBase85Check Base85CheckTyped(std::u16string_view typed);

}  // namespace zelkor
