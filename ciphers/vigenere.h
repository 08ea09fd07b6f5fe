// The Vigenere family: a polyalphabetic shift with a repeating key, or with an
// autokey (after the key, the key stream continues with the plain text), over
// one of three alphabets chosen by the mode:
//   0 A-Z, the text upper-cased first;
//   1 the 95 printable characters 32 to 126, case kept;
//   2 A-Z0-9, the text upper-cased first.
// A key character shifts by its place in A-Z0-9 after upper-casing (A = 0,
// "9" = 35); any other key character (mode 1 only) shifts by -1. Pure
// functions: every call starts with the key's first character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

struct TVigenereOptions {
  bool advanceOnOther = false;  // a character outside the alphabet (not CR, LF) uses up a key character
  bool autokey = false;         // the text is first filtered to the alphabet
  int32_t mode = 0;
};

// The mode's text alphabet; empty for a mode outside 0 to 2.
std::string_view VigenereAlphabet(int32_t mode);

// The text's characters that lie in the mode's alphabet (upper-cased first in
// modes 0 and 2); empty for any other mode.
std::string VigenereFilterText(int32_t mode, std::string_view text);

// The key as used: filtered like a text of the mode; a key that filters to
// nothing acts as "A" (no shift), so every key enciphers and deciphers.
std::string VigenereEffectiveKey(int32_t mode, std::string_view key);

// The empty text for a mode outside 0 to 2. CR and LF pass through without
// using a key character.
std::string VigenereEncrypt(std::string_view text, std::string_view key, const TVigenereOptions& options);
std::string VigenereDecrypt(std::string_view text, std::string_view key, const TVigenereOptions& options);

// The key that turns second into first under mode 0: per position the letter
// (first - second) mod 26 where both are letters (after upper-casing), "_"
// where both hold the same other character. Results: 0 found; 1 the lengths
// differ or both are empty (key empty); 2 a non-letter position differs (key:
// what was found before it).
int32_t VigenereFindKey(std::string_view first, std::string_view second, std::string& key);

}  // namespace zelkor
