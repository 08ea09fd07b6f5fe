// Phone numbers as the user types them ("+49 (171) 123-45 67") turned into
// the one form that messages and calls get.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// The characters "+" and "0" to "9" of the text, in their order; everything
// else (blanks, hyphens, slashes, brackets, letters) is dropped. The one rule
// for calls and text messages alike.
std::u16string NormalizePhoneNumber(std::u16string_view text);

}  // namespace zelkor
