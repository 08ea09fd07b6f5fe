// The RC4 stream cipher (as published, no keystream bytes dropped) and what
// the byte-cipher tool does around it: the method and the written form of
// its result, and a line wrap for texts in literal byte notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

// data XOR the RC4 keystream of key; an empty key counts as one zero byte.
// The cipher state is wiped when the call ends, also when it throws.
std::string Rc4Crypt(std::string_view data, std::string_view key);

// Method 0: RC4; 1: repeating-key XOR (an empty key leaves the data as it
// is); any other value passes the data through unchanged.
std::string ByteCipherApply(int32_t method, std::string_view data, std::string_view key);

// The EncodeLiteralText base of a form index: 0 "02", 1 "10", 2 "16",
// 3 "Alpha", 4 "Buchstabe", 5 "Buchstabe+10"; none or any other: decimal.
int32_t ByteCipherBase(int32_t formIndex);

// Lines of at most width bytes, broken at blanks outside quoted runs; a
// quoted run longer than a line is closed, continued on the next line and
// reopened there ('abc' 'def'). Bytes inside quotes are never changed and
// nothing collapses, so the wrapped text reads back as the same bytes.
std::string WrapLiteralText(std::string_view text, int32_t width);

}  // namespace zelkor
