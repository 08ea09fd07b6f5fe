// The Caesar family: a monoalphabetic substitution over an alphabet the caller
// gives. CaesarSetup builds the cipher alphabet from a shift, a keyword and a
// mode; the text routines then map character by character between the plain
// and the cipher alphabet. CaesarGuessKey proposes a partial cipher alphabet
// from letter frequencies (the eight most frequent letters taken as the German
// "ENIURSTD"). Everything is a pure function of its arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

// Modes (the window's mode list index):
//   0 or below, and above 8: the plain alphabet shifted by the shift;
//   1 key letters, then the rest in alphabet order;
//   2 key letters, then the rest in reverse order;
//   3 key letters, then the rest in alphabet order after the last key letter;
//   4..6 as 1..3, then rotated right by the shift (a shift outside
//        0 .. length - 1 rotates by 0);
//   7, 8 the key itself is the cipher alphabet, padded with "-" (unknown).
struct TCaesarKey {
  std::string plainAlphabet;
  std::string cipherAlphabet;  // position i: cipher character of plain character i
  bool upperCaseOnly = true;   // the alphabet holds no a-z: texts and keys are upper-cased
  int32_t mode = 0;
};

TCaesarKey CaesarSetup(std::string_view alphabet, int64_t shift, std::string_view key, int32_t mode);
// Whether the mode builds its cipher alphabet from the key (modes 1 to 8).
bool CaesarModeUsesKey(int32_t mode);

// Cipher position k holds plain character k - shift (cyclically): a positive
// shift moves letters back when enciphering. Any shift is taken modulo the
// alphabet's length.
std::string CaesarPlainShift(std::string_view alphabet, int64_t shift);

// Characters outside the plain alphabet pass through unchanged.
std::string CaesarEncrypt(const TCaesarKey& key, std::string_view text);
// Characters outside the plain alphabet become blanks; a plain-alphabet
// character the cipher alphabet lacks (modes 7 and 8) becomes "-".
std::string CaesarDecrypt(const TCaesarKey& key, std::string_view text);
char CaesarMapForward(const TCaesarKey& key, char c);
char CaesarMapBackward(const TCaesarKey& key, char c);

// A mode-7 key of the alphabet's length: "-" everywhere except the places of
// E, N, I, U, R, S, T, D in A to Z, which get the text's most frequent
// alphabet characters in that order (ties: the later alphabet position; unused
// characters fill up from the end). Places past a short alphabet are skipped.
std::string CaesarGuessKey(std::string_view alphabet, std::string_view text);

}  // namespace zelkor
