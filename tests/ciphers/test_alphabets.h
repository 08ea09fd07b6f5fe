// The alphabets the cipher tests hand to the engines, as strings.
#pragma once

#include <string>

#include "ciphers/cipher_text.h"

namespace zelkor::test {

inline const std::string kAZ(kAlphabetAZ);
inline const std::string kAZ09(kAlphabetAZ09);

}  // namespace zelkor::test
